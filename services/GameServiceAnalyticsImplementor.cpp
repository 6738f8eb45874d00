/*
 * Translates the game's analytics calls into progression, design and advert events of the game
 * service's SDK. Level start, completion and failure go out as progression events, adverts as
 * advert events, design events or both, and the remaining calls as design events. A design event
 * carries its parameters as text inside its id and at most one number as its value. The logging
 * methods send at once through the helpers in the unnamed namespace and keep nothing. OnCreated
 * comes before them, as it initialises the SDK and subscribes to the remote-config notice that
 * fills the custom dimensions.
 */
#include "services/GameServiceAnalyticsImplementor.h"

#include <initializer_list>
#include <optional>
#include <string_view>

#include "library/FrameworkErrors.h"
#include "library/GameSubjects.h"
#include "library/SOA.h"
#include "services/AnalyticsEventNames.h"
#include "services/AnalyticsSdks.h"
#include "services/AnalyticsValueText.h"
#include "services/RemoteConfigObserverArgs.h"

namespace {

using Names = CAnalyticsEventNames;

// One part of a design event id: the parameter name, "_", the value's text. Never empty.
std::string Part(std::string_view name, const std::string& value) {
    // The underscore is written even between two empty texts, which is what keeps a part from
    // being empty. Part("adplacement", "shop") gives "adplacement_shop".
    return std::string(name) + "_" + value;
}
// For whole numbers only: a float argument would convert to int and lose its fraction, so times
// and averages travel as the event's value instead.
std::string Part(std::string_view name, int value) {
    return Part(name, CAnalyticsValueText::Int(value));
}

// Sends a design event: the id is the event name, then ":" and each part that is not empty.
void Design(const std::string& event_name, std::initializer_list<std::string> parts,
            std::optional<float> value) {
    // The id grows in list order, so the order of the parts at a call site belongs to the event's
    // identity: reordering or renaming one produces a different id. With the name "E" and the
    // parts "a_1", "" and "b_2" the result is "E:a_1:b_2".
    std::string id = event_name;
    for (const std::string& part : parts) {
        // The separator is added together with its part, so an empty part leaves no doubled or
        // trailing ":".
        if (!part.empty()) {
            id += ":";
            id += part;
        }
    }
    IGameServiceAnalyticsSdk& sdk = CAnalyticsSdks::GameService();
    // Having no value differs from having the value 0: a restart with score 0 still takes this
    // branch, and only an empty optional reaches the call without a number.
    if (value.has_value()) {
        sdk.AddDesignEvent(id, *value);
    } else {
        sdk.AddDesignEvent(id);
    }
}

// A float holds every whole number exactly only up to 16777216; larger scores, costs or coin
// amounts may be rounded, 16777217 to 16777216 for instance.
std::optional<float> Value(int value) {
    return static_cast<float>(value);
}
// Converts to an empty optional, which makes Design call the SDK without a number.
constexpr std::nullopt_t kNoValue = std::nullopt;

// There is no default case: a value outside the listed kinds leaves the switch and is reported as
// Undefined, so its advert event is still sent. A kind added to EAdType does the same until it
// gets a case here.
EGameServiceAdType MapAdType(EAdType ad_type) {
    switch (ad_type) {
        case EAdType::RewardedVideo:
            return EGameServiceAdType::RewardedVideo;
        case EAdType::Banner:
            return EGameServiceAdType::Banner;
        case EAdType::Intersitial:
            return EGameServiceAdType::Interstitial;
    }
    return EGameServiceAdType::Undefined;
}

// Takes the SDK's ad type rather than the game's, so callers map first, and a caller that is given
// no ad type can name one outright, as LogRewardFromRewardedAd does.
void AdEvent(EGameServiceAdAction action, EGameServiceAdType ad_type,
             const std::string& placement_id) {
    CAnalyticsSdks::GameService().AddAdEvent(
        action, ad_type, CGameServiceAnalyticsImplementor::kAdSdkName, placement_id);
}

// The design event of the advert operations: level, real level, ad type, placement and the
// time since the level was loaded.
void AdDesign(const std::string& event_name, int level, int real_level, EAdType ad_type,
              const std::string& placement_id, float time_since_from_level_load) {
    // The ad type appears here as the text of the game's own enum, not as the mapped SDK type, so
    // the advert event and the design event of one advert can spell it differently.
    Design(event_name,
           {Part("level", level), Part("reallevel", real_level),
            Part("adtype", CAnalyticsValueText::Enum(ad_type)), Part("adplacement", placement_id)},
           time_since_from_level_load);
}

void Progression(EGameServiceProgressionStatus status, const std::string& world, int level,
                 int score, int real_level) {
    // The number follows "level" and "reallevel" directly, without the underscore that design
    // parts have, so the two event families do not share level texts. Score and real level are
    // both plain ints in this helper's parameters; swapping them at a call site would compile
    // unnoticed.
    CAnalyticsSdks::GameService().AddProgressionEvent(
        status, world, "level" + CAnalyticsValueText::Int(level),
        "reallevel" + CAnalyticsValueText::Int(real_level), score);
}

}  // namespace

void CGameServiceAnalyticsImplementor::OnCreated() {
    // Initialised before subscribing, because UpdateObserver calls the SDK as soon as a notice
    // arrives.
    CAnalyticsSdks::GameService().Initialize();
    CSOA::Subscribe(CGameSubjects::RemoteConfigDataLoaded, *this, false);
    // Set last, so it stays unset if either call above throws.
    IsInit = true;
}

void CGameServiceAnalyticsImplementor::UpdateObserver(CObserverArgs& obj) {
    // Notices for other subjects are ignored before the record's type is looked at, so they may
    // carry any record.
    if (obj.Key != CGameSubjects::RemoteConfigDataLoaded) {
        return;
    }
    // The key promises the record type. A publisher that uses this key with another record gets an
    // exception rather than a silently missing experiment name.
    auto* args = dynamic_cast<CRemoteConfigObserverArgs*>(&obj);
    if (args == nullptr) {
        throw CTypeMismatchError(
            "CGameServiceAnalyticsImplementor: RemoteConfigDataLoaded without a "
            "CRemoteConfigObserverArgs record");
    }
    IGameServiceAnalyticsSdk& sdk = CAnalyticsSdks::GameService();
    // The SDK's slots count from 1. All three receive the same experiment name, replacing what
    // they held; the integer dimensions of the remote config are not used here.
    for (int slot = 1; slot <= 3; ++slot) {
        sdk.SetCustomDimension(slot, args->ExperimentName);
    }
}

// ---- Progression ----

void CGameServiceAnalyticsImplementor::LevelStarted(int level, int score, int real_level) {
    // The three progression methods differ only in the status they pass, so a level's start and
    // its end share world, level and real level when called with the same numbers.
    Progression(EGameServiceProgressionStatus::Start, AnalyticsWorld, level, score, real_level);
}

void CGameServiceAnalyticsImplementor::LevelComplete(int level, int score, int real_level) {
    Progression(EGameServiceProgressionStatus::Complete, AnalyticsWorld, level, score, real_level);
}

void CGameServiceAnalyticsImplementor::LevelFailed(int level, int score, int real_level) {
    Progression(EGameServiceProgressionStatus::Fail, AnalyticsWorld, level, score, real_level);
}

// ---- Design events ----

void CGameServiceAnalyticsImplementor::LevelRestarted(int level, int score, int real_level) {
    // A restart is a design event, not a progression event, so it does not itself close the
    // attempt opened by LevelStarted. The score is the value and stays out of the id.
    Design(Names::LevelRestarted, {Part("level", level), Part("reallevel", real_level)},
           Value(score));
}

void CGameServiceAnalyticsImplementor::LevelSkipped(int level, int score, int real_level) {
    // Like a restart, a skip sends no progression status; only the event name tells the two apart.
    Design(Names::LevelSkipped, {Part("level", level), Part("reallevel", real_level)},
           Value(score));
}

void CGameServiceAnalyticsImplementor::HighScoreAchived(int level, int score, int real_level) {
    // The new score is the event's value, so high scores on one level share one id and differ in
    // the number only.
    Design(Names::HighScoreAchived, {Part("level", level), Part("reallevel", real_level)},
           Value(score));
}

void CGameServiceAnalyticsImplementor::ContentUnlocked(const std::string& content_name,
                                                       int unlock_number) {
    // The unlock number is part of the id, so each number gives the content an event of its own,
    // with no value attached.
    Design(Names::ContentUnlocked,
           {Part("contentname", content_name), Part("unlocknumber", unlock_number)}, kNoValue);
}

void CGameServiceAnalyticsImplementor::OnStageStart(int level, int stage, int score,
                                                    int real_level) {
    // The stage comes last in the id although it is the second parameter; level and real level
    // stay in front, as in the other level events.
    Design(Names::OnStageStart,
           {Part("level", level), Part("reallevel", real_level), Part("stage", stage)},
           Value(score));
}

void CGameServiceAnalyticsImplementor::OnStageComplete(int level, int stage, int score,
                                                       int real_level) {
    // Takes the same parts as OnStageStart, so the ids of a stage's start and completion differ
    // only in the event name.
    Design(Names::OnStageComplete,
           {Part("level", level), Part("reallevel", real_level), Part("stage", stage)},
           Value(score));
}

void CGameServiceAnalyticsImplementor::OnStageFailed(int level, int stage, int fail_param,
                                                     int score, int real_level) {
    // The parameter fail_param is sent as "successivefailcount", so callers should pass a count of
    // failures in a row. The score, not that count, is the value.
    Design(Names::OnStageFailed,
           {Part("level", level), Part("reallevel", real_level), Part("stage", stage),
            Part("successivefailcount", fail_param)},
           Value(score));
}

void CGameServiceAnalyticsImplementor::RoundStarted(int round, int wins, int loses) {
    // Wins and losses are written into the id, so every combination makes a separate event: round
    // 2 with 1 win and 0 losses does not share an id with round 2 at 0 and 1.
    Design(Names::RoundStarted, {Part("round", round), Part("wins", wins), Part("loses", loses)},
           kNoValue);
}

void CGameServiceAnalyticsImplementor::RoundComplete(int round, int wins, int loses) {
    // Mirrors RoundStarted part for part; keep the two lists alike so that starts and completions
    // can be compared.
    Design(Names::RoundComplete, {Part("round", round), Part("wins", wins), Part("loses", loses)},
           kNoValue);
}

void CGameServiceAnalyticsImplementor::TutorialComplete(const std::string& tutorial_id,
                                                        int tutorial_step) {
    // One event per step: the same tutorial reports a new id for each tutorial_step passed in.
    Design(Names::TutorialComplete,
           {Part("tutorialid", tutorial_id), Part("tutorialstep", tutorial_step)}, kNoValue);
}

void CGameServiceAnalyticsImplementor::UpdagradePurchased(const std::string& upgrade_name,
                                                          int upgrade_level, int cost) {
    // The cost is the value, so purchases of one upgrade level share an id even when the price
    // changes.
    Design(Names::UpgradePurchased,
           {Part("upgradename", upgrade_name), Part("upgradelevel", upgrade_level)}, Value(cost));
}

void CGameServiceAnalyticsImplementor::LogFailReason(int level, int fail_reason,
                                                     float fail_time_sec, int stage,
                                                     int real_level) {
    // The time of the failure, in seconds, is the value, and the reason goes into the id as its
    // number. The real level is the last parameter but the second part, so the argument order does
    // not follow the id.
    Design(Names::FailReason,
           {Part("level", level), Part("reallevel", real_level), Part("stage", stage),
            Part("failreason", fail_reason)},
           fail_time_sec);
}

void CGameServiceAnalyticsImplementor::LogGeneralDesignEventLevelAware(
    const std::string& event_name, float event_value, int level, int real_level, int stage,
    const std::string& param1_name, const std::string& param1_value) {
    // Name, value and one extra pair come from the caller, while the level parts are fixed. The
    // extra pair is always appended, even when both texts are empty.
    Design(event_name,
           {Part("level", level), Part("reallevel", real_level), Part("stage", stage),
            Part(param1_name, param1_value)},
           event_value);
}

void CGameServiceAnalyticsImplementor::LogGeneralDesingEvent(
    const std::string& event_name, float event_value, const std::string& param1,
    const std::string& val1, const std::string& param2, const std::string& val2,
    const std::string& param3, const std::string& val3, const std::string& param4,
    const std::string& val4) {
    // Every pair gives a part, "_" for two empty texts.
    Design(event_name,
           {Part(param1, val1), Part(param2, val2), Part(param3, val3), Part(param4, val4)},
           event_value);
}

// ---- Adverts ----

void CGameServiceAnalyticsImplementor::RequestAdDisplay(int /*level*/, int /*real_level*/,
                                                        EAdType ad_type,
                                                        const std::string& placement_id,
                                                        float /*time_since_from_level_load*/) {
    // Sends only the advert event; level, real level and time are left out because that event has
    // no place for them.
    AdEvent(EGameServiceAdAction::Request, MapAdType(ad_type), placement_id);
}

void CGameServiceAnalyticsImplementor::LogAdDiplayed(int level, int real_level, EAdType ad_type,
                                                     const std::string& placement_id,
                                                     float time_since_from_level_load) {
    // Reported twice: the advert event carries type and placement, and the design event adds the
    // levels and the time since the level was loaded.
    AdEvent(EGameServiceAdAction::Show, MapAdType(ad_type), placement_id);
    AdDesign(Names::AdDisplayed, level, real_level, ad_type, placement_id,
             time_since_from_level_load);
}

void CGameServiceAnalyticsImplementor::LogAdClosed(int level, int real_level, EAdType ad_type,
                                                   const std::string& placement_id,
                                                   float time_since_from_level_load) {
    // Closing is reported as a design event only, so advert events alone do not show when an
    // advert ended.
    AdDesign(Names::AdClosed, level, real_level, ad_type, placement_id, time_since_from_level_load);
}

void CGameServiceAnalyticsImplementor::LogAdClicked(int level, int real_level, EAdType ad_type,
                                                    const std::string& placement_id,
                                                    float time_since_from_level_load) {
    // Both events go out on each call; nothing here merges repeated clicks on the same advert.
    AdEvent(EGameServiceAdAction::Clicked, MapAdType(ad_type), placement_id);
    AdDesign(Names::AdClicked, level, real_level, ad_type, placement_id,
             time_since_from_level_load);
}

void CGameServiceAnalyticsImplementor::LogAdFailed(int level, int real_level, EAdType ad_type,
                                                   const std::string& placement_id,
                                                   float time_since_from_level_load) {
    // Counted as a failed show, not a failed load, whichever of the two the caller met.
    AdEvent(EGameServiceAdAction::FailedShow, MapAdType(ad_type), placement_id);
    AdDesign(Names::AdFailed, level, real_level, ad_type, placement_id, time_since_from_level_load);
}

void CGameServiceAnalyticsImplementor::LogRewardFromRewardedAd(int level, int real_level,
                                                               int /*item_type*/,
                                                               const std::string& placement_id,
                                                               int reward,
                                                               float time_since_from_level_load) {
    // The ad type is fixed because the method is given none. The design event is built here rather
    // than by AdDesign, since it carries the reward amount where the others carry the ad type;
    // item_type is not sent.
    AdEvent(EGameServiceAdAction::RewardReceived, EGameServiceAdType::RewardedVideo, placement_id);
    Design(Names::AdRewardReceived,
           {Part("level", level), Part("reallevel", real_level), Part("adplacement", placement_id),
            Part("reward", reward)},
           time_since_from_level_load);
}

// ---- Level-aware events ----

void CGameServiceAnalyticsImplementor::LogButtonClick(int level, int real_level, int stage,
                                                      const std::string& button_name,
                                                      float time_since_from_level_load) {
    // The button's name is the last part and the time since the level was loaded is the value, so
    // clicks at different times share an id.
    Design(Names::ButtonClick,
           {Part("level", level), Part("reallevel", real_level), Part("stage", stage),
            Part("buttonname", button_name)},
           time_since_from_level_load);
}

void CGameServiceAnalyticsImplementor::LogCheckPoint(int level, int real_level, int stage,
                                                     const std::string& checkpoint,
                                                     float time_since_from_level_load) {
    // The checkpoint is text, unlike the numbered stage before it, and goes into the id exactly as
    // the caller spells it.
    Design(Names::Checkpoint,
           {Part("level", level), Part("reallevel", real_level), Part("stage", stage),
            Part("checkpoint", checkpoint)},
           time_since_from_level_load);
}

void CGameServiceAnalyticsImplementor::LogSystemStatus(int level, int real_level, int stage,
                                                       int app_state,
                                                       float time_since_from_level_load) {
    // The state is sent as a number under "appstate"; LogAppState uses the separate name
    // "app_state" with a text.
    Design(Names::SystemStat,
           {Part("level", level), Part("reallevel", real_level), Part("stage", stage),
            Part("appstate", app_state)},
           time_since_from_level_load);
}

void CGameServiceAnalyticsImplementor::LogException(int level, int real_level, int stage,
                                                    const std::string& log,
                                                    float time_since_from_level_load) {
    // The whole log text becomes part of the id, with no shortening or escaping here, so each
    // distinct text makes a distinct event.
    Design(Names::Exception,
           {Part("level", level), Part("reallevel", real_level), Part("stage", stage),
            Part("exceptionlog", log)},
           time_since_from_level_load);
}

void CGameServiceAnalyticsImplementor::LogPlayTime(int level, bool is_win,
                                                   float level_play_time_sec, int real_level) {
    // The result is in the id and the play time in seconds is the value, so times of won and lost
    // runs of a level are kept apart.
    Design(Names::LevelPlayTime,
           {Part("level", level), Part("reallevel", real_level),
            Part("iswin", CAnalyticsValueText::Bool(is_win))},
           level_play_time_sec);
}

void CGameServiceAnalyticsImplementor::LogUpgrade(int level, int real_level,
                                                  const std::string& item_name, float current_val) {
    // The item's current value is sent as the number and is a float already, so fractions survive.
    Design(Names::ItemUpgrade,
           {Part("level", level), Part("reallevel", real_level), Part("itemname", item_name)},
           current_val);
}

void CGameServiceAnalyticsImplementor::LogSpecialLevelPlay(int level, int real_level,
                                                           const std::string& level_name) {
    // The special level's name goes under "levelname" here but under "speciallevelname" in
    // LogSpecialLevelStart, so the two ids differ in more than the event name.
    Design(Names::SpecialLevelPlay,
           {Part("level", level), Part("reallevel", real_level), Part("levelname", level_name)},
           kNoValue);
}

void CGameServiceAnalyticsImplementor::LogSpecialLevelStart(int level, int real_level,
                                                            const std::string& special_level_name) {
    Design(Names::SpecialLevelStart,
           {Part("level", level), Part("reallevel", real_level),
            Part("speciallevelname", special_level_name)},
           kNoValue);
}

void CGameServiceAnalyticsImplementor::LogScreenVisit(int level, int real_level,
                                                      const std::string& screen_name,
                                                      const std::string& /*from_screen*/) {
    // Only the screen being entered is sent; the screen the player came from is dropped.
    Design(Names::ScreenVisit,
           {Part("level", level), Part("reallevel", real_level), Part("screenname", screen_name)},
           kNoValue);
}

void CGameServiceAnalyticsImplementor::LogItemPurchaseWithInGameCurrency(
    int level, int real_level, const std::string& item_name, int coin) {
    // The coins are the value, so one item keeps the same id at any price.
    Design(Names::ItemPurchaseInGameCurrency,
           {Part("level", level), Part("reallevel", real_level), Part("itemname", item_name)},
           Value(coin));
}

void CGameServiceAnalyticsImplementor::LogItemPurchaseWithRewardedAd(int level, int real_level,
                                                                     const std::string& item_name) {
    // No value is attached, as no coin amount is passed for an item paid for by watching an
    // advert.
    Design(Names::ItemPurchaseRewardedVideo,
           {Part("level", level), Part("reallevel", real_level), Part("itemname", item_name)},
           kNoValue);
}

void CGameServiceAnalyticsImplementor::LogIngameCurrency(int level, int real_level, int val) {
    // The amount is sent twice, as a part and as the value, so an amount of 250 has a different id
    // from one of 251. The part name is sent as spelled here; changing it changes the id.
    Design(Names::IngameCurrency,
           {Part("level", level), Part("reallevel", real_level), Part("currecy", val)}, Value(val));
}

void CGameServiceAnalyticsImplementor::LogGamePlayScreenTouchStart(int level, int real_level,
                                                                   int zone) {
    // The four touch methods send the same parts, so the event name alone tells start from end and
    // gameplay from main menu.
    Design(Names::GamePlayScreenTouchStart,
           {Part("level", level), Part("reallevel", real_level), Part("zone", zone)}, kNoValue);
}

void CGameServiceAnalyticsImplementor::LogGamePlayScreenTouchEnd(int level, int real_level,
                                                                 int zone) {
    Design(Names::GamePlayScreenTouchEnd,
           {Part("level", level), Part("reallevel", real_level), Part("zone", zone)}, kNoValue);
}

void CGameServiceAnalyticsImplementor::LogMainMenuScreenTouchStart(int level, int real_level,
                                                                   int zone) {
    Design(Names::MainMenuScreenTouchStart,
           {Part("level", level), Part("reallevel", real_level), Part("zone", zone)}, kNoValue);
}

void CGameServiceAnalyticsImplementor::LogMainMenuScreenTouchEnd(int level, int real_level,
                                                                 int zone) {
    Design(Names::MainMenuScreenTouchEnd,
           {Part("level", level), Part("reallevel", real_level), Part("zone", zone)}, kNoValue);
}

void CGameServiceAnalyticsImplementor::LogAppLaunched(int level, int real_level) {
    // This and the next two methods send just the level and real level; the event name carries all
    // the rest.
    Design(Names::AppLaunched, {Part("level", level), Part("reallevel", real_level)}, kNoValue);
}

void CGameServiceAnalyticsImplementor::LogLevelLoaded(int level, int real_level) {
    Design(Names::LevelLoaded, {Part("level", level), Part("reallevel", real_level)}, kNoValue);
}

void CGameServiceAnalyticsImplementor::LogAppReviewDisplay(int level, int real_level) {
    Design(Names::AppReview, {Part("level", level), Part("reallevel", real_level)}, kNoValue);
}

void CGameServiceAnalyticsImplementor::LogFPS(int level, int real_level, float average_fps,
                                              EFPSClass ave_fps_class, EFPSClass min_fps_class,
                                              EFPSClass /*max_fps_class*/) {
    // The average is sent both exactly, as the value, and as its band, in the id. The lowest rate
    // is sent as a band only, and the highest band is not sent.
    Design(Names::FPS,
           {Part("level", level), Part("reallevel", real_level),
            Part("avefpslclass", CAnalyticsValueText::Enum(ave_fps_class)),
            Part("minfpslclass", CAnalyticsValueText::Enum(min_fps_class))},
           average_fps);
}

void CGameServiceAnalyticsImplementor::LogAppState(int level, int real_level,
                                                   const std::string& app_state) {
    // The part name holds an underscore of its own, so a state "paused" reads "app_state_paused";
    // splitting at the first underscore would cut the name short.
    Design(Names::AppState,
           {Part("level", level), Part("reallevel", real_level), Part("app_state", app_state)},
           kNoValue);
}
