#include "services/AnalyticsManager.h"

void CAnalyticsManager::OnCreated() {
    AnalyticsManagerInstance = this;
}

void CAnalyticsManager::LogFailReason(int /*fail_reason*/, float /*fail_time_sec*/) {
    // Events go to the back-ends configured on the hub.
}

void CAnalyticsManager::LogAppLaunched() {}

void CAnalyticsManager::LogSpecialLevelStart(const std::string& /*special_level_name*/) {}

// The touch and currency events come with the hub's back-ends; until then they go nowhere.
void CAnalyticsManager::LogIngameCurrency(int /*val*/) {}
void CAnalyticsManager::LogGamePlayScreenTouchStart(int /*zone*/) {}
void CAnalyticsManager::LogGamePlayScreenTouchEnd(int /*zone*/) {}
void CAnalyticsManager::LogMainMenuScreenTouchStart(int /*zone*/) {}
void CAnalyticsManager::LogMainMenuScreenTouchEnd(int /*zone*/) {}
int CAnalyticsManager::GetSceenTouchZone(const engine::Vec3& /*mouse_pos*/) const {
    return 0;
}
