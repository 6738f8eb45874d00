/*
 * Adds component types of the services layer to a registry, from the managers and their
 * implementors to the simulated advert provider with its overlay. The calls carry types as
 * template arguments and no settings; the registry belongs to the caller. Plain records such as
 * the simulated advert settings are not added, because they reach scene files through the `Bind`
 * of the component that holds them.
 */
#include "services/ServicesComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "services/AppReview.h"
#include "services/AttributionAnalyticsManager.h"
#include "services/AttributionSdkHost.h"
#include "services/EngineAnalyticsManager.h"
#include "services/FPSCounter.h"
#include "services/FileRemoteConfigImplementor.h"
#include "services/GameServiceAnalyticsImplementor.h"
#include "services/HapticLibraryImplementor.h"
#include "services/NativeAppReviewImplementor.h"
#include "services/PerformanceAnalyzerBase.h"
#include "services/RemoteConfigManagerBase.h"
#include "services/SimulatedAdOverlay.h"
#include "services/SimulatedAdsProvider.h"
#include "services/SocialAnalyticsImplementor.h"
#include "services/SocialAnalyticsManager.h"
#include "services/VibrationManager.h"

// A new component type needs its own line here and its header among the includes, since the
// template argument must be a known type.
void RegisterServicesComponents(engine::ComponentRegistry& registry) {
    registry.Add<CAnalyticsManager>();
    registry.Add<CPerformanceAnalyzerBase>();
    registry.Add<CFPSCounter>();
    registry.Add<CGameServiceAnalyticsImplementor>();
    registry.Add<CSocialAnalyticsImplementor>();
    registry.Add<CSocialAnalyticsManager>();
    registry.Add<CAttributionAnalyticsManager>();
    registry.Add<CAttributionSdkHost>();
    registry.Add<CEngineAnalyticsManager>();
    registry.Add<CAdsManager>();
    registry.Add<CSimulatedAdsProvider>();
    registry.Add<CSimulatedAdOverlay>();
    registry.Add<CRemoteConfigManagerBase>();
    registry.Add<CFileRemoteConfigImplementor>();
    registry.Add<CAppReview>();
    registry.Add<CNativeAppReviewImplementor>();
    registry.Add<CVibrationManager>();
    registry.Add<CHapticLibraryImplementor>();
}
