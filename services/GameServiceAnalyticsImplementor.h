#pragma once
// The main analytics back-end, over the game-analytics service SDK (`CAnalyticsSdks::
// GameService()`): level starts, completions and failures become progression events in three
// levels (`AnalyticsWorld`, "level" + level, "reallevel" + real level) with the score; every
// other event becomes a design event whose id is the event name followed by ":"-separated
// parts "name_value" ("stagefailed:level_12:reallevel_15:stage_2:successivefailcount_3"),
// with or without a value; advert events also send an ad event. `LogGeneralEvent` sends
// nothing.
//
// On creation it initialises the SDK, subscribes to `CGameSubjects::RemoteConfigDataLoaded`
// for the whole run (not dropped at scene loads) and marks itself ready, in that order. Each
// remote configuration that arrives sets the SDK's custom dimensions 1, 2 and 3 to its
// experiment name. The hub's subjects must exist by then (`CSubjectCreator`): a missing
// subject raises `CKeyNotFoundError` and the back-end stays not ready.

#include <string>

#include "engine/scene/Component.h"
#include "library/IObserver.h"
#include "services/IAnalytics.h"

class CGameServiceAnalyticsImplementor : public engine::Component,
                                         public IAnalytics,
                                         public IObserver {
    SCENE_COMPONENT(CGameServiceAnalyticsImplementor)
public:
    /// Name of the advert network sent with every ad event: the simulated network that stands
    /// in for the ads provider's mediation network.
    static constexpr const char* kAdSdkName = "simulatedads";

    /// Set once the SDK has been initialised on creation; answered by `GetIsReady`.
    bool IsInit = false;
    /// Per-scene setting: the first level of every progression event.
    std::string AnalyticsWorld = "world01";

    /// The per-scene settings.
    static void Bind(auto& b) {
        b.Field("AnalyticsWorld", &CGameServiceAnalyticsImplementor::AnalyticsWorld);
    }

    bool GetIsReady() override { return IsInit; }

    // Progression events.
    void LevelStarted(int level, int score, int real_level) override;
    void LevelComplete(int level, int score, int real_level) override;
    void LevelFailed(int level, int score, int real_level) override;

    // Design events.
    void OnStageStart(int level, int stage, int score, int real_level) override;
    void OnStageComplete(int level, int stage, int score, int real_level) override;
    void OnStageFailed(int level, int stage, int fail_param, int score, int real_level) override;
    void LevelRestarted(int level, int score, int real_level) override;
    void LevelSkipped(int level, int score, int real_level) override;
    void HighScoreAchived(int level, int score, int real_level) override;
    void ContentUnlocked(const std::string& content_name, int unlock_number) override;
    void RoundStarted(int round, int wins, int loses) override;
    void RoundComplete(int round, int wins, int loses) override;
    void TutorialComplete(const std::string& tutorial_id, int tutorial_step) override;
    void UpdagradePurchased(const std::string& upgrade_name, int upgrade_level, int cost) override;
    void LogFailReason(int level, int fail_reason, float fail_time_sec, int stage,
                       int real_level) override;
    void LogGeneralDesignEventLevelAware(const std::string& event_name, float event_value,
                                         int level, int real_level, int stage,
                                         const std::string& param1_name,
                                         const std::string& param1_value) override;
    void LogGeneralDesingEvent(const std::string& event_name, float event_value,
                               const std::string& param1, const std::string& val1,
                               const std::string& param2, const std::string& val2,
                               const std::string& param3, const std::string& val3,
                               const std::string& param4, const std::string& val4) override;

    // Advert events: an ad event, a design event or both.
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

    // Design events with the level context.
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
    void LogSpecialLevelStart(int level, int real_level,
                              const std::string& special_level_name) override;
    void LogScreenVisit(int level, int real_level, const std::string& screen_name,
                        const std::string& from_screen) override;
    void LogItemPurchaseWithInGameCurrency(int level, int real_level, const std::string& item_name,
                                           int coin) override;
    void LogItemPurchaseWithRewardedAd(int level, int real_level,
                                       const std::string& item_name) override;
    void LogIngameCurrency(int level, int real_level, int val) override;
    void LogGamePlayScreenTouchStart(int level, int real_level, int zone) override;
    void LogGamePlayScreenTouchEnd(int level, int real_level, int zone) override;
    void LogMainMenuScreenTouchStart(int level, int real_level, int zone) override;
    void LogMainMenuScreenTouchEnd(int level, int real_level, int zone) override;
    void LogAppLaunched(int level, int real_level) override;
    void LogLevelLoaded(int level, int real_level) override;
    void LogAppReviewDisplay(int level, int real_level) override;
    void LogFPS(int level, int real_level, float average_fps, EFPSClass ave_fps_class,
                EFPSClass min_fps_class, EFPSClass max_fps_class) override;
    void LogAppState(int level, int real_level, const std::string& app_state) override;

    /// A remote configuration arrived (`CRemoteConfigObserverArgs`): custom dimensions 1 to 3
    /// become its experiment name. A record of another type under that key raises
    /// `CTypeMismatchError`; other keys are ignored.
    void UpdateObserver(CObserverArgs& obj) override;

protected:
    /// Initialises the SDK, subscribes to the remote-config subject, then sets `IsInit`.
    void OnCreated() override;
};
