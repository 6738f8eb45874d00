#pragma once
// One step of a scripted touch gesture (`CTouchGestureUI`) and the flags that say what it does.

#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

/// What a gesture step does; combined per step (`ActionType` holds the sum).
enum class ETouchGestureActionType : int {
    /// Move the hand to the step's position.
    Move = 1,
    /// Scale the hand to the step's scale.
    Scale = 2,
    /// Fade the hand to the step's alpha.
    SetAlpha = 4,
    /// Attach a trail particle at the start of the step.
    ParticleOn = 8,
    /// Release the trail particle at the end of the step.
    ParticleOff = 16,
    /// Emit one touch burst particle at the end of the step.
    TouchEffect = 32,
    /// Play the hold ring for the step's duration.
    HoldEffect = 64,
    /// Show the title at the start of the step.
    TextOn = 128,
    /// Hide the title at the end of the step.
    TextOff = 256,
    /// Replace the title text at the start of the step.
    OverrideText = 512,
};

constexpr int operator|(ETouchGestureActionType a, ETouchGestureActionType b) {
    return static_cast<int>(a) | static_cast<int>(b);
}
constexpr int operator|(int a, ETouchGestureActionType b) {
    return a | static_cast<int>(b);
}

struct CTouchGestureAction {
    /// `ETouchGestureActionType` flags, summed (scene files write the number).
    int ActionType = 0;
    /// Viewport point the hand moves to.
    engine::Vec2 Position{0.5F, 0.5F};
    /// When set, its viewport point (through the main camera) replaces `Position`.
    engine::Ref<engine::SceneObject> ScenePosition;
    /// Hand scale (x, y).
    engine::Vec2 Scale{1.0F, 1.0F};
    float Alpha = 1.0F;
    /// Seconds the step lasts.
    float Duration = 1.0F;
    /// Title text put in by `OverrideText`.
    std::string OverrideText;

    /// True when `ActionType` has `flag`.
    bool Has(ETouchGestureActionType flag) const {
        return (ActionType & static_cast<int>(flag)) != 0;
    }

    static void Bind(auto& b) {
        b.Field("ActionType", &CTouchGestureAction::ActionType)
            .Field("Position", &CTouchGestureAction::Position)
            .Field("ScenePosition", &CTouchGestureAction::ScenePosition)
            .Field("Scale", &CTouchGestureAction::Scale)
            .Field("Alpha", &CTouchGestureAction::Alpha)
            .Field("Duration", &CTouchGestureAction::Duration)
            .Field("OverrideText", &CTouchGestureAction::OverrideText);
    }
};
