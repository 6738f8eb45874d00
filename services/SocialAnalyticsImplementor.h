#pragma once
// An analytics back-end over the social network's app-events SDK (`CAnalyticsSdks::Social()`).
// Level, stage, round, tutorial, upgrade and unlock events become app events named by
// `CGenericAnalyticsEventName` with a few parameters ("level_started" with "level" and
// "score"); the real level is never sent. Every event goes through `LogGeneralEvent`, which
// drops it with a debug error while the SDK is not initialised (`CSocialAnalyticsManager`
// starts it). The service has no counterpart for the other operations: they keep the
// interface's empty bodies, sending and reporting nothing.

#include <string>

#include "engine/scene/Component.h"
#include "services/IAnalytics.h"

class CSocialAnalyticsImplementor : public engine::Component, public IAnalytics {
    SCENE_COMPONENT(CSocialAnalyticsImplementor)
public:
    /// True once the social SDK is initialised.
    bool GetIsReady() override;
    /// Logs the app event `eventName` with each pair whose name is not empty (a name given
    /// twice keeps its last value), or drops it with a debug error while the SDK is not
    /// initialised.
    void LogGeneralEvent(const std::string& eventName, const std::string& paramName,
                         const AnalyticsValue& value, const std::string& paramName2,
                         const AnalyticsValue& value2, const std::string& paramName3,
                         const AnalyticsValue& value3) override;

    // Each sends one app event through `LogGeneralEvent`.
    void LevelStarted(int level, int score, int real_level) override;
    void LevelComplete(int level, int score, int real_level) override;
    void LevelFailed(int level, int score, int real_level) override;
    void LevelRestarted(int level, int score, int real_level) override;
    void LevelSkipped(int level, int score, int real_level) override;
    void HighScoreAchived(int level, int score, int real_level) override;
    void OnStageComplete(int level, int stage, int score, int real_level) override;
    void OnStageFailed(int level, int stage, int fail_param, int score, int real_level) override;
    void RoundStarted(int round, int wins, int loses) override;
    void RoundComplete(int round, int wins, int loses) override;
    void TutorialComplete(const std::string& tutorial_id, int tutorial_step) override;
    void UpdagradePurchased(const std::string& upgrade_name, int upgrade_level, int cost) override;
    void ContentUnlocked(const std::string& content_name, int unlock_number) override;
};
