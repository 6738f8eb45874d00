#include "services/SocialAnalyticsImplementor.h"

#include <optional>

#include "engine/core/Log.h"
#include "services/AnalyticsSdks.h"
#include "services/GenericAnalyticsEventName.h"

namespace {

using Names = CGenericAnalyticsEventName;

const AnalyticsValue kNone;
const std::string kNoName;

}  // namespace

bool CSocialAnalyticsImplementor::GetIsReady() {
    return CAnalyticsSdks::Social().IsInitialized();
}

void CSocialAnalyticsImplementor::LogGeneralEvent(
    const std::string& eventName, const std::string& paramName, const AnalyticsValue& value,
    const std::string& paramName2, const AnalyticsValue& value2, const std::string& paramName3,
    const AnalyticsValue& value3) {
    ISocialAppEventsSdk& sdk = CAnalyticsSdks::Social();
    if (!sdk.IsInitialized()) {
        // Dropped, not queued: the service would refuse it.
        engine::Log::Error("CSocialAnalyticsImplementor: the social SDK is not initialised; " +
                           eventName + " is not sent");
        return;
    }
    ISocialAppEventsSdk::Parameters parameters;
    if (!paramName.empty()) {
        parameters[paramName] = value;
    }
    if (!paramName2.empty()) {
        parameters[paramName2] = value2;
    }
    if (!paramName3.empty()) {
        parameters[paramName3] = value3;
    }
    sdk.LogAppEvent(eventName, std::nullopt, parameters);
}

// ---- Supported events ----

void CSocialAnalyticsImplementor::LevelStarted(int level, int score, int /*real_level*/) {
    LogGeneralEvent(Names::LevelStarted, "level", level, "score", score, kNoName, kNone);
}

void CSocialAnalyticsImplementor::LevelComplete(int level, int score, int /*real_level*/) {
    LogGeneralEvent(Names::LevelComplete, "level", level, "score", score, kNoName, kNone);
}

void CSocialAnalyticsImplementor::LevelFailed(int level, int score, int /*real_level*/) {
    LogGeneralEvent(Names::LevelFailed, "level", level, "score", score, kNoName, kNone);
}

void CSocialAnalyticsImplementor::LevelRestarted(int level, int score, int /*real_level*/) {
    LogGeneralEvent(Names::LevelRestarted, "level", level, "score", score, kNoName, kNone);
}

void CSocialAnalyticsImplementor::LevelSkipped(int level, int score, int /*real_level*/) {
    LogGeneralEvent(Names::LevelSkipped, "level", level, "score", score, kNoName, kNone);
}

void CSocialAnalyticsImplementor::HighScoreAchived(int level, int score, int /*real_level*/) {
    LogGeneralEvent(Names::HighScoreAchived, "level", level, "score", score, kNoName, kNone);
}

void CSocialAnalyticsImplementor::OnStageComplete(int level, int stage, int score,
                                                  int /*real_level*/) {
    LogGeneralEvent(Names::OnStageComplete, "level", level, "stage", stage, "score", score);
}

void CSocialAnalyticsImplementor::OnStageFailed(int level, int stage, int /*fail_param*/, int score,
                                                int /*real_level*/) {
    LogGeneralEvent(Names::OnStageFailed, "level", level, "stage", stage, "score", score);
}

void CSocialAnalyticsImplementor::RoundStarted(int round, int wins, int loses) {
    LogGeneralEvent(Names::RoundStarted, "round", round, "wins", wins, "loses", loses);
}

void CSocialAnalyticsImplementor::RoundComplete(int round, int wins, int loses) {
    LogGeneralEvent(Names::RoundComplete, "round", round, "wins", wins, "loses", loses);
}

void CSocialAnalyticsImplementor::TutorialComplete(const std::string& tutorial_id,
                                                   int tutorial_step) {
    LogGeneralEvent(Names::TutorialComplete, "tutorial_id", tutorial_id, "tutorial_step",
                    tutorial_step, kNoName, kNone);
}

void CSocialAnalyticsImplementor::UpdagradePurchased(const std::string& upgrade_name,
                                                     int upgrade_level, int cost) {
    LogGeneralEvent(Names::UpdagradePurchased, "upgrade_name", upgrade_name, "upgrade_level",
                    upgrade_level, "cost", cost);
}

void CSocialAnalyticsImplementor::ContentUnlocked(const std::string& content_name,
                                                  int unlock_number) {
    LogGeneralEvent(Names::ContentUnlocked, content_name, unlock_number, kNoName, kNone, kNoName,
                    kNone);
}

// ---- Not supported by this service: nothing is sent ----

void CSocialAnalyticsImplementor::OnStageStart(int, int, int, int) {}
void CSocialAnalyticsImplementor::LogFailReason(int, int, float, int, int) {}
void CSocialAnalyticsImplementor::RequestAdDisplay(int, int, EAdType, const std::string&, float) {}
void CSocialAnalyticsImplementor::LogAdDiplayed(int, int, EAdType, const std::string&, float) {}
void CSocialAnalyticsImplementor::LogAdClosed(int, int, EAdType, const std::string&, float) {}
void CSocialAnalyticsImplementor::LogAdClicked(int, int, EAdType, const std::string&, float) {}
void CSocialAnalyticsImplementor::LogAdFailed(int, int, EAdType, const std::string&, float) {}
void CSocialAnalyticsImplementor::LogRewardFromRewardedAd(int, int, int, const std::string&, int,
                                                          float) {}
void CSocialAnalyticsImplementor::LogButtonClick(int, int, int, const std::string&, float) {}
void CSocialAnalyticsImplementor::LogCheckPoint(int, int, int, const std::string&, float) {}
void CSocialAnalyticsImplementor::LogSystemStatus(int, int, int, int, float) {}
void CSocialAnalyticsImplementor::LogException(int, int, int, const std::string&, float) {}
void CSocialAnalyticsImplementor::LogPlayTime(int, bool, float, int) {}
void CSocialAnalyticsImplementor::LogUpgrade(int, int, const std::string&, float) {}
void CSocialAnalyticsImplementor::LogSpecialLevelPlay(int, int, const std::string&) {}
void CSocialAnalyticsImplementor::LogScreenVisit(int, int, const std::string&, const std::string&) {
}
void CSocialAnalyticsImplementor::LogItemPurchaseWithInGameCurrency(int, int, const std::string&,
                                                                    int) {}
void CSocialAnalyticsImplementor::LogItemPurchaseWithRewardedAd(int, int, const std::string&) {}
void CSocialAnalyticsImplementor::LogGeneralDesingEvent(const std::string&, float,
                                                        const std::string&, const std::string&,
                                                        const std::string&, const std::string&,
                                                        const std::string&, const std::string&,
                                                        const std::string&, const std::string&) {}
void CSocialAnalyticsImplementor::LogGeneralDesignEventLevelAware(const std::string&, float, int,
                                                                  int, int, const std::string&,
                                                                  const std::string&) {}
void CSocialAnalyticsImplementor::LogIngameCurrency(int, int, int) {}
void CSocialAnalyticsImplementor::LogGamePlayScreenTouchStart(int, int, int) {}
void CSocialAnalyticsImplementor::LogGamePlayScreenTouchEnd(int, int, int) {}
void CSocialAnalyticsImplementor::LogMainMenuScreenTouchStart(int, int, int) {}
void CSocialAnalyticsImplementor::LogMainMenuScreenTouchEnd(int, int, int) {}
void CSocialAnalyticsImplementor::LogAppLaunched(int, int) {}
void CSocialAnalyticsImplementor::LogLevelLoaded(int, int) {}
void CSocialAnalyticsImplementor::LogFPS(int, int, float, EFPSClass, EFPSClass, EFPSClass) {}
void CSocialAnalyticsImplementor::LogSpecialLevelStart(int, int, const std::string&) {}
void CSocialAnalyticsImplementor::LogAppReviewDisplay(int, int) {}
void CSocialAnalyticsImplementor::LogAppState(int, int, const std::string&) {}
