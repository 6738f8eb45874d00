// Taps on buttons and toggles through the input phase: a press that starts and ends on a
// widget fires it on release and is no touch of the game; released outside it fires nothing;
// the topmost widget wins; windows of another shape hit the same widgets.

#include "engine/ui/UiPointerDispatch.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvasFit.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiToggle.h"
#include "support/TestApp.h"

namespace {

using engine::Vec2;

/// What the game sees of the pointer, frame by frame.
class GameTouches : public engine::Component {
public:
    std::vector<std::int64_t> downs;
    std::vector<std::int64_t> ups;
    int held_frames = 0;

protected:
    void OnFrame() override {
        engine::Runtime* rt = engine::Runtime::Current();
        const engine::Input& in = rt->GetInput();
        if (in.PointerWentDown()) {
            downs.push_back(rt->GetClock().FrameCount());
        }
        if (in.PointerWentUp()) {
            ups.push_back(rt->GetClock().FrameCount());
        }
        held_frames += in.PointerHeld() ? 1 : 0;
    }
};

class UiPointerDispatchTest : public ::testing::Test {
protected:
    using UiButton = engine::UiButton;

    void SetUp() override {
        UiButton::ClearActions();
        game = app.World().CreateObject("Game")->AddComponent<GameTouches>();
        UiButton::BindAction("Play", game, [this] { ++plays; });
    }
    void TearDown() override { UiButton::ClearActions(); }

    /// A 200 x 100 widget centred at canvas `centre` (window pixels at the reference size).
    engine::SceneObject* Widget(const char* name, Vec2 centre) {
        engine::SceneObject* o = app.World().CreateObject(name);
        auto* rect = o->AddComponent<engine::UiRect>();
        rect->AnchorLowerLeft = rect->AnchorUpperRight = Vec2(0.0F);
        rect->Size = Vec2(200.0F, 100.0F);
        rect->SetOffset(centre);
        return o;
    }
    UiButton* Button(const char* name, Vec2 centre, const char* action = "Play") {
        auto* b = Widget(name, centre)->AddComponent<UiButton>();
        b->Action = action;
        return b;
    }

    testing_support::TestApp app;
    GameTouches* game = nullptr;
    int plays = 0;
};

TEST_F(UiPointerDispatchTest, AButtonFiresOnReleaseInsideAndTheGameSeesNoTouch) {
    Button("Play", Vec2(540.0F, 300.0F));
    app.Script().Drag(1, 5, Vec2(500.0F, 300.0F), Vec2(580.0F, 320.0F));  // stays inside
    app.RunFrames(4);
    EXPECT_EQ(plays, 0);  // not on the press, not while held
    app.RunFrames(1);
    EXPECT_EQ(plays, 1);
    app.Script().Tap(7, Vec2(540.0F, 300.0F));  // down and up in one frame
    app.RunFrames(2);
    EXPECT_EQ(plays, 2);
    EXPECT_TRUE(game->downs.empty());
    EXPECT_TRUE(game->ups.empty());
    EXPECT_EQ(game->held_frames, 0);

    // The next touch off the button is the game's again, with raw values the same either way.
    app.Script().Tap(8, Vec2(540.0F, 1500.0F));
    app.RunFrames(1);
    EXPECT_EQ(game->downs, std::vector<std::int64_t>{8});
    EXPECT_EQ(game->ups, std::vector<std::int64_t>{8});
    EXPECT_FALSE(app.Rt().GetInput().PointerClaimed());
    EXPECT_EQ(plays, 2);
}

TEST_F(UiPointerDispatchTest, ReleasedOutsideOrNoLongerPressableFiresNothing) {
    UiButton* play = Button("Play", Vec2(540.0F, 300.0F));
    // Dragged off the button: nothing, and the game still does not get the gesture.
    app.Script().Drag(1, 4, Vec2(540.0F, 300.0F), Vec2(540.0F, 800.0F));
    app.RunFrames(4);
    EXPECT_EQ(plays, 0);
    EXPECT_TRUE(game->ups.empty());

    // The button turned non-interactable, or was destroyed, while held.
    app.Script().Drag(6, 8, Vec2(540.0F, 300.0F), Vec2(540.0F, 300.0F));
    app.Script().At(7, [play](engine::Input&) { play->Interactable = false; });
    app.RunFrames(4);
    EXPECT_EQ(plays, 0);
    play->Interactable = true;
    app.Script().Drag(10, 12, Vec2(540.0F, 300.0F), Vec2(540.0F, 300.0F));
    app.Script().At(11, [play](engine::Input&) { play->Object().Destroy(); });
    app.RunFrames(4);
    EXPECT_EQ(plays, 0);
    // A press that starts beside a button and ends on it is the game's, not the button's.
    Button("Again", Vec2(540.0F, 300.0F));
    app.Script().Drag(14, 16, Vec2(540.0F, 800.0F), Vec2(540.0F, 300.0F));
    app.RunFrames(4);
    EXPECT_EQ(plays, 0);
    EXPECT_EQ(game->downs, std::vector<std::int64_t>{14});
    EXPECT_EQ(game->ups, std::vector<std::int64_t>{16});
}

TEST_F(UiPointerDispatchTest, TheTopmostWidgetTakesThePressAndNonInteractableOnesLetItThrough) {
    int below = 0;
    UiButton::BindAction("Below", game, [&below] { ++below; });
    Button("Below", Vec2(540.0F, 300.0F), "Below");
    UiButton* above = Button("Above", Vec2(560.0F, 300.0F));
    app.Script().Tap(1, Vec2(540.0F, 300.0F));
    app.RunFrames(1);
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(below, 0);
    EXPECT_EQ(engine::UiPointerDispatch::TopmostAt(app.World(), Vec2(540.0F, 300.0F)), above);

    above->Interactable = false;
    app.Script().Tap(2, Vec2(540.0F, 300.0F));
    app.RunFrames(1);
    EXPECT_EQ(below, 1);
    // Neither pressable: the touch is the game's.
    app.World().FindObject("Below")->SetActive(false);
    app.Script().Tap(3, Vec2(540.0F, 300.0F));
    app.RunFrames(1);
    EXPECT_EQ(game->downs, std::vector<std::int64_t>{3});
}

TEST_F(UiPointerDispatchTest, WindowPixelsAreConvertedToTheFittedCanvas) {
    // Pinned to the middle of the right edge: under the same window point at any shape.
    engine::SceneObject* o = app.World().CreateObject("Edge");
    auto* rect = o->AddComponent<engine::UiRect>();
    rect->AnchorLowerLeft = rect->AnchorUpperRight = Vec2(1.0F, 0.5F);
    rect->Pivot = Vec2(1.0F, 0.5F);
    o->AddComponent<UiButton>()->Action = "Play";
    std::int64_t frame = 1;
    for (const Vec2 screen : {Vec2(540.0F, 960.0F), Vec2(1920.0F, 1080.0F)}) {
        SCOPED_TRACE(screen.x);
        app.Rt().SetScreenSize(screen);
        const float scale = engine::UiCanvasFit::Scale(screen);
        // 50 canvas pixels in from the right edge hits; 150 misses.
        app.Script().Tap(frame, Vec2(screen.x - 50.0F * scale, screen.y * 0.5F));
        app.Script().Tap(frame + 1, Vec2(screen.x - 150.0F * scale, screen.y * 0.5F));
        const int before = plays;
        app.RunFrames(2);
        frame += 2;
        EXPECT_EQ(plays, before + 1);
    }
}

TEST_F(UiPointerDispatchTest, AToggleFlipsOnATapShowsItsGraphicAndReportsTheNewValue) {
    engine::SceneObject* o = Widget("Sound", Vec2(540.0F, 300.0F));
    engine::SceneObject* check = app.World().CreateObject("Check", o);
    o->SetActive(false);  // so that the graphic is set before the toggle starts, as when loaded
    auto* toggle = o->AddComponent<engine::UiToggle>();
    toggle->Graphic = check;
    o->SetActive(true);
    EXPECT_FALSE(check->ActiveSelf());  // off when made

    std::vector<bool> values;
    toggle->Changed.Connect(*game, [&values](bool on) { values.push_back(on); });
    toggle->Action = "Play";
    app.Script().Tap(1, Vec2(540.0F, 300.0F));
    app.Script().Tap(2, Vec2(540.0F, 300.0F));
    app.Script().Drag(3, 5, Vec2(540.0F, 300.0F), Vec2(540.0F, 900.0F));  // off it: nothing
    app.RunFrames(5);
    EXPECT_EQ(values, (std::vector<bool>{true, false}));
    EXPECT_EQ(plays, 2);
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_TRUE(game->downs.empty());

    toggle->SetIsOn(true, false);  // silently
    EXPECT_TRUE(check->ActiveSelf());
    toggle->SetIsOn(true);  // no change, no call
    EXPECT_EQ(values.size(), 2U);
    // The handler ends with its owner.
    game->Object().Destroy();
    app.RunFrames(1);
    toggle->SetIsOn(false);
    EXPECT_EQ(values.size(), 2U);
    EXPECT_FALSE(check->ActiveSelf());
}

}  // namespace
