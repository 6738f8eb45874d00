#pragma once
// An analytics back-end over the social network's app-events SDK (`CAnalyticsSdks::Social()`).
// Level, stage, round, tutorial, upgrade and unlock events become app events named by
// `CGenericAnalyticsEventName` with a few parameters ("level_started" with "level" and
// "score"); the real level is never sent. Every event goes through `LogGeneralEvent`, which
// drops it with a debug error while the SDK is not initialised (`CSocialAnalyticsManager`
// starts it). The other operations are not supported by this service: they send nothing and
// report nothing, so the hub goes on to the next back-end.

#include <string>

#include "engine/scene/Component.h"
#include "services/IAnalytics.h"

class CSocialAnalyticsImplementor : public engine::Component, public IAnalytics {
    POMPON_COMPONENT(CSocialAnalyticsImplementor)
public:
    /// True once the social SDK is initialised.
    bool GetIsReady() override;
    void LevelStarted(int level, int score, int real_level) override;
    void LevelRestarted(int level, int score, int real_level) override;
    void LevelSkipped(int level, int score, int real_level) override;
    void LevelFailed(int level, int score, int real_level) override;
    void LevelComplete(int level, int score, int real_level) override;
    void OnStageComplete(int level, int stage, int score, int real_level) override;
    void OnStageStart(int level, int stage, int score, int real_level) override;
    void OnStageFailed(int level, int stage, int fail_param, int score, int real_level) override;
    void UpdagradePurchased(const std::string& upgrade_name, int upgrade_level, int cost) override;
    void ContentUnlocked(const std::string& content_name, int unlock_number) override;
    void TutorialComplete(const std::string& tutorial_id, int tutorial_step) override;
    void HighScoreAchived(int level, int score, int real_level) override;
    void RoundStarted(int round, int wins, int loses) override;
    void RoundComplete(int round, int wins, int loses) override;
    /// Logs the app event `eventName` with each pair whose name is not empty (a name given
    /// twice keeps its last value), or drops it with a debug error while the SDK is not
    /// initialised.
    void LogGeneralEvent(const std::string& eventName, const std::string& paramName,
                         const AnalyticsValue& value, const std::string& paramName2,
                         const AnalyticsValue& value2, const std::string& paramName3,
                         const AnalyticsValue& value3) override;
    void LogFailReason(int level, int fail_reason, float fail_time_sec, int stage,
                       int real_level) override;
    void RequestAdDisplay(int level, int real_level, EAdType ad_type,
                          const std::string& placement_id,
                          float time_since_from_level_load) override;
    void LogAdDiplayed(int level, int real_level, EAdType ad_type, const std::string& placement_id,
                       float time_since_from_level_load) override;
    void LogAdClosed(int level, int real_level, EAdType ad_type, const std::string& placement_id,
                     float time_since_from_level_load) override;
    void LogAdClicked(int level, int real_level, EAdType ad_type, const std::string& placement_id,
                      float time_since_from_level_load) override;
    void LogAdFailed(int level, int real_level, EAdType ad_type, const std::string& placement_id,
                     float time_since_from_level_load) override;
    void LogRewardFromRewardedAd(int level, int real_level, int item_type,
                                 const std::string& placement_id, int reward,
                                 float time_since_from_level_load) override;
    void LogButtonClick(int level, int real_level, int stage, const std::string& button_name,
                        float time_since_from_level_load) override;
    void LogCheckPoint(int level, int real_level, int stage, const std::string& checkpoint,
                       float time_since_from_level_load) override;
    void LogSystemStatus(int level, int real_level, int stage, int app_state,
                         float time_since_from_level_load) override;
    void LogException(int level, int real_level, int stage, const std::string& log,
                      float time_since_from_level_load) override;
    void LogPlayTime(int level, bool is_win, float level_play_time_sec, int real_level) override;
    void LogUpgrade(int level, int real_level, const std::string& item_name,
                    float current_val) override;
    void LogSpecialLevelPlay(int level, int real_level, const std::string& level_name) override;
    void LogScreenVisit(int level, int real_level, const std::string& screen_name,
                        const std::string& from_screen) override;
    void LogItemPurchaseWithInGameCurrency(int level, int real_level, const std::string& item_name,
                                           int coin) override;
    void LogItemPurchaseWithRewardedAd(int level, int real_level,
                                       const std::string& item_name) override;
    void LogGeneralDesingEvent(const std::string& event_name, float event_value,
                               const std::string& param1, const std::string& val1,
                               const std::string& param2, const std::string& val2,
                               const std::string& param3, const std::string& val3,
                               const std::string& param4, const std::string& val4) override;
    void LogGeneralDesignEventLevelAware(const std::string& event_name, float event_value,
                                         int level, int real_level, int stage,
                                         const std::string& param1_name,
                                         const std::string& param1_value) override;
    void LogIngameCurrency(int level, int real_level, int val) override;
    void LogGamePlayScreenTouchStart(int level, int real_level, int zone) override;
    void LogGamePlayScreenTouchEnd(int level, int real_level, int zone) override;
    void LogMainMenuScreenTouchStart(int level, int real_level, int zone) override;
    void LogMainMenuScreenTouchEnd(int level, int real_level, int zone) override;
    void LogAppLaunched(int level, int real_level) override;
    void LogLevelLoaded(int level, int real_level) override;
    void LogFPS(int level, int real_level, float average_fps, EFPSClass ave_fps_class,
                EFPSClass min_fps_class, EFPSClass max_fps_class) override;
    void LogSpecialLevelStart(int level, int real_level,
                              const std::string& special_level_name) override;
    void LogAppReviewDisplay(int level, int real_level) override;
    void LogAppState(int level, int real_level, const std::string& app_state) override;
};
