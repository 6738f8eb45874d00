// The game's game manager: the follow camera read before play, and the zoom that follows the
// player group's size (distance and target height, half a second each, a new zoom starting
// from where the last one got to).

#include <gtest/gtest.h>

#include "engine/camera/CameraFraming.h"
#include "engine/camera/CameraRig.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/ProductSpecificGameManager.h"
#include "library/SOA.h"
#include "support/TestApp.h"

namespace {

constexpr float kInitialDistance = 10.0F;
constexpr float kInitialHeight = 2.0F;

class GameManagerZoomTest : public ::testing::Test {
protected:
    void SetUp() override {
        CSOA::Reset();
        app.RegisterAllComponents();
        app.LoadScene(R"({"objects": [
          {"name": "Hub", "components": [{"type": "CSubjectCreator"}]},
          {"name": "App", "components": [{"type": "CProductSpecificGameManager"}]},
          {"name": "Group", "position": [3, 0, 4], "children": [
            {"name": "Target", "position": [1, 2, -1]}]},
          {"name": "Rig", "components": [{"type": "CameraRig"}], "children": [
            {"name": "Follow", "components": [{"type": "VirtualCamera",
                                               "fields": {"Follow": "Group/Target"}},
                                              {"type": "CameraFraming",
                                               "fields": {"CameraDistance": 10}}]}]}]})");
        manager = CProductSpecificGameManager::ProductSpecificGameManagerInstance.Get();
        ASSERT_NE(manager, nullptr);
        manager->SetCamRigCamera(app.World().FindObject("Rig")->GetComponent<engine::CameraRig>());
        manager->PrerunOnce();
        framing = app.World().FindObject("Rig/Follow")->GetComponent<engine::CameraFraming>();
        target = app.World().FindObject("Group/Target");
    }
    void TearDown() override { CSOA::Reset(); }

    testing_support::TestApp app;
    CProductSpecificGameManager* manager = nullptr;
    engine::CameraFraming* framing = nullptr;
    engine::SceneObject* target = nullptr;
};

TEST_F(GameManagerZoomTest, PrerunReadsTheFramingAndItsTarget) {
    EXPECT_EQ(manager->FollowCameraFraming.Get(), framing);
    EXPECT_EQ(manager->CameraTarget.Get(), target);
    EXPECT_FLOAT_EQ(manager->InitialCameraDistance, kInitialDistance);
    EXPECT_FLOAT_EQ(manager->CurrentCameraDistance, kInitialDistance);
    EXPECT_FLOAT_EQ(manager->InitialCameraTargetY, kInitialHeight);  // world height
    EXPECT_FLOAT_EQ(manager->CurrentCameraTargetY, kInitialHeight);
}

TEST_F(GameManagerZoomTest, ZoomTargetsFollowTheGroupSize) {
    struct Case {
        int count;
        float distance;
        float height;
    };
    const Case cases[] = {
        {1, 10.0F, 2.0F},
        {0, 10.0F, 2.0F},  // held at the near end
        {8, 10.0F + 5.0F * 7.0F / 29.0F, 2.0F + 2.0F * 7.0F / 14.0F},
        {15, 10.0F + 5.0F * 14.0F / 29.0F, 4.0F},  // the height is there from 15
        {22, 10.0F + 5.0F * 21.0F / 29.0F, 4.0F},
        {30, 15.0F, 4.0F},  // the distance from 30
        {100, 15.0F, 4.0F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        manager->SetCameraOffset(c.count);
        app.RunFrames(30);  // more than half a second
        EXPECT_NEAR(manager->CurrentCameraDistance, c.distance, 1e-4F);
        EXPECT_NEAR(framing->CameraDistance, c.distance, 1e-4F);
        EXPECT_NEAR(manager->CurrentCameraTargetY, c.height, 1e-4F);
        EXPECT_NEAR(target->GetTransform().LocalPosition().y, c.height, 1e-4F);
        // Only the height moves.
        EXPECT_FLOAT_EQ(target->GetTransform().LocalPosition().x, 1.0F);
        EXPECT_FLOAT_EQ(target->GetTransform().LocalPosition().z, -1.0F);
    }
}

TEST_F(GameManagerZoomTest, AZoomTakesHalfASecondAndANewOneStartsWhereTheLastGotTo) {
    app.RunFrames(1);
    manager->SetCameraOffset(30);  // the first step runs at once with the last frame's 0.02 s
    EXPECT_NEAR(manager->CurrentCameraDistance, 10.0F + 5.0F * 0.04F, 1e-4F);
    app.RunFrames(9);  // 0.2 s in
    EXPECT_NEAR(manager->CurrentCameraDistance, 12.0F, 1e-3F);
    manager->SetCameraOffset(1);
    // From 12 back toward 10, not from 15: the first zoom stopped.
    EXPECT_NEAR(manager->CurrentCameraDistance, 12.0F - 2.0F * 0.04F, 1e-3F);
    float last = manager->CurrentCameraDistance;
    for (int i = 0; i < 24; ++i) {
        app.RunFrames(1);
        EXPECT_LE(manager->CurrentCameraDistance, last);
        last = manager->CurrentCameraDistance;
    }
    EXPECT_FLOAT_EQ(manager->CurrentCameraDistance, 10.0F);
    EXPECT_FLOAT_EQ(framing->CameraDistance, 10.0F);
    app.RunFrames(10);
    EXPECT_FLOAT_EQ(manager->CurrentCameraDistance, 10.0F);
}

}  // namespace
