// Buttons: actions bound by name to a living owner, presses and hit tests, the topmost button
// under a point, and bindings that end with their owner, also one that ends itself in its action.

#include "engine/ui/UiButton.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiPointerDispatch.h"
#include "engine/ui/UiRect.h"
#include "support/TestApp.h"

namespace {

using engine::UiButton;
using engine::Vec2;

/// A component that only owns bindings.
class Listener : public engine::Component {};

class UiButtonTest : public ::testing::Test {
protected:
    // Bindings are static, not part of the app, so without clearing them one test's actions would
    // still be bound in the next.
    void SetUp() override { UiButton::ClearActions(); }
    void TearDown() override { UiButton::ClearActions(); }

    /// A 200 × 100 button centred at (540, 960) with `action`.
    UiButton* MakeButton(const char* name, const char* action) {
        engine::SceneObject* obj = app.World().CreateObject(name);
        auto* rect = obj->AddComponent<engine::UiRect>();
        // Around the centre this spans x 440 to 640 and y 910 to 1010; the hit tests and taps
        // below depend on these edges.
        rect->Size = Vec2(200.0F, 100.0F);
        auto* button = obj->AddComponent<UiButton>();
        button->Action = action;
        return button;
    }

    testing_support::TestApp app;
};

TEST_F(UiButtonTest, APressRunsTheOperationBoundToItsAction) {
    UiButton* play = MakeButton("Play", "StartPlay");
    engine::Component* owner = app.World().CreateObject("Core")->AddComponent<engine::UiRect>();
    int runs = 0;
    UiButton::BindAction("StartPlay", owner, [&runs] { ++runs; });
    EXPECT_TRUE(UiButton::IsActionBound("StartPlay"));
    EXPECT_TRUE(play->Press());
    EXPECT_EQ(runs, 1);

    // A button that is not interactable and one whose object is inactive both refuse the press,
    // and neither runs the callback, so the count stays at 1.
    play->Interactable = false;
    EXPECT_FALSE(play->Press());
    play->Interactable = true;
    play->Object().SetActive(false);
    EXPECT_FALSE(play->Press());
    EXPECT_EQ(runs, 1);

    // Rebinding replaces; an empty callback unbinds.
    UiButton::BindAction("StartPlay", owner, [&runs] { runs += 10; });
    play->Object().SetActive(true);
    play->Press();
    // 1 + 10: had the first callback stayed bound beside the new one, this would be 12.
    EXPECT_EQ(runs, 11);
    UiButton::BindAction("StartPlay", owner, nullptr);
    EXPECT_FALSE(UiButton::IsActionBound("StartPlay"));
}

TEST_F(UiButtonTest, ABindingEndsWithItsOwner) {
    UiButton* next = MakeButton("Next", "OnNextLevelClicked");
    engine::SceneObject* core = app.World().CreateObject("Core");
    int runs = 0;
    UiButton::BindAction("OnNextLevelClicked", core->AddComponent<engine::UiRect>(),
                         [&runs] { ++runs; });
    core->Destroy();
    // The checks come after a whole frame, so they say nothing about the binding between Destroy
    // and the end of that frame.
    app.RunFrames(1);
    EXPECT_FALSE(UiButton::IsActionBound("OnNextLevelClicked"));
    // The button itself is still active and interactable; the lost binding is the only reason left
    // to refuse, and the warning names the action.
    EXPECT_FALSE(next->Press());
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(app.Logs().Has(engine::LogLevel::Warning,
                               "UiButton: no operation is bound to the action "
                               "'OnNextLevelClicked'"));
}

TEST_F(UiButtonTest, AListenerThatDestroyedItselfInItsActionIsNotCalledByTheNextTap) {
    MakeButton("Play", "StartPlay");
    // The listener component alone goes; its object stays.
    engine::SceneObject* core = app.World().CreateObject("Core");
    engine::Component* listener = core->AddComponent<Listener>();
    int runs = 0;
    // The owner is destroyed while its own callback is still running, so the binding has to cope
    // with ending in the middle of its call.
    UiButton::BindAction("StartPlay", listener, [&runs, listener] {
        ++runs;
        listener->Destroy();
    });
    app.Script().Tap(1, Vec2(540.0F, 960.0F));
    // A binding that outlived its listener would raise the count to 2 on this tap.
    app.Script().Tap(2, Vec2(540.0F, 960.0F));
    app.RunFrames(2);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(core->GetComponent<Listener>(), nullptr);
    EXPECT_FALSE(UiButton::IsActionBound("StartPlay"));
    EXPECT_TRUE(app.Logs().Has(engine::LogLevel::Warning,
                               "UiButton: no operation is bound to the action 'StartPlay'"));
}

TEST_F(UiButtonTest, TheTopmostPressableButtonUnderAPointIsFound) {
    // Both buttons have the same rectangle, and the one created later lies on top. Neither action
    // is bound, so being found does not depend on a binding.
    UiButton* below = MakeButton("Below", "A");
    UiButton* above = MakeButton("Above", "B");
    EXPECT_TRUE(below->HitTest(Vec2(540.0F, 960.0F)));
    // 60 pixels past the right edge at 640.
    EXPECT_FALSE(below->HitTest(Vec2(700.0F, 960.0F)));
    EXPECT_EQ(engine::UiPointerDispatch::TopmostAt(app.World(), Vec2(540.0F, 960.0F)), above);
    // A button that cannot be pressed does not block the point: the search goes on to the one
    // beneath it.
    above->Interactable = false;
    EXPECT_EQ(engine::UiPointerDispatch::TopmostAt(app.World(), Vec2(540.0F, 960.0F)), below);
    EXPECT_EQ(engine::UiPointerDispatch::TopmostAt(app.World(), Vec2(10.0F, 10.0F)), nullptr);

    // Without a rectangle a button cannot be hit.
    auto* bare = app.World().CreateObject("Bare")->AddComponent<UiButton>();
    EXPECT_FALSE(bare->IsPressable());
}

}  // namespace
