#pragma once
/// The animator of a figure: plays an animation graph (`AnimGraph.h`) from named parameters
/// and computes the figure's pose each frame.
///
/// Stepping: in its after-frame hook (frame phase 6, after the per-frame hooks and the timed
/// routines of the frame, so parameters set anywhere in a frame show in that frame's pose), by
/// the game clock's frame time times `Speed`: it pauses with game time, and does not step while
/// disabled or inactive. One step, layer by layer: time advances, then the first transition
/// whose conditions hold is taken (see `AnimGraph.h`), then the pose is computed, then the
/// state hooks of the step run.
///
/// Graph: taken up on creation (or on the first call before that) from the animation graph
/// file named by `Graph` (`AnimGraphLibrary.h`: `anim/<Graph>.json` in the world's assets
/// folder); `UseGraph` installs another. No graph of that name (or none named) is a warning,
/// and the animator plays nothing. Set `Graph` before the animator is created (in the scene
/// file, or on an inactive object). Every layer starts in its default state at normalised time
/// 0 with its default weight, booleans at their defaults, no trigger pending. Cloning copies
/// the settings only: a clone starts afresh, without the source's hooks.
///
/// Parameters are addressed by name or by `NameToHash(name)`. An unknown name or hash, or one
/// of the wrong kind, is a warning naming it and the object (once per animator and name) and
/// the call does nothing.
///
/// Pose: each layer's pose is its state's procedural motion at the state's normalised time,
/// cross-faded from the pose shown when the state began over the transition's blend time.
/// Layer 0 gives the whole pose; each higher layer then replaces the channels it owns, in
/// proportion to its weight.
///
/// State hooks: callbacks that a component attaches to a state of a layer, called when that
/// state is entered and left (by a transition or `Play`). On a change of state the old state's
/// exit hooks run before the new one's enter hooks, each in the order they were added, after
/// the change is complete (so `StateName` already names the new state). Starting in the default
/// state calls no hook, nor does adding a hook to the state playing. A hook is dropped once its
/// owner is destroyed (from the frame its destruction is requested). Hooks may set parameters,
/// weights, `Play` or add and remove hooks: a hook removed by an earlier one of the same change is
/// not called.
///
/// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimGraph.h"
#include "engine/anim/AnimNameHash.h"
#include "engine/anim/FigurePose.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class Animator : public Component, public PoseSource {
    SCENE_COMPONENT(Animator)
public:
    /// Name of the animation graph to play (its file in the assets folder's `anim/`). Read
    /// once, when the graph is taken up.
    std::string Graph;
    /// Factor on the game frame time; 0 holds the pose, negative counts as 0.
    float Speed = 1.0F;
    /// State of layer 0 played on creation (at `StartTime`, normalised); empty: the layer's
    /// default state. Lets a scene file pose a figure without code.
    std::string StartState;
    float StartTime = 0.0F;

    static void Bind(auto& b) {
        b.Field("Graph", &Animator::Graph)
            .Field("Speed", &Animator::Speed)
            .Field("StartState", &Animator::StartState)
            .Field("StartTime", &Animator::StartTime);
    }

    /// Called with the animator whose state changed.
    using StateHookFn = std::function<void(Animator&)>;
    /// Names an added hook; 0 is never a hook.
    using StateHookId = std::uint32_t;

    Animator();
    ~Animator() override;

    /// The 32-bit FNV-1a hash of the name's bytes, read as a signed integer (`AnimNameHash`).
    /// Stable across runs, builds and platforms; case-sensitive. `NameToHash("Run")` is the same
    /// value wherever it is computed, so callers may compute hashes once and keep them.
    static constexpr std::int32_t NameToHash(std::string_view name) { return AnimNameHash(name); }

    // ---- Parameters (false: unknown, or the wrong kind; a warning was issued) ----
    /// Sets a boolean.
    bool SetBool(std::string_view name, bool value);
    bool SetBool(std::int32_t hash, bool value);
    /// A boolean's value; false when unknown.
    bool GetBool(std::string_view name) const;
    bool GetBool(std::int32_t hash) const;
    /// Fires a trigger: it stays pending until a transition consumes it or it is reset.
    /// Firing a pending trigger again changes nothing.
    bool SetTrigger(std::string_view name);
    bool SetTrigger(std::int32_t hash);
    /// Clears a trigger if it is pending.
    bool ResetTrigger(std::string_view name);
    bool ResetTrigger(std::int32_t hash);
    /// Whether a trigger is pending; false when unknown.
    bool IsTriggerPending(std::string_view name) const;
    /// True when the graph has a parameter of that name (no warning).
    bool HasParameter(std::string_view name) const;

    // ---- Layers ----
    /// Number of layers of the graph (0 when it has none).
    int LayerCount() const;
    /// Index of the layer named `name`, or -1.
    int LayerIndex(std::string_view name) const;
    /// Sets a layer's weight, clamped to [0, 1]; the pose follows within the layer's weight
    /// blend time. Layer 0 always counts fully: setting its weight does nothing. An unknown
    /// layer is a warning.
    void SetLayerWeight(int layer, float weight);
    /// The weight last set (1 for layer 0, 0 for an unknown layer).
    float GetLayerWeight(int layer) const;

    // ---- States ----
    /// Switches `layer` to `state` at once (no blend) at `normalized_time` (looping states
    /// wrap it to [0, 1), one-shot ones clamp it to [0, 1]) and updates the pose. Playing the
    /// state already playing moves it to that time without calling hooks. Triggers are left
    /// as they are. False (and a warning) for an unknown layer or state.
    bool Play(std::string_view state, int layer = 0, float normalized_time = 0.0F);
    /// Name of the state playing on `layer`; empty for an unknown layer. Valid until the
    /// graph is replaced.
    std::string_view StateName(int layer = 0) const;
    /// Normalised time of the playing state on `layer` (0 for an unknown layer).
    float NormalizedTime(int layer = 0) const;
    /// True while `layer` is cross-fading into its state.
    bool IsInTransition(int layer = 0) const;

    // ---- State hooks ----
    /// Attaches hooks to `state` of `layer` on behalf of `owner`; either may be empty. 0 (and
    /// a warning) for an unknown layer or state.
    StateHookId AddStateHook(std::string_view state, int layer, Component& owner,
                             StateHookFn on_enter, StateHookFn on_exit = {});
    /// Removes a hook. Unknown or removed ids are ignored.
    void RemoveStateHook(StateHookId id);
    /// Removes every hook `owner` added.
    void RemoveStateHooks(const Component& owner);
    /// Number of live hooks (owners alive), for tests and tools.
    int StateHookCount() const;

    // ---- Graph ----
    /// Plays `graph` from now on, from its start as described above. Hooks are dropped (they
    /// name states of the old graph).
    void UseGraph(AnimGraph graph);
    /// The graph being played. Valid until `UseGraph`.
    const AnimGraph& CurrentGraph() const;

    // ---- PoseSource ----
    /// The pose of the last step (or `Play`). Valid until the next one.
    const FigurePose& CurrentPose() const override;
    /// Name of the state playing on layer 0.
    std::string CurrentStateName() const override;

    /// Graph name, speed, each layer's state, normalised time, weight and blend, and every
    /// parameter's value (a trigger's value: whether it is pending).
    void DumpState(nlohmann::json& out) const override;

protected:
    void OnCreated() override;
    void OnAfterFrame() override;

private:
    struct Playback;
    struct HookCall;

    /// Takes up the graph named by `Graph` unless a graph is in place. Const because getters
    /// may be the first calls; what it builds is the animator's playing state.
    void EnsureGraph() const;
    void Install(AnimGraph graph) const;
    void Step(float seconds);
    int FindParameter(std::string_view name, const char* wanted_kind) const;
    int FindParameter(std::int32_t hash, const char* wanted_kind) const;
    int CheckKind(int index, const char* wanted_kind) const;
    bool SetBoolAt(int index, bool value);
    bool SetTriggerAt(int index);
    bool ResetTriggerAt(int index);
    bool ValidLayer(int layer) const;
    void ChangeState(int layer, int state, float normalized_time, float blend_sec,
                     std::vector<HookCall>& calls);
    void RefreshPose() const;
    void RunHooks(const std::vector<HookCall>& calls);
    void WarnOnce(const std::string& text) const;

    mutable std::unique_ptr<Playback> run_;
    StateHookId next_hook_id_ = 1;
};

}  // namespace engine
