// Layout groups: children placed in a row or column with spacing, padding and alignment;
// inactive children skipped; laid out again when a child changes size.

#include "engine/ui/UiLayoutGroup.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiRect.h"
#include "support/TestApp.h"

namespace {

using engine::UiChildAlignment;
using engine::UiLayoutDirection;
using engine::Vec2;

class UiLayoutGroupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A 500 x 300 group with its lower-left corner at canvas (100, 200).
        engine::SceneObject* o = app.World().CreateObject("Group");
        auto* rect = o->AddComponent<engine::UiRect>();
        rect->AnchorLowerLeft = rect->AnchorUpperRight = rect->Pivot = Vec2(0.0F);
        rect->Size = Vec2(500.0F, 300.0F);
        rect->SetOffset(Vec2(100.0F, 200.0F));
        group = o->AddComponent<engine::UiLayoutGroup>();
        group->Spacing = 10.0F;
        group->PaddingLeft = 20.0F;
        group->PaddingRight = 30.0F;
        group->PaddingTop = 40.0F;
        group->PaddingBottom = 50.0F;
        // Children of different sizes and anchors: the group places them all the same way.
        for (const Vec2 size : {Vec2(100.0F, 60.0F), Vec2(50.0F, 80.0F), Vec2(70.0F, 40.0F)}) {
            engine::SceneObject* c = app.World().CreateObject("Child", o);
            auto* r = c->AddComponent<engine::UiRect>();
            r->Size = size;
            children.push_back(r);
        }
        children[1]->AnchorLowerLeft = children[1]->AnchorUpperRight = Vec2(1.0F);
        children[1]->Pivot = Vec2(0.0F, 1.0F);
    }

    testing_support::TestApp app;
    engine::UiLayoutGroup* group = nullptr;
    std::vector<engine::UiRect*> children;
};

TEST_F(UiLayoutGroupTest, ChildrenAreLaidOutByDirectionAndAlignment) {
    // Padded area: x 120..570, y 250..460 (canvas). Run: 100+50+70+20 = 240 wide, or
    // 60+80+40+20 = 200 high.
    const struct {
        UiLayoutDirection direction;
        UiChildAlignment alignment;
        Vec2 first_min, second_min, third_min;
    } kCases[] = {
        {UiLayoutDirection::Horizontal,
         UiChildAlignment::UpperLeft,
         {120, 400},
         {230, 380},
         {290, 420}},
        {UiLayoutDirection::Horizontal,
         UiChildAlignment::MiddleCenter,
         {225, 325},
         {335, 315},
         {395, 335}},
        {UiLayoutDirection::Horizontal,
         UiChildAlignment::LowerRight,
         {330, 250},
         {440, 250},
         {500, 250}},
        {UiLayoutDirection::Vertical,
         UiChildAlignment::UpperLeft,
         {120, 400},
         {120, 310},
         {120, 260}},
        {UiLayoutDirection::Vertical,
         UiChildAlignment::LowerRight,
         {470, 390},
         {520, 300},
         {500, 250}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(engine::EnumName(c.direction)) + " " +
                     std::string(engine::EnumName(c.alignment)));
        group->Direction = c.direction;
        group->ChildAlignment = c.alignment;
        app.RunFrames(1);
        EXPECT_EQ(children[0]->CanvasRect().min, c.first_min);
        EXPECT_EQ(children[1]->CanvasRect().min, c.second_min);
        EXPECT_EQ(children[2]->CanvasRect().min, c.third_min);
    }
}

TEST_F(UiLayoutGroupTest, InactiveChildrenAreSkippedAndSizeChangesAreFollowed) {
    children[1]->Object().SetActive(false);
    app.RunFrames(1);
    EXPECT_EQ(children[2]->CanvasRect().min, Vec2(230.0F, 420.0F));
    children[0]->Size = Vec2(200.0F, 60.0F);
    app.RunFrames(1);
    EXPECT_EQ(children[2]->CanvasRect().min, Vec2(330.0F, 420.0F));
    // A scaled group scales the run with it: positions in its own pixels stay.
    group->Object().GetTransform().SetLocalScale(engine::Vec3(2.0F, 2.0F, 1.0F));
    group->Arrange();
    EXPECT_EQ(children[2]->CanvasRect().min, Vec2(100.0F + 2.0F * 230.0F, 200.0F + 2.0F * 220.0F));
}

}  // namespace
