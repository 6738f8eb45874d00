// The haptics library implementor: the kinds it accepts, the device it plays them on, and the
// controller rumble patterns.

#include "services/HapticLibraryImplementor.h"

#include <memory>
#include <set>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "library/FrameworkErrors.h"
#include "services/ControllerRumbleHapticsDevice.h"
#include "services/RecordingHapticsDevice.h"
#include "services/VibrationManager.h"
#include "support/TestApp.h"

namespace {

using testing_support::TestApp;

/// Implementors created during the test get a recording device; the default choice is back
/// afterwards.
class HapticLibraryImplementorTest : public ::testing::Test {
protected:
    // The factory is asked when an implementor is created, so it has to be in place before a test
    // adds the component or loads a scene.
    void SetUp() override {
        CHapticLibraryImplementor::SetDeviceFactory([this] {
            auto device = std::make_unique<CRecordingHapticsDevice>();
            // Ownership passes to the implementor with the returned pointer; the list keeps plain
            // pointers, which may be used only while the test's app is alive.
            devices.push_back(device.get());
            return device;
        });
    }
    // The factory is kept statically and its lambda captures this fixture, so leaving it set would
    // let later tests call into a destroyed object.
    void TearDown() override { CHapticLibraryImplementor::SetDeviceFactory({}); }

    std::vector<CRecordingHapticsDevice*> devices;
};

TEST_F(HapticLibraryImplementorTest, PlaysEveryKindOnItsDeviceAndRejectsOtherValues) {
    TestApp app;
    auto* haptics = app.World().CreateObject("Haptics")->AddComponent<CHapticLibraryImplementor>();
    ASSERT_EQ(devices.size(), 1U);
    EXPECT_EQ(haptics->Device(), devices[0]);

    std::vector<EHapticTypes> all;
    for (int v = 0; v <= 9; ++v) {
        all.push_back(static_cast<EHapticTypes>(v));
        haptics->Haptic(static_cast<EHapticTypes>(v));
    }
    // These values lie just below, just above and far above the accepted range of 0 to 9.
    for (int v : {-1, 10, 255}) {
        EXPECT_THROW(haptics->Haptic(static_cast<EHapticTypes>(v)), CNotSupportedError) << v;
    }
    // Comparing after the rejected calls shows that they never reached the device.
    EXPECT_EQ(devices[0]->Played(), all);
}

TEST_F(HapticLibraryImplementorTest, VibrationManagerPlaysThroughItUnlessSwitchedOff) {
    TestApp app;
    app.Rt().Registry().Add<CHapticLibraryImplementor>();
    app.Rt().Registry().Add<CVibrationManager>();
    app.LoadScene(R"({"objects": [{"name": "Haptics", "components": [
        {"type": "CHapticLibraryImplementor"},
        {"type": "CVibrationManager", "fields": {"VibrationImplemtorMono": "Haptics"}}]}]})");
    CVibrationManager* manager = CVibrationManager::Instance.Get();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(devices.size(), 1U);

    manager->Haptic(EHapticTypes::MediumImpact);
    manager->VibrationOff = true;
    // This Success is dropped by the switch, so the single Success expected at the end must be the
    // later one.
    manager->Haptic(EHapticTypes::Success);
    manager->VibrationOff = false;
    // With vibration on, the manager lets the implementor's exception through, and the next call
    // still plays.
    EXPECT_THROW(manager->Haptic(static_cast<EHapticTypes>(12)), CNotSupportedError);
    manager->Haptic(EHapticTypes::Success);
    EXPECT_EQ(devices[0]->Played(),
              (std::vector<EHapticTypes>{EHapticTypes::MediumImpact, EHapticTypes::Success}));
}

TEST_F(HapticLibraryImplementorTest, FactoryWithoutADeviceDropsEffects) {
    // This replaces the factory from SetUp with one that supplies no device.
    CHapticLibraryImplementor::SetDeviceFactory([] { return nullptr; });
    TestApp app;
    auto* haptics = app.World().CreateObject("Haptics")->AddComponent<CHapticLibraryImplementor>();
    EXPECT_EQ(haptics->Device(), nullptr);
    haptics->Haptic(EHapticTypes::Warning);
    // The kind is checked even when there is no device to play it.
    EXPECT_THROW(haptics->Haptic(static_cast<EHapticTypes>(10)), CNotSupportedError);
}

TEST(ControllerRumbleHapticsDeviceTest, EveryKindHasItsOwnRumbleAndNoneIsSilent) {
    std::set<std::tuple<int, int, unsigned>> seen;
    for (int v = 0; v <= 8; ++v) {
        const SRumblePattern p =
            CControllerRumbleHapticsDevice::PatternOf(static_cast<EHapticTypes>(v));
        SCOPED_TRACE(v);
        EXPECT_GT(p.DurationMs, 0U);
        // One motor may be at zero, but not both.
        EXPECT_GT(static_cast<int>(p.LowFrequency) + p.HighFrequency, 0);
        seen.insert({p.LowFrequency, p.HighFrequency, p.DurationMs});
    }
    // The set merges equal patterns, so nine entries for the kinds 0 to 8 mean that no two feel
    // the same.
    EXPECT_EQ(seen.size(), 9U);
    // Kind 9 is accepted by the implementor, yet it has no rumble here: it gets a zero duration
    // just like values outside the enum.
    for (int v : {9, 10, -1}) {
        EXPECT_EQ(
            CControllerRumbleHapticsDevice::PatternOf(static_cast<EHapticTypes>(v)).DurationMs, 0U)
            << v;
    }
    // Heavier impacts push the heavy motor harder.
    const auto low = [](EHapticTypes t) {
        return CControllerRumbleHapticsDevice::PatternOf(t).LowFrequency;
    };
    EXPECT_LT(low(EHapticTypes::LightImpact), low(EHapticTypes::MediumImpact));
    EXPECT_LT(low(EHapticTypes::MediumImpact), low(EHapticTypes::HeavyImpact));
}

}  // namespace
