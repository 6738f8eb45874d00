// The game manager's follow camera: taking over a level's camera rig (clip planes, screen fit,
// shaker), the camera target, the timed follow-offset move and the shakes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameManagerTestSupport.h"
#include "camera/CamRatioAdjuster.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraAim.h"
#include "engine/camera/CameraFollow.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/CameraRig.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/routine/RoutineScheduler.h"
#include "framework/CameraShaker.h"

namespace game_manager_test {
namespace {

class GameManagerCameraTest : public GameManagerTest {
protected:
    void SetUp() override {
        GameManagerTest::SetUp();
        app.World().CreateObject("Main Camera")->AddComponent<engine::Camera>();
        engine::SceneObject* rig_object = app.World().CreateObject("Rig");
        rig = rig_object->AddComponent<engine::CameraRig>();
        engine::SceneObject* shot = app.World().CreateObject("Follow Camera", rig_object);
        cam = shot->AddComponent<engine::VirtualCamera>();
        cam->Lens.FieldOfView = 40.0F;
        follow = shot->AddComponent<engine::CameraFollow>();
        follow->FollowOffset = {0, 5, -10};
        aim = shot->AddComponent<engine::CameraAim>();
        noise = shot->AddComponent<engine::CameraNoise>();
        shaker = shot->AddComponent<CCameraShaker>();
    }

    engine::CameraRig* rig = nullptr;
    engine::VirtualCamera* cam = nullptr;
    engine::CameraFollow* follow = nullptr;
    engine::CameraAim* aim = nullptr;
    engine::CameraNoise* noise = nullptr;
    CCameraShaker* shaker = nullptr;
};

TEST_F(GameManagerCameraTest, TakingOverTheRig) {
    // No adjuster, no clip override: the lens stays as authored.
    manager->SetCamRigCamera(rig);
    EXPECT_EQ(manager->GetCamRigCamera(), rig);
    EXPECT_EQ(manager->GetCamRigVirtualCamera(), cam);
    EXPECT_EQ(manager->GetCamRigFollow(), follow);
    EXPECT_EQ(manager->GetCamRigAim(), aim);
    EXPECT_EQ(manager->GetCameraShaker(), shaker);
    EXPECT_FLOAT_EQ(cam->Lens.FieldOfView, 40.0F);
    EXPECT_FLOAT_EQ(cam->Lens.NearClipPlane, engine::CameraLens{}.NearClipPlane);

    // With both: clip planes set and the field of view fitted to the 1080 x 1920 screen.
    app.World().CreateObject("Fit")->AddComponent<CCamRatioAdjuster>();
    manager->OverrideCameraFarNearPlaneDistance = true;
    manager->NearClipDistanceMeter = 1.5F;
    manager->FarClipDistanceMeter = 250.0F;
    manager->SetCamRigCamera(rig);
    EXPECT_FLOAT_EQ(cam->Lens.FieldOfView, 60.0F);
    EXPECT_FLOAT_EQ(cam->Lens.NearClipPlane, 1.5F);
    EXPECT_FLOAT_EQ(cam->Lens.FarClipPlane, 250.0F);

    // A level that is not yet active hands over its rig all the same.
    rig->Object().SetActive(false);
    manager->SetCamRigCamera(nullptr);
    EXPECT_EQ(manager->GetCamRigVirtualCamera(), nullptr);
    manager->SetCamRigCamera(rig);
    EXPECT_EQ(manager->GetCamRigVirtualCamera(), cam);
    EXPECT_EQ(manager->GetCameraShaker(), shaker);
}

TEST_F(GameManagerCameraTest, RigWithoutVirtualCameraKeepsNothingAndIsReported) {
    engine::SceneObject* bare = app.World().CreateObject("Bare Rig");
    auto* bare_rig = bare->AddComponent<engine::CameraRig>();
    app.World().CreateObject("Fit")->AddComponent<CCamRatioAdjuster>();
    manager->SetCamRigCamera(bare_rig);
    EXPECT_EQ(manager->GetCamRigCamera(), bare_rig);
    EXPECT_EQ(manager->GetCamRigVirtualCamera(), nullptr);
    EXPECT_EQ(manager->GetCameraShaker(), nullptr);
    EXPECT_TRUE(app.Logs().Has(engine::LogLevel::Error, "Cannot find virtual camera"));
    // Camera operations without a follow camera do nothing.
    manager->SetCamRigFollowOffset({1, 1, 1});
    EXPECT_EQ(manager->GetCamRigFollowOffset(), engine::Vec3(0.0F));
    manager->SetCameraTarget(nullptr);
    manager->ShakeCameraStrong();
}

TEST_F(GameManagerCameraTest, CameraTargetIsFollowedAndLookedAt) {
    manager->SetCamRigCamera(rig);
    engine::SceneObject* target = app.World().CreateObject("Group");
    manager->SetCameraTarget(&target->GetTransform());
    EXPECT_EQ(cam->Follow.Get(), target);
    EXPECT_EQ(cam->LookAt.Get(), target);
    manager->SetCameraTarget(nullptr);
    EXPECT_EQ(cam->Follow.Get(), nullptr);
    EXPECT_EQ(cam->LookAt.Get(), nullptr);
}

TEST_F(GameManagerCameraTest, FollowOffsetMovesOneStepPerFrame) {
    manager->SetCamRigCamera(rig);
    EXPECT_EQ(manager->GetCamRigFollowOffset(), engine::Vec3(0, 5, -10));
    app.RunFrames(1);
    // 0.1 s at 0.02 s a frame: a fifth of the way per frame, the first step at once.
    const engine::RoutineHandle h = manager->AdjustCamRigFollowOffsetTimed({0, 10, -20}, 0.1F);
    EXPECT_NEAR(follow->FollowOffset.y, 6.0F, 1e-4F);
    EXPECT_NEAR(follow->FollowOffset.z, -12.0F, 1e-4F);
    for (int k = 2; k <= 4; ++k) {
        app.RunFrames(1);
        EXPECT_NEAR(follow->FollowOffset.y, 5.0F + static_cast<float>(k), 1e-4F) << k;
    }
    // The move reaches (or, by rounding, passes by at most one step) the target, then stops.
    app.RunFrames(3);
    EXPECT_FALSE(app.World().Routines().IsRunning(h));
    EXPECT_GE(follow->FollowOffset.y, 10.0F - 1e-4F);
    EXPECT_LE(follow->FollowOffset.y, 11.0F + 1e-4F);
    EXPECT_NEAR(follow->FollowOffset.z, -20.0F - 2.0F * (follow->FollowOffset.y - 10.0F), 1e-3F);
    EXPECT_FLOAT_EQ(follow->FollowOffset.x, 0.0F);

    // No duration: the target at once.
    manager->AdjustCamRigFollowOffsetTimed({1, 2, 3}, 0.0F);
    EXPECT_EQ(follow->FollowOffset, engine::Vec3(1, 2, 3));
}

TEST_F(GameManagerCameraTest, FollowOffsetMoveEndsOnTheTargetNotAFramePastIt) {
    // 5 to 10 over 0.1 s at 0.02 s a frame: the five frame times sum to a rounding less than
    // 0.1 s, which must not earn a sixth step to 11.
    manager->SetCamRigCamera(rig);
    manager->SetCamRigFollowOffset({0, 5, 0});
    app.RunFrames(1);
    const engine::RoutineHandle h = manager->AdjustCamRigFollowOffsetTimed({0, 10, 0}, 0.1F);
    std::vector<float> steps{follow->FollowOffset.y};
    while (app.World().Routines().IsRunning(h) && steps.size() < 10) {
        app.RunFrames(1);
        steps.push_back(follow->FollowOffset.y);
    }
    ASSERT_EQ(steps.size(), 6U);
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_NEAR(steps[k], 6.0F + static_cast<float>(k), 1e-4F) << k;
    }
    EXPECT_EQ(steps.back(), 10.0F);
    EXPECT_EQ(follow->FollowOffset, engine::Vec3(0, 10, 0));
}

TEST_F(GameManagerCameraTest, ShakesUseTheirPresetsAndNeedAShaker) {
    struct Case {
        const char* name;
        float amp, freq, duration;
    };
    manager->SetCamRigCamera(rig);
    const std::vector<Case> cases{
        {"strong", 10, 15, 0.5F}, {"weak", 3, 10, 0.5F}, {"small", 0.5F, 20, 0.05F}};
    for (const Case& c : cases) {
        const std::string name = c.name;
        if (name == "strong") {
            manager->ShakeCameraStrong();
        } else if (name == "weak") {
            manager->ShakeCameraWeak();
        } else {
            manager->ShakeSmall();
        }
        EXPECT_FLOAT_EQ(shaker->AmpGainInput, c.amp) << name;
        EXPECT_FLOAT_EQ(shaker->FreqGainInput, c.freq) << name;
        EXPECT_FLOAT_EQ(shaker->DurationSec, c.duration) << name;
        EXPECT_TRUE(shaker->IsEnabled()) << name;
        EXPECT_TRUE(noise->IsEnabled()) << name;
    }
    manager->CameraShakeCustom(7, 8, 9);
    EXPECT_FLOAT_EQ(shaker->AmpGainInput, 7.0F);
    EXPECT_FLOAT_EQ(shaker->DurationSec, 9.0F);

    // A rig without a shaker: the shakes are skipped.
    shaker->Destroy();
    app.RunFrames(1);
    manager->SetCamRigCamera(rig);
    EXPECT_EQ(manager->GetCameraShaker(), nullptr);
    manager->ShakeCameraStrong();
    manager->CameraShakeCustom(1, 1, 1);
}

}  // namespace
}  // namespace game_manager_test
