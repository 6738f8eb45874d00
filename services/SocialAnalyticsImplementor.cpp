/*
 * Turns gameplay events into app events of the social SDK, each with up to three name and value
 * pairs. The event methods only choose an event name and fill the pairs; unused ones get an empty
 * name, which is the sign to leave a pair out. They all pass through one logging method, which
 * checks readiness, gathers the pairs into a map and hands it to the SDK. No state is kept here:
 * the SDK is fetched anew on each call.
 */
#include "services/SocialAnalyticsImplementor.h"

#include <optional>

#include "engine/core/Log.h"
#include "services/AnalyticsSdks.h"
#include "services/GenericAnalyticsEventName.h"

namespace {

using Names = CGenericAnalyticsEventName;

// Fills the value slot of an unused pair; it is never sent, since the name beside it is empty.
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
    // Fetched per call rather than stored, so the readiness check and the send below use the same,
    // currently installed SDK object.
    ISocialAppEventsSdk& sdk = CAnalyticsSdks::Social();
    if (!sdk.IsInitialized()) {
        // Dropped, not queued: the service would refuse it.
        engine::Log::Error("CSocialAnalyticsImplementor: the social SDK is not initialised; " +
                           eventName + " is not sent");
        return;
    }
    ISocialAppEventsSdk::Parameters parameters;
    // An empty name drops the pair whatever its value: LevelStarted(3, 120, 7) leaves level = 3
    // and score = 120.
    if (!paramName.empty()) {
        parameters[paramName] = value;
    }
    if (!paramName2.empty()) {
        parameters[paramName2] = value2;
    }
    if (!paramName3.empty()) {
        parameters[paramName3] = value3;
    }
    // The second argument is left without a value: amounts such as an upgrade's cost travel as
    // ordinary parameters.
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
    // Level, stage and score take up the three pairs, so fail_param is not part of the event.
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
    // The content's name serves as the parameter name, unlike the fixed keys elsewhere:
    // ContentUnlocked("hat", 2) sends hat = 2. An empty content_name would send the event without
    // parameters.
    LogGeneralEvent(Names::ContentUnlocked, content_name, unlock_number, kNoName, kNone, kNoName,
                    kNone);
}
