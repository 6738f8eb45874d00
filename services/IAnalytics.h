#pragma once
// An analytics back-end: turns the hub's calls into the wire events of one analytics service.
//
// The hub (`CAnalyticsManager`) calls a back-end with the event's own values plus the game
// context (level, real level, stage, score, time since the level was loaded). A back-end must
// not fail on any operation: the hub does not catch, so an error would stop the event for the
// back-ends after it. Every operation but `GetIsReady` sends nothing unless the back-end
// overrides it, so a back-end lists only what its service receives.
//
// Units and kinds: integers are 32-bit signed; times are seconds; "level" is the level number
// shown to the player, "real_level" the index of the loaded scene in the scene list, "stage"
// the game manager's stage (-1 without a game manager). Texts are only read during the call.

#include <string>

#include "services/AdType.h"
#include "services/AnalyticsValue.h"
#include "services/FPSClass.h"

class IAnalytics {
public:
    virtual ~IAnalytics() = default;

    /// True when the back-end can send events.
    virtual bool GetIsReady() = 0;
    /// A level started.
    virtual void LevelStarted(int /*level*/, int /*score*/, int /*real_level*/) {}
    /// A level was restarted.
    virtual void LevelRestarted(int /*level*/, int /*score*/, int /*real_level*/) {}
    /// A level was skipped.
    virtual void LevelSkipped(int /*level*/, int /*score*/, int /*real_level*/) {}
    /// A level was failed.
    virtual void LevelFailed(int /*level*/, int /*score*/, int /*real_level*/) {}
    /// A level was completed.
    virtual void LevelComplete(int /*level*/, int /*score*/, int /*real_level*/) {}
    /// A stage of a level was completed.
    virtual void OnStageComplete(int /*level*/, int /*stage*/, int /*score*/, int /*real_level*/) {}
    /// A stage of a level started.
    virtual void OnStageStart(int /*level*/, int /*stage*/, int /*score*/, int /*real_level*/) {}
    /// A stage of a level was failed; `fail_param` counts the successive failures.
    virtual void OnStageFailed(int /*level*/, int /*stage*/, int /*fail_param*/, int /*score*/,
                               int /*real_level*/) {}
    /// An upgrade was bought.
    virtual void UpdagradePurchased(const std::string& /*upgrade_name*/, int /*upgrade_level*/,
                                    int /*cost*/) {}
    /// Content was unlocked.
    virtual void ContentUnlocked(const std::string& /*content_name*/, int /*unlock_number*/) {}
    /// A tutorial step was completed.
    virtual void TutorialComplete(const std::string& /*tutorial_id*/, int /*tutorial_step*/) {}
    /// A new high score.
    virtual void HighScoreAchived(int /*level*/, int /*score*/, int /*real_level*/) {}
    /// A round started.
    virtual void RoundStarted(int /*round*/, int /*wins*/, int /*loses*/) {}
    /// A round was completed.
    virtual void RoundComplete(int /*round*/, int /*wins*/, int /*loses*/) {}
    /// A named event with up to three named values; a pair with an empty name is left out.
    virtual void LogGeneralEvent(const std::string& /*eventName*/, const std::string& /*paramName*/,
                                 const AnalyticsValue& /*value*/, const std::string& /*paramName2*/,
                                 const AnalyticsValue& /*value2*/,
                                 const std::string& /*paramName3*/,
                                 const AnalyticsValue& /*value3*/) {}
    /// Why a level was failed (a game-defined code) and when, in seconds after its start.
    virtual void LogFailReason(int /*level*/, int /*fail_reason*/, float /*fail_time_sec*/,
                               int /*stage*/, int /*real_level*/) {}
    /// An advert was asked for.
    virtual void RequestAdDisplay(int /*level*/, int /*real_level*/, EAdType /*ad_type*/,
                                  const std::string& /*placement_id*/,
                                  float /*time_since_from_level_load*/) {}
    /// An advert appeared on screen.
    virtual void LogAdDiplayed(int /*level*/, int /*real_level*/, EAdType /*ad_type*/,
                               const std::string& /*placement_id*/,
                               float /*time_since_from_level_load*/) {}
    /// An advert was closed.
    virtual void LogAdClosed(int /*level*/, int /*real_level*/, EAdType /*ad_type*/,
                             const std::string& /*placement_id*/,
                             float /*time_since_from_level_load*/) {}
    /// An advert was clicked.
    virtual void LogAdClicked(int /*level*/, int /*real_level*/, EAdType /*ad_type*/,
                              const std::string& /*placement_id*/,
                              float /*time_since_from_level_load*/) {}
    /// An advert failed to show.
    virtual void LogAdFailed(int /*level*/, int /*real_level*/, EAdType /*ad_type*/,
                             const std::string& /*placement_id*/,
                             float /*time_since_from_level_load*/) {}
    /// A rewarded advert granted `reward`; `item_type` is the stage when it was granted.
    virtual void LogRewardFromRewardedAd(int /*level*/, int /*real_level*/, int /*item_type*/,
                                         const std::string& /*placement_id*/, int /*reward*/,
                                         float /*time_since_from_level_load*/) {}
    /// A button was pressed.
    virtual void LogButtonClick(int /*level*/, int /*real_level*/, int /*stage*/,
                                const std::string& /*button_name*/,
                                float /*time_since_from_level_load*/) {}
    /// A checkpoint was passed.
    virtual void LogCheckPoint(int /*level*/, int /*real_level*/, int /*stage*/,
                               const std::string& /*checkpoint*/,
                               float /*time_since_from_level_load*/) {}
    /// The application core's state number.
    virtual void LogSystemStatus(int /*level*/, int /*real_level*/, int /*stage*/,
                                 int /*app_state*/, float /*time_since_from_level_load*/) {}
    /// An exception's text.
    virtual void LogException(int /*level*/, int /*real_level*/, int /*stage*/,
                              const std::string& /*log*/, float /*time_since_from_level_load*/) {}
    /// How long a level was played, in unscaled seconds, and whether it was won.
    virtual void LogPlayTime(int /*level*/, bool /*is_win*/, float /*level_play_time_sec*/,
                             int /*real_level*/) {}
    /// An item was upgraded to `current_val`.
    virtual void LogUpgrade(int /*level*/, int /*real_level*/, const std::string& /*item_name*/,
                            float /*current_val*/) {}
    /// A special level is being played.
    virtual void LogSpecialLevelPlay(int /*level*/, int /*real_level*/,
                                     const std::string& /*level_name*/) {}
    /// A screen was visited, coming from `from_screen`.
    virtual void LogScreenVisit(int /*level*/, int /*real_level*/,
                                const std::string& /*screen_name*/,
                                const std::string& /*from_screen*/) {}
    /// An item was bought for `coin` coins.
    virtual void LogItemPurchaseWithInGameCurrency(int /*level*/, int /*real_level*/,
                                                   const std::string& /*item_name*/, int /*coin*/) {
    }
    /// An item was bought by watching a rewarded advert.
    virtual void LogItemPurchaseWithRewardedAd(int /*level*/, int /*real_level*/,
                                               const std::string& /*item_name*/) {}
    /// A named design event with a value and up to four text pairs.
    virtual void LogGeneralDesingEvent(const std::string& /*event_name*/, float /*event_value*/,
                                       const std::string& /*param1*/, const std::string& /*val1*/,
                                       const std::string& /*param2*/, const std::string& /*val2*/,
                                       const std::string& /*param3*/, const std::string& /*val3*/,
                                       const std::string& /*param4*/, const std::string& /*val4*/) {
    }
    /// A named design event with a value, the level context and one text pair.
    virtual void LogGeneralDesignEventLevelAware(const std::string& /*event_name*/,
                                                 float /*event_value*/, int /*level*/,
                                                 int /*real_level*/, int /*stage*/,
                                                 const std::string& /*param1_name*/,
                                                 const std::string& /*param1_value*/) {}
    /// The player's coin balance.
    virtual void LogIngameCurrency(int /*level*/, int /*real_level*/, int /*val*/) {}
    /// A touch began during play, in touch zone `zone` (1 = bottom left).
    virtual void LogGamePlayScreenTouchStart(int /*level*/, int /*real_level*/, int /*zone*/) {}
    /// A touch ended during play.
    virtual void LogGamePlayScreenTouchEnd(int /*level*/, int /*real_level*/, int /*zone*/) {}
    /// A touch began in the main menu.
    virtual void LogMainMenuScreenTouchStart(int /*level*/, int /*real_level*/, int /*zone*/) {}
    /// A touch ended in the main menu.
    virtual void LogMainMenuScreenTouchEnd(int /*level*/, int /*real_level*/, int /*zone*/) {}
    /// The application was launched.
    virtual void LogAppLaunched(int /*level*/, int /*real_level*/) {}
    /// A level scene was loaded.
    virtual void LogLevelLoaded(int /*level*/, int /*real_level*/) {}
    /// The measured frame rate: its average and its classes.
    virtual void LogFPS(int /*level*/, int /*real_level*/, float /*average_fps*/,
                        EFPSClass /*ave_fps_class*/, EFPSClass /*min_fps_class*/,
                        EFPSClass /*max_fps_class*/) {}
    /// A special level named `special_level_name` is being loaded.
    virtual void LogSpecialLevelStart(int /*level*/, int /*real_level*/,
                                      const std::string& /*special_level_name*/) {}
    /// The review prompt was asked for.
    virtual void LogAppReviewDisplay(int /*level*/, int /*real_level*/) {}
    /// The application was paused, resumed, focused, unfocused or quit (`app_state` says which).
    virtual void LogAppState(int /*level*/, int /*real_level*/, const std::string& /*app_state*/) {}
};
