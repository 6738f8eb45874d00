// The pyramid builder: the fill order and places, the poses, losing members, the base collider
// and the ground runners.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/random/Random.h"
#include "gameplay/CheerleaderBase.h"
#include "gameplay/PraymidBuilder.h"
#include "support/FigureTestWorld.h"
#include "support/TestApp.h"

namespace {

using figure_test::PoseOf;
using Hand = EPyramidIdleHandUp;

constexpr float kH = 0.55F;
constexpr float kEps = 1e-4F;

class PyramidBuilderTest : public ::testing::Test {
protected:
    PyramidBuilderTest() { app.RegisterAllComponents(); }

    /// A group with its leader and `free` figures outside it, "F0", "F1", ...
    void Build(int free) {
        std::string objects =
            R"({"objects": [{"name": "Group", "components": [{"type": "CPraymidBuilder"}],
            "children": [)";
        objects += figure_test::FigureJson("Leader", "CCheerleaderBase");
        objects += "]}";
        for (int i = 0; i < free; ++i) {
            objects += ", ";
            objects += figure_test::FigureJson(figure_test::Numbered("F", i), "CCheerleaderBase");
        }
        objects += "]}";
        app.LoadScene(objects);
        builder = figure_test::Find<CPraymidBuilder>(app, "Group");
        leader = figure_test::Find<CCheerleaderBase>(app, "Group/Leader");
        for (int i = 0; i < free; ++i) {
            figures.push_back(
                figure_test::Find<CCheerleaderBase>(app, figure_test::Numbered("F", i)));
        }
    }

    /// Adds figures until the group has `size` members.
    void GrowTo(int size) {
        while (Size() < size) {
            builder->AddNewCheerLeader(*figures[static_cast<std::size_t>(Size() - 1)]);
        }
    }

    int Size() const {
        int n = 0;
        for (const SFloor& f : builder->GetFloors()) {
            n += f.GetCheerLeaderCountOnFloor();
        }
        return n;
    }

    /// Members per floor from the ground up, "5-4-3".
    std::string Shape() const {
        std::string s;
        for (const SFloor& f : builder->GetFloors()) {
            if (!s.empty()) {
                s += '-';
            }
            s += std::to_string(f.GetCheerLeaderCountOnFloor());
        }
        return s;
    }

    /// The position in `Floors` of the floor holding `c`, or -1.
    int FloorOf(const CCheerleaderBase& c) const {
        const std::vector<SFloor>& floors = builder->GetFloors();
        for (std::size_t i = 0; i < floors.size(); ++i) {
            if (floors[i].IsCheerLeaderAtThisFloor(c)) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    CCheerleaderBase* OnFloor(int floor, int j) const {
        return builder->GetFloors()[static_cast<std::size_t>(floor)]
            .GetCheerleadersOnFloor()[static_cast<std::size_t>(j)]
            .Get();
    }

    testing_support::TestApp app{figure_test::RepoAssets()};
    CPraymidBuilder* builder = nullptr;
    CCheerleaderBase* leader = nullptr;
    std::vector<CCheerleaderBase*> figures;
};

struct FillRow {
    int size;
    int floor;
    const char* shape;
    float x;
    float y;
};

// Every addition from 2 to 29 members with the default spacings (0.55 m, 1.6 m): the floor
// joined, the members per floor and the newcomer's place.
constexpr FillRow kFillTable[] = {
    {2, 0, "2", -0.55F, 0.0F},
    {3, 0, "3", 0.55F, 0.0F},
    {4, 1, "3-1", -0.275F, 1.6F},
    {5, 1, "3-2", 0.275F, 1.6F},
    {6, 2, "3-2-1", 0.0F, 3.2F},
    {7, 0, "4-2-1", -1.1F, 0.0F},
    {8, 0, "5-2-1", 1.1F, 0.0F},
    {9, 1, "5-3-1", -0.825F, 1.6F},
    {10, 1, "5-4-1", 0.825F, 1.6F},
    {11, 2, "5-4-2", -0.55F, 3.2F},
    {12, 2, "5-4-3", 0.55F, 3.2F},
    {13, 3, "5-4-3-1", -0.275F, 4.8F},
    {14, 3, "5-4-3-2", 0.275F, 4.8F},
    {15, 4, "5-4-3-2-1", 0.0F, 6.4F},
    {16, 0, "6-4-3-2-1", -1.65F, 0.0F},
    {17, 0, "7-4-3-2-1", 1.65F, 0.0F},
    {18, 1, "7-5-3-2-1", -1.375F, 1.6F},
    {19, 1, "7-6-3-2-1", 1.375F, 1.6F},
    {20, 2, "7-6-4-2-1", -1.1F, 3.2F},
    {21, 2, "7-6-5-2-1", 1.1F, 3.2F},
    {22, 3, "7-6-5-3-1", -0.825F, 4.8F},
    {23, 3, "7-6-5-4-1", 0.825F, 4.8F},
    {24, 4, "7-6-5-4-2", -0.55F, 6.4F},
    {25, 4, "7-6-5-4-3", 0.55F, 6.4F},
    {26, 5, "7-6-5-4-3-1", -0.275F, 8.0F},
    {27, 5, "7-6-5-4-3-2", 0.275F, 8.0F},
    {28, 6, "7-6-5-4-3-2-1", 0.0F, 9.6F},
    {29, 0, "8-6-5-4-3-2-1", -2.2F, 0.0F},
};

TEST_F(PyramidBuilderTest, FillsFloorsInTheTableOrder) {
    Build(28);
    EXPECT_EQ(Shape(), "1");
    EXPECT_EQ(OnFloor(0, 0), leader);
    EXPECT_FLOAT_EQ(builder->HorizontalSpacingMeter, 0.55F);
    EXPECT_FLOAT_EQ(builder->VerticalSpacingMeter, 1.6F);
    for (const FillRow& row : kFillTable) {
        SCOPED_TRACE(testing::Message() << "size " << row.size);
        CCheerleaderBase& newcomer = *figures[static_cast<std::size_t>(row.size - 2)];
        builder->AddNewCheerLeader(newcomer);
        EXPECT_EQ(FloorOf(newcomer), row.floor);
        EXPECT_EQ(Shape(), row.shape);
        const engine::Vec3 place = newcomer.GetTargetLocalPosOnPraymid();
        EXPECT_NEAR(place.x, row.x, kEps);
        EXPECT_NEAR(place.y, row.y, kEps);
        EXPECT_EQ(place.z, 0.0F);
        EXPECT_EQ(newcomer.Object().Parent(), &builder->Object());
    }
}

TEST_F(PyramidBuilderTest, BaseColliderSpansTheTwoOutermostGroundPlaces) {
    struct Case {
        int size;
        float centre;
        float width;
    };
    // Ground floors [origin], [origin, -0.55], [origin, -0.55, 0.55], [... , -1.1].
    constexpr Case kCases[] = {
        {1, 0.0F, 1.0F}, {2, -0.275F, 1.15F}, {3, 0.0F, 1.7F}, {7, -0.275F, 2.25F}};
    Build(6);
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "size " << c.size);
        GrowTo(c.size);
        const std::array<float, 2> collider = builder->GetColliderCenterAndSizeOfPyramidBasement();
        EXPECT_NEAR(collider[0], c.centre, kEps);
        EXPECT_NEAR(collider[1], c.width, kEps);
    }
}

TEST_F(PyramidBuilderTest, FifteenMembersStrikeTheirPoses) {
    Build(14);
    GrowTo(15);
    ASSERT_EQ(Shape(), "5-4-3-2-1");
    EXPECT_EQ(PoseOf(*OnFloor(4, 0)), Hand::TwoHanded);
    // Floor 3: left member (-0.275) and right member (0.275).
    EXPECT_EQ(PoseOf(*OnFloor(3, 0)), Hand::LeftHanded);
    EXPECT_EQ(PoseOf(*OnFloor(3, 1)), Hand::RightHanded);
    // Floor 2: centre, left (kept from the check at 13 members), right.
    EXPECT_EQ(PoseOf(*OnFloor(2, 0)), Hand::NoHand);
    EXPECT_EQ(PoseOf(*OnFloor(2, 1)), Hand::LeftHanded);
    EXPECT_EQ(PoseOf(*OnFloor(2, 2)), Hand::RightHanded);
    // Floor 1: the two inner members carry two each; the outer ones (-0.825 and 0.825) one
    // each, so they raise their outer arm.
    EXPECT_EQ(PoseOf(*OnFloor(1, 0)), Hand::NoHand);
    EXPECT_EQ(PoseOf(*OnFloor(1, 1)), Hand::NoHand);
    EXPECT_EQ(PoseOf(*OnFloor(1, 2)), Hand::LeftHanded);
    EXPECT_EQ(PoseOf(*OnFloor(1, 3)), Hand::RightHanded);
}

TEST_F(PyramidBuilderTest, LosingTheTopMemberRemovesItsFloor) {
    Build(14);
    GrowTo(15);
    CCheerleaderBase* top = OnFloor(4, 0);
    builder->LoseCheerleader(*top);
    EXPECT_EQ(Shape(), "5-4-3-2");
    EXPECT_EQ(builder->CurrentFloorIndex, 3);
    // Floor 3 is the top now: both arms up.
    EXPECT_EQ(PoseOf(*OnFloor(3, 0)), Hand::TwoHanded);
    EXPECT_EQ(PoseOf(*OnFloor(3, 1)), Hand::TwoHanded);
    // The lost figure is left where it was; its new owner moves it.
    EXPECT_EQ(top->Object().Parent(), &builder->Object());

    // A figure on no floor: only the poses are checked again.
    builder->LoseCheerleader(*top);
    EXPECT_EQ(Shape(), "5-4-3-2");
    EXPECT_EQ(builder->CurrentFloorIndex, 3);

    // The next member refills floor 3, then floor 4 comes back.
    GrowTo(15);
    EXPECT_EQ(Shape(), "5-4-3-2-1");
}

TEST_F(PyramidBuilderTest, GroundMembersStartRunningAfterSixTenthsOfASecond) {
    Build(1);
    builder->AddNewCheerLeader(*figures[0]);
    const engine::Animator& animator = *figures[0]->mAnimator.Get();
    app.RunFrames(29);  // 0.58 s at the fixed step of 0.02 s
    EXPECT_FALSE(animator.GetBool("Run"));
    app.RunFrames(2);
    EXPECT_TRUE(animator.GetBool("Run"));
}

// What the rules keep whatever the order of additions and losses. Losses do not rebalance the
// pyramid: nobody moves, so a floor may become wider than the one below it, two members of a
// floor may share a place, and once a floor below others empties the floors above move down a
// position with their old heights (a later floor may then be created at a height already used).
// What holds:
// - the floors hold exactly the group's members, each once, the leader first on the ground;
// - no floor is empty, and the floor being filled is one of them;
// - every member stays a child of the builder at the place it was given when it joined, at its
//   floor's height (z = 0), and each floor's height is its creation index times 1.6 m;
// - a newcomer joins the floor the fill rule picks from the floor being filled and the counts
//   of it and the floor below, at the place the placement rule gives from that floor's members
//   before it joined.
TEST_F(PyramidBuilderTest, AnyAdditionsAndLossesKeepTheRulesInvariants) {
    constexpr int kFigures = 40;
    Build(kFigures);
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        engine::Random random(seed);
        // Back to a fresh pyramid: every figure still in it is lost first.
        std::vector<CCheerleaderBase*> inside;
        for (CCheerleaderBase* f : figures) {
            if (FloorOf(*f) >= 0) {
                builder->LoseCheerleader(*f);
            }
        }
        std::map<const CCheerleaderBase*, engine::Vec3> places;
        for (int step = 0; step < 150; ++step) {
            const bool add = inside.empty() || (static_cast<int>(inside.size()) < kFigures &&
                                                random.Value01() < 0.6F);
            if (add) {
                std::vector<CCheerleaderBase*> outside;
                for (CCheerleaderBase* f : figures) {
                    if (std::find(inside.begin(), inside.end(), f) == inside.end()) {
                        outside.push_back(f);
                    }
                }
                CCheerleaderBase* c = outside[static_cast<std::size_t>(
                    random.Range(0, static_cast<int>(outside.size())))];
                // The fill rule and the placement rule, from the state before the addition.
                int k = builder->CurrentFloorIndex;
                const std::vector<SFloor>& floors = builder->GetFloors();
                const int count = floors[static_cast<std::size_t>(k)].GetCheerLeaderCountOnFloor();
                if (k > 0) {
                    const int below =
                        floors[static_cast<std::size_t>(k - 1)].GetCheerLeaderCountOnFloor();
                    if (count + 1 >= below) {
                        k = count == 1 ? 0 : k + 1;
                    }
                } else if (count % 2 == 1 && count != 1) {
                    k = 1;
                }
                engine::Vec3 expected(k % 2 == 1 ? -kH / 2.0F : 0.0F, 0.0F, 0.0F);
                if (k < static_cast<int>(floors.size())) {
                    const SFloor& joined = floors[static_cast<std::size_t>(k)];
                    expected.y = joined.GetFloorHeightMeter();
                    const int n = joined.GetCheerLeaderCountOnFloor();
                    if (n > 0) {
                        const int m = n - 1;
                        const float side = ((m % 2 == 0) != (k % 2 == 1)) ? -1.0F : 1.0F;
                        expected =
                            joined.GetCheerleadersOnFloor().front()->GetTargetLocalPosOnPraymid() +
                            engine::Vec3(side * kH * static_cast<float>(1 + m / 2), 0, 0);
                    }
                } else {
                    expected.y = 1.6F * static_cast<float>(k);
                }
                builder->AddNewCheerLeader(*c);
                inside.push_back(c);
                EXPECT_EQ(FloorOf(*c), k) << "step " << step;
                EXPECT_NEAR(glm::length(c->GetTargetLocalPosOnPraymid() - expected), 0.0F, kEps)
                    << "step " << step;
                places[c] = c->GetTargetLocalPosOnPraymid();
            } else {
                const auto i =
                    static_cast<std::size_t>(random.Range(0, static_cast<int>(inside.size())));
                builder->LoseCheerleader(*inside[i]);
                places.erase(inside[i]);
                inside.erase(inside.begin() + static_cast<std::ptrdiff_t>(i));
            }

            const std::vector<SFloor>& floors = builder->GetFloors();
            ASSERT_FALSE(floors.empty());
            EXPECT_EQ(floors.front().GetCheerleadersOnFloor().front().Get(), leader);
            ASSERT_GE(builder->CurrentFloorIndex, 0);
            ASSERT_LT(builder->CurrentFloorIndex, static_cast<int>(floors.size()));
            int members = 0;
            for (const SFloor& floor : floors) {
                EXPECT_GT(floor.GetCheerLeaderCountOnFloor(), 0) << "step " << step;
                EXPECT_NEAR(floor.GetFloorHeightMeter(),
                            1.6F * static_cast<float>(floor.GetFloorIndex()), kEps);
                for (const engine::Ref<CCheerleaderBase>& ref : floor.GetCheerleadersOnFloor()) {
                    const CCheerleaderBase* c = ref.Get();
                    ASSERT_NE(c, nullptr);
                    ++members;
                    if (c == leader) {
                        continue;
                    }
                    ASSERT_TRUE(places.count(c) == 1) << "step " << step;
                    EXPECT_EQ(c->GetTargetLocalPosOnPraymid(), places[c]) << "step " << step;
                    EXPECT_NEAR(places[c].y, floor.GetFloorHeightMeter(), kEps);
                    EXPECT_EQ(places[c].z, 0.0F);
                    EXPECT_EQ(c->Object().Parent(), &builder->Object());
                }
            }
            // Each member once: the count matches and every member is found.
            EXPECT_EQ(members, static_cast<int>(inside.size()) + 1) << "step " << step;
            for (const CCheerleaderBase* c : inside) {
                EXPECT_GE(FloorOf(*c), 0);
            }
        }
    }
}

}  // namespace
