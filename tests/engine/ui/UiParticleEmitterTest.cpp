// Screen-space UI particles: bursts, lifetimes and the emission rate, looping, the particle cap,
// changes to a live particle, camera-space points that follow their camera, and the quads the
// painter draws.

#include "engine/ui/UiParticleEmitter.h"

#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiRect.h"
#include "support/TestApp.h"

namespace ui_particle_emitter_test {
namespace {

using engine::UiParticleEmitter;
using engine::Vec2;
using engine::Vec3;

class UiParticleEmitterTest : public ::testing::Test {
protected:
    UiParticleEmitterTest() {
        app.Rt().SetScreenSize({540.0F, 960.0F});
        object = app.World().CreateObject("Sparks");
        object->AddComponent<engine::UiRect>()->SetCanvasPosition({100.0F, 200.0F});
        emitter = object->AddComponent<UiParticleEmitter>();
    }
    testing_support::TestApp app;
    engine::SceneObject* object = nullptr;
    UiParticleEmitter* emitter = nullptr;
};

TEST_F(UiParticleEmitterTest, BurstsRatesLoopsAndTheCap) {
    const struct Case {
        int burst;
        float rate;
        bool loop;
        int max;
        float run_sec;  // stepped in 1/4 s steps
        int alive;
        bool emitting;
    } cases[] = {
        {3, 0.0F, false, 100, 0.0F, 3, true},   // the burst comes out at once
        {3, 0.0F, false, 100, 0.75F, 3, true},  // the play lasts 1 s, the particles too
        {3, 0.0F, false, 100, 1.0F, 0, false},  // both end together
        {0, 8.0F, false, 100, 0.5F, 4, true},   // 8 a second
        {0, 8.0F, false, 5, 0.75F, 5, true},    // capped
        {2, 0.0F, true, 100, 1.0F, 2, true},    // the first burst dies as the loop brings the next
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "burst " << c.burst << " rate " << c.rate << " run " << c.run_sec);
        emitter->Clear();
        emitter->BurstCount = c.burst;
        emitter->EmissionRate = c.rate;
        emitter->Loop = c.loop;
        emitter->MaxParticles = c.max;
        emitter->DurationSec = 1.0F;
        emitter->StartLifetime = 1.0F;
        emitter->Play();
        for (float t = 0.0F; t < c.run_sec; t += 0.25F) {
            emitter->Step(0.25F);
        }
        EXPECT_EQ(emitter->ParticleCount(), c.alive);
        EXPECT_EQ(emitter->IsEmitting(), c.emitting);
    }
}

TEST_F(UiParticleEmitterTest, ALiveParticleKeepsWhatItIsGiven) {
    emitter->StartVelocity = Vec3(10.0F, 0.0F, 0.0F);
    emitter->StartSize = 40.0F;
    engine::UiParticle* p = emitter->EmitOne();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->position, Vec3(100.0F, 200.0F, 0.0F));  // at the element's pivot
    emitter->Step(0.5F);
    EXPECT_EQ(emitter->ParticleAt(0)->position, Vec3(105.0F, 200.0F, 0.0F));
    emitter->ParticleAt(0)->velocity = Vec3(0.0F, -20.0F, 0.0F);
    emitter->Step(0.25F);
    EXPECT_EQ(emitter->ParticleAt(0)->position, Vec3(105.0F, 195.0F, 0.0F));
    emitter->ParticleAt(0)->remaining = 0.0F;
    emitter->Step(0.01F);
    EXPECT_EQ(emitter->ParticleCount(), 0);
    EXPECT_EQ(emitter->ParticleAt(0), nullptr);
}

TEST_F(UiParticleEmitterTest, ThePainterDrawsEachParticleFadingOverItsLife) {
    emitter->Sprite = "";
    emitter->StartSize = 40.0F;
    emitter->StartColor = engine::Color(1.0F, 0.5F, 0.25F, 1.0F);
    emitter->EmitAt(Vec3(300.0F, 400.0F, 0.0F));
    emitter->Step(0.5F);
    engine::UiPainter painter;
    engine::UiDrawList list;
    painter.Build(app.World(), {540.0F, 960.0F}, list);
    ASSERT_EQ(list.indices.size(), 6U);
    // The 540 x 960 window draws the canvas at half size.
    Vec2 lo(1e9F);
    Vec2 hi(-1e9F);
    for (const engine::UiVertex& v : list.vertices) {
        lo = glm::min(lo, v.pos_px);
        hi = glm::max(hi, v.pos_px);
        EXPECT_FLOAT_EQ(v.color.w, 0.5F);  // half its life gone
        EXPECT_FLOAT_EQ(v.color.y, 0.5F);
    }
    EXPECT_EQ(lo, Vec2(140.0F, 190.0F));
    EXPECT_EQ(hi, Vec2(160.0F, 210.0F));
    object->SetActive(false);  // an inactive emitter is cleared and draws nothing
    painter.Build(app.World(), {540.0F, 960.0F}, list);
    EXPECT_TRUE(list.indices.empty());
    EXPECT_EQ(emitter->ParticleCount(), 0);
}

TEST_F(UiParticleEmitterTest, CameraSpaceParticlesComeBackToTheirCanvasPointAndFollowTheCamera) {
    engine::SceneObject* camera_object = app.World().CreateObject("Camera");
    camera_object->AddComponent<engine::Camera>();
    app.RunFrames(1);
    object->SetParent(camera_object, false);
    emitter->Space = engine::UiParticleSpace::Camera;
    ASSERT_EQ(emitter->SpaceCamera(), camera_object->GetComponent<engine::Camera>());
    const Vec2 screen(540.0F, 960.0F);
    Vec3 local(0.0F);
    ASSERT_TRUE(emitter->FromCanvas({700.0F, 500.0F}, 0.5F, screen, local));
    EXPECT_NEAR(local.z, 0.5F, 1e-4F);
    Vec2 back(0.0F);
    ASSERT_TRUE(emitter->ToCanvas(local, screen, back));
    EXPECT_NEAR(back.x, 700.0F, 0.05F);
    EXPECT_NEAR(back.y, 500.0F, 0.05F);
    // The camera moves: the point moves with it and stays where it was on the screen.
    camera_object->GetTransform().SetPosition(Vec3(3.0F, 1.0F, -2.0F));
    ASSERT_TRUE(emitter->ToCanvas(local, screen, back));
    EXPECT_NEAR(back.x, 700.0F, 0.05F);
    // Behind the camera nothing is drawn.
    EXPECT_FALSE(emitter->ToCanvas(Vec3(0.0F, 0.0F, -1.0F), screen, back));
}

}  // namespace
}  // namespace ui_particle_emitter_test
