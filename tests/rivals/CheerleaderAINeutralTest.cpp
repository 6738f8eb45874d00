// A neutral cheerleader's way back after a fever shot: flying, falling, landing on the mesh,
// see-through and blinking, absorbable again; disposal when it never lands or leaves the map;
// a wandering neutral pushed off the mesh.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/nav/NavAgent.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/FigureRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/GroupBase.h"
#include "gameplay/Map.h"
#include "library/Time.h"
#include "rivals/CheerleaderAINeutral.h"
#include "rivals/NeutralAIContainer.h"
#include "support/FigureTestWorld.h"
#include "support/TestApp.h"

namespace {

using figure_test::Find;
using State = ENeutralAIState;

bool InContainer(CNeutralAIContainer& container, const CCheerleaderAINeutral& n) {
    for (const engine::Ref<CCheerleaderBase>& r : container.GetNeutralAIs()) {
        if (r.Get() == &n) {
            return true;
        }
    }
    return false;
}

// A bandsman neutral standing 2 m up on a pyramid, with a drum and a part that cannot be drawn
// see-through, in a level of 40 x 40 m of walkable ground.
class NeutralOnPyramid {
public:
    NeutralOnPyramid() {
        app.RegisterAllComponents();
        std::string pyramid = R"({"name": "Pyramid", "children": [)";
        pyramid +=
            figure_test::NeutralJson("N", R"("Drum": "Pyramid/N/Drum", "DrumMat": "DrumRed",
                    "NonTransparentExtraObjectsAtBandsman": ["Pyramid/N/Sticks"])",
                                     R"({"name": "Drum", "components": [{"type": "MeshRenderer",
                "fields": {"MeshName": "Drum", "Materials": ["DrumRed", "DrumRed"]}}]},
               {"name": "Sticks"})");
        pyramid += "]}";
        app.LoadScene(figure_test::NeutralLevelJson(pyramid, "Bandsman"));
        container = &figure_test::StartNeutralLevel(app);
        neutral = Find<CCheerleaderAINeutral>(app, "Pyramid/N");
        drum = app.World().FindObject("Pyramid/N/Drum");
        sticks = app.World().FindObject("Pyramid/N/Sticks");
        app.RunFrames(1);
    }
    ~NeutralOnPyramid() { CMap::GetInstance().SetWayPoints({}); }
    NeutralOnPyramid(const NeutralOnPyramid&) = delete;
    NeutralOnPyramid& operator=(const NeutralOnPyramid&) = delete;

    /// Absorbed, standing 2 m up on the pyramid and turned, then shot off with `velocity`.
    void AbsorbAndShoot(const engine::Vec3& velocity) {
        engine::SceneObject* group_object = app.World().CreateObject("Group");
        group_object->SetActive(false);  // a group position only, never set up
        neutral->SetIsGameStarted(true);
        neutral->OnAbsorbedBySomeGroup(*group_object->AddComponent<CGroupBase>());
        EXPECT_FALSE(neutral->Agent->IsEnabled());
        neutral->GetTransform().SetLocalPosition({0.0F, 2.0F, 0.0F});
        neutral->GetTransform().SetLocalEulerAngles({0.0F, 90.0F, 0.0F});
        app.RunFrames(1);
        EXPECT_EQ(neutral->GetNeutralAIState(), State::AbsorbedBySomeGroup);
        EXPECT_NEAR(neutral->GetTransform().LocalEulerAngles().y, 0.0F, 1e-3F);
        neutral->ShootedByOtherGroupOnFeverMode(velocity);
        EXPECT_EQ(neutral->GetNeutralAIState(), State::OnShootedAndRelaseFromAbsorbedGroup);
    }

    float SinceShot() const { return CTime::GetInstance().GetTime() - neutral->ShootedTimeSec; }

    testing_support::TestApp app{figure_test::RepoAssets()};
    CNeutralAIContainer* container = nullptr;
    CCheerleaderAINeutral* neutral = nullptr;
    engine::SceneObject* drum = nullptr;
    engine::SceneObject* sticks = nullptr;
};

class CheerleaderAINeutralTest : public ::testing::Test, public NeutralOnPyramid {};

TEST_F(CheerleaderAINeutralTest, ShotOffNeutralFallsLandsBlinksAndIsAbsorbableAgain) {
    // Never thrown downwards: the vertical part is made positive.
    AbsorbAndShoot({3.0F, -1.0F, 0.0F});
    EXPECT_FALSE(neutral->Rigid->IsKinematic);
    EXPECT_EQ(neutral->Rigid->Velocity(), engine::Vec3(3.0F, 1.0F, 0.0F));
    app.RunFrames(1);
    EXPECT_EQ(neutral->GetNeutralAIState(), State::OnFallingAfterShoot);
    EXPECT_EQ(neutral->Object().Parent(), nullptr);
    // Its own colours again while it flies.
    EXPECT_EQ(neutral->CharacterMeshRenderer->GetMaterial(0), neutral->CharacterMat);
    EXPECT_GT(neutral->GetTransform().Position().y, 1.0F);

    ASSERT_TRUE(app.RunUntil(
        [&] { return neutral->GetNeutralAIState() == State::AfterFallWaitForRun; }, 100));
    EXPECT_LT(SinceShot(), 3.0F);
    EXPECT_TRUE(neutral->Rigid->IsKinematic);
    EXPECT_TRUE(neutral->Agent->IsEnabled());
    EXPECT_GT(neutral->GetTransform().Position().x, 1.0F);
    EXPECT_LT(neutral->GetTransform().Position().y, 0.5F);
    // Upright again: the landing's identity rotation, turned about the vertical only by the
    // agent that runs toward its new destination in the same frame.
    EXPECT_NEAR(neutral->GetTransform().Rotation().x, 0.0F, 1e-5F);
    EXPECT_NEAR(neutral->GetTransform().Rotation().z, 0.0F, 1e-5F);
    engine::FigureRenderer& renderer = *neutral->CharacterMeshRenderer.Get();
    EXPECT_EQ(renderer.GetMaterial(0), neutral->TransparentMatNonAbsorbaleProcess);
    EXPECT_EQ(renderer.GetMaterial(1), neutral->TransparentMainMatNonAbsorbaleProcess);
    EXPECT_FALSE(drum->ActiveSelf());
    EXPECT_FALSE(sticks->ActiveSelf());
    EXPECT_FALSE(InContainer(*container, *neutral));
    app.RunFrames(1);
    EXPECT_TRUE(neutral->Agent->IsOnMesh());

    // See-through and blinking until 3 s after the release.
    int flips = 0;
    float alpha = renderer.GetMaterial(0)->GetColor().w;
    while (neutral->GetNeutralAIState() == State::AfterFallWaitForRun) {
        ASSERT_LT(SinceShot(), 3.1F);
        const float now = renderer.GetMaterial(0)->GetColor().w;
        ASSERT_TRUE(now == 0.0F || now == 1.0F) << now;
        EXPECT_EQ(renderer.GetMaterial(1)->GetColor().w, now);
        flips += now != alpha ? 1 : 0;
        alpha = now;
        EXPECT_FALSE(InContainer(*container, *neutral));
        app.RunFrames(1);
    }
    EXPECT_GT(SinceShot(), 3.0F);
    EXPECT_GE(flips, 15);

    EXPECT_EQ(neutral->GetNeutralAIState(), State::Idle);
    EXPECT_TRUE(InContainer(*container, *neutral));
    EXPECT_EQ(renderer.GetMaterial(0)->Name(), "NeutralWhite");
    EXPECT_EQ(renderer.GetMaterial(1)->Name(), "Skin");
    EXPECT_EQ(neutral->TransparentMatNonAbsorbaleProcess->GetColor().w, 1.0F);
    EXPECT_TRUE(drum->ActiveSelf());
    EXPECT_TRUE(sticks->ActiveSelf());
    // And wandering again.
    app.RunFrames(2);
    EXPECT_TRUE(neutral->GetNeutralAIState() == State::Moving ||
                neutral->GetNeutralAIState() == State::OnReachWayPoint);
}

TEST_F(CheerleaderAINeutralTest, LandingLaterThanThreeSecondsIsAbsorbableAtItsFirstStep) {
    // Thrown up at 20 m/s from 2 m: below 1 m again after about 4.1 s.
    AbsorbAndShoot({0.0F, 20.0F, 0.0F});
    ASSERT_TRUE(app.RunUntil(
        [&] { return neutral->GetNeutralAIState() == State::AfterFallWaitForRun; }, 300));
    EXPECT_GT(SinceShot(), 3.0F);
    EXPECT_LT(neutral->TimerForNotDropingFloorSec, 6.0F);
    app.RunFrames(1);
    EXPECT_EQ(neutral->GetNeutralAIState(), State::Idle);
    EXPECT_TRUE(InContainer(*container, *neutral));
}

TEST(CheerleaderAINeutralDisposalTest, NeverComingDownOrFallingOffTheMapIsDisposedOf) {
    struct Case {
        const char* what;
        engine::Vec3 velocity;
        float min_sec;  // not before this long after the shot
        float max_sec;  // but before this long
    };
    // Up at 40 m/s: above 1 m for about 8 s, so gone just after 6 s. Sideways at 30 m/s: below
    // 1 m after about 1.2 s and 36 m away, beyond the 20 m of ground.
    const Case kCases[] = {{"never lands", {0.0F, 40.0F, 0.0F}, 6.0F, 6.1F},
                           {"off the map", {30.0F, 5.0F, 0.0F}, 1.0F, 1.4F}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        NeutralOnPyramid w;
        w.container->AddNewNeutralAI(*w.neutral);  // as if registered: disposal removes it
        w.AbsorbAndShoot(c.velocity);
        const engine::Ref<engine::SceneObject> object = &w.neutral->Object();
        const float shot_at = CTime::GetInstance().GetTime();
        ASSERT_TRUE(
            w.app.RunUntil([&] { return object.Get() == nullptr || !object->ActiveSelf(); }, 400));
        const float after = CTime::GetInstance().GetTime() - shot_at;
        EXPECT_GT(after, c.min_sec);
        EXPECT_LT(after, c.max_sec);
        EXPECT_TRUE(w.container->GetNeutralAIs().empty());
        w.app.RunFrames(1);
        EXPECT_EQ(object.Get(), nullptr);  // no pool in this scene: destroyed
    }
}

TEST_F(CheerleaderAINeutralTest, WanderingNeutralPushedOffTheMeshIsPutBackOrDisposedOf) {
    neutral->Object().SetParent(nullptr, true);
    neutral->GetTransform().SetPosition({5.0F, 0.0F, 5.0F});
    neutral->SetIsGameStarted(true);
    container->AddNewNeutralAI(*neutral);
    app.RunFrames(3);
    // Wandering (between arrivals and new destinations).
    ASSERT_TRUE(neutral->GetNeutralAIState() == State::Moving ||
                neutral->GetNeutralAIState() == State::OnReachWayPoint);
    ASSERT_TRUE(neutral->Agent->IsOnMesh());

    // Just beyond the edge of the ground: back onto it.
    neutral->GetTransform().SetPosition({21.0F, 0.0F, 5.0F});
    app.RunFrames(3);
    EXPECT_TRUE(neutral->Object().ActiveSelf());
    EXPECT_TRUE(neutral->Agent->IsOnMesh());
    EXPECT_LT(neutral->GetTransform().Position().x, 20.0F);

    // Far outside the map: disposed of.
    neutral->GetTransform().SetPosition({60.0F, 0.0F, 5.0F});
    app.RunFrames(3);
    EXPECT_TRUE(container->GetNeutralAIs().empty());
    EXPECT_EQ(app.World().FindObject("N"), nullptr);
}

TEST_F(CheerleaderAINeutralTest, BlinksOnlyFromNearlyTransparentOrNearlyOpaque) {
    struct Case {
        float start_alpha;
        bool blinks;
    };
    const Case kCases[] = {{1.0F, true},  {0.0F, true},   {0.95F, true},
                           {0.5F, false}, {0.11F, false}, {0.89F, false}};
    engine::Material& character = *neutral->TransparentMatNonAbsorbaleProcess;
    engine::Material& main = *neutral->TransparentMainMatNonAbsorbaleProcess;
    const engine::Vec3 rgb(character.GetColor());
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.start_alpha);
        character.SetColor({rgb, c.start_alpha});
        neutral->TimeForBlinkSec = 0.0F;
        int flips = 0;
        float alpha = c.start_alpha;
        for (int frame = 0; frame < 30; ++frame) {  // 0.6 s at 0.02 s a frame
            app.RunFrames(1);
            neutral->BlinkCharColor();
            flips += character.GetColor().w != alpha ? 1 : 0;
            alpha = character.GetColor().w;
            EXPECT_EQ(main.GetColor().w, alpha);
            EXPECT_EQ(engine::Vec3(character.GetColor()), rgb);
        }
        if (c.blinks) {
            EXPECT_GE(flips, 4);
        } else {
            EXPECT_EQ(flips, 0);
            EXPECT_EQ(neutral->TimeForBlinkSec, 0.0F);
        }
    }
}

TEST_F(CheerleaderAINeutralTest, DumpShowsStateWayPointAndTarget) {
    neutral->NeutralAIState = State::Moving;
    neutral->CurrentWayPointIndex = 2;
    neutral->TargetPos = {0.0F, 0.0F, 10.0F};
    nlohmann::json out;
    neutral->DumpState(out);
    EXPECT_EQ(out["NeutralAIState"], "Moving");
    EXPECT_EQ(out["CurrentWayPointIndex"], 2);
    EXPECT_EQ(out["TargetPos"], nlohmann::json::array({0.0, 0.0, 10.0}));
}

}  // namespace
