// The settings steps of a headless script on the game's content, and what the switches do
// through a restart on the same data folder: sound off keeps the audio recording silent,
// vibration off records no haptics, adverts off requests no banner.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "game/HeadlessScript.h"
#include "services/AdsManager.h"
#include "services/HapticLibraryImplementor.h"
#include "services/RecordingHapticsDevice.h"
#include "services/VibrationManager.h"
#include "support/TempDir.h"
#include "support/TestApp.h"

namespace {

// Measures what the settings switches do by playing the game several times on one data folder.
// `Play` installs a recording audio backend and haptics device in the shared systems, runs a
// script up to the menu, samples sound, haptics and adverts into a `SettingsRun`, and then resets
// the shared systems. The runs must stay in order, since each later one starts from the switches
// left in the folder. A second test checks only the script parser.
struct SettingsRun {
    bool ok = false;
    std::string error;
    bool paused = false;
    bool vibration_off = false;
    bool ads_enabled = true;
    std::size_t queued_frames = 0;
    std::size_t haptics = 0;
};

// One run of the game on `data`: `script`, then a coin-free haptic and a second of menu.
SettingsRun Play(const std::filesystem::path& data, const std::string& script) {
    engine::AudioSystem::Get().Reset();
    // The audio system takes ownership; the raw pointer is kept for the readings below and must
    // not be used after the `Reset` at the end.
    auto* backend = new engine::RecordingAudioBackend({.keep_samples = true});
    engine::AudioSystem::Get().SetBackend(std::unique_ptr<engine::AudioBackend>(backend));
    CRecordingHapticsDevice* device = nullptr;
    // The factory writes to the local `device`, so it has to be cleared before `Play` returns.
    // `device` stays null if the factory is not called, which counts as no haptics.
    CHapticLibraryImplementor::SetDeviceFactory([&device] {
        auto d = std::make_unique<CRecordingHapticsDevice>();
        device = d.get();
        return d;
    });
    SettingsRun out;
    {
        testing_support::TestApp app(
            testing_support::TestAppOptions{.temp_assets = false, .data_dir = data});
        app.RegisterAllComponents();
        EXPECT_TRUE(app.Rt().Start().ok);
        std::string error;
        auto parsed = game::HeadlessScript::Parse(script + "; wait until menu", error);
        EXPECT_TRUE(parsed) << error;
        const auto result = parsed->Run(app.Rt());
        out.ok = result.ok;
        out.error = result.error;
        // Sound queued before this point is left out, because the first run may play some until
        // its script toggles the sound off.
        const std::size_t frames_before = backend->QueuedFrames();
        if (CVibrationManager* vibration = CVibrationManager::Instance.Get()) {
            vibration->Haptic(EHapticTypes::LightImpact);
            out.vibration_off = vibration->VibrationOff;
        }
        app.RunFrames(60);
        out.paused = engine::AudioSystem::Get().IsPaused();
        out.queued_frames = backend->QueuedFrames() - frames_before;
        // Unlike the queued frames, this counts from the device's creation, so a haptic played
        // during the script would show up too.
        out.haptics = device != nullptr ? device->Played().size() : 0;
        out.ads_enabled =
            CAdsManager::Instance.Get() != nullptr && CAdsManager::Instance->AdsEnabled;
    }
    CHapticLibraryImplementor::SetDeviceFactory({});
    engine::AudioSystem::Get().Reset();
    return out;
}

TEST(SettingsScriptStepsTest, SwitchesOffStaySilentWithoutHapticsOrAdvertsAfterARestart) {
    testing_support::TempDir data;
    const SettingsRun first =
        Play(data.Path(), "settings; toggle sound; toggle vibration; toggle ads");
    ASSERT_TRUE(first.ok) << first.error;
    // This script touches no switch, so the off state has to come from the data folder.
    const SettingsRun again = Play(data.Path(), "wait 0");
    for (const SettingsRun* r : {&first, &again}) {
        SCOPED_TRACE(r == &first ? "first run" : "after the restart");
        EXPECT_TRUE(r->paused);
        EXPECT_EQ(r->queued_frames, 0U);
        EXPECT_TRUE(r->vibration_off);
        EXPECT_EQ(r->haptics, 0U);
        EXPECT_FALSE(r->ads_enabled);
    }
    // Switched back on, the next run plays sound and haptics again.
    const SettingsRun back = Play(data.Path(), "toggle sound; toggle vibration; toggle ads");
    ASSERT_TRUE(back.ok) << back.error;
    const SettingsRun last = Play(data.Path(), "wait 0");
    EXPECT_FALSE(last.paused);
    EXPECT_GT(last.queued_frames, 0U);
    // Exactly one: the haptic that `Play` asks for itself.
    EXPECT_EQ(last.haptics, 1U);
    EXPECT_TRUE(last.ads_enabled);
}

TEST(SettingsScriptStepsTest, ParsingNamesTheSwitches) {
    struct Case {
        const char* text;
        bool ok;
        const char* error;
    };
    const Case cases[] = {
        {"settings", true, ""},
        {"toggle Sound; toggle vibration; toggle ads", true, ""},
        {"toggle", false, "script line 1: 'toggle' needs a switch: sound, vibration or ads"},
        {"toggle music", false, "script line 1: 'toggle' needs a switch: sound, vibration or ads"},
        {"settings now", false, "script line 1: 'settings' takes nothing after it"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(game::HeadlessScript::Parse(c.text, error).has_value(), c.ok) << c.text;
        // The whole message is compared, and a successful parse must leave it empty.
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
