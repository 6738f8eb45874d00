// The settings screen on a small scene: the switches show the stored state, write the
// preference store and the services from what they show, however many taps land in a frame;
// the advert switch with no stored value; the set-up error of a screen without a switch.

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiToggle.h"
#include "interface/SettingsUI.h"
#include "library/FrameworkErrors.h"
#include "services/AdsManager.h"
#include "services/VibrationManager.h"
#include "support/SetupError.h"
#include "support/TestApp.h"

namespace {

// A screen with its three switches and labels, a vibration manager and an ads manager.
std::string SettingsScene(bool with_ads_switch = true) {
    // The leading comma belongs to the optional field, so the JSON is valid with or without it.
    // Leaving it out gives the scene for the set-up error test.
    std::string ads = with_ads_switch ? R"(, "AdsToggle": "Settings/Panel/Ads")" : "";
    // The panel starts inactive and the screen component sits on its parent, so the screen can run
    // while its switches are hidden. Each toggle names the action it triggers.
    return R"({"objects": [
      {"name": "Vibration", "components": [{"type": "CVibrationManager"}]},
      {"name": "Ads", "components": [{"type": "CAdsManager"}]},
      {"name": "Settings", "components": [{"type": "CSettingsUI", "fields": {
          "SettingsUI": "Settings/Panel", "SoundToggleButton": "Settings/Panel/Sound",
          "VibrationToggleButton": "Settings/Panel/Vibration",
          "SoundButtonText": "Settings/Panel/Sound/Label",
          "VibrationButtonText": "Settings/Panel/Vibration/Label")" +
           ads + R"(}}],
       "children": [{"name": "Panel", "active": false, "children": [
         {"name": "Sound", "components": [{"type": "UiRect"},
            {"type": "UiToggle", "fields": {"Action": "SoundToggle"}}],
          "children": [{"name": "Label", "components": [{"type": "UiRect"}, {"type": "UiText"}]}]},
         {"name": "Vibration", "components": [{"type": "UiRect"},
            {"type": "UiToggle", "fields": {"Action": "VibrationToggle"}}],
          "children": [{"name": "Label", "components": [{"type": "UiRect"}, {"type": "UiText"}]}]},
         {"name": "Ads", "components": [{"type": "UiRect"},
            {"type": "UiToggle", "fields": {"Action": "AdsToggleButton"}}]}
       ]}]}
    ]})";
}

class SettingsUITest : public ::testing::Test {
protected:
    SettingsUITest() {
        // The audio system is shared by the whole process and holds the paused state that the
        // sound switch shows. It is reset here and in the destructor so that no test passes its
        // state to another.
        engine::AudioSystem::Get().Reset();
        app.RegisterAllComponents();
    }
    ~SettingsUITest() override { engine::AudioSystem::Get().Reset(); }

    // Brings the screen to its usual start: loaded, run for one frame and shown. Tests that need
    // stored values before the load, or a load that fails, do not use it.
    void Load() {
        app.LoadScene(SettingsScene());
        app.RunFrames(1);
        settings = CSettingsUI::Instance.Get();
        // A failed ASSERT leaves only this function, not the calling test, but it does stop the
        // null pointer from being used on the next line.
        ASSERT_NE(settings, nullptr);
        settings->ShowHideSettingsUI(true);  // a hidden switch takes no taps
    }
    // The lookup result is used unchecked, so the name must be that of a switch under Panel in the
    // scene above.
    engine::UiToggle& Toggle(const char* name) {
        return *settings->Object()
                    .Find(std::string("Panel/") + name)
                    ->GetComponent<engine::UiToggle>();
    }
    std::string Label(const char* name) {
        return settings->Object()
            .Find(std::string("Panel/") + name + "/Label")
            ->GetComponent<engine::UiText>()
            ->Text;
    }
    engine::PrefStore& Prefs() { return app.Rt().Prefs(); }

    testing_support::TestApp app;
    CSettingsUI* settings = nullptr;
};

TEST_F(SettingsUITest, SwitchesShowTheStoredStateWithoutWritingIt) {
    // The sound state comes from the audio system, not the preference store: no SoundFx value is
    // written here, yet the switch must show off.
    engine::AudioSystem::Get().SetPaused(true);
    Prefs().SetInt("VibrationOff", 1);
    Prefs().SetInt("AdsOff", 1);
    app.LoadScene(SettingsScene());
    // The manager exists only after the load, and the screen takes up its state in the first
    // frame, so the flag has to be set between the two.
    CVibrationManager::Instance->VibrationOff = true;
    app.RunFrames(1);
    settings = CSettingsUI::Instance.Get();
    EXPECT_FALSE(Toggle("Sound").IsOn());
    EXPECT_FALSE(Toggle("Vibration").IsOn());
    EXPECT_FALSE(Toggle("Ads").IsOn());
    EXPECT_EQ(Label("Sound"), "Sound Off");
    EXPECT_EQ(Label("Vibration"), "Vibrations Off");
    // Showing a state must not store it; a key appearing here would mean that setting up the
    // switch counted as a tap.
    EXPECT_FALSE(Prefs().HasKey("SoundFx"));
    EXPECT_EQ(settings->GetSoundFxKey(), "SoundFx");
    EXPECT_EQ(settings->GetVibrationOffKey(), "VibrationOff");
}

TEST_F(SettingsUITest, EachSwitchWritesTheStoreAndTheServiceFromWhatItShows) {
    Load();
    struct Case {
        int taps;
        bool shown_on;
        int sound_fx;
        int vibration_off;
        const char* sound_label;
        const char* vibration_label;
    };
    // Taps within one frame, counted from the start state (all on).
    const Case cases[] = {
        {1, false, 0, 1, "Sound Off", "Vibrations Off"},
        {1, true, 1, 0, "Sound On", "Vibrations On"},
        {5, false, 0, 1, "Sound Off", "Vibrations Off"},
        {4, false, 0, 1, "Sound Off", "Vibrations Off"},
        {7, true, 1, 0, "Sound On", "Vibrations On"},
    };
    // The rows build on each other without a reset. The running totals are 1, 2, 7, 11 and 18
    // taps: an odd total shows off, an even one shows on.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.taps);
        for (int i = 0; i < c.taps; ++i) {
            // Toggle reports whether the tap was taken, so a tap lost on a hidden switch would
            // stop the test here instead of upsetting the count.
            ASSERT_TRUE(Toggle("Sound").Toggle());
            ASSERT_TRUE(Toggle("Vibration").Toggle());
        }
        app.RunFrames(1);
        EXPECT_EQ(Toggle("Sound").IsOn(), c.shown_on);
        // The default of -1 tells a missing key from a stored 0.
        EXPECT_EQ(Prefs().GetInt("SoundFx", -1), c.sound_fx);
        EXPECT_EQ(engine::AudioSystem::Get().IsPaused(), !c.shown_on);
        EXPECT_EQ(Label("Sound"), c.sound_label);
        EXPECT_EQ(Toggle("Vibration").IsOn(), c.shown_on);
        // This key has the opposite sense to SoundFx: it stores 1 when the switch shows off.
        EXPECT_EQ(Prefs().GetInt("VibrationOff", -1), c.vibration_off);
        EXPECT_EQ(CVibrationManager::Instance->VibrationOff, !c.shown_on);
        EXPECT_EQ(Label("Vibration"), c.vibration_label);
    }
}

TEST_F(SettingsUITest, TheAdvertSwitchWithNoStoredValueSwitchesAdvertsOff) {
    Load();
    // These are the conditions the test stands on: nothing stored and adverts running, which the
    // switch must show as on.
    ASSERT_FALSE(Prefs().HasKey("AdsOff"));
    ASSERT_TRUE(CAdsManager::Instance->AdsEnabled);
    EXPECT_TRUE(Toggle("Ads").IsOn());
    Toggle("Ads").Toggle();
    // No frame is run after the tap, so the store, the manager and the switch have to change
    // within the Toggle call itself.
    EXPECT_EQ(Prefs().GetInt("AdsOff", -1), 1);
    EXPECT_FALSE(CAdsManager::Instance->AdsEnabled);
    EXPECT_FALSE(Toggle("Ads").IsOn());
    // Many taps in one frame: the stored value, the manager and the switch agree.
    for (int i = 0; i < 6; ++i) {
        // Six taps are an even number, so the switch must end where it began, at off.
        Toggle("Ads").Toggle();
    }
    EXPECT_FALSE(Toggle("Ads").IsOn());
    EXPECT_EQ(Prefs().GetInt("AdsOff", -1), 1);
    EXPECT_FALSE(CAdsManager::Instance->AdsEnabled);
    Toggle("Ads").Toggle();
    EXPECT_TRUE(Toggle("Ads").IsOn());
    // Switching adverts back on stores 0; it does not remove the key.
    EXPECT_EQ(Prefs().GetInt("AdsOff", -1), 0);
    EXPECT_TRUE(CAdsManager::Instance->AdsEnabled);
}

TEST_F(SettingsUITest, TheScreenShowsAndHidesAndTheProgressOperationsReachTheStore) {
    Load();
    // Buttons reach the screen through named actions. Load has already shown the panel, so this
    // call must leave it shown; the hide below is the one that changes it.
    ASSERT_TRUE(engine::UiButton::RunAction("ShowSettings"));
    EXPECT_TRUE(settings->SettingsUI->ActiveSelf());
    ASSERT_TRUE(engine::UiButton::RunAction("HideSettings"));
    EXPECT_FALSE(settings->SettingsUI->ActiveSelf());
    // The key has nothing to do with the settings, which shows that the action clears the whole
    // store and not only the screen's own values.
    Prefs().SetInt("TotalCoins", 5);
    ASSERT_TRUE(engine::UiButton::RunAction("DeleteAllKeys"));
    EXPECT_FALSE(Prefs().HasKey("TotalCoins"));
}

TEST_F(SettingsUITest, AScreenWithoutItsAdvertSwitchFailsToLoadNamingTheObject) {
    // Load is not used because the scene must fail. The advert switch is the only reference left
    // out, so the message can name no other.
    EXPECT_EQ(testing_support::SetupErrorOf(app, SettingsScene(false), "settings.json", "Menu"),
              "CSettingsUI on 'Settings' (scene 'Menu'): AdsToggle is not set");
}

}  // namespace
