#pragma once
// A headless figure with an animator playing the game's cheerleader graph (its motions
// registered, its file read from the repository's assets), and the parameter operations the
// game's animator controller performs, in the same order, through parameter hashes as the game
// does.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/anim/MotionLibrary.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/CheerleaderContent.h"
#include "support/TestApp.h"

namespace anim_test {

/// A new object called `name` with an animator playing the "Cheerleader" graph.
inline engine::Animator* AddCheerleader(engine::World& world, std::string name) {
    gameplay::RegisterCheerleaderContent();
    engine::SceneObject* obj = world.CreateObject(std::move(name));
    // The graph is taken up on creation: name it before the animator is created.
    obj->SetActive(false);
    auto* animator = obj->AddComponent<engine::Animator>();
    animator->Graph = "Cheerleader";
    obj->SetActive(true);
    return animator;
}

/// The pose of the registered motion `name` at the normalised time `phase`.
inline engine::FigurePose MotionPose(std::string_view name, float phase) {
    const engine::AnimMotion* motion = engine::MotionLibrary::Find(name);
    EXPECT_NE(motion, nullptr) << "no motion " << name;
    return motion == nullptr ? engine::FigurePose{} : motion->PoseAt(phase);
}

/// The game's controller operations on one animator.
struct Controller {
    explicit Controller(engine::Animator& animator) : a(animator) {}

    void PlayRunAnim() { a.SetBool(kRun, true); }
    void StopRunAnim() { a.SetBool(kRun, false); }
    void PlayIdle() {
        a.SetBool(kRun, false);
        a.SetTrigger(kIdle);
    }
    void Salto() {
        a.ResetTrigger(kPyramidIdle);
        Hands(false, false, false);
        a.ResetTrigger(kIdle);
        a.SetBool(kRun, false);
        a.SetTrigger(kSalto);
    }
    void ExitSalto() { a.SetBool(kExitSalto, true); }
    void ExitSaltoToRun() {
        a.ResetTrigger(kIdle);
        a.SetBool(kRun, true);
        a.SetBool(kExitSalto, true);
    }
    void ResetValuesAfterFallFromTower() {
        a.ResetTrigger(kPyramidIdle);
        Hands(false, false, false);
    }
    void PlayTwoHandedPyramidIdle() { PyramidIdle(true, false, false); }
    void PlayLeftHandedPyramidIdle() { PyramidIdle(false, true, false); }
    void PlayRightHandedPyramidIdle() { PyramidIdle(false, false, true); }
    void PlayNoHandedPyramidIdle() {
        a.SetBool(kRun, false);
        a.ResetTrigger(kPyramidIdle);
        Hands(false, false, false);
    }

    static constexpr std::int32_t kRun = engine::Animator::NameToHash("Run");
    static constexpr std::int32_t kIdle = engine::Animator::NameToHash("Idle");
    static constexpr std::int32_t kSalto = engine::Animator::NameToHash("Salto");
    static constexpr std::int32_t kExitSalto = engine::Animator::NameToHash("ExitSaltoLoop");
    static constexpr std::int32_t kPyramidIdle = engine::Animator::NameToHash("PyramidIdle");
    static constexpr std::int32_t kTwo = engine::Animator::NameToHash("TwoHandedIdle");
    static constexpr std::int32_t kLeft = engine::Animator::NameToHash("LeftHandedIdle");
    static constexpr std::int32_t kRight = engine::Animator::NameToHash("RightHandedIdle");

    engine::Animator& a;

private:
    void Hands(bool two, bool left, bool right) {
        a.SetBool(kTwo, two);
        a.SetBool(kLeft, left);
        a.SetBool(kRight, right);
    }
    void PyramidIdle(bool two, bool left, bool right) {
        a.SetBool(kRun, false);
        a.SetTrigger(kPyramidIdle);
        Hands(two, left, right);
    }
};

/// One figure named "Figure" with the cheerleader's animator; 1/50 s frames.
class FigureTest : public ::testing::Test {
protected:
    FigureTest()
        : anim(AddCheerleader(app.World(), "Figure")), figure(&anim->Object()), ops(*anim) {}

    void Frames(int n) { app.RunFrames(n); }
    std::string State(int layer = 0) const { return std::string(anim->StateName(layer)); }

    testing_support::TestApp app{{.temp_assets = false}};
    engine::Animator* anim;
    engine::SceneObject* figure;
    Controller ops;
};

}  // namespace anim_test
