// The main camera's projection and frustum test, and the rig placing it from a virtual camera.

#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraAim.h"
#include "engine/camera/CameraFollow.h"
#include "engine/camera/CameraFraming.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/CameraRig.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/SceneObject.h"
#include "support/TestApp.h"

using testing_support::TestApp;

namespace {

void ExpectNear(const engine::Vec3& a, const engine::Vec3& b, float tol = 1e-3F) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST(CameraTest, ProjectsToPixelsWithYUpAndTestsTheFrustum) {
    TestApp app;  // headless screen: 1080 x 1920
    auto* cam = app.World().CreateObject("Main Camera")->AddComponent<engine::Camera>();
    ASSERT_EQ(engine::Camera::Main(), cam);
    // At the origin looking along +z: a point ahead lands on the screen centre.
    ExpectNear(cam->WorldToScreenPoint({0, 0, 10}), {540, 960, 10});
    // Up is up on screen, right is right.
    const engine::Vec3 up = cam->WorldToScreenPoint({0, 1, 10});
    const engine::Vec3 right = cam->WorldToScreenPoint({1, 0, 10});
    EXPECT_GT(up.y, 960.0F);
    EXPECT_GT(right.x, 540.0F);
    // The top edge of a 60 degree view at 10 m is tan(30) * 10 above the axis.
    ExpectNear(cam->WorldToScreenPoint({0, std::tan(glm::radians(30.0F)) * 10.0F, 10}),
               {540, 1920, 10}, 0.05F);
    ExpectNear(cam->ScreenToWorldPoint({540, 1920, 10}), {0, 5.7735F, 10});
    EXPECT_LT(cam->WorldToScreenPoint({0, 0, -5}).z, 0.0F);

    EXPECT_TRUE(cam->IsVisible({{0, 0, 10}, {0.5F, 0.5F, 0.5F}}));
    EXPECT_FALSE(cam->IsVisible({{0, 0, -10}, {0.5F, 0.5F, 0.5F}}));   // behind
    EXPECT_FALSE(cam->IsVisible({{50, 0, 10}, {0.5F, 0.5F, 0.5F}}));   // far to the side
    EXPECT_TRUE(cam->IsVisible({{6, 0, 10}, {3.0F, 0.5F, 0.5F}}));     // straddles the edge
    EXPECT_FALSE(cam->IsVisible({{0, 0, 2000}, {0.5F, 0.5F, 0.5F}}));  // past the far plane

    // Turning the camera turns the view.
    cam->GetTransform().SetEulerAngles({0, 90, 0});
    ExpectNear(cam->WorldToScreenPoint({10, 0, 0}), {540, 960, 10});
    cam->Orthographic = true;
    cam->OrthographicSize = 5.0F;
    ExpectNear(cam->WorldToScreenPoint({10, 5, 0}), {540, 1920, 10});
}

TEST(CameraTest, RigMovesTheMainCameraToTheLiveShot) {
    TestApp app;
    engine::World& w = app.World();
    auto* cam = w.CreateObject("Main Camera")->AddComponent<engine::Camera>();
    engine::SceneObject* target = w.CreateObject("Target");
    target->GetTransform().SetPosition({5, 0, 5});
    engine::SceneObject* rig = w.CreateObject("RigCamera");
    rig->AddComponent<engine::CameraRig>();

    engine::SceneObject* low = w.CreateObject("Low", rig);
    auto* low_cam = low->AddComponent<engine::VirtualCamera>();
    low_cam->Priority = 1;
    engine::SceneObject* follow = w.CreateObject("Follow", rig);
    auto* vcam = follow->AddComponent<engine::VirtualCamera>();
    vcam->Follow = target;
    vcam->LookAt = target;
    vcam->Lens.FieldOfView = 40.0F;
    vcam->Lens.FarClipPlane = 200.0F;
    follow->AddComponent<engine::CameraFollow>()->FollowOffset = {0, 10, -10};
    follow->AddComponent<engine::CameraAim>();

    app.RunFrames(1);
    EXPECT_EQ(rig->GetComponent<engine::CameraRig>()->LiveCamera(), vcam);
    ExpectNear(cam->GetTransform().Position(), {5, 10, -5});
    ExpectNear(cam->GetTransform().Forward(), glm::normalize(engine::Vec3(0, -10, 10)));
    EXPECT_EQ(cam->FieldOfView, 40.0F);
    EXPECT_EQ(cam->FarClipPlane, 200.0F);
    ExpectNear(cam->WorldToScreenPoint({5, 0, 5}), {540, 960, std::sqrt(200.0F)});

    // The target moves: the camera follows in the same frame.
    target->GetTransform().SetPosition({0, 0, 20});
    app.RunFrames(1);
    ExpectNear(cam->GetTransform().Position(), {0, 10, 10});

    // Framing replaces the offset: distance along the camera's own forward axis.
    follow->GetComponent<engine::CameraFollow>()->SetEnabled(false);
    follow->GetComponent<engine::CameraAim>()->SetEnabled(false);
    auto* framing = follow->AddComponent<engine::CameraFraming>();
    framing->CameraDistance = 8.0F;
    app.RunFrames(2);
    ExpectNear(cam->GetTransform().Position(),
               engine::Vec3(0, 0, 20) - cam->GetTransform().Forward() * 8.0F);

    // Noise shakes the main camera only while enabled; the shot itself does not drift.
    auto* noise = follow->AddComponent<engine::CameraNoise>();
    noise->AmplitudeGain = 1.0F;
    noise->FrequencyGain = 3.0F;
    app.RunFrames(3);
    const engine::Vec3 shaken = cam->GetTransform().Position();
    EXPECT_GT(glm::length(shaken - follow->GetTransform().Position()), 1e-4F);
    noise->SetEnabled(false);
    app.RunFrames(1);
    ExpectNear(cam->GetTransform().Position(), follow->GetTransform().Position());

    // Deactivating the live camera hands the shot to the next one.
    follow->SetActive(false);
    EXPECT_EQ(rig->GetComponent<engine::CameraRig>()->LiveCamera(), low_cam);
}

}  // namespace
