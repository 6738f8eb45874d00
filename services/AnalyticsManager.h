#pragma once
// The analytics hub: every analytics event of the system is a call on it. The hub adds the game
// context (level, real level, stage, score, time since the level was loaded), forwards the event
// to each configured back-end (`IAnalytics`) in order, and writes one debug line per back-end.
// Callers skip analytics when `AnalyticsManagerInstance` reads none.
//
// On creation the hub becomes the instance (a later hub replaces an earlier one) and builds its
// back-end list: `AnalyticsProvider` first when set, then the set entries of
// `AdditionalAnalyticsProvider` in order. It does not survive scene loads by itself; it lives as
// long as its scene object. A back-end destroyed later is skipped. Back-end errors are not
// caught: a back-end must not fail on any operation.
//
// Game context, read afresh before each back-end call (`ReadGameContext`) from the installed
// level context (`IAnalyticsLevelContext`, which the framework fills from its scene manager,
// game manager and application core):
// - level and real level: -1 without scene progression;
// - stage: -1 without a game manager;
// - score and time since level load: 0 until the application offers them.
// The special-level step reads the context's special-level name. Without an installed context
// every field keeps its default and there is no special level.
//
// Application state: pausing, resuming, gaining and losing focus and quitting are reported to
// every back-end's `LogAppState` as "paused", "notpaused", "focused", "unfocused" and "quit".
//
// Scene file: `AnalyticsProvider` and each `AdditionalAnalyticsProvider` entry name an object;
// its first component is the back-end and must implement `IAnalytics`.

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "services/IAnalytics.h"

/// The game context the hub adds to an event.
struct SAnalyticsGameContext {
    /// The level number shown to the player; -1 without a scene manager.
    int Level = -1;
    /// Index of the loaded scene in the scene manager's list; -1 without a scene manager.
    int RealLevel = -1;
    /// The game manager's stage; -1 without a game manager.
    int Stage = -1;
    /// The application's score.
    int Score = 0;
    /// Real seconds since the level scene was loaded.
    float TimeSinceLevelLoadSec = 0.0F;
};

class CAnalyticsManager : public engine::Component {
    SCENE_COMPONENT(CAnalyticsManager)
public:
    /// The hub; set on creation (a later hub replaces an earlier one); none once destroyed.
    static inline engine::Ref<CAnalyticsManager> AnalyticsManagerInstance;

    /// Per-scene setting: the main back-end; may be unset.
    engine::Ref<engine::Component> AnalyticsProvider;
    /// Per-scene setting: further back-ends, called after the main one; unset entries are
    /// skipped.
    std::vector<engine::Ref<engine::Component>> AdditionalAnalyticsProvider;
    /// Per-scene setting: number of touch zones across the screen width.
    int ScreenTouchZoneRowCount = 4;
    /// Per-scene setting: number of touch zones along the screen height.
    int ScreenTouchZoneColCount = 6;
    /// The back-ends in call order (built on creation).
    std::vector<engine::Ref<IAnalytics>> AnalyticsIFs;

    /// The per-scene settings.
    static void Bind(auto& b) {
        b.Field("AnalyticsProvider", &CAnalyticsManager::AnalyticsProvider)
            .Field("AdditionalAnalyticsProvider", &CAnalyticsManager::AdditionalAnalyticsProvider)
            .Field("ScreenTouchZoneRowCount", &CAnalyticsManager::ScreenTouchZoneRowCount)
            .Field("ScreenTouchZoneColCount", &CAnalyticsManager::ScreenTouchZoneColCount);
    }

    // ---- Levels and stages ----

    /// `LevelStarted`; then, in a special level, `LogSpecialLevelPlay` with the scene's name.
    virtual void OnLevelStarted();
    /// The whole of `OnLevelStarted`, then `LevelRestarted`, then the special-level step again.
    virtual void OnLevelRestarted();
    /// `LevelSkipped`.
    virtual void OnLevelSkipped();
    /// `LevelFailed`.
    virtual void OnLevelFailed();
    /// `LevelComplete`.
    virtual void OnLevelCompleted();
    /// `LogPlayTime`: the level was won or not after `level_play_time_sec` unscaled seconds.
    virtual void LogPlayTime(bool is_win, float level_play_time_sec);
    /// `OnStageStart` for `stage`.
    virtual void OnStageStart(int stage);
    /// `OnStageComplete` for `stage`.
    virtual void OnStageComplete(int stage);
    /// `OnStageFailed` for `stage`; `fail_param` counts the successive failures.
    virtual void OnStageFailed(int stage, int fail_param);
    /// A level was failed for reason `fail_reason` (a game-defined code), `fail_time_sec`
    /// seconds after its start.
    virtual void LogFailReason(int fail_reason, float fail_time_sec);

    // ---- Adverts (`placement_id`: the provider's placement text) ----

    /// `RequestAdDisplay`.
    virtual void LogAdRequest(EAdType ad_type, const std::string& placement_id);
    /// `LogAdDiplayed`.
    virtual void LogAdDiplayed(EAdType ad_type, const std::string& placement_id);
    /// `LogAdClosed`.
    virtual void LogAdClosed(EAdType ad_type, const std::string& placement_id);
    /// `LogAdClicked`.
    virtual void LogAdClicked(EAdType ad_type, const std::string& placement_id);
    /// `LogAdFailed`.
    virtual void LogAdFailed(EAdType ad_type, const std::string& placement_id);
    /// `LogRewardFromRewardedAd`; the current stage goes in as the item type.
    virtual void LogRewardFromRewardedAd(const std::string& placement_id, int reward);

    // ---- Other events ----

    /// `LogCheckPoint`.
    virtual void LogCheckPoint(const std::string& checkpoint_name);
    /// `LogSystemStatus` with the application core's state number.
    virtual void LogSystemStatus(int app_state);
    /// `LogException`.
    virtual void LogException(const std::string& exception_log);
    /// `LogUpgrade`: `item_name` was upgraded to `item_upgrade_value`.
    virtual void LogUpgrade(const std::string& item_name, float item_upgrade_value);
    /// `LogSpecialLevelPlay`.
    virtual void LogSpecialLevelPlay(const std::string& special_level_name);
    /// A special level named `special_level_name` (its scene name) is being loaded.
    virtual void LogSpecialLevelStart(const std::string& special_level_name);
    /// `LogScreenVisit` (names of `CAnalyticsScreenNames`).
    virtual void LogScreenVisit(const std::string& screen, const std::string& from_screen);
    /// `LogButtonClick` (names of `CAnalyticsCommonButtonNames`).
    virtual void LogButtonClick(const std::string& button_name);
    /// `LogItemPurchaseWithInGameCurrency`.
    virtual void LogItemPurchaseInGameCurrency(const std::string& item_name, int coin);
    /// `LogItemPurchaseWithRewardedAd`.
    virtual void LogItemPurchaseRewardedAd(const std::string& item_name);
    /// `LogGeneralDesignEventLevelAware`.
    virtual void LogGeneralDesignEventLevelAware(const std::string& event_name, float event_value,
                                                 const std::string& param1_name,
                                                 const std::string& param1_val);
    /// `LogIngameCurrency` with the coin balance `val`.
    virtual void LogIngameCurrency(int val);
    /// Touches in zone `zone` (see `GetSceenTouchZone`).
    virtual void LogGamePlayScreenTouchStart(int zone);
    virtual void LogGamePlayScreenTouchEnd(int zone);
    virtual void LogMainMenuScreenTouchStart(int zone);
    virtual void LogMainMenuScreenTouchEnd(int zone);
    /// The application was launched (sent once per run, before the first level scene).
    virtual void LogAppLaunched();
    /// A level scene was loaded.
    virtual void LogLevelLoaded();
    /// `LogFPS`.
    virtual void LogFPS(float average_fps, EFPSClass ave_fps_class, EFPSClass min_fps_class,
                        EFPSClass max_fps_class);
    /// The review prompt was asked for.
    virtual void LogAppReviewDisplay();
    /// `LogAppState` with `app_state` ("paused", "notpaused", "focused", "unfocused", "quit").
    virtual void AppStateLogger(const std::string& app_state);

    // ---- Queries ----

    /// True when every back-end is ready (no back-end: ready).
    bool GetIsReady() const;
    /// The touch zone of a screen position in pixels from the bottom-left corner (`z` is not
    /// used): columns of screen width / `ScreenTouchZoneRowCount` pixels, rows of screen height /
    /// `ScreenTouchZoneColCount` pixels (integer divisions), numbered from 1 left to right from
    /// the bottom row up (1 to 24 with the defaults). Positions off the screen, and the strips
    /// that the integer divisions leave at the right and top edges, count in the nearest zone.
    /// 0 when there is no runtime or the screen holds no whole-pixel zone.
    virtual int GetSceenTouchZone(const engine::Vec3& mouse_pos) const;
    /// The game context now (see the top of this file).
    virtual SAnalyticsGameContext ReadGameContext() const;

protected:
    /// Becomes `AnalyticsManagerInstance` and builds `AnalyticsIFs`. A configured component
    /// that does not implement `IAnalytics` raises `CSetupError` (the list stays empty).
    void OnCreated() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

private:
    // For each live back-end in order: reads the context, runs `call` (which calls the
    // back-end and returns the debug line) and writes the line.
    template <class Call>
    void ForEachBackEnd(Call call);
    // The special-level step after a level start.
    void LogSpecialLevelPlayIfSpecial();
};
