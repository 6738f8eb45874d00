/*
 * Turns each game event into one call on every live analytics back-end, plus one debug line per
 * back-end. `OnCreated` collects the back-ends into `AnalyticsIFs`; until it has run, the list it
 * fills has nothing from the scene settings to report to. The public methods hand a small lambda
 * to `ForEachBackEnd`, which reads the level, stage, score and time afresh through
 * `ReadGameContext`, runs the lambda and logs the text it returns. Callers therefore pass only
 * what the level context cannot know. Pause, focus and quit notices take the same path through
 * `AppStateLogger`.
 */
#include "services/AnalyticsManager.h"

#include <optional>
#include <string_view>

#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "library/FrameworkErrors.h"
#include "services/AnalyticsValueText.h"
#include "services/IAnalyticsLevelContext.h"

namespace {

// This and the next three helpers leave all formatting to `CAnalyticsValueText`, so a change there
// alters the debug lines of this whole class but not the values the back-ends receive.
std::string I(int value) {
    return CAnalyticsValueText::Int(value);
}
std::string F(float value) {
    return CAnalyticsValueText::Float(value);
}
std::string B(bool value) {
    return CAnalyticsValueText::Bool(value);
}
// Used here for `EAdType` and `EFPSClass`; the enum type is deduced from the argument.
template <class T>
std::string N(T value) {
    return CAnalyticsValueText::Enum(value);
}

// The row or column of a position: whole cells of `cell_px` pixels, truncated toward zero and
// kept inside the `count` cells (NaN counts as the first).
int Cell(float pos_px, int cell_px, int count) {
    // `cell_px` and `count` must be at least 1. `GetSceenTouchZone` checks both before it calls.
    // Example: 800 px with cells of 360 px gives 2.22, hence cell 2.
    const float cell = pos_px / static_cast<float>(cell_px);
    // Written as a negated comparison because every comparison with NaN is false: `cell < 1` would
    // let NaN through to the cast below, which is undefined for it. Negative positions end here as
    // well.
    if (!(cell >= 1.0F)) {
        return 0;
    }
    // The upper bound is tested before the cast, since converting a float too large for an int is
    // undefined. With 3 cells, 3.0 and infinity both give 2.
    if (cell >= static_cast<float>(count)) {
        return count - 1;
    }
    return static_cast<int>(cell);
}

// Ends with a space so that the operation name can follow directly. It is built during static
// initialization, so events must not be logged from the initializers of other globals.
const std::string kPrefix = "CAnalyticsManager ";

}  // namespace

// Makes this manager the current one without asking whether another already is, so the latest one
// created wins. The instance is set before the providers are checked, while the back-end list is
// replaced only once all of them have passed.
void CAnalyticsManager::OnCreated() {
    AnalyticsManagerInstance = this;

    // The main provider goes first and the additional ones follow in their listed order; events
    // reach the back-ends in that order. Empty entries are skipped without an error. Duplicates
    // are kept, so a component listed twice gets each event twice.
    std::vector<engine::Component*> configured;
    if (engine::Component* main = AnalyticsProvider.Get()) {
        configured.push_back(main);
    }
    for (const engine::Ref<engine::Component>& ref : AdditionalAnalyticsProvider) {
        if (engine::Component* c = ref.Get()) {
            configured.push_back(c);
        }
    }
    std::vector<engine::Ref<IAnalytics>> back_ends;
    back_ends.reserve(configured.size());
    for (engine::Component* c : configured) {
        // A cross-cast from the component to the interface it may also implement; it yields null
        // when the component does not. That is a scene set-up mistake, so it raises an error
        // naming both objects instead of being skipped like an empty entry.
        auto* analytics = dynamic_cast<IAnalytics*>(c);
        if (analytics == nullptr) {
            throw CSetupError("CAnalyticsManager on " + Object().Path() + ": provider " +
                              std::string(c->TypeName()) + " on " + c->Object().Path() +
                              " does not implement IAnalytics");
        }
        back_ends.emplace_back(analytics);
    }
    // Assigned last, so an error in the loop above leaves the previous list untouched.
    AnalyticsIFs = std::move(back_ends);
}

// Starts from the defaults of `SAnalyticsGameContext` and overwrites what the level context can
// supply. With no context installed, the defaults are reported as they are.
SAnalyticsGameContext CAnalyticsManager::ReadGameContext() const {
    SAnalyticsGameContext context;
    if (const IAnalyticsLevelContext* level = IAnalyticsLevelContext::Installed()) {
        // Passing the field itself to `value_or` keeps its default when the level has no value.
        // Score and time are not optional and are always taken over.
        context.Level = level->GetLevel().value_or(context.Level);
        context.RealLevel = level->GetRealLevel().value_or(context.RealLevel);
        context.Stage = level->GetStage().value_or(context.Stage);
        context.Score = level->GetScore();
        context.TimeSinceLevelLoadSec = level->GetTimeSinceLevelLoadSec();
    }
    return context;
}

// The common path of all events. `call` must make the back-end call and return the debug line.
// Nothing is caught here, so an exception from one back-end keeps the event from those after it.
// With no live back-end there is no debug line either.
template <class Call>
void CAnalyticsManager::ForEachBackEnd(Call call) {
    // A copy: a back-end may cause the list to change while it is walked.
    const std::vector<engine::Ref<IAnalytics>> back_ends = AnalyticsIFs;
    for (const engine::Ref<IAnalytics>& ref : back_ends) {
        // Resolved at its turn, not when the list was copied, so a back-end that has gone in the
        // meantime is passed over.
        IAnalytics* back_end = ref.Get();
        if (back_end == nullptr) {
            continue;
        }
        // Read again for each back-end, so a change caused by one call is seen by the next.
        const SAnalyticsGameContext c = ReadGameContext();
        // The line is logged after the call returns, so its presence in the log shows that the
        // back-end call completed.
        const std::string line = call(*back_end, c);
        engine::Log::Message(line);
    }
}

// One live back-end that is not ready makes the answer false; those that are gone do not count,
// and an empty list gives true. The logging methods do not consult this, so events are passed on
// whatever it says.
bool CAnalyticsManager::GetIsReady() const {
    for (const engine::Ref<IAnalytics>& ref : AnalyticsIFs) {
        IAnalytics* back_end = ref.Get();
        if (back_end != nullptr && !back_end->GetIsReady()) {
            return false;
        }
    }
    return true;
}

// Numbers the touch zones from 1, going along x first and then along y; 0 means that no zone can
// be determined. `ScreenTouchZoneRowCount` divides the width and `ScreenTouchZoneColCount` the
// height. Example: 1080 x 1920 with counts 3 and 4 gives cells of 360 x 480, so the point (800,
// 1000) is in cells 2 and 2, and the zone is 2 + 3 * 2 + 1 = 9. The highest zone is the product of
// the counts, here 12.
int CAnalyticsManager::GetSceenTouchZone(const engine::Vec3& mouse_pos) const {
    engine::Runtime* runtime = engine::Runtime::Current();
    if (runtime == nullptr || ScreenTouchZoneRowCount < 1 || ScreenTouchZoneColCount < 1) {
        return 0;
    }
    const engine::Vec2 screen = runtime->ScreenSize();
    // Whole-number division may leave spare pixels at the far edge: 1000 px in 3 cells gives 333
    // each, and x = 999 would be cell 3. `Cell` puts it in the last one, 2.
    const int w = static_cast<int>(screen.x) / ScreenTouchZoneRowCount;
    const int h = static_cast<int>(screen.y) / ScreenTouchZoneColCount;
    // A screen with fewer pixels than cells would give a cell size of 0, by which `Cell` must not
    // divide.
    if (w < 1 || h < 1) {
        return 0;
    }
    return Cell(mouse_pos.x, w, ScreenTouchZoneRowCount) +
           ScreenTouchZoneRowCount * Cell(mouse_pos.y, h, ScreenTouchZoneColCount) + 1;
}

// ---- Levels and stages ----

void CAnalyticsManager::LogSpecialLevelPlayIfSpecial() {
    // Silent when no level context is installed or the level has no special name. Otherwise it
    // makes a second, separate pass over the back-ends.
    const IAnalyticsLevelContext* level = IAnalyticsLevelContext::Installed();
    if (level == nullptr) {
        return;
    }
    if (const std::optional<std::string> name = level->GetSpecialLevelName()) {
        LogSpecialLevelPlay(*name);
    }
}

// All back-ends receive the start before any of them receives the special-level event.
void CAnalyticsManager::OnLevelStarted() {
    ForEachBackEnd([](IAnalytics& a, const SAnalyticsGameContext& c) {
        a.LevelStarted(c.Level, c.Score, c.RealLevel);
        return kPrefix + "OnLevelStarted Level: " + I(c.Level) + " score: " + I(c.Score) +
               " reallevel: " + I(c.RealLevel);
    });
    LogSpecialLevelPlayIfSpecial();
}

void CAnalyticsManager::OnLevelRestarted() {
    // A restart also counts as a start. On a special level each back-end sees start, special play,
    // restart, special play, in that order; on other levels just start and restart.
    OnLevelStarted();
    ForEachBackEnd([](IAnalytics& a, const SAnalyticsGameContext& c) {
        a.LevelRestarted(c.Level, c.Score, c.RealLevel);
        return kPrefix + "OnLevelRestarted Level: " + I(c.Level) + " score: " + I(c.Score) +
               " reallevel: " + I(c.RealLevel);
    });
    LogSpecialLevelPlayIfSpecial();
}

void CAnalyticsManager::OnLevelSkipped() {
    ForEachBackEnd([](IAnalytics& a, const SAnalyticsGameContext& c) {
        a.LevelSkipped(c.Level, c.Score, c.RealLevel);
        return kPrefix + "OnLevelSkipped Level: " + I(c.Level) + " score: " + I(c.Score) +
               " reallevel: " + I(c.RealLevel);
    });
}

// Carries no cause; that goes out separately through `LogFailReason`.
void CAnalyticsManager::OnLevelFailed() {
    ForEachBackEnd([](IAnalytics& a, const SAnalyticsGameContext& c) {
        a.LevelFailed(c.Level, c.Score, c.RealLevel);
        return kPrefix + "OnLevelFailed Level: " + I(c.Level) + " score: " + I(c.Score) +
               " reallevel: " + I(c.RealLevel);
    });
}

void CAnalyticsManager::OnLevelCompleted() {
    ForEachBackEnd([](IAnalytics& a, const SAnalyticsGameContext& c) {
        a.LevelComplete(c.Level, c.Score, c.RealLevel);
        return kPrefix + "OnLevelCompleted Level: " + I(c.Level) + " score: " + I(c.Score) +
               " reallevel: " + I(c.RealLevel);
    });
}

void CAnalyticsManager::LogPlayTime(bool is_win, float level_play_time_sec) {
    // Capturing by reference is sound because `ForEachBackEnd` runs the lambda before it returns.
    // If the calls were ever queued, the arguments would have to be captured by value.
    ForEachBackEnd([&](IAnalytics& a, const SAnalyticsGameContext& c) {
        a.LogPlayTime(c.Level, is_win, level_play_time_sec, c.RealLevel);
        return kPrefix + "LogPlayTime Level: " + I(c.Level) + " IsWin: " + B(is_win) +
               "LevelPlayTime: " + F(level_play_time_sec) + " reallevel: " + I(c.RealLevel);
    });
}

// The stage comes from the caller, not from the context, in all three stage events; `c.Stage` is
// not used.
void CAnalyticsManager::OnStageStart(int stage) {
    ForEachBackEnd([&](IAnalytics& a, const SAnalyticsGameContext& c) {
        a.OnStageStart(c.Level, stage, c.Score, c.RealLevel);
        return kPrefix + "OnStageStart Level: " + I(c.Level) + "Stage: " + I(stage) +
               " score: " + I(c.Score) + " reallevel: " + I(c.RealLevel);
    });
}

void CAnalyticsManager::OnStageComplete(int stage) {
    ForEachBackEnd([&](IAnalytics& a, const SAnalyticsGameContext& c) {
        a.OnStageComplete(c.Level, stage, c.Score, c.RealLevel);
        return kPrefix + "OnStageComplete Level: " + I(c.Level) + "Stage: " + I(stage) +
               " score: " + I(c.Score) + " reallevel: " + I(c.RealLevel);
    });
}

void CAnalyticsManager::OnStageFailed(int stage, int fail_param) {
    ForEachBackEnd([&](IAnalytics& a, const SAnalyticsGameContext& c) {
        a.OnStageFailed(c.Level, stage, fail_param, c.Score, c.RealLevel);
        // The line leaves out the score and real level, though the back-end receives both.
        return kPrefix + "OnStageFailed Level: " + I(c.Level) + " Stage: " + I(stage) +
               " FailParam: " + I(fail_param);
    });
}

void CAnalyticsManager::LogFailReason(int fail_reason, float fail_time_sec) {
    ForEachBackEnd([&](IAnalytics& a, const SAnalyticsGameContext& c) {
        // Here the stage does come from the context, as the caller supplies only the reason and
        // the time.
        a.LogFailReason(c.Level, fail_reason, fail_time_sec, c.Stage, c.RealLevel);
        return kPrefix + "LogFailReason Level: " + I(c.Level) + "FailReason: " + I(fail_reason) +
               " FailTime: " + F(fail_time_sec) + " reallevel: " + I(c.RealLevel);
    });
}

// ---- Adverts ----

namespace {

// Shared by the request, displayed, closed and clicked events, so that their lines differ only in
// the operation name. `LogAdFailed` builds its own line, without the real level.
std::string AdLine(std::string_view operation, const SAnalyticsGameContext& c, EAdType ad_type,
                   const std::string& placement_id) {
    return kPrefix + std::string(operation) + " Level: " + I(c.Level) + "AdType: " + N(ad_type) +
           " PlacementId: " + placement_id + " reallevel: " + I(c.RealLevel);
}

}  // namespace

// Records only that an advert was asked for; what became of it arrives later through the methods
// below.
void CAnalyticsManager::LogAdRequest(EAdType ad_type, const std::string& placement_id) {
    ForEachBackEnd([&](IAnalytics& a, const SAnalyticsGameContext& c) {
        a.RequestAdDisplay(c.Level, c.RealLevel, ad_type, placement_id, c.TimeSinceLevelLoadSec);
        return AdLine("RequestAdDisplay", c, ad_type, placement_id);
    });
}

void CAnalyticsManager::LogAdDiplayed(EAdType ad_type, const std::string& placement_id) {
    ForEachBackEnd([&](IAnalytics& a, const SAnalyticsGameContext& c) {
        a.LogAdDiplayed(c.Level, c.RealLevel, ad_type, placement_id, c.TimeSinceLevelLoadSec);
        return AdLine("LogAdDiplayed", c, ad_type, placement_id);
    });
}

void CAnalyticsManager::LogAdClosed(EAdType ad_type, const std::string& placement_id) {
    ForEachBackEnd([&](IAnalytics& a, const SAnalyticsGameContext& c) {
        a.LogAdClosed(c.Level, c.RealLevel, ad_type, placement_id, c.TimeSinceLevelLoadSec);
        return AdLine("LogAdClosed", c, ad_type, placement_id);
    });
}

void CAnalyticsManager::LogAdClicked(EAdType ad_type, const std::string& placement_id) {
    ForEachBackEnd([&](IAnalytics& a, const SAnalyticsGameContext& c) {
        a.LogAdClicked(c.Level, c.RealLevel, ad_type, placement_id, c.TimeSinceLevelLoadSec);
        return AdLine("LogAdClicked", c, ad_type, placement_id);
    });
}

void CAnalyticsManager::LogAdFailed(EAdType ad_type, const std::string& placement_id) {
    ForEachBackEnd([&](IAnalytics& a, const SAnalyticsGameContext& c) {
        a.LogAdFailed(c.Level, c.RealLevel, ad_type, placement_id, c.TimeSinceLevelLoadSec);
        return kPrefix + "LogAdFailed Level: " + I(c.Level) + " AdType: " + N(ad_type) +
               " PlacementId: " + placement_id;
    });
}

// `placement_id` is whatever text the caller gives: the ads manager's header states that it passes
// the fixed text "RewardedVideo" here, not the name of the requested placement.
void CAnalyticsManager::LogRewardFromRewardedAd(const std::string& placement_id, int reward) {
    ForEachBackEnd([&](IAnalytics& a, const SAnalyticsGameContext& c) {
        a.LogRewardFromRewardedAd(c.Level, c.RealLevel, c.Stage, placement_id, reward,
                                  c.TimeSinceLevelLoadSec);
        return kPrefix + "LogRewardFromRewardedAd Level: " + I(c.Level) +
               " PlacementId: " + placement_id + "Reward: " + I(reward) +
               " reallevel: " + I(c.RealLevel);
    });
}

// ---- Other events ----

void CAnalyticsManager::LogCheckPoint(const std::string& checkpoint_name) {
    ForEachBackEnd([&](IAnalytics& a, const SAnalyticsGameContext& c) {
        a.LogCheckPoint(c.Level, c.RealLevel, c.Stage, checkpoint_name, c.TimeSinceLevelLoadSec);
        return kPrefix + "LogCheckPoint Level: " + I(c.Level) + "Checkpoint: " + checkpoint_name +
               " reallevel: " + I(c.RealLevel);
    });
}

// Takes a numeric state and passes it on unchanged. The textual pause, focus and quit states use
// `AppStateLogger` and a different back-end call.
void CAnalyticsManager::LogSystemStatus(int app_state) {
    ForEachBackEnd([&](IAnalytics& a, const SAnalyticsGameContext& c) {
        a.LogSystemStatus(c.Level, c.RealLevel, c.Stage, app_state, c.TimeSinceLevelLoadSec);
        return kPrefix + "LogSystemStatus Level: " + I(c.Level) + " Stage: " + I(c.Stage) +
               "AppState: " + I(app_state) + " reallevel: " + I(c.RealLevel);
    });
}

// The text goes in full to the back-ends and the debug log, without shortening.
void CAnalyticsManager::LogException(const std::string& exception_log) {
    ForEachBackEnd([&](IAnalytics& a, const SAnalyticsGameContext& c) {
        a.LogException(c.Level, c.RealLevel, c.Stage, exception_log, c.TimeSinceLevelLoadSec);
        return kPrefix + "LogExcepition Level: " + I(c.Level) + "Exceptipon: " + exception_log +
               " reallevel: " + I(c.RealLevel);
    });
}

void CAnalyticsManager::LogUpgrade(const std::string& item_name, float item_upgrade_value) {
    ForEachBackEnd([&](IAnalytics& a, const SAnalyticsGameContext& c) {
        a.LogUpgrade(c.Level, c.RealLevel, item_name, item_upgrade_value);
        return kPrefix + "LogUpgrade Level: " + I(c.Level) + "ItemName: " + item_name +
               " reallevel: " + I(c.RealLevel) + " ItemUpgradeLevel: " + F(item_upgrade_value);
    });
}

// Also reached from the level start and restart through `LogSpecialLevelPlayIfSpecial`, so a
// direct call on a special level adds a further event.
void CAnalyticsManager::LogSpecialLevelPlay(const std::string& special_level_name) {
    ForEachBackEnd([&](IAnalytics& a, const SAnalyticsGameContext& c) {
        a.LogSpecialLevelPlay(c.Level, c.RealLevel, special_level_name);
        return kPrefix + "LogSpecialLevelPlay Level: " + I(c.Level) +
               "SpecialLevelName: " + special_level_name + " reallevel: " + I(c.RealLevel);
    });
}

void CAnalyticsManager::LogSpecialLevelStart(const std::string& special_level_name) {
    ForEachBackEnd([&](IAnalytics& a, const SAnalyticsGameContext& c) {
        a.LogSpecialLevelStart(c.Level, c.RealLevel, special_level_name);
        return kPrefix + "LogSpecialLevelStart Level: " + I(c.Level) +
               " special_level_name: " + special_level_name;
    });
}

// The visited screen comes first and the one left behind second; both are strings, so the compiler
// will not notice a swap.
void CAnalyticsManager::LogScreenVisit(const std::string& screen, const std::string& from_screen) {
    ForEachBackEnd([&](IAnalytics& a, const SAnalyticsGameContext& c) {
        a.LogScreenVisit(c.Level, c.RealLevel, screen, from_screen);
        return kPrefix + "LogScreenVisit Level: " + I(c.Level) + " Screen: " + screen +
               " FromScreen: " + from_screen;
    });
}

void CAnalyticsManager::LogButtonClick(const std::string& button_name) {
    ForEachBackEnd([&](IAnalytics& a, const SAnalyticsGameContext& c) {
        a.LogButtonClick(c.Level, c.RealLevel, c.Stage, button_name, c.TimeSinceLevelLoadSec);
        return kPrefix + "LogButtonClick Level: " + I(c.Level) + "Button Name: " + button_name;
    });
}

// The price goes along here, while the rewarded-advert purchase below has only the item name.
void CAnalyticsManager::LogItemPurchaseInGameCurrency(const std::string& item_name, int coin) {
    ForEachBackEnd([&](IAnalytics& a, const SAnalyticsGameContext& c) {
        a.LogItemPurchaseWithInGameCurrency(c.Level, c.RealLevel, item_name, coin);
        return kPrefix + "LogItemPurchaseInGameCurrency Level: " + I(c.Level) +
               "item_name: " + item_name + " coin:" + I(coin);
    });
}

void CAnalyticsManager::LogItemPurchaseRewardedAd(const std::string& item_name) {
    ForEachBackEnd([&](IAnalytics& a, const SAnalyticsGameContext& c) {
        a.LogItemPurchaseWithRewardedAd(c.Level, c.RealLevel, item_name);
        return kPrefix + "LogItemPurchaseRewardedAd Level: " + I(c.Level) +
               "item_name: " + item_name;
    });
}

void CAnalyticsManager::LogGeneralDesignEventLevelAware(const std::string& event_name,
                                                        float event_value,
                                                        const std::string& param1_name,
                                                        const std::string& param1_val) {
    ForEachBackEnd([&](IAnalytics& a, const SAnalyticsGameContext& c) {
        // The back-end takes level, real level and stage between the event value and the parameter
        // pair, so the order differs from this method's own.
        a.LogGeneralDesignEventLevelAware(event_name, event_value, c.Level, c.RealLevel, c.Stage,
                                          param1_name, param1_val);
        return kPrefix + "LogGeneralDesignEventLevelAware Level: " + I(c.Level) +
               " EventName: " + event_name + " EventValue: " + F(event_value) +
               " Param1Name: " + param1_name + " Param1Value: " + param1_val;
    });
}

void CAnalyticsManager::LogIngameCurrency(int val) {
    ForEachBackEnd([&](IAnalytics& a, const SAnalyticsGameContext& c) {
        a.LogIngameCurrency(c.Level, c.RealLevel, val);
        return kPrefix + "LogIngameCurrency Level: " + I(c.Level) + " coin:" + I(val);
    });
}

// The four touch events pass `zone` on unchecked. A caller that takes it from `GetSceenTouchZone`
// may therefore report 0 when no zone could be determined.
void CAnalyticsManager::LogGamePlayScreenTouchStart(int zone) {
    ForEachBackEnd([&](IAnalytics& a, const SAnalyticsGameContext& c) {
        a.LogGamePlayScreenTouchStart(c.Level, c.RealLevel, zone);
        return kPrefix + "LogGamePlayScreenTouchStart Level: " + I(c.Level) + " zone:" + I(zone);
    });
}

void CAnalyticsManager::LogGamePlayScreenTouchEnd(int zone) {
    ForEachBackEnd([&](IAnalytics& a, const SAnalyticsGameContext& c) {
        a.LogGamePlayScreenTouchEnd(c.Level, c.RealLevel, zone);
        return kPrefix + "LogGamePlayScreenTouchEnd Level: " + I(c.Level) + " zone:" + I(zone);
    });
}

void CAnalyticsManager::LogMainMenuScreenTouchStart(int zone) {
    ForEachBackEnd([&](IAnalytics& a, const SAnalyticsGameContext& c) {
        a.LogMainMenuScreenTouchStart(c.Level, c.RealLevel, zone);
        return kPrefix + "LogMainMenuScreenTouchStart Level: " + I(c.Level) + " zone:" + I(zone);
    });
}

void CAnalyticsManager::LogMainMenuScreenTouchEnd(int zone) {
    ForEachBackEnd([&](IAnalytics& a, const SAnalyticsGameContext& c) {
        a.LogMainMenuScreenTouchEnd(c.Level, c.RealLevel, zone);
        return kPrefix + "LogMainMenuScreenTouchEnd Level: " + I(c.Level) + " zone:" + I(zone);
    });
}

// Still reads the level context; if none is installed at launch, the default level values are
// sent.
void CAnalyticsManager::LogAppLaunched() {
    ForEachBackEnd([](IAnalytics& a, const SAnalyticsGameContext& c) {
        a.LogAppLaunched(c.Level, c.RealLevel);
        return kPrefix + "LogAppLaunched Level: " + I(c.Level);
    });
}

void CAnalyticsManager::LogLevelLoaded() {
    ForEachBackEnd([](IAnalytics& a, const SAnalyticsGameContext& c) {
        a.LogLevelLoaded(c.Level, c.RealLevel);
        return kPrefix + "LogLevelLoaded Level: " + I(c.Level);
    });
}

void CAnalyticsManager::LogFPS(float average_fps, EFPSClass ave_fps_class, EFPSClass min_fps_class,
                               EFPSClass max_fps_class) {
    ForEachBackEnd([&](IAnalytics& a, const SAnalyticsGameContext& c) {
        // The average itself goes only to the back-end; the debug line shows just the three
        // classes, which the caller must have worked out.
        a.LogFPS(c.Level, c.RealLevel, average_fps, ave_fps_class, min_fps_class, max_fps_class);
        return kPrefix + "LogFPS Level: " + I(c.Level) + " ave fps class: " + N(ave_fps_class) +
               " min fps class: " + N(min_fps_class) + " max fps class: " + N(max_fps_class);
    });
}

void CAnalyticsManager::LogAppReviewDisplay() {
    ForEachBackEnd([](IAnalytics& a, const SAnalyticsGameContext& c) {
        a.LogAppReviewDisplay(c.Level, c.RealLevel);
        return kPrefix + "LogAppReviewDisplay Level: " + I(c.Level);
    });
}

// The single outlet for the three application notices below. The text is sent as given, so their
// literals are part of what the back-ends receive.
void CAnalyticsManager::AppStateLogger(const std::string& app_state) {
    ForEachBackEnd([&](IAnalytics& a, const SAnalyticsGameContext& c) {
        a.LogAppState(c.Level, c.RealLevel, app_state);
        return kPrefix + "LogAppState Level: " + I(c.Level) + " appstate: " + app_state;
    });
}

// Reports both directions, so each pause can be matched with its resume.
void CAnalyticsManager::OnApplicationPause(bool paused) {
    AppStateLogger(paused ? "paused" : "notpaused");
}

void CAnalyticsManager::OnApplicationFocus(bool focused) {
    AppStateLogger(focused ? "focused" : "unfocused");
}

// Reaches only back-ends that still exist at this point; any already destroyed are skipped without
// a trace in the log.
void CAnalyticsManager::OnApplicationQuit() {
    AppStateLogger("quit");
}
