#pragma once
/// A character's animation graph as plain data: parameters, layers, states and transitions.
/// An `Animator` plays one graph (see `Animator.h` for how it steps). Graphs are game content:
/// files under the assets folder's `anim/` (`AnimGraphFile.h` gives the format,
/// `AnimGraphLibrary.h` finds them by name), or built in code and handed to `UseGraph`.
///
/// Rules an animator applies to a graph:
/// - Each layer has its own states and transitions and plays one state at a time. Layer 0 is
///   the base and always counts fully; a higher layer replaces the pose channels it owns
///   (`AnimLayer::channels`) by its own pose, in proportion to its weight.
/// - Transitions of a layer are tried in list order; the first whose conditions all hold
///   wins, and no later one is tried in that step. At most one transition per layer and step.
/// - A transition that wins consumes the triggers among its conditions. A trigger no winning
///   transition names stays pending.
/// - A winning transition whose target is the state already playing only consumes its
///   triggers: the state goes on without restarting and without hooks. This makes "go to X
///   while in X" harmless and lets a later rule in the list be shadowed by an earlier no-op.
/// - Names are case-sensitive. A graph built in code naming an unknown state, parameter or
///   motion is reported when an animator takes it up, and the faulty entry is left out (see
///   `ResolvedAnimGraph.h`); a graph file with such a fault is rejected as a whole when read.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/PoseBlend.h"

namespace engine {

enum class AnimParameterKind : std::uint8_t {
    /// A value that stays until it is set again.
    Bool,
    /// Fired, then pending until a transition consumes it or it is reset.
    Trigger,
};

/// A named parameter the game sets and transitions test.
struct AnimParameter {
    std::string name;
    AnimParameterKind kind = AnimParameterKind::Bool;
    /// Starting value of a boolean.
    bool default_value = false;
    /// Booleans set to false whenever this trigger fires (before any step sees the trigger),
    /// for a boolean that must be raised anew for each round the trigger starts.
    std::vector<std::string> clears_on_fire;
};

enum class AnimConditionKind : std::uint8_t {
    /// The boolean is true.
    IsTrue,
    /// The boolean is false.
    IsFalse,
    /// The trigger is pending (consumed when the transition wins).
    Triggered,
};

struct AnimCondition {
    std::string parameter;
    AnimConditionKind kind = AnimConditionKind::IsTrue;
};

/// One state: a procedural motion played over `length_sec`.
struct AnimState {
    std::string name;
    /// Name of the motion (`MotionLibrary`); empty: the state holds the rest pose.
    std::string motion;
    /// Seconds of one cycle (looping) or of the whole motion (one-shot). Must be > 0.
    float length_sec = 1.0F;
    /// Looping states wrap their normalised time to [0, 1); one-shot states stop at 1 and hold
    /// their last pose until a transition leaves them.
    bool loop = true;
};

struct AnimTransition {
    /// States it leaves from; empty means from any state of the layer.
    std::vector<std::string> from;
    std::string to;
    /// All must hold. An empty list holds always (with `at_end`: leave when done).
    std::vector<AnimCondition> conditions;
    /// Also requires the playing state to have run for its whole length at least once.
    bool at_end = false;
    /// Seconds over which the pose moves from the old state to the new one (0: at once).
    float blend_sec = 0.15F;
};

struct AnimLayer {
    std::string name;
    std::vector<AnimState> states;
    std::vector<AnimTransition> transitions;
    /// State the layer starts in; empty: the first state.
    std::string default_state;
    /// Starting weight in [0, 1]. Ignored for layer 0, which always counts fully.
    float default_weight = 1.0F;
    /// Seconds the pose takes to follow a weight change (0: at once).
    float weight_blend_sec = 0.15F;
    /// Channels this layer replaces (`AnimChannel` bits; layer 0 always owns all).
    std::uint32_t channels = kChannelAll;
};

struct AnimGraph {
    std::string name;
    std::vector<AnimParameter> parameters;
    /// At least one layer for anything to play; layer 0 is the base.
    std::vector<AnimLayer> layers;
};

}  // namespace engine
