// Rigid bodies: falling, landing and resting on the ground and on roofs, walls, kinematic
// bodies, pushes, waking, scene files and the debug dump.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/app/Runtime.h"
#include "engine/physics/PhysicsTestSupport.h"
#include "engine/physics/PhysicsWorld.h"
#include "support/TestApp.h"

using engine::ForceKind;
using engine::RigidBody;
using engine::Vec3;
using physics_test::MakeBody;
using physics_test::MakeBox;
using physics_test::MakeGround;
using physics_test::Y;
using testing_support::TestApp;

namespace {

// Googletest builds a fresh fixture for each test, so bodies, scene objects and changed world
// settings, such as the lowered gravity in the push test, end with the test that made them.
class RigidBodyTest : public ::testing::Test {
protected:
    engine::World& W() { return app.World(); }
    TestApp app;  // one physics step per frame (fixed step 1/50 s)
};

// The box is checked after each frame, not just at the end, because a bounce or a brief dip into
// the ground would be over by the last one.
TEST_F(RigidBodyTest, ThrownSidewaysFallsLandsWithoutBouncingOrSinkingAndRests) {
    MakeGround(W());
    RigidBody* body = MakeBody(W(), "Box", {.position = {0, 3, 0}, .size = {1, 2, 1}});
    body->SetVelocity({4, 0, 0});

    bool landed = false;
    float x_at_landing = 0.0F;
    for (int frame = 0; frame < 200; ++frame) {
        app.RunFrames(1);
        // Latches on the first supported frame, so the landing x is taken once and the height
        // check starts in that same frame.
        if (!landed && body->IsSupported()) {
            landed = true;
            x_at_landing = body->GetTransform().Position().x;
        }
        if (landed) {
            // Stands at ground + half height from the landing on: no bounce, no sinking.
            ASSERT_NEAR(Y(body), 1.0F, 1e-4F) << "frame " << frame;
        }
    }
    // Without a landing the height check above would never have run and x_at_landing would still
    // be 0.
    ASSERT_TRUE(landed);
    // At 4 m/s, 1.5 m takes about 0.375 s, so the box must keep its sideways speed through the
    // fall.
    EXPECT_GT(x_at_landing, 1.5F);  // flew sideways while falling
    EXPECT_LT(body->GetTransform().Position().x, x_at_landing + 1.0F);  // friction stopped it
    EXPECT_TRUE(body->IsResting());
    // Compared exactly: a body at rest has its velocity zeroed, not just made small.
    EXPECT_EQ(body->Velocity(), Vec3(0.0F));
}

// The turned roof reaches 3 * sqrt(2) = 4.24 along x and z, and covers offsets with |dx| + |dz| up
// to 4.24. OnRoof is off by 1 + 1 = 2, well inside. PastCorner is off by 3.4 each way; its nearest
// corner is at 2.9 + 2.9 = 5.8, outside the roof, though 2.9 is still within the axis-aligned
// bounds. A collision test on those bounds alone would hold it up in the air.
TEST_F(RigidBodyTest, RestsOnATurnedScaledRoofButFallsPastItsCorner) {
    MakeGround(W());
    // Footprint 6 x 6 (size 3, scale 2) turned 45 degrees; top at 4.
    MakeBox(W(), "Building",
            {.position = {10, 0, 0},
             .size = {3, 4, 3},
             .yaw_deg = 45,
             .scale = {2, 1, 2},
             .center = {0, 2, 0}});
    RigidBody* on_roof = MakeBody(W(), "OnRoof", {.position = {11, 8, 1}});
    // Inside the building's axis-aligned bounds, outside its turned footprint.
    RigidBody* past_corner = MakeBody(W(), "PastCorner", {.position = {13.4F, 8, 3.4F}});
    app.RunFrames(150);
    EXPECT_NEAR(Y(on_roof), 4.5F, 1e-4F);
    EXPECT_TRUE(on_roof->IsResting());
    EXPECT_NEAR(Y(past_corner), 0.5F, 1e-4F);
    // The x is unchanged too, so the building did not shove the body aside on its way down.
    EXPECT_NEAR(past_corner->GetTransform().Position().x, 13.4F, 1e-4F);
}

// Both bodies must end flush with the face they hit: the wall's near face is at 5 - 0.5 = 4.5, so
// the slider's centre stops at 4.0, and the faller stands at 5.05 + 0.5 = 5.55.
TEST_F(RigidBodyTest, StopsAtAWallAndCatchesAFastFallOnAThinFloor) {
    MakeGround(W());
    MakeBox(W(), "Wall", {.position = {5, 2, 0}, .size = {1, 4, 10}});
    RigidBody* slider = MakeBody(W(), "Slider", {.position = {0, 0.5F, 0}});
    slider->SetVelocity({20, 0, 0});                                        // 0.4 m a step
    MakeBox(W(), "Thin", {.position = {-10, 5, 0}, .size = {4, 0.1F, 4}});  // top at 5.05
    RigidBody* faller = MakeBody(W(), "Faller", {.position = {-10, 9, 0}});
    // Its bottom starts at 8.5 and is near 5.5 after one step and 2.5 after two. The slab spans
    // 4.95 to 5.05, so the box overlaps it at neither end of the second step; only a check along
    // the path finds the hit.
    faller->SetVelocity({0, -150, 0});  // 3 m a step: right through the floor in one step
    app.RunFrames(100);
    EXPECT_NEAR(slider->GetTransform().Position().x, 4.0F, 1e-4F);
    EXPECT_NEAR(Y(slider), 0.5F, 1e-4F);
    EXPECT_NEAR(Y(faller), 5.55F, 1e-4F);
}

// While the flag is set, steps leave the transform to the caller and drop the velocity. Once it is
// cleared, a velocity given in that same frame has to survive.
TEST_F(RigidBodyTest, KinematicBodiesFollowTheirTransformAndAreThrownWhenReleased) {
    MakeGround(W());
    RigidBody* held = MakeBody(W(), "Held", {.position = {0, 5, 0}}, /*kinematic=*/true);
    held->SetVelocity({3, 0, 0});
    app.RunFrames(50);
    EXPECT_EQ(held->GetTransform().Position(), Vec3(0, 5, 0));
    EXPECT_EQ(held->Velocity(), Vec3(0.0F));  // a step found it kinematic
    held->GetTransform().SetPosition({1, 6, 0});
    app.RunFrames(5);
    EXPECT_EQ(held->GetTransform().Position(), Vec3(1, 6, 0));

    // Released in one frame, in either order: it flies, lands and rests.
    for (bool flag_first : {true, false}) {
        SCOPED_TRACE(flag_first ? "flag, then velocity" : "velocity, then flag");
        // The second round starts from the same state as the first, whatever the first flight left
        // behind.
        held->IsKinematic = true;
        held->GetTransform().SetPosition({0, 5, 0});
        // One step has to see the body as kinematic, so that the release really is a change from
        // held to free.
        app.RunFrames(1);
        if (flag_first) {
            held->IsKinematic = false;
        }
        // In the second round this is set while the body is still kinematic, and must not be
        // dropped by the release on the next line.
        held->SetVelocity({5, 2, 0});
        held->IsKinematic = false;
        app.RunFrames(1);
        EXPECT_NEAR(held->Velocity().x, 5.0F, 1e-4F);
        // The upward 2 m/s lifts it by at most 0.04 m in one step, so any rise above 5 shows that
        // the throw took effect at once.
        EXPECT_GT(Y(held), 5.0F);
        app.RunFrames(150);
        EXPECT_NEAR(Y(held), 0.5F, 1e-4F);
        EXPECT_GT(held->GetTransform().Position().x, 3.0F);
        EXPECT_TRUE(held->IsResting());
    }
}

// Force and Acceleration wait for the next step and scale with its length; Impulse and
// VelocityChange act inside the call. Force and Impulse are divided by the mass, the other two are
// not: 10 / 2 * 0.02 = 0.1 against 10 * 0.02 = 0.2, and 10 / 2 = 5 against 10.
TEST_F(RigidBodyTest, PushesChangeVelocityAsEachKindSays) {
    struct Case {
        ForceKind kind;
        float at_once;     // velocity x right after the call
        float after_step;  // and after one 0.02 s step
    };
    // Mass 2, push of 10 along x.
    const Case cases[] = {{ForceKind::Force, 0.0F, 10.0F / 2.0F * 0.02F},
                          {ForceKind::Acceleration, 0.0F, 10.0F * 0.02F},
                          {ForceKind::Impulse, 5.0F, 5.0F},
                          {ForceKind::VelocityChange, 10.0F, 10.0F}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        RigidBody* b = MakeBody(W(), "Pushed", {.position = {0, 50, 0}});
        // With gravity off and nothing nearby, the push is the only thing that can change the
        // velocity.
        b->UseGravity = false;
        b->Mass = 2.0F;
        b->AddForce({10, 0, 0}, c.kind);
        EXPECT_FLOAT_EQ(b->Velocity().x, c.at_once);
        app.RunFrames(1);
        EXPECT_FLOAT_EQ(b->Velocity().x, c.after_step);
        app.RunFrames(1);  // a push is not repeated
        EXPECT_FLOAT_EQ(b->Velocity().x, c.after_step);
        // Every case starts at the same spot, so a leftover body would overlap the next one.
        b->Object().Destroy();
    }

    // Forces of one frame add up; gravity is a world setting; damping takes its share.
    RigidBody* b = MakeBody(W(), "Falling", {.position = {0, 50, 0}});
    b->AddForce({1, 0, 0});
    b->AddForce({1, 0, 0});
    // Edits a copy of the current settings, so everything but gravity stays as it was.
    engine::PhysicsSettings low = app.Rt().Physics().Settings();
    low.gravity = {0, -1, 0};
    app.Rt().Physics().SetSettings(low);
    app.RunFrames(1);
    // Two forces of 1 on the default mass of 1 give 2 * 0.02 = 0.04; gravity adds -1 * 0.02 along
    // y in the same step.
    EXPECT_FLOAT_EQ(b->Velocity().x, 2.0F * 0.02F);
    EXPECT_FLOAT_EQ(b->Velocity().y, -0.02F);
    b->UseGravity = false;
    b->LinearDamping = 1.0F;
    b->SetVelocity({1, 0, 0});
    app.RunFrames(1);
    // Damping divides by 1 + damping * step, here 1.02, giving 0.98039. Multiplying by 1 - 0.02
    // would give 0.98, which this comparison tells apart.
    EXPECT_FLOAT_EQ(b->Velocity().x, 1.0F / 1.02F);
}

TEST_F(RigidBodyTest, RestingBodyWakesWhenItsFloorGoesOrItIsMoved) {
    engine::SceneObject* ground = MakeGround(W());
    MakeBox(W(), "Floor", {.position = {0, -5.5F, 0}, .size = {20, 1, 20}});  // top at -5
    RigidBody* b = MakeBody(W(), "Box", {.position = {0, 2, 0}});
    app.RunFrames(100);
    ASSERT_TRUE(b->IsResting());

    // Only the transform is written, with no call on the body, so the step itself has to notice
    // the move and wake it.
    b->GetTransform().SetPosition({0, 3, 0});  // game code lifts it
    app.RunFrames(1);
    EXPECT_FALSE(b->IsResting());
    app.RunFrames(100);
    EXPECT_NEAR(Y(b), 0.5F, 1e-4F);
    ASSERT_TRUE(b->IsResting());

    // Here nothing about the body changes; it must wake because its support has gone, then fall to
    // the lower floor at -5 + 0.5 = -4.5.
    ground->GetComponent<engine::BoxCollider>()->SetEnabled(false);
    app.RunFrames(100);
    EXPECT_NEAR(Y(b), -4.5F, 1e-4F);
    EXPECT_TRUE(b->IsResting());
}

TEST(RigidBodyRepeatTest, SameInputsGiveTheSameMotion) {
    // The runtime is local to the lambda, so the first is torn down before the second starts and
    // only plain vectors are compared.
    auto run = [] {  // one runtime at a time
        TestApp app;
        MakeGround(app.World());
        MakeBox(app.World(), "Building", {.position = {3, 1, 0}, .size = {2, 2, 2}, .yaw_deg = 20});
        std::vector<RigidBody*> bodies;
        for (int i = 0; i < 6; ++i) {
            RigidBody* b = MakeBody(app.World(), "Body",
                                    {.position = {static_cast<float>(i) - 2.0F, 4.0F + i, 0}});
            b->SetVelocity({2.0F - 0.7F * i, 1.0F, 0.3F * i});
            // Spin differs from body to body, so the Euler angles compared below carry real
            // motion.
            b->SetAngularVelocity({0.5F * i, 1.0F, 0});
            bodies.push_back(b);
        }
        app.RunFrames(120);
        std::vector<Vec3> out;
        for (RigidBody* b : bodies) {
            out.push_back(b->GetTransform().Position());
            out.push_back(b->GetTransform().EulerAngles());
        }
        return out;
    };
    // Exact equality, no tolerance: a result that hung on addresses or on state left from the
    // first run would show up as a difference.
    EXPECT_EQ(run(), run());
}

// The crate's box has its centre 1 m up and is 2 m high, so its underside is level with the
// object's position, which therefore ends at the ground's top, y = 0.
TEST(RigidBodySceneTest, LoadsFromASceneFileAndDumpsItsMotion) {
    TestApp app;
    app.LoadScene(R"({"objects": [
      {"name": "Ground", "position": [0, -0.5, 0],
       "components": [{"type": "BoxCollider", "fields": {"Size": [50, 1, 50]}}]},
      {"name": "Crate", "position": [0, 4, 0],
       "components": [{"type": "BoxCollider", "fields": {"Size": [2, 2, 2], "Center": [0, 1, 0]}},
                      {"type": "RigidBody", "fields": {"Mass": 3, "LinearDamping": 0.1}}]}
    ]})");
    auto* crate = app.World().FindObject("Crate")->GetComponent<RigidBody>();
    ASSERT_NE(crate, nullptr);
    EXPECT_FLOAT_EQ(crate->Mass, 3.0F);
    // Ten steps are 0.2 s, long enough to pick up speed but too short to fall the 4 m.
    app.RunFrames(10);
    nlohmann::json falling;
    crate->DumpState(falling);
    EXPECT_LT(falling["velocity"][1].get<float>(), -1.0F);
    EXPECT_FALSE(falling["kinematic"].get<bool>());
    EXPECT_FALSE(falling["resting"].get<bool>());
    app.RunFrames(150);
    EXPECT_NEAR(Y(crate), 0.0F, 1e-4F);  // the box's centre is 1 m above the object
    nlohmann::json resting;
    crate->DumpState(resting);
    EXPECT_TRUE(resting["resting"].get<bool>());
    // The ground has a collider but no rigid body, so it counts only among the colliders.
    EXPECT_EQ(app.Rt().Physics().BodyCount(), 1U);
    EXPECT_EQ(app.Rt().Physics().ColliderCount(), 2U);
}

}  // namespace
