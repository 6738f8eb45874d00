// The pieces a flying text is made of: the life controller's scale-in and its two endings, the
// straight flight with its pulled-aside end, and the hop's arc within its limits.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/SceneObject.h"
#include "interface/LifeController.h"
#include "interface/ObjectJumpTransformer.h"
#include "interface/ObjectTransformer.h"
#include "library/ObjectPoolingSystem.h"
#include "library/Time.h"
#include "support/TestApp.h"

namespace {

using engine::Vec3;

// Uses the default app, whose frames are 0.02 s. The first frame only starts a component, so n
// frames give (n - 1) x 0.02 s of progress.
class RewardFlightTest : public ::testing::Test {
protected:
    void SetUp() override { CTime::GetInstance().Zeroize(); }
    testing_support::TestApp app;
};

TEST_F(RewardFlightTest, ALifeControllerScalesInThenEndsItselfOrItsObject) {
    engine::SceneObject* keep = app.World().CreateObject("Keep");
    auto* life = keep->AddComponent<CLifeController>();
    life->LifeTimeSec = 0.5F;
    life->ScaleTimeSec = 0.2F;
    life->StartScale = Vec3(0.0F);
    // With this off, the end of the life removes the component alone and the object stays in the
    // scene.
    life->DestroyObjectWhenFinished = false;
    engine::SceneObject* notified = nullptr;
    life->LifeTimeNotifier = [&notified](engine::SceneObject* o) { notified = o; };
    app.RunFrames(6);  // 0.1 s after the first frame
    // 0.1 s of the 0.2 s scale time has passed, so the scale is half way from 0 to the object's
    // own scale of 1.
    EXPECT_NEAR(keep->GetTransform().LocalScale().x, 0.5F, 1e-4F);
    app.RunFrames(30);
    EXPECT_EQ(notified, keep);
    // The component is destroyed by now, so the life pointer must not be used from here on.
    EXPECT_EQ(keep->GetComponent<CLifeController>(), nullptr);  // only the component went
    EXPECT_TRUE(keep->ActiveSelf());
    EXPECT_EQ(keep->GetTransform().LocalScale(), Vec3(1.0F));

    // Without a pool in the scene the object is deactivated and destroyed; with the pool off
    // it is destroyed.
    engine::SceneObject* pooled = app.World().CreateObject("Pooled");
    pooled->AddComponent<CLifeController>()->LifeTimeSec = 0.1F;
    engine::SceneObject* plain = app.World().CreateObject("Plain");
    auto* plain_life = plain->AddComponent<CLifeController>();
    plain_life->LifeTimeSec = 0.1F;
    plain_life->UseObjectPoolingSystem = false;
    // Destroyed objects cannot be checked through raw pointers; these references read as null once
    // their target is gone.
    const engine::Ref<engine::SceneObject> pooled_ref(pooled);
    const engine::Ref<engine::SceneObject> plain_ref(plain);
    app.RunFrames(10);
    EXPECT_EQ(pooled_ref.Get(), nullptr);
    EXPECT_EQ(plain_ref.Get(), nullptr);
}

TEST_F(RewardFlightTest, TheLifeControllerParksItsObjectInThePoolWhenThereIsOne) {
    auto* pool = app.World().CreateObject("Pool")->AddComponent<CObjectPoolingSystem>();
    engine::SceneObject* text = app.World().CreateObject("Text");
    text->AddComponent<CLifeController>()->LifeTimeSec = 0.1F;
    app.RunFrames(10);
    // A pooled object is switched off but not destroyed, so the raw text pointer is still valid
    // for the checks below.
    EXPECT_FALSE(text->ActiveSelf());
    ASSERT_EQ(pool->DestroyedObjects.size(), 1U);
    EXPECT_EQ(pool->DestroyedObjects[0].Get(), text);
}

TEST_F(RewardFlightTest, TheStraightFlightMovesInAStraightLineAndPullsItsEndAside) {
    engine::SceneObject* obj = app.World().CreateObject("Obj");
    auto* flight = obj->AddComponent<CObjectTransformer>();
    flight->StartPoint = Vec3(0.0F);
    flight->EndPoint = Vec3(10.0F, 20.0F, 0.0F);
    flight->TravelTimeSec = 0.4F;
    flight->UseObjectPoolingSystem = false;
    app.RunFrames(11);  // 0.2 s after the first frame
    const Vec3 mid = obj->GetTransform().Position();
    // Half of the 0.4 s travel time has passed, so the object is half way to (10, 20).
    EXPECT_NEAR(mid.x, 5.0F, 1e-3F);
    EXPECT_NEAR(mid.y, 10.0F, 1e-3F);

    engine::SceneObject* other = app.World().CreateObject("Other");
    auto* aside = other->AddComponent<CObjectTransformer>();
    aside->EndPoint = Vec3(100.0F, 0.0F, 0.0F);
    aside->TravelTimeSec = 0.4F;
    aside->Offset = 0.1F;
    app.RunFrames(11);
    // k = 0.5, a = 0.5: 0.5 × (100 - 0.5 × 0.1 × 1.5 × 1080) = 9.5; scale 1 + (0.5 - 1) × 0.5.
    EXPECT_NEAR(other->GetTransform().Position().x, 9.5F, 1e-2F);
    EXPECT_NEAR(other->GetTransform().LocalScale().x, 0.75F, 1e-4F);
    // The offset is used up by the flight: the field already reads zero in mid-flight, while the
    // pulled-aside end stays in effect.
    EXPECT_EQ(aside->Offset, 0.0F);
}

TEST_F(RewardFlightTest, TheHopStaysWithinItsEllipseAndArcsBetweenItsHeights) {
    // The hop point and height vary within limits, so twenty hops are checked against the bounds
    // and the arc is computed from the values each hop picked.
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        engine::SceneObject* obj = app.World().CreateObject("Hop");
        auto* hop = obj->AddComponent<CObjectJumpTransformer>();
        hop->StartPoint = Vec3(500.0F, 800.0F, 0.0F);
        hop->EndPoint = Vec3(0.0F);
        hop->TravelTimeSec = 0.35F;
        hop->UseObjectPoolingSystem = false;
        // The first frame chooses JumpPoint and JumpHeight; reading them earlier would give values
        // that are not yet set for this hop.
        app.RunFrames(1);
        const Vec3 d = hop->JumpPoint - hop->StartPoint;
        // Dividing by the half axes, 180 across and 72 up, turns the ellipse into a unit circle,
        // so a length of at most 1 means inside.
        EXPECT_LE(std::hypot(d.x / 180.0F, d.y / 72.0F), 1.0F + 1e-5F);
        EXPECT_GE(hop->JumpHeight.y, 150.0F);
        EXPECT_LE(hop->JumpHeight.y, 200.0F);
        app.RunFrames(12);  // t = 0.24 s: nearly the top of the arc
        // The arc's progress is measured against 0.5 s, not the 0.35 s given as the travel time:
        // 0.24 / 0.5 = 0.48.
        const float t = 0.24F / 0.5F;
        const Vec3 want = hop->StartPoint + d * t + hop->JumpHeight * std::sin(3.14159265F * t);
        EXPECT_NEAR(obj->GetTransform().Position().y, want.y, 1e-2F);
        obj->Destroy();
    }
}

}  // namespace
