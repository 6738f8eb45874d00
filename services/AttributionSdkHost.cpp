/*
 * Forwards the start call, configuration included, to the shared attribution SDK.
 */
#include "services/AttributionSdkHost.h"

#include "services/AnalyticsSdks.h"

void CAttributionSdkHost::Start(const SAttributionConfig& config) {
    CAnalyticsSdks::Attribution().Start(config);
}
