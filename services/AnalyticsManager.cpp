#include "services/AnalyticsManager.h"

void CAnalyticsManager::OnCreated() {
    AnalyticsManagerInstance = this;
}

void CAnalyticsManager::LogFailReason(int /*fail_reason*/, float /*fail_time_sec*/) {
    // Events go to the back-ends configured on the hub.
}

void CAnalyticsManager::LogAppLaunched() {}

void CAnalyticsManager::LogSpecialLevelStart(const std::string& /*special_level_name*/) {}
