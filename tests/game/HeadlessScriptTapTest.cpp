// The script's `tap X Y`: where it lands (fractions of the screen from the bottom-left) and the
// words it takes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "framework/AppTestSupport.h"
#include "game/HeadlessScript.h"

namespace {

using game::HeadlessScript;

// Where the pointer went down, frame by frame.
class PointerProbe : public engine::Component {
    SCENE_COMPONENT(PointerProbe)
public:
    std::vector<engine::Vec2> downs;

protected:
    void OnFrame() override {
        const engine::Input& in = engine::Runtime::Current()->GetInput();
        if (in.PointerWentDown()) {
            downs.push_back(in.PointerPosition());
        }
    }
};

TEST(HeadlessScriptTapTest, ATapLandsOnTheMiddleOrWhereItSays) {
    app_test::GameSpec desc;
    desc.with_ads = false;
    app_test::AppGame game(desc);
    game.app.Rt().SetScreenSize({540.0F, 960.0F});
    // The start-up scene hands over to the level scene first: the probe goes into that one.
    ASSERT_TRUE(game.Play("wait until menu"));
    auto* probe = game.app.World().CreateObject("Probe")->AddComponent<PointerProbe>();
    const HeadlessScript::Result r = game.Run("tap; tap 0.25 0.75; tap 1 0");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(probe->downs,
              (std::vector<engine::Vec2>{{270.0F, 480.0F}, {135.0F, 720.0F}, {540.0F, 0.0F}}));
}

TEST(HeadlessScriptTapTest, APositionIsTwoFractionsOfTheScreen) {
    std::string error;
    const auto script = HeadlessScript::Parse("TAP 0.5 0.3", error);
    ASSERT_TRUE(script.has_value()) << error;
    EXPECT_EQ(script->Steps()[0].kind, HeadlessScript::Step::Kind::Tap);
    EXPECT_EQ(script->Steps()[0].tap_x, 0.5F);
    EXPECT_EQ(script->Steps()[0].tap_y, 0.3F);
    for (const char* bad : {"tap 0.5", "tap 0.5 0.3 1", "tap 1.5 0", "tap 0 -0.1", "tap x y"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(HeadlessScript::Parse(bad, error).has_value());
        EXPECT_NE(
            error.find("script line 1: 'tap' takes nothing (the middle of the screen) or X Y"),
            std::string::npos)
            << error;
    }
}

}  // namespace
