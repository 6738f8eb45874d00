// The map's waypoints: positions on the ground and the random choices among them.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "gameplay/Map.h"
#include "gameplay/WayPoint.h"
#include "support/FigureTestWorld.h"
#include "support/TestApp.h"

namespace {

// CMap is a singleton that outlives each test, so the waypoints one test hands over would still be
// there for the next. Each test registers the components before it calls MakeWayPoints, because
// the scene text names CWayPoint by its type.
class MapTest : public ::testing::Test {
protected:
    /// `count` waypoints "W0", "W1", ... at (10 i + 5, 3, -i - 1), given to the map.
    void MakeWayPoints(int count) {
        std::string objects;
        for (int i = 0; i < count; ++i) {
            objects += objects.empty() ? "" : ", ";
            objects += R"({"name": ")";
            objects += figure_test::Numbered("W", i);
            objects += R"(", "position": [)";
            objects += std::to_string(10 * i + 5);
            objects += ", 3, ";
            objects += std::to_string(-i - 1);
            objects += R"(], "components": [{"type": "CWayPoint"}]})";
        }
        std::string scene = R"({"objects": [)";
        scene += objects;
        scene += "]}";
        app.LoadScene(scene);
        std::vector<engine::Ref<CWayPoint>> list;
        for (int i = 0; i < count; ++i) {
            // The list is filled in name order, so the map's index i stands for "Wi". The index
            // checks below rely on this.
            list.emplace_back(figure_test::Find<CWayPoint>(app, figure_test::Numbered("W", i)));
        }
        CMap::GetInstance().SetWayPoints(list);
    }

    // The body of a destructor runs before the members are destroyed, so the map gives up its
    // waypoints while `app` and its scene still exist.
    ~MapTest() override { CMap::GetInstance().SetWayPoints({}); }

    testing_support::TestApp app;
};

TEST_F(MapTest, WayPointsLieOnTheGround) {
    app.RegisterAllComponents();
    MakeWayPoints(2);
    EXPECT_EQ(CMap::GetInstance().GetWayPointCount(), 2);
    // W1 is placed at height 3, yet its position reads 0 there; x and z come through unchanged.
    EXPECT_EQ(figure_test::Find<CWayPoint>(app, "W1")->GetPosition(),
              engine::Vec3(15.0F, 0.0F, -2.0F));
}

TEST_F(MapTest, RandomWayPointDiffersFromTheCurrentOneAndReportsItsIndex) {
    app.RegisterAllComponents();
    MakeWayPoints(3);
    std::set<int> drawn;
    for (int round = 0; round < 60; ++round) {
        // `index` goes in as the current waypoint and comes back as the drawn one. Over 60 rounds
        // each of the three is the current one 20 times.
        int index = round % 3;
        const int before = index;
        const engine::Vec3 p = CMap::GetInstance().GetRandomWayPoint(index);
        ASSERT_NE(index, before);
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 3);
        const auto i = static_cast<float>(index);
        // The position must belong to the reported index: 2 gives (25, 0, -3).
        EXPECT_EQ(p, engine::Vec3(10.0F * i + 5.0F, 0.0F, -i - 1.0F));
        drawn.insert(index);
    }
    EXPECT_EQ(drawn.size(), 3U);
    std::set<float> any;
    for (int round = 0; round < 60; ++round) {
        // x alone tells the waypoints apart: 5, 15 or 25.
        any.insert(CMap::GetInstance().GetRandomWayPointPos().x);
    }
    EXPECT_EQ(any, (std::set<float>{5.0F, 15.0F, 25.0F}));
}

TEST_F(MapTest, ASingleWayPointAnswersItself) {
    app.RegisterAllComponents();
    MakeWayPoints(1);
    // The current waypoint is also the only one, so no different one can be drawn; the call must
    // still return, with the index unchanged.
    int index = 0;
    const engine::Vec3 only(5.0F, 0.0F, -1.0F);
    EXPECT_EQ(CMap::GetInstance().GetRandomWayPoint(index), only);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(CMap::GetInstance().GetRandomWayPointPos(), only);
}

}  // namespace
