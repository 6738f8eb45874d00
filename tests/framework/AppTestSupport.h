#pragma once
// A small game for the application core tests, in a temporary assets folder: a start-up scene
// (subject creator, scene manager, optionally the simulated advert network with the ads manager)
// and level scenes whose levels end through the stand-in level processor. Each level scene has
// one object with the persistent data, the application core, the game manager, the level
// manager and a recording gameplay UI, and a full-screen touch surface.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/TabToPlayReceiver.h"
#include "game/GameComponents.h"
#include "game/HeadlessScript.h"
#include "game/ProductSpecificApp.h"
#include "game/ProductSpecificGamePlayUI.h"
#include "gameplay/StandInLevelProcessor.h"
#include "interface/GameplayUIBase.h"
#include "interface/ObjectVisibilityController.h"
#include "library/SOA.h"
#include "library/Time.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "services/SimulatedAdsProvider.h"
#include "support/TestApp.h"

namespace app_test {

/// Records the screen calls the application core makes; needs no widgets (every operation the
/// core calls is replaced).
class RecordingUI : public CGameplayUIBase {
    SCENE_COMPONENT(RecordingUI)
public:
    std::vector<std::string> calls;
    std::vector<float> loading_percent;
    int last_coin_collected = -1;
    std::string level_text;

    void Init() override { calls.push_back("Init"); }
    void Reset() override { calls.push_back("Reset"); }
    void EnterMainMenu() override { calls.push_back("EnterMainMenu"); }
    void EnterMainMenuInstantGameplayMode() override {
        calls.push_back("EnterMainMenuInstantGameplayMode");
    }
    void EnterRestartMenu() override { calls.push_back("EnterRestartMenu"); }
    void ShowGamePlayUIs() override { calls.push_back("ShowGamePlayUIs"); }
    void ShowGamePlayRunModeAddOnUIs(bool val) override {
        calls.push_back(val ? "ShowRunModeAddOns" : "HideRunModeAddOns");
    }
    void ShowFailUIs() override { calls.push_back("ShowFailUIs"); }
    void ShowWinUIs() override { calls.push_back("ShowWinUIs"); }
    void DestroyWinParticles() override { calls.push_back("DestroyWinParticles"); }
    void ShowLoadingMenu() override { calls.push_back("ShowLoadingMenu"); }
    void HideLoadingMenu() override { calls.push_back("HideLoadingMenu"); }
    void SetLoadingProgressPercent(float percent) override { loading_percent.push_back(percent); }
    void SetCoinCollected(int val) override { last_coin_collected = val; }
    void SetCoinCollected() override {}
    void UpdateTotalCoins() override {}
    void SetMainMenuTotalCoins(int /*val*/) override {}
    void SetFeverModePercent(float /*val*/) override {}
    void SetProgressPercent(float /*val*/) override {}
    void SetItemCount(int /*val*/) override {}
    void SetItemName(const std::string& /*val*/) override {}
    void SetGameResultText(const std::string& val) override { calls.push_back("Result " + val); }
    void SetLevel(const std::string& level) override { level_text = level; }
    void ShowWeaponInventory() override { calls.push_back("ShowWeaponInventory"); }
    void CloseWeaponInventory() override { calls.push_back("CloseWeaponInventory"); }
    void StartPointCollectAnim(const engine::Vec3& /*position*/, int reward,
                               const engine::Vec3& /*screen_offset*/,
                               bool /*play_reward_sound*/) override {
        calls.push_back("PointCollect " + std::to_string(reward));
    }

    int Count(const std::string& call) const {
        int n = 0;
        for (const std::string& c : calls) {
            n += c == call ? 1 : 0;
        }
        return n;
    }
};

/// The game's own gameplay UI with the widgets a level's road uses, as JSON members of the
/// application object: its components (after a comma) and its children.
inline const char* kRealUiComponents = R"(,
        {"type": "CProductSpecificGamePlayUI", "fields": {
          "GameResultTextSuccess": "App/Canvas/Win/ResultText",
          "GameResultTextFail": "App/Canvas/Fail/ResultText",
          "MainMenuPanel": "App/Canvas/MainMenu",
          "GamePlayPanel": "App/Canvas/GamePlay",
          "RestartPanel": "App/Canvas/Restart",
          "GamePlayPanelRunModeAddOnsVisibility": "App/Canvas/GamePlay",
          "FeverModeSlider": "App/Canvas/GamePlay/Fever",
          "ImageProgressFill": "App/Canvas/GamePlay/Progress",
          "LevelText": "App/Canvas/GamePlay/LevelText",
          "RewardText": "App/Canvas/RewardText",
          "CollectedCoinsText": "App/Canvas/GamePlay/Coins",
          "RewardDestination": "App/Canvas/GamePlay/CoinIcon",
          "PanalGameEndWithSuccess": "App/Canvas/Win",
          "PanalGameEndWithFail": "App/Canvas/Fail",
          "ParticlesWin": "App/Templates/ParticlesWin",
          "TextWinCointMultiplied": "App/Canvas/Win/CoinsMultiplied",
          "TextWinCoinBaseValue": "App/Canvas/Win/Coins",
          "TextLooseCoinBaseValue": "App/Canvas/Fail/Coins",
          "MainMenuTotalCoins": "App/Canvas/MainMenu/TotalCoins",
          "SkipButton": "App/Canvas/Fail/Skip",
          "ShowGoodLuckAnim": false}}],
      "children": [
        {"name": "Main Camera", "position": [0, 0, -10], "components": [
          {"type": "Camera"}, {"type": "AudioSource"}]},
        {"name": "Templates", "active": false, "children": [
          {"name": "ParticlesWin", "components": [{"type": "ParticleBurst"}]}]},
        {"name": "Canvas", "components": [{"type": "UiRect"}], "children": [
          {"name": "MainMenu", "components": [{"type": "UiRect"}], "children": [
            {"name": "TotalCoins", "components": [{"type": "UiRect"}, {"type": "UiText"}]}]},
          {"name": "GamePlay", "active": false, "components": [{"type": "UiRect"},
              {"type": "CObjectVisibilityController", "fields": {
                "ObjectList": ["App/Canvas/GamePlay/LevelText"]}}], "children": [
            {"name": "Coins", "components": [{"type": "UiRect"}, {"type": "UiText"}]},
            {"name": "CoinIcon", "components": [{"type": "UiRect"},
                {"type": "UiClipPlayer", "fields": {"Clips": [{"Name": "Pop", "Length": 0.2}]}}]},
            {"name": "Fever", "components": [{"type": "UiRect"}, {"type": "UiSlider"}]},
            {"name": "Progress", "components": [{"type": "UiRect"}, {"type": "UiImage"}]},
            {"name": "LevelText", "components": [{"type": "UiRect"}, {"type": "UiText"}]}]},
          {"name": "Restart", "components": [{"type": "UiRect"}]},
          {"name": "Win", "components": [{"type": "UiRect"}], "children": [
            {"name": "ResultText", "components": [{"type": "UiRect"}, {"type": "UiText"}]},
            {"name": "CoinsMultiplied", "components": [{"type": "UiRect"}, {"type": "UiText"}]},
            {"name": "Coins", "components": [{"type": "UiRect"}, {"type": "UiText"}]}]},
          {"name": "Fail", "components": [{"type": "UiRect"}], "children": [
            {"name": "ResultText", "components": [{"type": "UiRect"}, {"type": "UiText"}]},
            {"name": "Coins", "components": [{"type": "UiRect"}, {"type": "UiText"}]},
            {"name": "Skip", "components": [{"type": "UiRect"}]}]},
          {"name": "RewardText", "active": false, "components": [
            {"type": "UiRect"}, {"type": "UiText"}]}]}]},
      {"name": "ObjectPool", "components": [{"type": "CObjectPoolingSystem"}]})";

/// Records the analytics calls of the application core in a journal that outlives scenes.
class RecordingAnalytics : public CAnalyticsManager {
    SCENE_COMPONENT(RecordingAnalytics)
public:
    static inline std::vector<std::string> journal;
    void LogLevelLoaded() override { journal.push_back("LogLevelLoaded"); }
    void OnLevelStarted() override { journal.push_back("OnLevelStarted"); }
    void OnLevelRestarted() override { journal.push_back("OnLevelRestarted"); }
    void OnLevelCompleted() override { journal.push_back("OnLevelCompleted"); }
    void OnLevelFailed() override { journal.push_back("OnLevelFailed"); }
    void OnLevelSkipped() override { journal.push_back("OnLevelSkipped"); }
    static inline float last_play_time_sec = -1.0F;
    void LogPlayTime(bool is_win, float seconds) override {
        journal.push_back(is_win ? "LogPlayTime win" : "LogPlayTime fail");
        last_play_time_sec = seconds;
    }
    void LogButtonClick(const std::string& name) override {
        journal.push_back("LogButtonClick " + name);
    }
    void LogSystemStatus(int app_state) override {
        journal.push_back("LogSystemStatus " + std::to_string(app_state));
    }
    void LogAppReviewDisplay() override { journal.push_back("LogAppReviewDisplay"); }

    static int Count(const std::string& entry) {
        int n = 0;
        for (const std::string& e : journal) {
            n += e == entry ? 1 : 0;
        }
        return n;
    }
};

/// One level of a level scene.
struct LevelSpec {
    float seconds = 1.0F;
    std::string outcome = "Win";
    int coins = 0;
    bool reload_at_restart = true;
};

/// One level scene after the start-up scene.
struct SceneSpec {
    std::string name;
    std::string type = "Regular";
    std::string human_name;
    std::vector<LevelSpec> levels{LevelSpec{}};
};

struct GameSpec {
    std::vector<SceneSpec> scenes{SceneSpec{.name = "LevelA"}};
    /// The application core's launch mode in every level scene.
    EAppLaunchMode launch_mode = EAppLaunchMode::LateGameplayLoad;
    /// More settings of the application core, as JSON members ("A": 1, "B": true).
    std::string app_fields;
    /// The simulated advert network and the ads manager in the start-up scene.
    bool with_ads = true;
    /// Settings of the simulated network, as JSON members.
    std::string provider_fields;
    /// More root objects of every level scene, as JSON objects with a leading comma.
    std::string extra_objects;
    /// The game's own gameplay UI instead of the recording one.
    bool real_ui = false;
};

inline std::string LevelSceneText(const SceneSpec& scene, EAppLaunchMode launch_mode,
                                  const std::string& app_fields, const std::string& extra_objects,
                                  bool real_ui) {
    std::string text =
        R"({"objects": [{"name": "App", "components": [
        {"type": "CUserPersistentData"},
        {"type": "CProductSpecificApp", "fields": {"AppLaunchMode": ")" +
        std::string(engine::EnumName(launch_mode)) + "\"" + (app_fields.empty() ? "" : ", ") +
        app_fields + R"(}},
        {"type": "CGameManagerBase"},
        {"type": "CProductSpecificLevelManager"})" +
        (real_ui ? std::string(kRealUiComponents) : std::string(R"(, {"type": "RecordingUI"}]})")) +
        R"(,
      {"name": "TouchSurface", "components": [{"type": "CTabToPlayReceiver"}]},
      {"name": "Analytics", "components": [{"type": "RecordingAnalytics"}]})" +
        extra_objects;
    int i = 0;
    for (const LevelSpec& l : scene.levels) {
        ++i;
        text += R"(, {"name": "Level)" + std::to_string(i) + R"(", "tag": "Level", "components": [
            {"type": "CLevelObject", "fields": {"RequireSceneReloadAtRestart": )" +
                (l.reload_at_restart ? std::string("true") : std::string("false")) + R"(}},
            {"type": "CStandInLevelProcessor", "fields": {"LevelDurationSec": )" +
                std::to_string(l.seconds) + R"(, "LevelOutcome": ")" + l.outcome +
                R"(", "RewardCoins": )" + std::to_string(l.coins) + R"(}}],
          "children": [{"name": "Rig", "tag": "RigCamera", "components": [{"type": "CameraRig"}],
                        "children": [{"name": "Shot", "components": [{"type": "VirtualCamera"}]}]}]})";
    }
    return text + "]}";
}

/// Registers the game's component types, the application core's and the test's.
inline void RegisterTypes(engine::ComponentRegistry& registry) {
    game::RegisterAllComponents(registry);
    registry.Add<CAppBase>();
    registry.Add<CProductSpecificApp>();
    registry.Add<CTabToPlayReceiver>();
    registry.Add<CStandInLevelProcessor>();
    registry.Add<CAdsManager>();
    registry.Add<CSimulatedAdsProvider>();
    registry.Add<CProductSpecificGamePlayUI>();
    registry.Add<CObjectVisibilityController>();
    registry.Add<RecordingUI>();
    registry.Add<RecordingAnalytics>();
}

/// Writes the game into `app`'s assets folder.
/// `desc` without the advert manager.
inline GameSpec NoAds(GameSpec desc = {}) {
    desc.with_ads = false;
    return desc;
}

inline void WriteGame(testing_support::TestApp& app, const GameSpec& desc) {
    std::string list = R"({"scenes": [{"name": "Startup", "file": "scenes/Startup.json"})";
    std::string entries = R"({"SceneName": "Startup"})";
    for (const SceneSpec& s : desc.scenes) {
        list += R"(, {"name": ")" + s.name + R"(", "file": "scenes/)" + s.name + R"(.json"})";
        entries += R"(, {"SceneName": ")" + s.name + R"(", "SceneType": ")" + s.type +
                   R"(", "HumanReadableName": ")" + s.human_name + R"("})";
        app.WriteAsset(
            "scenes/" + s.name + ".json",
            LevelSceneText(s, desc.launch_mode, desc.app_fields, desc.extra_objects, desc.real_ui));
    }
    app.WriteAsset("scenes.json", list + "]}");
    std::string startup = R"({"objects": [
        {"name": "SubjectCreator", "components": [{"type": "CSubjectCreator"}]},
        {"name": "SceneManager", "components": [{"type": "CProductSpecificSceneManager",
            "fields": {"SceneConfigEntries": [)" +
                          entries + "]}}]}";
    if (desc.with_ads) {
        startup += R"(, {"name": "Ads", "components": [
            {"type": "CSimulatedAdsProvider", "fields": {)" +
                   desc.provider_fields + R"(}},
            {"type": "CAdsManager", "fields": {"AdsProviders": ["Ads"]}}]})";
    }
    app.WriteAsset("scenes/Startup.json", startup + "]}");
}

/// A started game: the hub is emptied before and after.
class AppGame {
public:
    /// `before_start` may fill the preference store or register more types before the game
    /// starts.
    explicit AppGame(const GameSpec& desc = {},
                     const std::function<void(engine::Runtime&)>& before_start = {}) {
        CSOA::Reset();
        RecordingAnalytics::journal.clear();
        RegisterTypes(app.Rt().Registry());
        WriteGame(app, desc);
        if (before_start) {
            before_start(app.Rt());
        }
        const engine::LoadResult r = app.Rt().Start();
        EXPECT_TRUE(r.ok) << r.error;
    }
    ~AppGame() {
        app.Rt().Shutdown();
        CSOA::Reset();
    }
    AppGame(const AppGame&) = delete;
    AppGame& operator=(const AppGame&) = delete;

    /// Runs `text` as a headless script; fails the test when it does not parse.
    game::HeadlessScript::Result Run(const std::string& text) {
        std::string error;
        const std::optional<game::HeadlessScript> script = game::HeadlessScript::Parse(text, error);
        EXPECT_TRUE(script.has_value()) << error;
        if (!script) {
            return {};
        }
        return script->Run(app.Rt(), &app.Script());
    }

    /// `Run` expecting success: false (and a test failure with the script's error) otherwise.
    bool Play(const std::string& text) {
        const game::HeadlessScript::Result r = Run(text);
        EXPECT_TRUE(r.ok) << r.error;
        return r.ok;
    }

    CAppBase* Core() const { return CAppBase::Instance.Get(); }
    RecordingUI* UI() const {
        return CGameplayUIBase::Instance.Get() == nullptr
                   ? nullptr
                   : dynamic_cast<RecordingUI*>(CGameplayUIBase::Instance.Get());
    }
    int LogCount(const std::string& part) {
        int n = 0;
        for (const engine::LogEntry& e : app.Logs().Entries()) {
            n += e.text.find(part) != std::string::npos ? 1 : 0;
        }
        return n;
    }

    testing_support::TestApp app;
};

/// Both launch modes, for a test fixture parameterised by `EAppLaunchMode`
/// (`INSTANTIATE_TEST_SUITE_P(LaunchModes, Fixture, BothLaunchModes(), LaunchModeName)`).
inline auto BothLaunchModes() {
    return ::testing::Values(EAppLaunchMode::LateGameplayLoad, EAppLaunchMode::InstantGameplayLoad);
}
/// The test name suffix of a launch mode: its enumeration name.
inline std::string LaunchModeName(const ::testing::TestParamInfo<EAppLaunchMode>& info) {
    return std::string(engine::EnumName(info.param));
}

/// The names of the states passed, in order.
inline std::vector<std::string> StateNames(const game::HeadlessScript::Result& r) {
    std::vector<std::string> out;
    for (const game::HeadlessScript::StatePassed& s : r.states) {
        out.emplace_back(engine::EnumName(s.state));
    }
    return out;
}

/// Whether `names` holds `part` as a contiguous run.
inline bool HasRun(const std::vector<std::string>& names, const std::vector<std::string>& part) {
    if (part.size() > names.size()) {
        return false;
    }
    for (std::size_t i = 0; i + part.size() <= names.size(); ++i) {
        if (std::equal(part.begin(), part.end(), names.begin() + static_cast<std::ptrdiff_t>(i))) {
            return true;
        }
    }
    return false;
}

}  // namespace app_test
