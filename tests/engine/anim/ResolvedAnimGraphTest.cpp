// Graphs built in code: a custom graph plays by the same rules, and a faulty
// graph is reported entry by entry while the rest of it plays.

#include <gtest/gtest.h>

#include "AnimTestSupport.h"
#include "engine/anim/AnimGraph.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"

using engine::AnimConditionKind;
using engine::AnimGraph;
using engine::AnimParameterKind;
using engine::LogLevel;

namespace {

// Swaps graphs built in code into the fixture's animator, steps it frame by frame and checks which
// state it has reached. One graph is well formed and shows the start state, the end-of-clip
// transition and the instant switch; the other is full of faults and shows what is logged and what
// still plays. Order matters: a parameter is set before the frame that should react to it, since
// transitions are taken while frames run.
class ResolvedAnimGraphTest : public anim_test::FigureTest {};

TEST_F(ResolvedAnimGraphTest, ACustomGraphPlaysFromItsDefaultsAndDropsOldHooks) {
    // The hook fails the test if it ever runs, so it must be added before UseGraph, which is
    // expected to drop the hooks of the graph it replaces.
    anim->AddStateHook("Run", 0, *anim, [](engine::Animator&) { FAIL() << "old hook"; });
    anim->UseGraph(AnimGraph{
        .name = "Wave",
        .parameters = {{.name = "Calm", .kind = AnimParameterKind::Bool, .default_value = true}},
        .layers = {
            {.name = "Base",
             .states = {{.name = "Cheer", .motion = "Cheering", .length_sec = 0.1F, .loop = false},
                        {.name = "Rest", .motion = "Idle"}},
             .transitions = {
                 {.from = {"Cheer"},
                  .to = "Rest",
                  .conditions = {{.parameter = "Calm"}},
                  .at_end = true,
                  .blend_sec = 0.0F},
                 {.from = {"Rest"},
                  .to = "Cheer",
                  .conditions = {{.parameter = "Calm", .kind = AnimConditionKind::IsFalse}}}}}}});
    EXPECT_EQ(anim->StateHookCount(), 0);
    EXPECT_EQ(anim->CurrentGraph().name, "Wave");
    EXPECT_EQ(State(), "Cheer");  // no default named: the first state
    EXPECT_TRUE(anim->GetBool("Calm"));
    EXPECT_FALSE(anim->HasParameter("Run"));
    // Four frames of 0.02 s make 0.08 s of a 0.1 s state, hence the normalized time of 0.8. The
    // fifth frame reaches the end, where at_end and the true "Calm" together let the transition
    // go.
    Frames(4);
    EXPECT_EQ(State(), "Cheer");  // one-shot, 0.1 s: not done yet
    EXPECT_NEAR(anim->NormalizedTime(), 0.8F, 1e-5F);
    Frames(1);
    EXPECT_EQ(State(), "Rest");
    EXPECT_FALSE(anim->IsInTransition());  // a blend of 0 switches at once
    anim->SetBool("Calm", false);
    Frames(1);
    EXPECT_EQ(State(), "Cheer");
    // Ten frames are 0.2 s, twice the length of the state. A state that does not loop stays at 1.0
    // instead of wrapping or counting on.
    Frames(10);
    EXPECT_EQ(State(), "Cheer");  // held at its end: "Calm" is false
    EXPECT_EQ(anim->NormalizedTime(), 1.0F);
    EXPECT_EQ(app.Logs().Count(LogLevel::Error), 0);
}

// One graph carries all the faults at once, so this also shows that an early fault does not stop
// the later ones from being found.
TEST_F(ResolvedAnimGraphTest, FaultsAreReportedAndLeftOut) {
    anim->UseGraph(AnimGraph{
        .name = "Broken",
        .parameters = {{.name = "Go",
                        .kind = AnimParameterKind::Trigger,
                        .clears_on_fire = {"Nope"}},
                       {.name = "Go"}},
        .layers = {{.name = "Empty"},
                   {.name = "Base",
                    .states = {{.name = "A", .length_sec = 0.0F}, {.name = "B"}},
                    .transitions = {{.to = "Z"},
                                    {.from = {"Y"}, .to = "B"},
                                    {.to = "B", .conditions = {{.parameter = "Go"}}},
                                    {.from = {"A"},
                                     .to = "B",
                                     .conditions = {{.parameter = "Go",
                                                     .kind = AnimConditionKind::Triggered}}}},
                    .default_state = "Q"}}});
    // The last entry depends on the first: of the two declarations of "Go" the trigger is kept, so
    // a condition that reads it as a boolean is a fault.
    const char* kErrors[] = {
        "parameter 'Go' is declared twice",
        "'Go' clears 'Nope'",
        "layer 'Empty' has no states",
        "state 'A' has no length",
        "no default state 'Q'; it starts in 'A'",
        "transition to unknown state 'Z'",
        "transition from unknown state 'Y'",
        "tests 'Go', which is not a boolean",
    };
    for (const char* e : kErrors) {
        EXPECT_TRUE(app.Logs().Contains(e)) << e;
    }
    EXPECT_TRUE(
        app.Logs().Contains("animation graph 'Broken' (Animator on 'Figure'), layer 'Base'"));
    // The exact count catches a fault reported twice, or a complaint about a sound entry such as
    // state B.
    EXPECT_EQ(app.Logs().Count(LogLevel::Error), 8);

    // What is left plays: one layer, the trigger leads from A to B.
    EXPECT_EQ(anim->LayerCount(), 1);
    // Staying in A for three frames shows that the faulty transitions into B were left out and
    // that the trigger does not fire by itself.
    Frames(3);
    EXPECT_EQ(State(), "A");
    anim->SetTrigger("Go");
    Frames(1);
    EXPECT_EQ(State(), "B");
}

}  // namespace
