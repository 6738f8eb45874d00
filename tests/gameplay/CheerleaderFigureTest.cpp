// The cheerleader figure: the jump onto the pyramid, the poses, the leaders' run switch, the
// materials of figure and drum, the drumming layer and the spectators.

#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/nav/NavAgent.h"
#include "engine/render/FigureRenderer.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/CheerleaderAIEnemy.h"
#include "gameplay/CheerleaderBase.h"
#include "gameplay/CheerleaderPlayer.h"
#include "gameplay/NavmeshAgent.h"
#include "gameplay/ProductSpecificLevelProcessor.h"
#include "support/FigureTestWorld.h"
#include "support/TestApp.h"

namespace {

using figure_test::FigureJson;
using figure_test::Find;

// Stands in for a group: the navigation agent on its own object.
class CFakeGroupAgent : public engine::Component, public INavmeshAgent {
    // The scene builds this type by name, so the class has to be added to the registry before a
    // scene that names it is loaded.
    SCENE_COMPONENT(CFakeGroupAgent)
public:
    // Looked up on its own object at each call, so no pointer is kept and the order of the two
    // components in the scene does not matter.
    engine::NavAgent* GetAgent() override { return Object().GetComponent<engine::NavAgent>(); }
    float GetSpeedMeterSec() const override { return 5.0F; }
};

// GoogleTest builds a new fixture for each test, so no figure or animator state carries over. The
// fixture only registers types. Each test loads the scene it needs.
class CheerleaderFigureTest : public ::testing::Test {
protected:
    CheerleaderFigureTest() {
        app.RegisterAllComponents();
        // This type is local to the test file, so it is registered by hand after the game's own.
        app.Rt().Registry().Add<CFakeGroupAgent>();
    }

    testing_support::TestApp app{figure_test::RepoAssets()};
};

TEST_F(CheerleaderFigureTest, JumpArcsOverThePeakAndEndsExactlyOnThePlace) {
    // Both points are local to the group. The peak lies half the ground distance along the
    // normalised direction to the target, raised by the whole ground distance. For (4, 3, 0) the
    // ground distance is 4, not the full length 5, which would give (2, 1.5, 0) plus 5 instead.
    // That makes the first case the one that tells the two lengths apart.
    struct Case {
        engine::Vec3 target;
        engine::Vec3 peak;
    };
    // Ground distance 4, direction (0.8, 0.6, 0): peak (1.6, 1.2, 0) + (0, 4, 0). Ground
    // distance 5: peak (1.5, 0, 2) + (0, 5, 0).
    const Case kCases[] = {{{4.0F, 3.0F, 0.0F}, {1.6F, 5.2F, 0.0F}},
                           {{3.0F, 0.0F, 4.0F}, {1.5F, 5.0F, 2.0F}}};
    std::string objects = R"({"objects": [{"name": "Group", "children": [)";
    objects += FigureJson("A", "CCheerleaderBase");
    objects += ", ";
    objects += FigureJson("B", "CCheerleaderBase");
    objects += "]}]}";
    app.LoadScene(objects);
    CCheerleaderBase* figures[] = {Find<CCheerleaderBase>(app, "Group/A"),
                                   Find<CCheerleaderBase>(app, "Group/B")};
    // Run before the jumps start, so that the frame counts below convert evenly to seconds.
    app.RunFrames(1);  // a frame time of 0.02 s from now on
    for (int i = 0; i < 2; ++i) {
        figures[i]->MoveOnAbsorbing(kCases[i].target, 0.6F);
        EXPECT_EQ(figures[i]->GetTargetLocalPosOnPraymid(), kCases[i].target);
        // The call records the goal, but the figure is still at its starting place until frames
        // run.
        EXPECT_EQ(figures[i]->GetTransform().LocalPosition(), engine::Vec3(0.0F));
    }
    // Half of the 0.6 s jump, which is when the figure should be at its peak.
    app.RunFrames(15);  // 0.3 s
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const engine::Vec3 at = figures[i]->GetTransform().LocalPosition();
        // A small tolerance, because this point is computed from summed frame times.
        EXPECT_NEAR(glm::length(at - kCases[i].peak), 0.0F, 1e-3F);
        EXPECT_FALSE(figures[i]->mAnimator->GetBool("ExitSaltoLoop"));
    }
    // 31 frames in all make 0.62 s, one frame more than needed, so rounding in the summed time
    // cannot leave the jump unfinished.
    app.RunFrames(16);  // past 0.6 s
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // Compared exactly, unlike the peak: the figure has to end on the target itself, not on a
        // point close to it.
        EXPECT_EQ(figures[i]->GetTransform().LocalPosition(), kCases[i].target);
        EXPECT_TRUE(figures[i]->mAnimator->GetBool("ExitSaltoLoop"));
    }
}

// Start and target are the same, so the direction has no length. Dividing by that length would
// give NaN, which compares unequal to everything and would fail the check below.
TEST_F(CheerleaderFigureTest, AJumpOfZeroLengthStaysPut) {
    app.LoadScene(R"({"objects": [)" + FigureJson("A", "CCheerleaderBase") + "]}");
    CCheerleaderBase* figure = Find<CCheerleaderBase>(app, "A");
    figure->GetTransform().SetLocalPosition({1.0F, 2.0F, 3.0F});
    figure->MoveOnAbsorbing({1.0F, 2.0F, 3.0F}, 0.6F);
    // About 0.7 s, which covers the whole jump and its end. The place is checked after every
    // frame, so a brief hop in between is caught too.
    for (int frame = 0; frame < 35; ++frame) {
        app.RunFrames(1);
        ASSERT_EQ(figure->GetTransform().LocalPosition(), engine::Vec3(1.0F, 2.0F, 3.0F));
    }
}

TEST_F(CheerleaderFigureTest, PyramidPosesSetTheHandParameters) {
    struct Case {
        EPyramidIdleHandUp hand;
        bool two;
        bool left;
        bool right;
        bool pyramid_idle_pending;
    };
    const Case kCases[] = {
        {EPyramidIdleHandUp::TwoHanded, true, false, false, true},
        {EPyramidIdleHandUp::LeftHanded, false, true, false, true},
        {EPyramidIdleHandUp::RightHanded, false, false, true, true},
        {EPyramidIdleHandUp::NoHand, false, false, false, false},
        // Outside the enumeration: both arms up.
        {static_cast<EPyramidIdleHandUp>(7), true, false, false, true},
    };
    // One figure goes through all the rows, so each row also checks that the hand parameter of the
    // row before was cleared.
    app.LoadScene(R"({"objects": [)" + FigureJson("A", "CCheerleaderBase") + "]}");
    CCheerleaderBase* figure = Find<CCheerleaderBase>(app, "A");
    const engine::Animator& a = *figure->mAnimator.Get();
    for (const Case& c : kCases) {
        SCOPED_TRACE(static_cast<int>(c.hand));
        // Sets the run parameter first, so that finding it false below shows the pose call cleared
        // it.
        figure->Run(true);
        figure->PlayPyramidIdle(c.hand);
        EXPECT_EQ(a.GetBool("TwoHandedIdle"), c.two);
        EXPECT_EQ(a.GetBool("LeftHandedIdle"), c.left);
        EXPECT_EQ(a.GetBool("RightHandedIdle"), c.right);
        // No frame runs between the rows, so the animator never uses up the trigger. The NoHand
        // row follows one that left it pending, and expects it to be withdrawn.
        EXPECT_EQ(a.IsTriggerPending("PyramidIdle"), c.pyramid_idle_pending);
        EXPECT_FALSE(a.GetBool("Run"));
    }
}

TEST_F(CheerleaderFigureTest, PlayerLeaderIdlesUntilItsGroupFirstMovesAfterTheStart) {
    // The agent needs walkable ground to move on. The high acceleration keeps the speeds set below
    // from building up slowly over several frames.
    app.LoadScene(R"({"objects": [
        {"name": "Ground", "components": [{"type": "NavGeometry", "fields": {"Size": [40, 0, 40]}}]},
        {"name": "Group", "components": [{"type": "NavAgent", "fields": {"Acceleration": 1000}},
                                         {"type": "CFakeGroupAgent"}],
         "children": [)" +
                  FigureJson("Leader", "CCheerleaderPlayer") + "]}, " +
                  FigureJson("Rival", "CCheerleaderAIEnemy") + "]}");
    auto* leader = Find<CCheerleaderPlayer>(app, "Group/Leader");
    auto* rival = Find<CCheerleaderAIEnemy>(app, "Rival");
    auto* agent = Find<engine::NavAgent>(app, "Group");
    // Nothing passed for the leader names an agent: it found the one on its parent object through
    // the interface.
    EXPECT_EQ(leader->GroupAgent.Get(), Find<CFakeGroupAgent>(app, "Group"));
    app.RunFrames(2);
    // Stops the test here if the agent is not on the mesh, since a group that cannot move would
    // make the idle check below pass for the wrong reason.
    ASSERT_TRUE(agent->IsOnMesh());

    // Moving before the start of play does not count.
    agent->SetVelocity({1.0F, 0.0F, 0.0F});
    app.RunFrames(3);
    EXPECT_EQ(leader->CurrentAnimState, ELeaderAnimState::Idle);
    agent->SetVelocity({0.0F, 0.0F, 0.0F});
    // Lets the group come to rest before the start, so that movement left over from before is not
    // taken for its first move.
    app.RunFrames(3);

    leader->OnGameStart();
    rival->OnGameStart();
    app.RunFrames(10);
    EXPECT_EQ(leader->CurrentAnimState, ELeaderAnimState::Idle);
    // CurrentAnimState is the leader's own record and StateName is where the animator really is,
    // so both are checked.
    EXPECT_EQ(leader->mAnimator->StateName(), "Idle");
    // The AI leader runs from the first frame after the start, moving or not.
    EXPECT_EQ(rival->CurrentAnimState, ELeaderAnimState::Run);
    EXPECT_TRUE(rival->mAnimator->GetBool("Run"));

    agent->SetVelocity({1.0F, 0.0F, 0.0F});
    app.RunFrames(2);
    EXPECT_EQ(leader->CurrentAnimState, ELeaderAnimState::Run);
    EXPECT_EQ(leader->mAnimator->StateName(), "Run");
    // For good: stopping does not bring the idle back.
    agent->SetVelocity({0.0F, 0.0F, 0.0F});
    app.RunFrames(5);
    EXPECT_EQ(leader->CurrentAnimState, ELeaderAnimState::Run);
}

// A figure carrying a drum (slots 0 and 1 "DrumRed") in a level of `level_type`.
std::string DrummerScene(const char* level_type) {
    // The figure's slots and both drum slots begin with materials other than CharacterMat and
    // DrumMat. A slot that shows one of those two was therefore set by the figure.
    std::string scene = R"({"objects": [{"name": "Level", "components": [
        {"type": "CProductSpecificLevelProcessor", "fields": {"LevelType": ")";
    scene += level_type;
    scene += R"("}}]}, )";
    scene += FigureJson("Figure", "CCheerleaderBase",
                        R"({"CharacterMat": "NeutralWhite", "DrumMat": "RivalGreen",
                            "Drum": "Figure/Drum"})",
                        R"(["Skin", "Skin", "Hair"])", "",
                        R"({"name": "Drum", "components": [{"type": "MeshRenderer",
                            "fields": {"MeshName": "Drum", "Materials": ["DrumRed", "DrumRed"]}}]})");
    scene += "]}";
    return scene;
}

TEST_F(CheerleaderFigureTest, CheerleaderLevelLeavesTheDrumAlone) {
    app.LoadScene(DrummerScene("Cheerleader"));
    app.RunFrames(1);
    auto* figure = Find<CCheerleaderBase>(app, "Figure");
    auto* drum = Find<engine::MeshRenderer>(app, "Figure/Drum");
    // The figure shows its own character material in slot 0.
    EXPECT_EQ(figure->CharacterMeshRenderer->GetMaterial(0)->Name(), "NeutralWhite");
    // Empty although the scene names a drum that has a renderer: the level type decides whether
    // the figure takes it.
    EXPECT_EQ(figure->DrumRenderer.Get(), nullptr);

    engine::MaterialLibrary& library = engine::MaterialLibrary::Shared();
    figure->ChangeMaterial(library.Get("RivalBlue"), nullptr);
    EXPECT_EQ(figure->CharacterMeshRenderer->GetMaterial(0)->Name(), "RivalBlue");
    // Only slot 0 takes the character material, so the other slots keep what the scene gave them.
    EXPECT_EQ(figure->CharacterMeshRenderer->GetMaterial(1)->Name(), "Skin");
    EXPECT_EQ(drum->GetMaterial(0)->Name(), "DrumRed");
    EXPECT_EQ(drum->GetMaterial(1)->Name(), "DrumRed");
}

TEST_F(CheerleaderFigureTest, BandsmanLevelColoursTheDrum) {
    app.LoadScene(DrummerScene("Bandsman"));
    app.RunFrames(1);
    auto* figure = Find<CCheerleaderBase>(app, "Figure");
    auto* drum = Find<engine::MeshRenderer>(app, "Figure/Drum");
    EXPECT_EQ(figure->DrumRenderer.Get(), drum);
    EXPECT_EQ(drum->GetMaterial(0)->Name(), "DrumRed");
    // Only slot 1 takes the drum material. Slot 0 keeps its own.
    EXPECT_EQ(drum->GetMaterial(1)->Name(), "RivalGreen");

    engine::MaterialLibrary& library = engine::MaterialLibrary::Shared();
    // A null drum material means no change to the drum, while the character material is still
    // applied.
    figure->ChangeMaterial(library.Get("RivalBlue"), nullptr);
    EXPECT_EQ(drum->GetMaterial(1)->Name(), "RivalGreen");
    figure->ChangeMaterial(library.Get("RivalBlue"), library.Get("PlayerPink"));
    EXPECT_EQ(drum->GetMaterial(0)->Name(), "DrumRed");
    EXPECT_EQ(drum->GetMaterial(1)->Name(), "PlayerPink");
}

// One world per level kind (a runtime at a time: no fixture world here).
TEST(CheerleaderRunStateTest, DrumsOnlyInBandsmanLevels) {
    for (const int key_index : {0, 1}) {
        SCOPED_TRACE(key_index);
        // Declared inside the loop, so each world is destroyed before the next one is made.
        testing_support::TestApp local{figure_test::RepoAssets()};
        local.RegisterAllComponents();
        local.LoadScene(R"({"objects": [{"name": "Level", "components": [
            {"type": "CProductSpecificLevelProcessor"}]}, )" +
                        FigureJson("Figure", "CCheerleaderBase", "{}",
                                   R"(["NeutralWhite", "Skin", "Hair"])",
                                   R"({"type": "CRunAnimState"})") +
                        "]}");
        // The run state goes by this index, not by LevelType, which the scene leaves unset. It is
        // set before the figure first runs, because the layer weight is chosen from it.
        Find<CProductSpecificLevelProcessor>(local, "Level")->LevelItemTypeKeyIndex = key_index;
        auto* figure = Find<CCheerleaderBase>(local, "Figure");
        const engine::Animator& animator = *figure->mAnimator.Get();
        figure->Run(true);
        local.RunFrames(2);
        // The weight below only has meaning once the animator has really entered Run.
        ASSERT_EQ(animator.StateName(), "Run");
        EXPECT_EQ(animator.GetLayerWeight(1), key_index == 1 ? 1.0F : 0.0F);
        figure->Run(false);
        local.RunFrames(2);
        ASSERT_EQ(animator.StateName(), "Idle");
        // Leaving Run has to take the weight back to 0. With index 1 it was 1 a moment ago.
        EXPECT_EQ(animator.GetLayerWeight(1), 0.0F);
    }
}

TEST_F(CheerleaderFigureTest, SpectatorsCheerFromARandomPointOfTheClip) {
    // Both spectators have the same setup and run the same frame, so a difference in clip time can
    // only come from where each one started.
    app.LoadScene(R"({"objects": [)" + FigureJson("S1", "CCrowd", "{}", R"(["NeutralWhite"])") +
                  ", " + FigureJson("S2", "CCrowd", "{}", R"(["NeutralWhite"])") + "]}");
    app.RunFrames(1);
    const engine::Animator& a = *Find<engine::Animator>(app, "S1");
    const engine::Animator& b = *Find<engine::Animator>(app, "S2");
    EXPECT_EQ(a.StateName(), "Cheering");
    EXPECT_EQ(b.StateName(), "Cheering");
    EXPECT_NE(a.NormalizedTime(), b.NormalizedTime());
}

}  // namespace
