/*
 * Generates a scene as JSON text, loads it into a test application and hands the tests pointers to
 * the live objects. The UI's fields refer to scene objects by full path, and the tests look up the
 * same objects by the part of the path after the canvas, so renaming an object means changing
 * both. Set-up runs in a fixed order: audio reset, type registration, sound files, clock, then the
 * load, after which the singletons are read. A derived fixture varies the scene by overriding the
 * UI type or the pool configuration. The audio system and the clock are shared by the whole
 * process, which is why they are reset around tests.
 */
#pragma once
// A level scene's interface for the gameplay UI tests: the application object with persistent
// data, game manager, gameplay UI and effect manager; a camera with an audio source; a canvas
// with every panel, text, template and destination the UI names; the object pool. The camera
// looks along +z from (0, 0, -10), so the world origin is the middle of the screen.

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/WavTestSupport.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiText.h"
#include "framework/GameManagerBase.h"
#include "framework/UserPersistentData.h"
#include "game/ProductSpecificGamePlayUI.h"
#include "interface/EffectManagerBase.h"
#include "interface/GameplayUIBase.h"
#include "interface/LifeController.h"
#include "interface/ObjectJumpTransformer.h"
#include "interface/ObjectVisibilityController.h"
#include "interface/RewardData.h"
#include "interface/TouchDragUI.h"
#include "interface/UIAnimations.h"
#include "library/ObjectPoolingSystem.h"
#include "library/Time.h"
#include "support/TestApp.h"

namespace gameplay_ui_test {

/// Remembers the positions it is handed.
class RecordingTouchDragUI : public CTouchDragUI {
    SCENE_COMPONENT(RecordingTouchDragUI)
public:
    // The positions start at zero, which is also a valid argument, so the counter is what tells
    // "never called" from "called with zeros".
    int Calls = 0;
    engine::Vec3 Tap{0.0F};
    engine::Vec3 DragEnd{0.0F};
    // Does not call the base class, so nothing else happens on a call. Only the latest pair is
    // kept; earlier ones are overwritten.
    void SetDragPositions(const engine::Vec3& tap, const engine::Vec3& drag_end) override {
        ++Calls;
        Tap = tap;
        DragEnd = drag_end;
    }
};

// The scene text names component types as strings, so this has to run before the scene is loaded.
// CProductSpecificGamePlayUI is absent from the default scene and is registered so that a fixture
// can select it through UiType. A new component type of the game used in the scene text needs its
// line here too.
inline void RegisterTypes(engine::ComponentRegistry& r) {
    r.Add<CUserPersistentData>();
    r.Add<CGameManagerBase>();
    r.Add<CGameplayUIBase>();
    r.Add<CProductSpecificGamePlayUI>();
    r.Add<CEffectManagerBase>();
    r.Add<CObjectVisibilityController>();
    r.Add<CUIAnimations>();
    r.Add<CObjectPoolingSystem>();
    r.Add<CPooledObjectTag>();
    r.Add<RecordingTouchDragUI>();
}

/// The scene text with `ui_type` as the gameplay UI's component type and `pool` as the pool's
/// configuration. The canvas and the panels span the whole screen (`@FULL@`).
inline std::string SceneText(const std::string& ui_type = "CGameplayUIBase",
                             const std::string& pool = "[]") {
    // Tests depend on several values in this text: the starting balance of 100, the inventory and
    // two of the indicators being off while the tap-and-drag one is on, and the labels' own
    // scales. CoinIcon is anchored to the upper right corner and BonusIcon to the upper left, each
    // moved 100 units inwards, so the two destinations lie apart from each other and from the
    // middle of the screen. The @UI@ mark stands inside quotes and takes a bare type name, whereas
    // @POOL@ stands outside them and takes a complete JSON array.
    std::string text = R"JSON({"objects": [
  {"name": "App", "components": [
    {"type": "CUserPersistentData", "fields": {"InitialCoinValue": 100}},
    {"type": "CGameManagerBase"},
    {"type": "@UI@", "fields": {
      "GameResultTextSuccess": "App/Canvas/PanelGameEndWithSuccess/ResultText",
      "GameResultTextFail": "App/Canvas/PanelGameEndWithFail/ResultText",
      "FeverModePanel": "App/Canvas/GamePlayPanel/FeverModePanel",
      "MainMenuPanel": "App/Canvas/MainMenuPanel",
      "GamePlayPanel": "App/Canvas/GamePlayPanel",
      "RestartPanel": "App/Canvas/RestartPanel",
      "GamePlayPanelRunModeAddOnsVisibility": "App/Canvas/GamePlayPanel/RunModeAddOns",
      "FeverModeSlider": "App/Canvas/GamePlayPanel/FeverModePanel/FeverSlider",
      "ImageProgressFill": "App/Canvas/GamePlayPanel/ProgressBar/Fill",
      "ProgressBar": "App/Canvas/GamePlayPanel/ProgressBar",
      "LevelText": "App/Canvas/GamePlayPanel/RunModeAddOns/LevelText",
      "RewardText": "App/Canvas/RewardText",
      "RewardTextVeryImportant": "App/Canvas/RewardTextVeryImportant",
      "CollectedCoinsText": "App/Canvas/GamePlayPanel/CoinCounter",
      "RewardDestination": "App/Canvas/GamePlayPanel/CoinIcon",
      "BonusText": "App/Canvas/BonusText",
      "BonusDestination": "App/Canvas/GamePlayPanel/BonusIcon",
      "BonusAnimation": "App/Canvas/GamePlayPanel/BonusIcon",
      "RewardEffect": {"Clips": [{"Clip": "coin_1"}, {"Clip": "coin_2", "Volume": 0.5},
                                 {"Clip": "coin_3", "PitchEnabled": true, "Pitch": 1.5}],
                       "StartAtStartupWhenTimeoutExceeded": true, "TimeoutSecond": 1},
      "AchivementObject": "App/Canvas/Achivement",
      "PanalGameEndWithSuccess": "App/Canvas/PanelGameEndWithSuccess",
      "PanalGameEndWithFail": "App/Canvas/PanelGameEndWithFail",
      "ParticlesWin": "App/Templates/ParticlesWin",
      "ParticlesWinPos": [1, 2, 3],
      "TextWinCointMultiplied": "App/Canvas/PanelGameEndWithSuccess/CoinsMultiplied",
      "TextWinCoinBaseValue": "App/Canvas/PanelGameEndWithSuccess/Coins",
      "TextLooseCoinBaseValue": "App/Canvas/PanelGameEndWithFail/Coins",
      "WeaponInventroy": "App/Canvas/GamePlayPanel/Inventory",
      "MainMenuTotalCoins": "App/Canvas/MainMenuPanel/TotalCoins",
      "HorizontalDragIndicator": "App/Canvas/GamePlayPanel/HorizontalDragIndicator",
      "HorizontalSwipeIndicator": "App/Canvas/GamePlayPanel/HorizontalSwipeIndicator",
      "TapAndDragIndicator": "App/Canvas/GamePlayPanel/TapAndDragIndicator",
      "SkipButton": "App/Canvas/PanelGameEndWithFail/SkipButton"}},
    {"type": "CEffectManagerBase", "fields": {"FailEmoji": "App/Templates/FailEmoji"}}],
   "children": [
    {"name": "Main Camera", "position": [0, 0, -10], "components": [
      {"type": "Camera"}, {"type": "AudioSource"}]},
    {"name": "Templates", "active": false, "children": [
      {"name": "ParticlesWin", "components": [{"type": "ParticleBurst"}]},
      {"name": "FailEmoji", "scale": [0.5, 0.5, 0.5]}]},
    {"name": "Canvas", "components": [@FULL@],
     "children": [
      {"name": "MainMenuPanel", "components": [@FULL@], "children": [
        {"name": "TotalCoins", "components": [{"type": "UiRect"}, {"type": "UiText"},
          {"type": "CUIAnimations", "fields": {"m_Text": "App/Canvas/MainMenuPanel/TotalCoins"}}]}]},
      {"name": "GamePlayPanel", "components": [@FULL@], "children": [
        {"name": "CoinCounter", "components": [{"type": "UiRect"}, {"type": "UiText"}]},
        {"name": "CoinIcon", "position": [-100, -100, 0], "components": [
          {"type": "UiRect", "fields": {"AnchorLowerLeft": [1, 1], "AnchorUpperRight": [1, 1]}},
          {"type": "UiClipPlayer", "fields": {"Clips": [{"Name": "Pop", "Tracks": [
            {"Path": "", "Property": "LocalScale", "Keys": [
              {"Time": 0, "Value": [1.3, 1.3, 1]}, {"Time": 0.2, "Value": [1, 1, 1]}]}]}]}}]},
        {"name": "BonusIcon", "position": [100, -100, 0], "components": [
          {"type": "UiRect", "fields": {"AnchorLowerLeft": [0, 1], "AnchorUpperRight": [0, 1]}},
          {"type": "UiClipPlayer", "fields": {"Clips": [{"Name": "Shine", "Length": 0.3}]}}]},
        {"name": "FeverModePanel", "components": [{"type": "UiRect"}], "children": [
          {"name": "FeverSlider", "components": [{"type": "UiRect"}, {"type": "UiSlider"}]}]},
        {"name": "ProgressBar", "components": [{"type": "UiRect"}], "children": [
          {"name": "Fill", "components": [{"type": "UiRect"},
            {"type": "UiImage", "fields": {"FillMethod": "Horizontal"}}]}]},
        {"name": "RunModeAddOns", "components": [{"type": "UiRect"},
          {"type": "CObjectVisibilityController", "fields": {
            "ObjectList": ["App/Canvas/GamePlayPanel/RunModeAddOns/LevelText"]}}],
         "children": [
          {"name": "LevelText", "scale": [2, 2, 1],
           "components": [{"type": "UiRect"}, {"type": "UiText"}]}]},
        {"name": "Inventory", "active": false, "components": [{"type": "UiRect"}]},
        {"name": "HorizontalDragIndicator", "active": false, "components": [{"type": "UiRect"}]},
        {"name": "HorizontalSwipeIndicator", "active": false, "components": [{"type": "UiRect"}]},
        {"name": "TapAndDragIndicator", "components": [{"type": "UiRect"},
          {"type": "RecordingTouchDragUI"}]}]},
      {"name": "RestartPanel", "components": [@FULL@]},
      {"name": "PanelGameEndWithSuccess", "components": [@FULL@], "children": [
        {"name": "ResultText", "components": [{"type": "UiRect"}, {"type": "UiText"}]},
        {"name": "CoinsMultiplied", "components": [{"type": "UiRect"}, {"type": "UiText"}]},
        {"name": "Coins", "components": [{"type": "UiRect"}, {"type": "UiText"}]}]},
      {"name": "PanelGameEndWithFail", "components": [@FULL@], "children": [
        {"name": "ResultText", "components": [{"type": "UiRect"}, {"type": "UiText"}]},
        {"name": "Coins", "components": [{"type": "UiRect"}, {"type": "UiText"}]},
        {"name": "SkipButton", "components": [{"type": "UiRect"}]}]},
      {"name": "Achivement", "components": [{"type": "UiRect"},
        {"type": "UiClipPlayer", "fields": {"Clips": [{"Name": "Show", "Length": 1}]}}],
       "children": [{"name": "Label", "components": [{"type": "UiRect"},
         {"type": "UiText", "fields": {"TextColor": [1, 0, 0, 1]}}]}]},
      {"name": "RewardText", "active": false, "scale": [0.8, 0.8, 1], "components": [
        {"type": "UiRect", "fields": {"Size": [120, 60]}}, {"type": "UiText"}]},
      {"name": "RewardTextVeryImportant", "active": false, "components": [
        {"type": "UiRect", "fields": {"Size": [200, 90]}}, {"type": "UiText"}]},
      {"name": "BonusText", "active": false, "components": [
        {"type": "UiRect"}, {"type": "UiText"}]}]}]},
  {"name": "ObjectPool", "components": [{"type": "CObjectPoolingSystem",
    "fields": {"SourceObjectInfo": @POOL@}}]}]})JSON";
    // The anchors run from corner to corner of the parent and the size adds nothing to that, so
    // the rectangle equals its parent's.
    const std::string full =
        R"({"type": "UiRect", "fields": {"AnchorLowerLeft": [0, 0], "AnchorUpperRight": [1, 1],
            "Size": [0, 0]}})";
    // Each pass searches from the start again. The loop ends because the inserted text does not
    // contain the mark itself; 6 is the length of "@FULL@".
    for (std::size_t at = text.find("@FULL@"); at != std::string::npos; at = text.find("@FULL@")) {
        text.replace(at, 6, full);
    }
    // These marks occur once each, so a single replacement is enough. The lengths 4 and 6 must
    // follow the marks if they are renamed. Removing a mark from the text makes find return npos,
    // and replace then throws std::out_of_range. The pool text goes in last, so an @FULL@ inside
    // it would not be expanded.
    text.replace(text.find("@UI@"), 4, ui_type);
    text.replace(text.find("@POOL@"), 6, pool);
    return text;
}

/// Builds the scene in a fresh app; reward clips 0.05 s long at 1000 frames per second. The
/// recording audio backend is fresh for each test.
class GameplayUIFixture : public ::testing::Test {
protected:
    // The virtual calls reach a derived fixture's overrides because googletest calls SetUp after
    // the object is fully constructed; from a constructor of this class they would not.
    void SetUp() override { Build(UiType(), PoolConfig()); }
    // Runs before the members are destroyed, so the audio system is reset while the application
    // still exists.
    void TearDown() override { engine::AudioSystem::Get().Reset(); }

    /// The gameplay UI's component type in the scene.
    virtual std::string UiType() const { return "CGameplayUIBase"; }
    /// The object pool's `SourceObjectInfo` (JSON).
    virtual std::string PoolConfig() const { return "[]"; }

    // The order matters: types must be known and the clip files written before the scene that
    // names them is loaded, and the singleton pointers can be read only after the load has created
    // their objects.
    void Build(const std::string& ui_type, const std::string& pool) {
        engine::AudioSystem::Get().Reset();
        RegisterTypes(app.Rt().Registry());
        for (const char* clip : {"coin_1", "coin_2", "coin_3"}) {
            // The file names have to match the clip names in the RewardEffect field of the scene.
            // 50 frames at 1000 per second give the 0.05 s.
            app.WriteAsset(std::string("audio/") + clip + ".wav", wav_test::ConstantClip(50));
        }
        // The clock outlives each test, so it is put back before the load; the components then
        // start from the same time whichever tests ran earlier.
        CTime::GetInstance().Zeroize();
        app.LoadScene(SceneText(ui_type, pool));
        ui = CGameplayUIBase::Instance.Get();
        // A fatal failure only leaves Build, but since it happens during SetUp, googletest skips
        // the test body, and no test runs with a null `ui`.
        ASSERT_NE(ui, nullptr);
        user = CUserPersistentData::Instance.Get();
        manager = CGameManagerBase::Instance.Get();
    }

    // Takes the path below the canvas: "GamePlayPanel/CoinCounter" looks up
    // "App/Canvas/GamePlayPanel/CoinCounter". Inactive objects are found as well, which the checks
    // for hidden panels rely on. Objects outside the canvas, such as the camera, cannot be reached
    // this way.
    engine::SceneObject* Find(const std::string& path) const {
        return app.World().FindObject("App/Canvas/" + path);
    }
    // The path must name an existing object, because the result of Find is used directly.
    engine::UiText* Text(const std::string& path) const {
        return Find(path)->GetComponent<engine::UiText>();
    }
    // Reads the object's own flag and ignores its parents: a child of a panel that is switched off
    // can still count as active.
    bool Active(const std::string& path) const { return Find(path)->ActiveSelf(); }
    // The cast is unchecked and holds only while the recording backend is the installed one. Fetch
    // the reference again after a reset, since the backend is replaced then.
    static engine::RecordingAudioBackend& Recorder() {
        return static_cast<engine::RecordingAudioBackend&>(engine::AudioSystem::Get().Backend());
    }

    // Mutable so that the const lookups above can go through app.World().
    mutable testing_support::TestApp app;
    // These three pointers do not own anything: the objects belong to the loaded scene, so loading
    // another scene or destroying these objects leaves them dangling until Build sets them again.
    CGameplayUIBase* ui = nullptr;
    CUserPersistentData* user = nullptr;
    CGameManagerBase* manager = nullptr;
};

}  // namespace gameplay_ui_test
