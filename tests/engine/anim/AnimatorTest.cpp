// The animator's own contract: parameters by name and hash, triggers, warnings, layers and
// weights, playing a state at a time, speed and game time, state hooks, dump and scene files.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "AnimTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneDump.h"

using engine::Animator;
using engine::LogLevel;

namespace {

/// A component that owns state hooks in the tests.
class HookOwner : public engine::Component {
    SCENE_COMPONENT(HookOwner)
};

// Gives this suite its own test name; each test still gets a fresh app, world and "Figure", so log
// counts and parameters start anew.
class AnimatorTest : public anim_test::FigureTest {};

TEST(AnimatorHashTest, NameToHashIsThe32BitFnv1aReadAsSigned) {
    // Checking at compile time matters because Controller's parameter ids are constexpr results of
    // this function.
    static_assert(Animator::NameToHash("") == static_cast<std::int32_t>(0x811C9DC5U));
    // These hashes have the top bit set, so the cast makes them negative: 0xE40C292C is 3826002220
    // unsigned and -468965076 as a signed id.
    EXPECT_EQ(Animator::NameToHash("a"), static_cast<std::int32_t>(0xE40C292CU));
    EXPECT_EQ(Animator::NameToHash("foobar"), static_cast<std::int32_t>(0xBF9CF968U));
    EXPECT_NE(Animator::NameToHash("Run"), Animator::NameToHash("run"));
}

TEST_F(AnimatorTest, BooleansReadBackByNameAndHash) {
    EXPECT_FALSE(anim->GetBool("Run"));
    EXPECT_TRUE(anim->SetBool(Animator::NameToHash("Run"), true));
    EXPECT_TRUE(anim->GetBool("Run"));
    EXPECT_TRUE(anim->SetBool("Run", false));
    EXPECT_FALSE(anim->GetBool(Animator::NameToHash("Run")));
    // HasParameter can probe for a missing name quietly: asking for "Jump" here must leave the
    // warning count below at zero, whereas SetBool on the same name logs.
    EXPECT_TRUE(anim->HasParameter("ExitSaltoLoop"));
    EXPECT_FALSE(anim->HasParameter("Jump"));
    EXPECT_EQ(app.Logs().Count(LogLevel::Warning), 0);
}

TEST_F(AnimatorTest, TriggersStayPendingUntilOneTransitionConsumesThem) {
    anim->SetTrigger("Salto");
    EXPECT_TRUE(anim->IsTriggerPending("Salto"));
    anim->SetTrigger("Salto");  // firing twice is still one somersault
    // Parameters are only flags until a frame runs; this frame lets the graph take the transition
    // and consume the trigger.
    Frames(1);
    EXPECT_EQ(State(), "Salto");
    EXPECT_FALSE(anim->IsTriggerPending("Salto"));
    ops.ExitSalto();
    // 20 frames are 0.4 s, enough to finish the 0.2 s take-off and then leave through the raised
    // exit flag.
    Frames(20);
    EXPECT_EQ(State(), "Idle");
    Frames(20);
    EXPECT_EQ(State(), "Idle");  // consumed once: no second somersault

    // A trigger no transition can take waits: "Idle" in the air, taken up after landing.
    ops.Salto();
    // The trigger has to be fired after this frame's entry into Salto, and after ops.Salto(),
    // which itself resets "Idle".
    Frames(1);
    anim->SetTrigger("Idle");
    // Six frames since the trigger make 0.12 s, still inside the 0.2 s take-off, so no transition
    // can use "Idle" yet.
    Frames(5);
    EXPECT_EQ(State(), "Salto");
    EXPECT_TRUE(anim->IsTriggerPending("Idle"));
}

TEST_F(AnimatorTest, ResetClearsAPendingTriggerAndFiringSaltoLowersTheExitFlag) {
    anim->SetTrigger("Salto");
    // The return value tells whether the trigger parameter exists, not whether it was pending, so
    // the repeated reset below returns true as well.
    EXPECT_TRUE(anim->ResetTrigger("Salto"));
    EXPECT_FALSE(anim->IsTriggerPending("Salto"));
    EXPECT_TRUE(anim->ResetTrigger("Salto"));  // not pending: nothing to clear
    Frames(5);
    EXPECT_EQ(State(), "Idle");

    anim->SetBool("ExitSaltoLoop", true);
    anim->SetTrigger("Salto");
    // The exit flag drops inside SetTrigger itself, before any frame runs. An exit flag meant for
    // this somersault must therefore be raised after the trigger, or it is lost.
    EXPECT_FALSE(anim->GetBool("ExitSaltoLoop"));
}

TEST_F(AnimatorTest, AGoToTheStatePlayingOnlyConsumesTheTrigger) {
    Frames(30);
    // The later comparison needs the idle loop not to wrap during the single frame that follows; a
    // different idle length or warm-up could make the new time smaller without any restart.
    const float t = anim->NormalizedTime();
    anim->SetTrigger("Idle");
    Frames(1);
    EXPECT_EQ(State(), "Idle");
    EXPECT_FALSE(anim->IsTriggerPending("Idle"));
    EXPECT_GT(anim->NormalizedTime(), t);  // not restarted
    EXPECT_FALSE(anim->IsInTransition());
}

TEST_F(AnimatorTest, UnknownOrMistypedParametersWarnOnceAndChangeNothing) {
    EXPECT_FALSE(anim->SetBool("Jump", true));
    EXPECT_FALSE(anim->SetBool("Jump", true));
    EXPECT_FALSE(anim->GetBool("Jump"));
    EXPECT_TRUE(app.Logs().Has(LogLevel::Warning, "Animator on 'Figure': no parameter 'Jump'"));
    // Two failed SetBool calls and one failed GetBool on the same name add up to one warning, so a
    // per-frame mistake does not flood the log.
    EXPECT_EQ(app.Logs().Count(LogLevel::Warning), 1);

    // A raw hash has no name to report, so the warning prints the number instead.
    EXPECT_FALSE(anim->SetTrigger(12345));
    EXPECT_TRUE(
        app.Logs().Has(LogLevel::Warning, "Animator on 'Figure': no parameter with hash 12345"));
    EXPECT_FALSE(anim->SetBool("Idle", true));
    EXPECT_TRUE(app.Logs().Has(
        LogLevel::Warning, "Animator on 'Figure': parameter 'Idle' is a trigger, not a boolean"));
    EXPECT_FALSE(anim->SetTrigger("Run"));
    EXPECT_TRUE(app.Logs().Has(
        LogLevel::Warning, "Animator on 'Figure': parameter 'Run' is a boolean, not a trigger"));
    // Both mistyped calls above named real parameters; neither may have been converted to the
    // other kind, so the trigger is not pending and the boolean is still down.
    EXPECT_FALSE(anim->IsTriggerPending("Idle"));
    EXPECT_FALSE(anim->GetBool("Run"));

    EXPECT_FALSE(anim->Play("Moonwalk"));
    EXPECT_TRUE(
        app.Logs().Has(LogLevel::Warning, "Animator on 'Figure': no state 'Moonwalk' on layer 0"));
    EXPECT_FALSE(anim->Play("Idle", 7));
    EXPECT_TRUE(app.Logs().Has(LogLevel::Warning, "Animator on 'Figure': no layer 7"));
    // Running frames shows that none of the rejected calls left something behind that would take
    // effect later.
    Frames(3);
    EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, AnUnknownGraphWarnsAndPlaysNothing) {
    engine::SceneObject* robot = app.World().CreateObject("Robot");
    // The graph is read when the component is created, which waits for activation, so the name has
    // to be set while the object is inactive.
    robot->SetActive(false);
    auto* a = robot->AddComponent<Animator>();
    a->Graph = "Robot";
    robot->SetActive(true);
    EXPECT_TRUE(app.Logs().Has(
        LogLevel::Warning, "Animator on 'Robot': no animation graph 'Robot'; it plays nothing"));
    EXPECT_EQ(a->LayerCount(), 0);
    EXPECT_EQ(a->CurrentStateName(), "");
    EXPECT_FALSE(a->Play("Idle"));
    Frames(2);
    // With no layers there is nothing to sample, and the pose keeps the default values of
    // FigurePose even after frames have run.
    EXPECT_EQ(a->CurrentPose().arm_left_raise, engine::FigurePose{}.arm_left_raise);
}

TEST_F(AnimatorTest, PlayStartsAStateAtANormalisedTimeAndItAdvancesByGameTime) {
    ASSERT_TRUE(anim->Play("Cheering", 0, 0.25F));
    EXPECT_EQ(anim->CurrentStateName(), "Cheering");
    EXPECT_EQ(anim->NormalizedTime(), 0.25F);
    EXPECT_FALSE(anim->IsInTransition());
    // Play cuts straight to the state without a blend and refreshes the pose at once; no frame has
    // run since the call.
    EXPECT_EQ(anim->CurrentPose().arm_left_raise,
              anim_test::MotionPose("Cheering", 0.25F).arm_left_raise);

    // 0.2 / 0.8 adds 0.25 to the starting 0.25, giving 0.5.
    Frames(10);  // 0.2 s of a 0.8 s loop
    EXPECT_NEAR(anim->NormalizedTime(), 0.5F, 1e-5F);
    // 0.6 s adds 0.75, and 0.5 + 0.75 = 1.25 wraps to 0.25.
    Frames(30);  // wraps round
    EXPECT_NEAR(anim->NormalizedTime(), 0.25F, 1e-5F);

    // Frames still run at time scale zero, but they carry no game time, so the phase must stand
    // still.
    app.Rt().GetClock().SetTimeScale(0.0F);
    Frames(10);
    EXPECT_NEAR(anim->NormalizedTime(), 0.25F, 1e-5F);
    app.Rt().GetClock().SetTimeScale(1.0F);
    // Half speed halves the step: 0.2 s * 0.5 / 0.8 s = 0.125, so 0.25 becomes 0.375.
    anim->Speed = 0.5F;
    Frames(10);
    EXPECT_NEAR(anim->NormalizedTime(), 0.375F, 1e-5F);

    // Spectators started at different times do not move in step.
    auto* other = anim_test::AddCheerleader(app.World(), "Other");
    other->Play("Cheering", 0, 0.75F);
    anim->Play("Cheering", 0, 0.25F);
    EXPECT_NE(other->CurrentPose().arm_left_raise, anim->CurrentPose().arm_left_raise);
    // A start time of 1.0 is the same point of the loop as 0.0 and is stored as 0.0.
    anim->Play("Cheering", 0, 1.0F);
    EXPECT_EQ(anim->NormalizedTime(), 0.0F);
}

TEST_F(AnimatorTest, ASceneFilePosesAFigureThroughItsStartState) {
    app.LoadScene(R"({"objects": [
      {"name": "Top", "components": [{"type": "Animator", "fields": {
          "Graph": "Cheerleader", "StartState": "PyramidLeftHanded", "StartTime": 0.5}}]},
      {"name": "Typo", "components": [{"type": "Animator", "fields": {
          "Graph": "Cheerleader", "StartState": "Flying"}}]}
    ]})");
    const Animator* top = app.World().FindObject("Top")->GetComponent<Animator>();
    // The start state and time are already in force after loading, before any frame has run.
    EXPECT_EQ(top->CurrentStateName(), "PyramidLeftHanded");
    EXPECT_EQ(top->NormalizedTime(), 0.5F);
    Frames(1);
    EXPECT_GT(top->CurrentPose().arm_left_raise, 150.0F);
    // An unknown start state is reported and the figure stays in the default state.
    EXPECT_EQ(app.World().FindObject("Typo")->GetComponent<Animator>()->CurrentStateName(), "Idle");
    EXPECT_TRUE(app.Logs().Contains("Flying"));
}

TEST_F(AnimatorTest, LayerWeightBlendsTheDrummingArmsOverTheRun) {
    ASSERT_EQ(anim->LayerCount(), 2);
    ASSERT_EQ(anim->LayerIndex("Drumming"), 1);
    EXPECT_EQ(State(1), "Drumming");
    EXPECT_EQ(anim->GetLayerWeight(1), 0.0F);
    ops.PlayRunAnim();
    // 0.2 s takes the base layer past its blend from idle, so its pose is exactly the run's motion
    // and can be compared with it.
    Frames(10);

    // Each layer keeps its own clock, so the expected pose samples each motion at its own current
    // phase and interpolates the arms. With weight 0.5, arms at 10 and 30 would be expected at 20.
    auto expect_arms = [&](float weight) {
        const engine::FigurePose run = anim_test::MotionPose("Run", anim->NormalizedTime(0));
        const engine::FigurePose drum = anim_test::MotionPose("Drumming", anim->NormalizedTime(1));
        const engine::FigurePose& p = anim->CurrentPose();
        EXPECT_NEAR(p.arm_left_swing,
                    run.arm_left_swing + (drum.arm_left_swing - run.arm_left_swing) * weight,
                    1e-3F);
        EXPECT_NEAR(p.arm_right_raise,
                    run.arm_right_raise + (drum.arm_right_raise - run.arm_right_raise) * weight,
                    1e-3F);
        EXPECT_FLOAT_EQ(p.leg_left_swing, run.leg_left_swing);  // legs stay the run's
        EXPECT_FLOAT_EQ(p.body_lean, run.body_lean);
    };
    expect_arms(0.0F);

    anim->SetLayerWeight(1, 1.0F);
    // The getter returns the requested weight at once; only the weight used in the pose eases
    // towards it.
    EXPECT_EQ(anim->GetLayerWeight(1), 1.0F);
    Frames(1);  // the pose follows the weight over 0.15 s, not at once
    // One frame is 0.02 / 0.15, about 13% of the way, so the arm has only begun to move from the
    // run's pose towards the drumming one.
    EXPECT_GT(anim->CurrentPose().arm_left_raise, 15.0F);
    EXPECT_LT(anim->CurrentPose().arm_left_raise, 20.0F);
    // Nine frames since the change make 0.18 s, past the 0.15 s easing.
    Frames(8);
    expect_arms(1.0F);

    anim->SetLayerWeight(1, 0.5F);
    Frames(8);
    expect_arms(0.5F);

    // Weights above one are clamped, so 3.0 reads back as 1.0.
    anim->SetLayerWeight(1, 3.0F);
    EXPECT_EQ(anim->GetLayerWeight(1), 1.0F);
    anim->SetLayerWeight(0, 0.2F);  // the base layer always counts fully
    EXPECT_EQ(anim->GetLayerWeight(0), 1.0F);
    anim->SetLayerWeight(2, 1.0F);
    EXPECT_TRUE(app.Logs().Has(LogLevel::Warning, "Animator on 'Figure': no layer 2"));
}

TEST_F(AnimatorTest, StateHooksRunOncePerChangeAndDieWithTheirOwner) {
    engine::SceneObject* owner_obj = app.World().CreateObject("Owner");
    auto* owner = owner_obj->AddComponent<HookOwner>();
    std::vector<std::string> calls;
    const auto id = anim->AddStateHook(
        "Run", 0, *owner,
        [&](Animator& a) { calls.push_back("enter " + std::string(a.StateName())); },
        [&](Animator& a) { calls.push_back("exit to " + std::string(a.StateName())); });
    ASSERT_NE(id, 0U);

    ops.PlayRunAnim();
    Frames(20);
    ops.StopRunAnim();
    Frames(20);
    ops.PlayRunAnim();
    Frames(1);
    anim->Play("Run", 0, 0.5F);  // already playing: no hooks
    // Play runs the exit hook before it returns: the list is checked below with no frame in
    // between.
    anim->Play("Cheering");
    EXPECT_EQ(calls, (std::vector<std::string>{"enter Run", "exit to Idle", "enter Run",
                                               "exit to Cheering"}));

    owner_obj->Destroy();
    // The hook is gone by the end of the frame after its owner's destruction; afterwards entering
    // "Run" must not call the lambdas, which hold references to test locals.
    Frames(1);
    EXPECT_EQ(anim->StateHookCount(), 0);
    calls.clear();
    anim->Play("Run");
    Frames(5);
    EXPECT_TRUE(calls.empty());

    // Zero is the id for a hook that was not added, which is why the valid id above is checked to
    // be non-zero.
    EXPECT_EQ(anim->AddStateHook("Nowhere", 0, *anim, {}), 0U);
    EXPECT_TRUE(app.Logs().Contains("no state 'Nowhere' on layer 0"));
}

TEST_F(AnimatorTest, HooksMayChangeParametersWeightsAndOtherHooks) {
    auto* owner = figure->AddComponent<HookOwner>();
    int later_calls = 0;
    // Like the game's drumming switch: the run state turns layer 1 on and off.
    anim->AddStateHook(
        "Run", 0, *owner, [](Animator& a) { a.SetLayerWeight(1, 1.0F); },
        [](Animator& a) { a.SetLayerWeight(1, 0.0F); });
    // The ids are declared before the hooks because the lambda captures them by reference and
    // reads them only when it runs, after both have been assigned.
    Animator::StateHookId later = 0;
    Animator::StateHookId self = 0;
    // Removes the hook after it and itself, and stops the run from inside the enter hook.
    self = anim->AddStateHook("Run", 0, *owner, [&](Animator& a) {
        // Hooks run in the order they were added, so this one removes `later` before its turn
        // comes, and the removal must hold within the same round of calls.
        a.RemoveStateHook(later);
        a.RemoveStateHook(self);
        a.SetBool("Run", false);
    });
    later = anim->AddStateHook("Run", 0, *owner, [&](Animator&) { ++later_calls; });

    ops.PlayRunAnim();
    Frames(1);
    // Lowering "Run" inside the enter hook does not undo the switch in progress; the graph sees
    // the new value on the next frame.
    EXPECT_EQ(State(), "Run");
    EXPECT_EQ(anim->GetLayerWeight(1), 1.0F);
    EXPECT_EQ(later_calls, 0);
    // Three hooks were added and two removed, leaving the one that drives the layer weight.
    EXPECT_EQ(anim->StateHookCount(), 1);
    Frames(1);  // the run was switched off by the hook
    EXPECT_EQ(State(), "Idle");
    EXPECT_EQ(anim->GetLayerWeight(1), 0.0F);

    anim->RemoveStateHooks(*owner);
    EXPECT_EQ(anim->StateHookCount(), 0);
}

TEST_F(AnimatorTest, DumpsLayersAndParameters) {
    ops.PlayRunAnim();
    // Parameters are set directly because the controller's pyramid operations lower "Run", and
    // this test needs both raised at once.
    anim->SetTrigger("PyramidIdle");
    anim->SetBool("LeftHandedIdle", true);
    anim->SetBool("Run", true);
    Frames(1);  // PyramidIdle wins over Run: left-handed pose
    anim->SetLayerWeight(1, 0.5F);
    nlohmann::json state;
    anim->DumpState(state);
    EXPECT_EQ(state["graph"], "Cheerleader");
    EXPECT_EQ(state["speed"], 1.0F);
    ASSERT_EQ(state["layers"].size(), 2U);
    EXPECT_EQ(state["layers"][0]["name"], "Base");
    EXPECT_EQ(state["layers"][0]["state"], "PyramidLeftHanded");
    // The state was entered during the one frame run, so its time has not advanced yet.
    EXPECT_EQ(state["layers"][0]["normalized_time"], 0.0F);
    EXPECT_EQ(state["layers"][0]["in_transition"], true);
    EXPECT_EQ(state["layers"][1]["state"], "Drumming");
    EXPECT_EQ(state["layers"][1]["weight"], 0.5F);
    EXPECT_EQ(state["parameters"]["Run"], true);
    EXPECT_EQ(state["parameters"]["LeftHandedIdle"], true);
    EXPECT_EQ(state["parameters"]["PyramidIdle"], false);  // consumed
    // The graph has eight parameters, the same number as the hashes in Controller; adding one to
    // the graph means changing this count.
    EXPECT_EQ(state["parameters"].size(), 8U);
}

TEST_F(AnimatorTest, LoadsFromSceneFilesAndClonesItsSettings) {
    app.LoadScene(R"({"objects": [{"name": "Fan", "components": [
        {"type": "Animator", "fields": {"Graph": "Cheerleader", "Speed": 0.5}}]}]})");
    engine::SceneObject* fan = app.World().FindObject("Fan");
    ASSERT_NE(fan, nullptr);
    auto* a = fan->GetComponent<Animator>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Speed, 0.5F);
    engine::SceneObject* copy = app.World().Clone(*fan);
    auto* b = copy->GetComponent<Animator>();
    EXPECT_EQ(b->Speed, 0.5F);
    // The clone plays the graph from its default state without a frame having run.
    EXPECT_EQ(b->StateName(), "Idle");
    EXPECT_TRUE(engine::DumpObject(*fan)["components"][0].contains("state"));
}

}  // namespace
