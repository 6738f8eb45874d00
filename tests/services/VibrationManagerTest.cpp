// The vibration manager: the player's switch, repeated effects in game time, the stored
// setting, and its implementor binding.

#include "services/VibrationManager.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "ServiceTestSupport.h"
#include "engine/scene/SceneObject.h"
#include "library/FrameworkErrors.h"
#include "services/IVibrationImplementor.h"
#include "services/NativeAppReviewImplementor.h"
#include "support/TestApp.h"

namespace {

using testing_support::TestApp;

/// Records each effect with the frame it was played in.
class RecordingVibration : public engine::Component, public IVibrationImplementor {
    SCENE_COMPONENT(RecordingVibration)
public:
    struct Played {
        EHapticTypes type;
        std::int64_t frame;
        // Lets whole vectors of `Played` be compared at once, so a check covers type, frame, order
        // and count together.
        bool operator==(const Played&) const = default;
    };
    std::vector<Played> played;
    void Haptic(EHapticTypes type) override {
        played.push_back({type, service_test::CurrentFrame()});
    }
};

/// A scene with the manager on "Vibration" bound to a component of `implementor_type` on
/// "Device" (none when empty).
CVibrationManager* LoadManager(TestApp& app,
                               const std::string& implementor_type = "RecordingVibration") {
    // The scene text names component types, so they must be registered before it is loaded.
    app.Rt().Registry().Add<RecordingVibration>();
    app.Rt().Registry().Add<CNativeAppReviewImplementor>();
    app.Rt().Registry().Add<CVibrationManager>();
    if (implementor_type.empty()) {
        app.LoadScene(R"({"objects": [{"name": "Vibration", "components": [
            {"type": "CVibrationManager"}]}]})");
    } else {
        // `VibrationImplemtorMono` refers to the object by name; the implementor is then sought
        // among the components of "Device".
        app.LoadScene(R"({"objects": [{"name": "Device", "components": [{"type": ")" +
                      implementor_type + R"("}]},
            {"name": "Vibration", "components": [{"type": "CVibrationManager",
                "fields": {"VibrationImplemtorMono": "Device"}}]}]})");
    }
    // A failed load ends only `LoadScene`, not this function, so tests check the result for null
    // before using it.
    return CVibrationManager::Instance.Get();
}

// Only for scenes loaded with the default implementor: without a "Device" object the lookup gives
// null, which is dereferenced here.
RecordingVibration* Device(TestApp& app) {
    return app.World().FindObject("Device")->GetComponent<RecordingVibration>();
}

TEST(VibrationManagerTest, NothingPlaysWhileVibrationIsOffAndTheNextCallAfterPlaysAtOnce) {
    TestApp app;
    CVibrationManager* manager = LoadManager(app);
    ASSERT_NE(manager, nullptr);
    app.RunFrames(2);
    manager->VibrationOff = true;
    manager->Haptic(EHapticTypes::LightImpact);
    manager->HapticRepeat(EHapticTypes::HeavyImpact, 3, 0.1F);
    // Three effects 0.1 s apart span ten frames, so twenty are enough to show one that was merely
    // delayed.
    app.RunFrames(20);
    EXPECT_TRUE(Device(app)->played.empty());

    manager->VibrationOff = false;
    manager->Haptic(EHapticTypes::LightImpact);
    // Frame 22 is 2 + 20: the effect plays within the call itself, and nothing asked for while the
    // switch was off is made up for.
    EXPECT_EQ(Device(app)->played,
              (std::vector<RecordingVibration::Played>{{EHapticTypes::LightImpact, 22}}));
}

TEST(VibrationManagerTest, RepeatPlaysTheEffectsApartInGameTime) {
    TestApp app;
    CVibrationManager* manager = LoadManager(app);
    app.RunFrames(2);
    manager->HapticRepeat(EHapticTypes::HeavyImpact, 3, 0.1F);
    // A count of 0 plays nothing, not even a first effect; no `Selection` appears in the expected
    // list.
    manager->HapticRepeat(EHapticTypes::Selection, 0, 0.1F);
    // Read once at the start: switching off later does not stop the effects under way.
    manager->VibrationOff = true;
    app.RunFrames(30);
    using P = RecordingVibration::Played;
    // The first effect plays in the calling frame, 2; the gap of 0.1 s is five frames of the test
    // clock, giving 7 and 12.
    EXPECT_EQ(Device(app)->played, (std::vector<P>{{EHapticTypes::HeavyImpact, 2},
                                                   {EHapticTypes::HeavyImpact, 7},
                                                   {EHapticTypes::HeavyImpact, 12}}));
}

TEST(VibrationManagerTest, RepeatStopsWithTheManagersObject) {
    TestApp app;
    CVibrationManager* manager = LoadManager(app);
    app.RunFrames(1);
    manager->HapticRepeat(EHapticTypes::SoftImpact, 5, 0.1F);
    app.RunFrames(6);
    // Effects played at frames 1 and 6, and it is now frame 7. The third, due at frame 11, must
    // not come, although "Device" stays active and could still record it.
    manager->Object().SetActive(false);
    app.RunFrames(30);
    EXPECT_EQ(Device(app)->played.size(), 2U);
}

TEST(VibrationManagerTest, StoredSettingSwitchesVibrationOffOnlyWhenItHoldsOne) {
    struct Case {
        const char* name;
        bool stored;
        int value;
        bool off;
    };
    for (const Case& c : {Case{"missing", false, 0, false}, Case{"on", true, 0, false},
                          Case{"off", true, 1, true}, Case{"other", true, 2, false}}) {
        SCOPED_TRACE(c.name);
        // A new app for each case has its own temporary data folder, so no stored value carries
        // over to the next.
        TestApp app;
        if (c.stored) {
            app.Rt().Prefs().SetInt("VibrationOff", c.value);
        }
        CVibrationManager* manager = LoadManager(app);
        // Starts from the opposite of the expected value, so the check fails if the call leaves
        // the switch untouched. "missing" thus goes from true to false, and only a stored 1 gives
        // true.
        manager->VibrationOff = !c.off;
        manager->MakeInitialSettingsFromPlayerPrefs();
        EXPECT_EQ(manager->VibrationOff, c.off);
    }
}

TEST(VibrationManagerTest, WithoutAnImplementorEffectsAreDropped) {
    TestApp app;
    CVibrationManager* manager = LoadManager(app, "");
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->VibrationImplementor.Get(), nullptr);
    manager->Haptic(EHapticTypes::Failure);
    manager->HapticRepeat(EHapticTypes::Failure, 2, 0.1F);
    // Nothing is checked afterwards: the test passes if neither the direct call nor the repeat,
    // whose second effect falls within these frames, fails without an implementor.
    app.RunFrames(10);
}

TEST(VibrationManagerTest, ImplementorThatCannotVibrateIsASetupError) {
    TestApp app;
    // The type is registered and "Device" exists, but the component is no `IVibrationImplementor`,
    // so the error comes out of the scene load.
    EXPECT_THROW(LoadManager(app, "CNativeAppReviewImplementor"), CSetupError);
}

}  // namespace
