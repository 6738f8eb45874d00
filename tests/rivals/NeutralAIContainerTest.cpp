// The neutral container (closest search, ties, the limit, the type check) and the spawner
// (cadence, limit, the spawned neutral's start).

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/CheerleaderBase.h"
#include "gameplay/GroupBase.h"
#include "gameplay/Map.h"
#include "library/FrameworkErrors.h"
#include "rivals/CheerleaderAINeutral.h"
#include "rivals/NeutralAIContainer.h"
#include "rivals/NeutralCheerleaderSpawner.h"
#include "support/FigureTestWorld.h"
#include "support/TestApp.h"

namespace {

using figure_test::Find;
using figure_test::NeutralJson;

// Each test loads its own small level, takes the container from StartNeutralLevel and calls it
// directly, so what the list holds is decided by the test. The way points are the exception: they
// sit in the map singleton and are shared by whatever runs in the same process.
class NeutralAIContainerTest : public ::testing::Test {
protected:
    NeutralAIContainerTest() { app.RegisterAllComponents(); }
    // The map is reached through GetInstance and outlives the test, so its way points are emptied
    // here; otherwise the next test would begin with references into this test's scene. The body
    // runs before the app member is destroyed, while the scene still exists.
    ~NeutralAIContainerTest() override { CMap::GetInstance().SetWayPoints({}); }

    /// A group position only: the group component on an inactive object is never set up.
    CGroupBase& GroupAt(const engine::Vec3& position) {
        engine::SceneObject* object = app.World().CreateObject("Group");
        // This has to come before AddComponent: with the order swapped, the group component would
        // land on an active object and could be set up without the rest of a group around it.
        object->SetActive(false);
        object->GetTransform().SetPosition(position);
        return *object->AddComponent<CGroupBase>();
    }

    testing_support::TestApp app{figure_test::RepoAssets()};
};

TEST_F(NeutralAIContainerTest, ClosestNeutralByStraightDistanceTiesToTheEarlier) {
    std::string objects = NeutralJson("A");
    objects += ", " + NeutralJson("B") + ", " + NeutralJson("C") + ", " +
               figure_test::FigureJson("Leader", "CCheerleaderBase");
    app.LoadScene(figure_test::NeutralLevelJson(objects));
    auto* a = Find<CCheerleaderAINeutral>(app, "A");
    auto* b = Find<CCheerleaderAINeutral>(app, "B");
    auto* c = Find<CCheerleaderAINeutral>(app, "C");
    CNeutralAIContainer& container = figure_test::StartNeutralLevel(app);
    const CGroupBase& group = GroupAt({0.0F, 0.0F, 0.0F});
    // An empty container answers with null, not with an error, so callers have to check the
    // result.
    EXPECT_EQ(container.FindClosestAI(group), nullptr);

    // B and C at the same distance (3 m, one of them above), A farther.
    a->GetTransform().SetPosition({4.0F, 0.0F, 0.0F});
    // B hangs straight above the group. Measured over the ground alone its distance would be 0 and
    // it would beat C, so expecting C below also shows that height counts.
    b->GetTransform().SetPosition({0.0F, 3.0F, 0.0F});
    c->GetTransform().SetPosition({0.0F, 0.0F, -3.0F});
    container.AddNewNeutralAI(*a);
    // C is added before B although B comes first in the scene, so the tie at 3 m is settled by the
    // order of adding and not by the order of creation.
    container.AddNewNeutralAI(*c);
    container.AddNewNeutralAI(*b);
    EXPECT_EQ(container.FindClosestAI(group), c);
    container.RemoveNeutralAIFromContainer(*c);
    // With C gone, B at 3 m wins over A at 4 m even though A was added first: the order of adding
    // matters only between equal distances.
    EXPECT_EQ(container.FindClosestAI(group), b);
    // Removing one that is not there changes nothing; the list is the processor's own.
    container.RemoveNeutralAIFromContainer(*c);
    EXPECT_EQ(container.GetNeutralAIs().size(), 2U);
    // The addresses are compared, so a container working on an equal copy of the list would fail
    // here.
    EXPECT_EQ(&container.GetNeutralAIs(),
              &Find<CProductSpecificLevelProcessor>(app, "Level")->NeutralAIs);

    // Only neutrals belong in it.
    auto* leader = Find<CCheerleaderBase>(app, "Leader");
    EXPECT_THROW(container.AddNewNeutralAI(*leader), CTypeMismatchError);
    // Removal checks the type too: an absent neutral is passed over quietly, but an object of the
    // wrong type throws. The size stays at 2, A and B, after both refusals.
    EXPECT_THROW(container.RemoveNeutralAIFromContainer(*leader), CTypeMismatchError);
    EXPECT_EQ(container.GetNeutralAIs().size(), 2U);
}

TEST_F(NeutralAIContainerTest, FullOnlyAboveFifty) {
    app.LoadScene(figure_test::NeutralLevelJson(NeutralJson("A")));
    auto* a = Find<CCheerleaderAINeutral>(app, "A");
    CNeutralAIContainer& container = figure_test::StartNeutralLevel(app);
    for (int i = 0; i < 50; ++i) {
        // The same neutral goes in fifty times, which is enough because the limit counts entries
        // and not different neutrals.
        container.AddNewNeutralAI(*a);  // no duplicate check
    }
    // At exactly 50 there is still room for one more, so the list can grow to 51 before the
    // container reports that it is full.
    EXPECT_FALSE(container.IsReachedMaxNeutralAICount());
    container.AddNewNeutralAI(*a);
    EXPECT_TRUE(container.IsReachedMaxNeutralAICount());
}

// Adds a spawner to the container level and stands in for the level processor: PlayFrames advances
// the app and asks the spawner and the container whether to spawn. A frame lasts 0.02 s, so the
// waits in the tests are given as frame counts.
class NeutralSpawnerTest : public NeutralAIContainerTest {
protected:
    void SetUp() override {
        // The template waits inactive, as the template container's entries do.
        std::string neutral = NeutralJson("Template");
        // Position 1 is just behind the opening brace, so the field becomes the object's first and
        // its trailing comma joins it to the rest.
        neutral.insert(1, R"("active": false, )");
        app.LoadScene(figure_test::NeutralLevelJson(neutral));
        container = &figure_test::StartNeutralLevel(app);
        app.RunFrames(1);
        // The spawner is made after that frame, so the frame is not part of the first wait: the
        // tests count 26 played frames from here to the first spawn.
        spawner = std::make_unique<CNeutralCheerleaderSpawner>(app.World().FindObject("Template"),
                                                               *container);
    }

    /// What the level processor does every playing frame, for `frames` frames; the number of
    /// spawns.
    int PlayFrames(int frames) {
        int spawns = 0;
        for (int i = 0; i < frames; ++i) {
            // The frame runs before the question is asked, so the clock has already moved on by
            // 0.02 s at the first check.
            app.RunFrames(1);
            // Both conditions must hold: a full container blocks the spawn however long ago the
            // last one was.
            if (spawner->IsPassEnoughTimeAfterLastSpawn() &&
                !container->IsReachedMaxNeutralAICount()) {
                spawner->SpawnObj();
                ++spawns;
            }
        }
        return spawns;
    }

    CNeutralAIContainer* container = nullptr;
    // Members of this class are destroyed before those of the base, so the spawner goes while the
    // app that holds its template still exists.
    std::unique_ptr<CNeutralCheerleaderSpawner> spawner;
};

TEST_F(NeutralSpawnerTest, SpawnsStrictlyMoreThanHalfASecondApart) {
    // After 25 frames exactly 0.5 s have passed, which is not yet more than half a second; the
    // 26th frame is the first to pass it.
    EXPECT_EQ(PlayFrames(25), 0);  // the first 0.5 s
    EXPECT_EQ(PlayFrames(1), 1);   // 0.52 s
    EXPECT_EQ(container->GetNeutralAIs().size(), 1U);
    // The wait starts anew at each spawn. On a fixed half-second grid the next spawn would come at
    // 1.02 s, within these 25 frames; counted from 0.52 s it comes at 1.04 s.
    EXPECT_EQ(PlayFrames(25), 0);
    EXPECT_EQ(PlayFrames(1), 1);
    // Over 5.2 s more: one every 0.52 s.
    EXPECT_EQ(PlayFrames(260), 10);
}

TEST_F(NeutralSpawnerTest, StopsOnceTheContainerHoldsFiftyOne) {
    auto* other = Find<CCheerleaderAINeutral>(app, "Template");
    for (int i = 0; i < 50; ++i) {
        container->AddNewNeutralAI(*other);
    }
    // With 50 entries the container is not yet full, so one more spawn gets through and makes it
    // 51.
    EXPECT_EQ(PlayFrames(26), 1);
    EXPECT_EQ(container->GetNeutralAIs().size(), 51U);
    // 100 frames would be time enough for three more spawns, so it is the limit that holds them
    // back and not the clock.
    EXPECT_EQ(PlayFrames(100), 0);
}

TEST_F(NeutralSpawnerTest, SpawnedNeutralStartsIdleAtAWayPointAndAimsElsewhere) {
    ASSERT_EQ(PlayFrames(26), 1);
    auto* neutral = dynamic_cast<CCheerleaderAINeutral*>(container->GetNeutralAIs().back().Get());
    ASSERT_NE(neutral, nullptr);
    EXPECT_NE(&neutral->Object(), app.World().FindObject("Template"));
    // The template is inactive, so an active neutral shows that spawning switches the copy on.
    EXPECT_TRUE(neutral->Object().ActiveSelf());
    EXPECT_TRUE(neutral->GetIsGameStarted());
    EXPECT_TRUE(neutral->IsInitializonSettingsExecuted);
    EXPECT_EQ(neutral->GetNeutralAIState(), ENeutralAIState::Idle);
    const engine::Vec3 at = neutral->GetTransform().Position();
    bool at_way_point = false;
    for (const engine::Ref<CWayPoint>& w : CMap::GetInstance().WayPoints) {
        const engine::Vec3 d = w->GetPosition() - at;
        // Height is left out and a millimetre is allowed: standing on a way point means being over
        // the same spot of ground.
        at_way_point = at_way_point || glm::length(engine::Vec2(d.x, d.z)) < 1e-3F;
    }
    EXPECT_TRUE(at_way_point) << at.x << " " << at.y << " " << at.z;

    app.RunFrames(1);
    // Each state lasts one frame here: Idle at the spawn, OnReachWayPoint after the first frame,
    // Moving after the second. The index is read in between, so that the next draw can be compared
    // with it.
    ASSERT_EQ(neutral->GetNeutralAIState(), ENeutralAIState::OnReachWayPoint);
    const int drawn = neutral->CurrentWayPointIndex;
    app.RunFrames(1);
    EXPECT_EQ(neutral->GetNeutralAIState(), ENeutralAIState::Moving);
    EXPECT_NE(neutral->CurrentWayPointIndex, drawn);
    // The target must belong to the newly drawn index, so the index and the position have to
    // change together.
    EXPECT_EQ(neutral->TargetPos,
              CMap::GetInstance()
                  .WayPoints[static_cast<std::size_t>(neutral->CurrentWayPointIndex)]
                  ->GetPosition());
}

}  // namespace
