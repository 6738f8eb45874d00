/*
 * Plays an animation graph as one state machine per layer and blends the layers into a single
 * figure pose. Setters change parameter values, Step advances time and takes at most one
 * transition per layer, and the pose is worked out when CurrentPose asks for it. The layers share
 * the parameters and are stepped in order, so a trigger consumed by one is gone for the next.
 * State changes queue hook calls, which run after the stepping. All of this lives behind run_,
 * built on first use, so public methods must pass through EnsureGraph, directly or by a helper,
 * before they touch it.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimGraphLibrary.h"
#include "engine/anim/PoseBlend.h"
#include "engine/anim/ResolvedAnimGraph.h"
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

// These texts also serve as identities: CheckKind compares them by address, so callers must pass
// these constants and not an equal string.
constexpr const char* kBool = "a boolean";
constexpr const char* kTrigger = "a trigger";

// A one-shot state counts as played to its end within this fraction of its length, so that
// float frame times adding up to just under the length do not cost an extra frame.
constexpr double kEndTolerance = 1e-4;

// Keeps the fraction in [0, 1), also below zero: 2.25 gives 0.25 and -0.25 gives 0.75. A tiny
// negative value can round up to exactly 1, which becomes 0.
float WrapPhase(float t) {
    const float w = t - std::floor(t);
    return w >= 1.0F ? 0.0F : w;
}

float Smooth(float t) {
    t = std::clamp(t, 0.0F, 1.0F);
    return t * t * (3.0F - 2.0F * t);
}

}  // namespace

// Names a hook by id instead of by pointer or index, because hooks that run earlier may remove
// entries or replace the whole graph before this call's turn.
struct Animator::HookCall {
    StateHookId id = 0;
    bool enter = false;
};

struct Animator::Playback {
    struct Layer {
        int state = 0;
        float phase = 0.0F;
        // Not wrapped for looping states, unlike phase, so it can tell that the length has been
        // played once.
        double seconds = 0.0;  // since the state was entered (or Play's time)
        // A frozen snapshot: the old state's motion does not go on during a fade.
        FigurePose from_pose;
        float blend_elapsed = 0.0F;
        float blend_sec = 0.0F;
        float weight = 1.0F;
        // Follows weight at the rate set by the layer's weight_blend_sec; this one, not weight, is
        // used for blending.
        float shown_weight = 1.0F;
        // The last scan of the transitions found none to take, with the parameters as they are
        // and the state's end reached or not as `settled_at_end`: until one of these changes,
        // a step need not scan again (transitions depend on nothing else).
        bool settled = false;
        bool settled_at_end = false;
    };
    struct Hook {
        StateHookId id = 0;
        int layer = 0;
        int state = 0;
        Ref<Component> owner;
        StateHookFn on_enter;
        StateHookFn on_exit;
    };

    ResolvedAnimGraph graph;
    std::vector<bool> values;  // per parameter: a boolean's value, or whether a trigger is pending
    std::vector<Layer> layers;
    std::vector<Hook> hooks;
    FigurePose pose;
    // The pose is worked out when it is read (the renderer, once a frame), not at every step:
    // a frame that draws nothing (headless play) evaluates no motion.
    bool pose_stale = true;
    std::vector<std::string> warned;

    const AnimState& StateOf(int layer) const { return graph.StateAt(layer, layers[layer].state); }

    // A parameter changed: every layer scans its transitions at its next step.
    void Unsettle() {
        for (Layer& l : layers) {
            l.settled = false;
        }
    }
    FigurePose LayerPose(int layer) const {
        const Layer& l = layers[layer];
        const AnimMotion* motion = graph.MotionAt(layer, l.state);
        const FigurePose now = motion == nullptr ? FigurePose{} : motion->PoseAt(l.phase);
        // A zero blend_sec must leave here, before the division below. With a fade of 0.15 s and
        // 0.075 s elapsed, the blend factor is Smooth(0.5) = 0.5.
        if (l.blend_sec <= 0.0F || l.blend_elapsed >= l.blend_sec) {
            return now;
        }
        return BlendPoses(l.from_pose, now, Smooth(l.blend_elapsed / l.blend_sec));
    }
};

// Defined here, where Playback is a complete type, because destroying what run_ owns needs its
// full definition.
Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::OnCreated() {
    EnsureGraph();
    if (!StartState.empty()) {
        Play(StartState, 0, StartTime);
    }
}

void Animator::OnAfterFrame() {
    engine::Runtime* rt = engine::Runtime::Current();
    const float dt = rt == nullptr ? 0.0F : rt->GetClock().DeltaTime();
    // A negative Speed counts as 0, so time does not run backwards. A step of 0 seconds still
    // scans transitions, so a paused figure reacts to its parameters.
    Step(dt * std::max(0.0F, Speed));
}

void Animator::EnsureGraph() const {
    if (run_ != nullptr) {
        return;
    }
    if (const AnimGraph* g = AnimGraphLibrary::Find(GetWorld().AssetsDir(), Graph)) {
        // Install takes its graph by value, so this copies it and the playback does not depend on
        // the library keeping its own.
        Install(*g);
        return;
    }
    Log::Warning("Animator on '" + Object().Path() + "': " +
                 (Graph.empty() ? std::string("no animation graph named")
                                : "no animation graph '" + Graph + "'") +
                 "; it plays nothing");
    // A graph with just the name makes run_ non-null, so later calls neither look the graph up
    // again nor repeat the warning.
    Install(AnimGraph{.name = Graph});
}

// The new playback starts afresh: parameter values, states, fades and the record of warnings given
// go away with the old one.
void Animator::UseGraph(AnimGraph graph) {
    Install(std::move(graph));
    // Hooks named states of the old graph.
    run_->hooks.clear();
}

// Builds the playback completely before swapping it in. values and layers are filled in the
// graph's order, because parameter and layer indices from the resolved graph address them
// directly.
void Animator::Install(AnimGraph graph) const {
    auto run = std::make_unique<Playback>();
    run->graph = ResolvedAnimGraph(std::move(graph), "Animator on '" + Object().Path() + "'");
    for (const ResolvedAnimGraph::Parameter& p : run->graph.Parameters()) {
        run->values.push_back(p.default_value);
    }
    for (int li = 0; li < run->graph.LayerCount(); ++li) {
        const ResolvedAnimGraph::Layer& def = run->graph.LayerAt(li);
        run->layers.push_back(Playback::Layer{.state = def.default_state,
                                              .weight = def.default_weight,
                                              .shown_weight = def.default_weight});
    }
    run_ = std::move(run);
}

// ---- Parameters ----

void Animator::WarnOnce(const std::string& text) const {
    auto& warned = run_->warned;
    if (std::find(warned.begin(), warned.end(), text) != warned.end()) {
        return;
    }
    warned.push_back(text);
    Log::Warning("Animator on '" + Object().Path() + "': " + text);
}

// Turns a parameter of the wrong kind into -1, so the setters and getters treat it like an unknown
// name: a warning, then no effect or false.
int Animator::CheckKind(int index, const char* wanted_kind) const {
    if (index < 0) {
        return index;
    }
    const ResolvedAnimGraph::Parameter& p = run_->graph.Parameters()[index];
    const char* kind = p.kind == AnimParameterKind::Bool ? kBool : kTrigger;
    if (kind != wanted_kind) {
        WarnOnce("parameter '" + p.name + "' is " + kind + ", not " + wanted_kind);
        return -1;
    }
    return index;
}

int Animator::FindParameter(std::string_view name, const char* wanted_kind) const {
    EnsureGraph();
    const int index = run_->graph.FindParameter(name);
    if (index < 0) {
        WarnOnce("no parameter '" + std::string(name) + "'");
        return -1;
    }
    return CheckKind(index, wanted_kind);
}

int Animator::FindParameter(std::int32_t hash, const char* wanted_kind) const {
    EnsureGraph();
    const int index = run_->graph.FindParameter(hash);
    if (index >= 0) {
        return CheckKind(index, wanted_kind);
    }
    WarnOnce("no parameter with hash " + std::to_string(hash));
    return -1;
}

bool Animator::SetBoolAt(int index, bool value) {
    if (index < 0) {
        return false;
    }
    run_->values[index] = value;
    run_->Unsettle();
    return true;
}

// The trigger stays pending until a transition consumes it or it is reset; setting it again
// meanwhile does not queue a second one.
bool Animator::SetTriggerAt(int index) {
    if (index < 0) {
        return false;
    }
    run_->values[index] = true;
    for (const int c : run_->graph.Parameters()[index].clears) {
        run_->values[c] = false;
    }
    run_->Unsettle();
    return true;
}

bool Animator::ResetTriggerAt(int index) {
    if (index < 0) {
        return false;
    }
    run_->values[index] = false;
    run_->Unsettle();
    return true;
}

bool Animator::SetBool(std::string_view name, bool value) {
    return SetBoolAt(FindParameter(name, kBool), value);
}
bool Animator::SetBool(std::int32_t hash, bool value) {
    return SetBoolAt(FindParameter(hash, kBool), value);
}
bool Animator::GetBool(std::string_view name) const {
    const int i = FindParameter(name, kBool);
    return i >= 0 && run_->values[i];
}
bool Animator::GetBool(std::int32_t hash) const {
    const int i = FindParameter(hash, kBool);
    return i >= 0 && run_->values[i];
}
bool Animator::SetTrigger(std::string_view name) {
    return SetTriggerAt(FindParameter(name, kTrigger));
}
bool Animator::SetTrigger(std::int32_t hash) {
    return SetTriggerAt(FindParameter(hash, kTrigger));
}
bool Animator::ResetTrigger(std::string_view name) {
    return ResetTriggerAt(FindParameter(name, kTrigger));
}
bool Animator::ResetTrigger(std::int32_t hash) {
    return ResetTriggerAt(FindParameter(hash, kTrigger));
}
bool Animator::IsTriggerPending(std::string_view name) const {
    const int i = FindParameter(name, kTrigger);
    return i >= 0 && run_->values[i];
}
// Asks the graph directly instead of going through this class's FindParameter, so probing for a
// name gives no warning.
bool Animator::HasParameter(std::string_view name) const {
    EnsureGraph();
    return run_->graph.FindParameter(name) >= 0;
}

// ---- Layers ----

int Animator::LayerCount() const {
    EnsureGraph();
    return static_cast<int>(run_->layers.size());
}

int Animator::LayerIndex(std::string_view name) const {
    EnsureGraph();
    return run_->graph.FindLayer(name);
}

bool Animator::ValidLayer(int layer) const {
    EnsureGraph();
    if (layer >= 0 && layer < LayerCount()) {
        return true;
    }
    WarnOnce("no layer " + std::to_string(layer));
    return false;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (!ValidLayer(layer) || layer == 0) {
        return;
    }
    Playback::Layer& l = run_->layers[layer];
    // std::clamp lets NaN through, as its comparisons with NaN are false, and NaN would then stay
    // in the shown weight.
    l.weight = std::isnan(weight) ? 0.0F : std::clamp(weight, 0.0F, 1.0F);
    if (run_->graph.LayerDef(layer).weight_blend_sec <= 0.0F) {
        l.shown_weight = l.weight;
        run_->pose_stale = true;
    }
}

float Animator::GetLayerWeight(int layer) const {
    if (!ValidLayer(layer)) {
        return 0.0F;
    }
    return layer == 0 ? 1.0F : run_->layers[layer].weight;
}

// ---- States ----

bool Animator::Play(std::string_view state, int layer, float normalized_time) {
    if (!ValidLayer(layer)) {
        return false;
    }
    const int index = run_->graph.FindState(layer, state);
    if (index < 0) {
        WarnOnce("no state '" + std::string(state) + "' on layer " + std::to_string(layer));
        return false;
    }
    std::vector<HookCall> calls;
    // The zero blend makes the new state show at once. Hooks run last, when the state is changed
    // and the pose marked stale, so what they read already belongs to the new state.
    ChangeState(layer, index, normalized_time, 0.0F, calls);
    run_->pose_stale = true;
    RunHooks(calls);
    return true;
}

void Animator::ChangeState(int layer, int state, float normalized_time, float blend_sec,
                           std::vector<HookCall>& calls) {
    Playback::Layer& l = run_->layers[layer];
    const int old = l.state;
    l.settled = false;
    // Start the fade from what is on screen now, also when a fade was still running.
    l.from_pose = run_->LayerPose(layer);
    // Must follow the snapshot above, which still needs the old state, and precede StateOf, which
    // reads the new one.
    l.state = state;
    const AnimState& s = run_->StateOf(layer);
    l.phase = s.loop ? WrapPhase(normalized_time) : std::clamp(normalized_time, 0.0F, 1.0F);
    // Keeps the whole rounds that the phase drops: time 2.25 in a looping state of 2 s gives phase
    // 0.25 but 4.5 s, so an at_end transition can already be taken at the next step.
    l.seconds = static_cast<double>(normalized_time) * s.length_sec;
    l.blend_sec = blend_sec;
    l.blend_elapsed = 0.0F;
    // Playing the current state again restarts its time but counts as neither exit nor entry, so
    // no hook is called.
    if (old == state) {
        return;
    }
    for (const Playback::Hook& h : run_->hooks) {
        if (h.layer == layer && h.state == old) {
            calls.push_back({.id = h.id, .enter = false});
        }
    }
    for (const Playback::Hook& h : run_->hooks) {
        if (h.layer == layer && h.state == state) {
            calls.push_back({.id = h.id, .enter = true});
        }
    }
}

void Animator::Step(float seconds) {
    EnsureGraph();
    std::vector<HookCall> calls;
    for (std::size_t li = 0; li < run_->layers.size(); ++li) {
        const int layer = static_cast<int>(li);
        Playback::Layer& l = run_->layers[li];
        const AnimState& s = run_->StateOf(layer);
        l.seconds += seconds;
        l.blend_elapsed += seconds;
        const float advanced = l.phase + seconds / s.length_sec;
        l.phase = s.loop ? WrapPhase(advanced) : std::min(1.0F, advanced);

        const float blend = run_->graph.LayerDef(layer).weight_blend_sec;
        // Without a fade time, 1 covers the whole range of weights. With 0.15 s, a step of 0.03 s
        // moves the weight by at most 0.2, so going from 0 to 1 takes five steps.
        const float max_change = blend > 0.0F ? seconds / blend : 1.0F;
        l.shown_weight += std::clamp(l.weight - l.shown_weight, -max_change, max_change);

        const bool at_end = l.seconds >= s.length_sec * (1.0 - kEndTolerance);
        if (l.settled && l.settled_at_end == at_end) {
            continue;
        }
        l.settled = true;
        l.settled_at_end = at_end;
        for (const ResolvedAnimGraph::Transition& t : run_->graph.LayerAt(layer).transitions) {
            if ((!t.from.empty() && !t.from[l.state]) || (t.at_end && !at_end)) {
                continue;
            }
            const bool holds = std::all_of(t.conditions.begin(), t.conditions.end(),
                                           [&](const ResolvedAnimGraph::Condition& c) {
                                               const bool v = run_->values[c.parameter];
                                               return c.kind == AnimConditionKind::IsFalse ? !v : v;
                                           });
            if (!holds) {
                continue;
            }
            // Only the winning transition consumes triggers, once all its conditions hold; one
            // that fails on a later condition leaves them pending.
            for (const ResolvedAnimGraph::Condition& c : t.conditions) {
                if (c.kind == AnimConditionKind::Triggered) {
                    run_->values[c.parameter] = false;
                }
            }
            // Wakes every layer, since a consumed trigger may be a condition elsewhere: later
            // layers scan in this step, this one and earlier ones in the next.
            run_->Unsettle();
            // A transition to the current state still consumes its triggers and ends the scan, but
            // the state plays on without a restart.
            if (t.to != l.state) {
                ChangeState(layer, t.to, 0.0F, t.blend_sec, calls);
            }
            break;
        }
    }
    run_->pose_stale = true;
    // Left until the loop is over, because a hook may install another graph and so destroy the
    // layers being walked.
    RunHooks(calls);
}

// Starts from layer 0 at full strength and lays each further layer over the result so far, so on
// shared channels a later layer covers an earlier one.
void Animator::RefreshPose() const {
    run_->pose_stale = false;
    if (run_->layers.empty()) {
        run_->pose = FigurePose{};
        return;
    }
    FigurePose pose = run_->LayerPose(0);
    for (std::size_t li = 1; li < run_->layers.size(); ++li) {
        // A layer without weight shows nothing: its motion is not evaluated.
        const Playback::Layer& l = run_->layers[li];
        if (l.shown_weight > 0.0F) {
            pose = BlendPoses(pose, run_->LayerPose(static_cast<int>(li)), l.shown_weight,
                              run_->graph.LayerDef(static_cast<int>(li)).channels);
        }
    }
    run_->pose = pose;
}

std::string_view Animator::StateName(int layer) const {
    EnsureGraph();
    if (layer < 0 || layer >= LayerCount()) {
        return {};
    }
    return run_->StateOf(layer).name;
}

float Animator::NormalizedTime(int layer) const {
    EnsureGraph();
    if (layer < 0 || layer >= LayerCount()) {
        return 0.0F;
    }
    return run_->layers[layer].phase;
}

bool Animator::IsInTransition(int layer) const {
    EnsureGraph();
    if (layer < 0 || layer >= LayerCount()) {
        return false;
    }
    const Playback::Layer& l = run_->layers[layer];
    return l.blend_sec > 0.0F && l.blend_elapsed < l.blend_sec;
}

// ---- Hooks ----

Animator::StateHookId Animator::AddStateHook(std::string_view state, int layer, Component& owner,
                                             StateHookFn on_enter, StateHookFn on_exit) {
    if (!ValidLayer(layer)) {
        return 0;
    }
    const int index = run_->graph.FindState(layer, state);
    if (index < 0) {
        WarnOnce("no state '" + std::string(state) + "' on layer " + std::to_string(layer) +
                 " to attach a hook to");
        return 0;
    }
    // The counter belongs to the Animator and goes on across graphs, so an id from an old graph
    // matches no hook of a new one.
    const StateHookId id = next_hook_id_++;
    run_->hooks.push_back(Playback::Hook{.id = id,
                                         .layer = layer,
                                         .state = index,
                                         .owner = Ref<Component>(&owner),
                                         .on_enter = std::move(on_enter),
                                         .on_exit = std::move(on_exit)});
    return id;
}

void Animator::RemoveStateHook(StateHookId id) {
    EnsureGraph();
    auto& hooks = run_->hooks;
    hooks.erase(std::remove_if(hooks.begin(), hooks.end(),
                               [id](const Playback::Hook& h) { return h.id == id; }),
                hooks.end());
}

void Animator::RemoveStateHooks(const Component& owner) {
    EnsureGraph();
    auto& hooks = run_->hooks;
    const Handle handle = owner.GetHandle();
    hooks.erase(
        std::remove_if(hooks.begin(), hooks.end(),
                       [handle](const Playback::Hook& h) { return h.owner.GetHandle() == handle; }),
        hooks.end());
}

// Hooks whose owner is gone are left out of the count, though they may stay listed until RunHooks
// comes to them.
int Animator::StateHookCount() const {
    EnsureGraph();
    return static_cast<int>(
        std::count_if(run_->hooks.begin(), run_->hooks.end(),
                      [](const Playback::Hook& h) { return h.owner.Get() != nullptr; }));
}

// Looks each hook up anew, because the previous one may have changed the list or replaced run_. A
// hook that calls Play runs that change's hooks nested, before the rest of this list.
void Animator::RunHooks(const std::vector<HookCall>& calls) {
    for (const HookCall& call : calls) {
        auto& hooks = run_->hooks;
        auto it = std::find_if(hooks.begin(), hooks.end(),
                               [&](const Playback::Hook& h) { return h.id == call.id; });
        if (it == hooks.end()) {
            continue;  // removed by an earlier hook of this change
        }
        Component* owner = it->owner.Get();
        if (owner == nullptr || owner->IsBeingDestroyed()) {
            hooks.erase(it);
            continue;
        }
        // A copy: the hook may remove itself (or every hook) while it runs.
        StateHookFn fn = call.enter ? it->on_enter : it->on_exit;
        if (fn) {
            fn(*this);
        }
    }
}

// ---- Pose and dump ----

const FigurePose& Animator::CurrentPose() const {
    EnsureGraph();
    if (run_->pose_stale) {
        RefreshPose();
    }
    return run_->pose;
}

std::string Animator::CurrentStateName() const {
    return std::string(StateName(0));
}

const AnimGraph& Animator::CurrentGraph() const {
    EnsureGraph();
    return run_->graph.Source();
}

void Animator::DumpState(nlohmann::json& out) const {
    EnsureGraph();
    nlohmann::json layers = nlohmann::json::array();
    for (int li = 0; li < LayerCount(); ++li) {
        layers.push_back({{"name", run_->graph.LayerDef(li).name},
                          {"state", std::string(StateName(li))},
                          {"normalized_time", NormalizedTime(li)},
                          {"weight", GetLayerWeight(li)},
                          {"in_transition", IsInTransition(li)}});
    }
    nlohmann::json params = nlohmann::json::object();
    const auto& defs = run_->graph.Parameters();
    for (std::size_t i = 0; i < defs.size(); ++i) {
        // vector<bool> hands out a proxy object, so the cast gives the JSON a plain boolean. A
        // trigger appears as true while it is pending.
        params[defs[i].name] = static_cast<bool>(run_->values[i]);
    }
    out = {{"graph", run_->graph.Source().name},
           {"speed", Speed},
           {"layers", std::move(layers)},
           {"parameters", std::move(params)}};
}

}  // namespace engine
