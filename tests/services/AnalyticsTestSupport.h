/*
 * Calls on the analytics interface become lines of text that a test can compare in order. Each
 * override of the journal back-end passes its arguments, in parameter order, through the T
 * overloads to Note, which builds one entry and appends it to a journal the back-end does not own.
 * Several back-ends may share one journal, so the order of entries also shows the order in which
 * they were called. The hub with a fixed context supplies known values, and the fixture holds the
 * journal and the app, resets the static services around each test and reads back the files
 * written under the app's data folder.
 */
#pragma once
// Shared pieces of the analytics tests: a back-end that writes every call it gets into a
// journal, a hub with a fixed game context, the recorded JSON lines of the SDK stand-ins, and
// a fixture with the hub's remote-config subject and fresh SDKs.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Component.h"
#include "library/GameSubjects.h"
#include "library/SOA.h"
#include "library/Subject.h"
#include "services/AnalyticsManager.h"
#include "services/AnalyticsSdks.h"
#include "services/AnalyticsValueText.h"
#include "services/IAnalytics.h"
#include "support/TestApp.h"

namespace analytics_test {

/// Appends "Name:Operation(arg,arg,...)" to a journal shared with other back-ends, for every
/// call it receives (floats in their shortest form, booleans True/False, enumerations by name).
class JournalBackEnd : public engine::Component, public IAnalytics {
    SCENE_COMPONENT(JournalBackEnd)
public:
    // Prefix of each entry. Back-ends that share a journal need different names, or their entries
    // cannot be told apart.
    std::string name = "A";
    // Not owned. While it is null, calls are accepted but leave no entry; once set, the vector
    // must outlive the last call this back-end receives.
    std::vector<std::string>* journal = nullptr;
    /// What `GetIsReady` answers.
    bool ready = true;

    // The question itself is journaled, as "A:GetIsReady()", so a test also sees when and how
    // often readiness was asked for.
    bool GetIsReady() override {
        Note("GetIsReady", {});
        return ready;
    }
    void LevelStarted(int level, int score, int real_level) override {
        Note("LevelStarted", {T(level), T(score), T(real_level)});
    }
    void LevelRestarted(int level, int score, int real_level) override {
        Note("LevelRestarted", {T(level), T(score), T(real_level)});
    }
    void LevelSkipped(int level, int score, int real_level) override {
        Note("LevelSkipped", {T(level), T(score), T(real_level)});
    }
    void LevelFailed(int level, int score, int real_level) override {
        Note("LevelFailed", {T(level), T(score), T(real_level)});
    }
    void LevelComplete(int level, int score, int real_level) override {
        Note("LevelComplete", {T(level), T(score), T(real_level)});
    }
    // The stage comes right after the level, so the score is the third value here and not the
    // second as in the level calls above.
    void OnStageComplete(int level, int stage, int score, int real_level) override {
        Note("OnStageComplete", {T(level), T(stage), T(score), T(real_level)});
    }
    void OnStageStart(int level, int stage, int score, int real_level) override {
        Note("OnStageStart", {T(level), T(stage), T(score), T(real_level)});
    }
    // The fail parameter sits between stage and score, which moves the score to fourth place.
    void OnStageFailed(int level, int stage, int fail_param, int score, int real_level) override {
        Note("OnStageFailed", {T(level), T(stage), T(fail_param), T(score), T(real_level)});
    }
    void UpdagradePurchased(const std::string& upgrade_name, int upgrade_level, int cost) override {
        Note("UpdagradePurchased", {T(upgrade_name), T(upgrade_level), T(cost)});
    }
    void ContentUnlocked(const std::string& content_name, int unlock_number) override {
        Note("ContentUnlocked", {T(content_name), T(unlock_number)});
    }
    void TutorialComplete(const std::string& tutorial_id, int tutorial_step) override {
        Note("TutorialComplete", {T(tutorial_id), T(tutorial_step)});
    }
    void HighScoreAchived(int level, int score, int real_level) override {
        Note("HighScoreAchived", {T(level), T(score), T(real_level)});
    }
    void RoundStarted(int round, int wins, int loses) override {
        Note("RoundStarted", {T(round), T(wins), T(loses)});
    }
    void RoundComplete(int round, int wins, int loses) override {
        Note("RoundComplete", {T(round), T(wins), T(loses)});
    }
    // All seven arguments are written even when the later pairs are unused, so positions stay
    // fixed. An event "e" with empty parameter names and unset values gives
    // "A:LogGeneralEvent(e,,none,,none,,none)".
    void LogGeneralEvent(const std::string& eventName, const std::string& paramName,
                         const AnalyticsValue& value, const std::string& paramName2,
                         const AnalyticsValue& value2, const std::string& paramName3,
                         const AnalyticsValue& value3) override {
        Note("LogGeneralEvent", {T(eventName), T(paramName), T(value), T(paramName2), T(value2),
                                 T(paramName3), T(value3)});
    }
    // The real level is last here, while the ad calls below have it second. Expected entries must
    // follow each method's own order.
    void LogFailReason(int level, int fail_reason, float fail_time_sec, int stage,
                       int real_level) override {
        Note("LogFailReason",
             {T(level), T(fail_reason), T(fail_time_sec), T(stage), T(real_level)});
    }
    // The ad type picks the enumeration overload of T, so the entry holds its name and not its
    // number. The other calls that take an ad type write their five values in this same order.
    void RequestAdDisplay(int level, int real_level, EAdType ad_type,
                          const std::string& placement_id,
                          float time_since_from_level_load) override {
        Note("RequestAdDisplay",
             {T(level), T(real_level), T(ad_type), T(placement_id), T(time_since_from_level_load)});
    }
    void LogAdDiplayed(int level, int real_level, EAdType ad_type, const std::string& placement_id,
                       float time_since_from_level_load) override {
        Note("LogAdDiplayed",
             {T(level), T(real_level), T(ad_type), T(placement_id), T(time_since_from_level_load)});
    }
    void LogAdClosed(int level, int real_level, EAdType ad_type, const std::string& placement_id,
                     float time_since_from_level_load) override {
        Note("LogAdClosed",
             {T(level), T(real_level), T(ad_type), T(placement_id), T(time_since_from_level_load)});
    }
    void LogAdClicked(int level, int real_level, EAdType ad_type, const std::string& placement_id,
                      float time_since_from_level_load) override {
        Note("LogAdClicked",
             {T(level), T(real_level), T(ad_type), T(placement_id), T(time_since_from_level_load)});
    }
    void LogAdFailed(int level, int real_level, EAdType ad_type, const std::string& placement_id,
                     float time_since_from_level_load) override {
        Note("LogAdFailed",
             {T(level), T(real_level), T(ad_type), T(placement_id), T(time_since_from_level_load)});
    }
    // The item type is a plain int, so it appears as a number where the ad calls show a name.
    void LogRewardFromRewardedAd(int level, int real_level, int item_type,
                                 const std::string& placement_id, int reward,
                                 float time_since_from_level_load) override {
        Note("LogRewardFromRewardedAd", {T(level), T(real_level), T(item_type), T(placement_id),
                                         T(reward), T(time_since_from_level_load)});
    }
    void LogButtonClick(int level, int real_level, int stage, const std::string& button_name,
                        float time_since_from_level_load) override {
        Note("LogButtonClick",
             {T(level), T(real_level), T(stage), T(button_name), T(time_since_from_level_load)});
    }
    void LogCheckPoint(int level, int real_level, int stage, const std::string& checkpoint,
                       float time_since_from_level_load) override {
        Note("LogCheckPoint",
             {T(level), T(real_level), T(stage), T(checkpoint), T(time_since_from_level_load)});
    }
    // The application state is an int in this call, but a text in LogAppState.
    void LogSystemStatus(int level, int real_level, int stage, int app_state,
                         float time_since_from_level_load) override {
        Note("LogSystemStatus",
             {T(level), T(real_level), T(stage), T(app_state), T(time_since_from_level_load)});
    }
    void LogException(int level, int real_level, int stage, const std::string& log,
                      float time_since_from_level_load) override {
        Note("LogException",
             {T(level), T(real_level), T(stage), T(log), T(time_since_from_level_load)});
    }
    // The win flag is written as True or False: a bool matches its own T overload exactly and is
    // not turned into an int.
    void LogPlayTime(int level, bool is_win, float level_play_time_sec, int real_level) override {
        Note("LogPlayTime", {T(level), T(is_win), T(level_play_time_sec), T(real_level)});
    }
    void LogUpgrade(int level, int real_level, const std::string& item_name,
                    float current_val) override {
        Note("LogUpgrade", {T(level), T(real_level), T(item_name), T(current_val)});
    }
    void LogSpecialLevelPlay(int level, int real_level, const std::string& level_name) override {
        Note("LogSpecialLevelPlay", {T(level), T(real_level), T(level_name)});
    }
    void LogScreenVisit(int level, int real_level, const std::string& screen_name,
                        const std::string& from_screen) override {
        Note("LogScreenVisit", {T(level), T(real_level), T(screen_name), T(from_screen)});
    }
    void LogItemPurchaseWithInGameCurrency(int level, int real_level, const std::string& item_name,
                                           int coin) override {
        Note("LogItemPurchaseWithInGameCurrency", {T(level), T(real_level), T(item_name), T(coin)});
    }
    void LogItemPurchaseWithRewardedAd(int level, int real_level,
                                       const std::string& item_name) override {
        Note("LogItemPurchaseWithRewardedAd", {T(level), T(real_level), T(item_name)});
    }
    // Ten values are written every time. With only the first pair in use, the six empty texts
    // after it leave six commas in a row before the closing bracket, and an expected entry has to
    // include them.
    void LogGeneralDesingEvent(const std::string& event_name, float event_value,
                               const std::string& param1, const std::string& val1,
                               const std::string& param2, const std::string& val2,
                               const std::string& param3, const std::string& val3,
                               const std::string& param4, const std::string& val4) override {
        Note("LogGeneralDesingEvent", {T(event_name), T(event_value), T(param1), T(val1), T(param2),
                                       T(val2), T(param3), T(val3), T(param4), T(val4)});
    }
    // The three level values stand between the event value and the parameter pair, not at the
    // front as in most calls.
    void LogGeneralDesignEventLevelAware(const std::string& event_name, float event_value,
                                         int level, int real_level, int stage,
                                         const std::string& param1_name,
                                         const std::string& param1_value) override {
        Note("LogGeneralDesignEventLevelAware",
             {T(event_name), T(event_value), T(level), T(real_level), T(stage), T(param1_name),
              T(param1_value)});
    }
    void LogIngameCurrency(int level, int real_level, int val) override {
        Note("LogIngameCurrency", {T(level), T(real_level), T(val)});
    }
    void LogGamePlayScreenTouchStart(int level, int real_level, int zone) override {
        Note("LogGamePlayScreenTouchStart", {T(level), T(real_level), T(zone)});
    }
    void LogGamePlayScreenTouchEnd(int level, int real_level, int zone) override {
        Note("LogGamePlayScreenTouchEnd", {T(level), T(real_level), T(zone)});
    }
    void LogMainMenuScreenTouchStart(int level, int real_level, int zone) override {
        Note("LogMainMenuScreenTouchStart", {T(level), T(real_level), T(zone)});
    }
    void LogMainMenuScreenTouchEnd(int level, int real_level, int zone) override {
        Note("LogMainMenuScreenTouchEnd", {T(level), T(real_level), T(zone)});
    }
    void LogAppLaunched(int level, int real_level) override {
        Note("LogAppLaunched", {T(level), T(real_level)});
    }
    void LogLevelLoaded(int level, int real_level) override {
        Note("LogLevelLoaded", {T(level), T(real_level)});
    }
    // The classes are written as average, minimum, maximum. All three have the same type, so
    // swapping two of them would still compile and only show in the journal.
    void LogFPS(int level, int real_level, float average_fps, EFPSClass ave_fps_class,
                EFPSClass min_fps_class, EFPSClass max_fps_class) override {
        Note("LogFPS", {T(level), T(real_level), T(average_fps), T(ave_fps_class), T(min_fps_class),
                        T(max_fps_class)});
    }
    void LogSpecialLevelStart(int level, int real_level,
                              const std::string& special_level_name) override {
        Note("LogSpecialLevelStart", {T(level), T(real_level), T(special_level_name)});
    }
    void LogAppReviewDisplay(int level, int real_level) override {
        Note("LogAppReviewDisplay", {T(level), T(real_level)});
    }
    void LogAppState(int level, int real_level, const std::string& app_state) override {
        Note("LogAppState", {T(level), T(real_level), T(app_state)});
    }

private:
    // The overloads give the overrides one spelling for each argument type, and the compiler picks
    // the text form. A type without an overload of its own, such as double, is ambiguous between
    // int, float and bool and does not compile.
    static std::string T(int v) { return CAnalyticsValueText::Int(v); }
    static std::string T(float v) { return CAnalyticsValueText::Float(v); }
    // A string literal passed to T would land here, because the conversion from pointer to bool
    // ranks above the one to std::string. Pass texts as std::string.
    static std::string T(bool v) { return CAnalyticsValueText::Bool(v); }
    static std::string T(EAdType v) { return CAnalyticsValueText::Enum(v); }
    static std::string T(EFPSClass v) { return CAnalyticsValueText::Enum(v); }
    // Texts go in as they are, without quotes or escapes, so a text "a,b" looks the same in an
    // entry as two arguments "a" and "b".
    static std::string T(const std::string& v) { return v; }
    // The visitor calls T again with the value held, so a value inside the variant reads exactly
    // like the same value passed directly.
    static std::string T(const AnalyticsValue& v) {
        return std::visit(
            [](const auto& x) -> std::string {
                // The unset state needs its own branch, settled at compile time. Without it, T(x)
                // could only convert the monostate back into an AnalyticsValue and call this
                // overload again without end.
                if constexpr (std::is_same_v<std::decay_t<decltype(x)>, std::monostate>) {
                    return "none";
                } else {
                    return T(x);
                }
            },
            v);
    }
    // The arguments are already turned into text when this runs, so a missing journal saves only
    // the entry, not the formatting.
    void Note(const char* operation, std::initializer_list<std::string> args) {
        if (journal == nullptr) {
            return;
        }
        std::string entry = name + ":" + operation + "(";
        bool first = true;
        for (const std::string& a : args) {
            // The comma goes before each argument but the first, so no argument list ends in a
            // stray one. With name "A", operation "LogAppState" and the texts "1", "2" and "menu",
            // the entry grows to "A:LogAppState(1,2,menu" and the bracket is added below.
            entry += (first ? "" : ",") + a;
            first = false;
        }
        journal->push_back(entry + ")");
    }
};

/// A hub whose game context is a fixed record.
class FixedContextHub : public CAnalyticsManager {
    SCENE_COMPONENT(FixedContextHub)
public:
    // Tests may change this at any time. The hub gets a copy at each read, so a change counts from
    // the next read on.
    SAnalyticsGameContext context;
    SAnalyticsGameContext ReadGameContext() const override { return context; }
};

/// Every line of a JSON-lines file; empty when the file does not exist.
inline std::vector<nlohmann::json> ReadJsonLines(const std::filesystem::path& path) {
    std::vector<nlohmann::json> lines;
    // Opening a missing file only puts the stream in a failed state. The first getline then
    // returns false and the result stays empty, with nothing thrown.
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        // A blank or broken line makes parse throw, which fails the test instead of skipping the
        // line. This also checks that each recorded line is complete JSON by itself.
        lines.push_back(nlohmann::json::parse(line));
    }
    return lines;
}

/// The whole text of every file under `dir`, for searching it.
inline std::string AllFileText(const std::filesystem::path& dir) {
    std::string text;
    // The folder must exist, or the iterator throws. The order of the files is unspecified, so use
    // the result to search for a text and not to compare it as a whole.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        // Folders are walked but not read. Special files such as a FIFO are passed over too, since
        // opening one for reading could block.
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            // Files are joined without a separator, so a match could in principle span the end of
            // one file and the start of the next.
            text.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    return text;
}

/// A headless app, the hub's remote-config subject, and fresh SDK stand-ins for each test.
class AnalyticsTest : public ::testing::Test {
protected:
    // The app member already exists when this runs. The subject is added after the reset, so the
    // one registered for the test is new and holds no observers from an earlier test.
    void SetUp() override {
        CSOA::Reset();
        CSOA::AddSubject(CGameSubjects::RemoteConfigDataLoaded, std::make_shared<CSubject>());
        CAnalyticsSdks::Reset();
    }
    // Runs while the app is still alive, because googletest destroys the fixture's members only
    // afterwards. Calls the app makes as it quits therefore come after these resets.
    void TearDown() override {
        CAnalyticsSdks::Reset();
        CSOA::Reset();
    }

    /// The recorded lines of one SDK stand-in (`kRelativePath` of its recorder).
    std::vector<nlohmann::json> Recorded(const char* relative_path) const {
        // The file is read anew at each call, so a test can look between steps. Before the first
        // write the list is empty.
        return ReadJsonLines(app.Data().Path() / relative_path);
    }
    /// The recorded lines whose "call" is `call`.
    std::vector<nlohmann::json> Recorded(const char* relative_path, const char* call) const {
        std::vector<nlohmann::json> out;
        for (const nlohmann::json& line : Recorded(relative_path)) {
            // A line without "call" yields the empty default and is left out unless an empty name
            // is asked for. A line that is not a JSON object makes value throw.
            if (line.value("call", "") == call) {
                out.push_back(line);
            }
        }
        return out;
    }

    /// Shared by the journal back-ends; declared before the app, which calls its back-ends
    /// once more when it quits.
    std::vector<std::string> journal;
    // Built after the journal and destroyed before it. Each test gets a new fixture, so both start
    // fresh.
    testing_support::TestApp app;
};

}  // namespace analytics_test
