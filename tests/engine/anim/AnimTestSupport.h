#pragma once
// A headless figure with an animator, and the parameter operations the game's animator
// controller performs, in the same order, through parameter hashes as the game does.

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/scene/SceneObject.h"
#include "support/TestApp.h"

namespace anim_test {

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

/// One figure named "Figure" with the default (cheerleader) animator; 1/50 s frames.
class FigureTest : public ::testing::Test {
protected:
    FigureTest()
        : figure(app.World().CreateObject("Figure")),
          anim(figure->AddComponent<engine::Animator>()),
          ops(*anim) {}

    void Frames(int n) { app.RunFrames(n); }
    std::string State(int layer = 0) const { return std::string(anim->StateName(layer)); }

    testing_support::TestApp app;
    engine::SceneObject* figure;
    engine::Animator* anim;
    Controller ops;
};

}  // namespace anim_test
