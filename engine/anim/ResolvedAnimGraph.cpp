/*
 * Turns a graph that refers to things by name into one that refers to them by index, so that
 * playing it needs no name lookups for transitions, conditions or clears. The constructor resolves
 * parameters first, then drops layers without states, then resolves each remaining layer, whose
 * conditions need the finished parameter table. Faulty entries are logged and then left out or
 * given a fallback, so construction carries on. The lookups at the end serve this resolving as
 * well as callers, and return -1 when nothing matches.
 */
#include "engine/anim/ResolvedAnimGraph.h"

#include <algorithm>
#include <utility>

#include "engine/anim/AnimNameHash.h"
#include "engine/anim/MotionLibrary.h"
#include "engine/core/Log.h"

namespace engine {

ResolvedAnimGraph::ResolvedAnimGraph(AnimGraph graph, std::string_view owner)
    : graph_(std::move(graph)) {
    const std::string where = "animation graph '" + graph_.name + "' (" + std::string(owner) + ")";
    ResolveParameters(where);
    // A layer without states could not play anything; later layers keep their order.
    auto& layers = graph_.layers;
    // Must finish before any layer is resolved, because layer indices are positions in this list:
    // if the second of three layers is empty, the third becomes index 1. erase returns the next
    // element, so the iterator advances only when a layer stays.
    for (auto it = layers.begin(); it != layers.end();) {
        if (it->states.empty()) {
            Log::Error(where + ": layer '" + it->name + "' has no states and is left out");
            it = layers.erase(it);
        } else {
            ++it;
        }
    }
    for (int li = 0; li < static_cast<int>(layers.size()); ++li) {
        ResolveLayer(li, where);
    }
}

void ResolvedAnimGraph::ResolveParameters(const std::string& where) {
    for (const AnimParameter& p : graph_.parameters) {
        if (FindParameter(p.name) >= 0) {
            Log::Error(where + ": parameter '" + p.name + "' is declared twice; the first counts");
            continue;
        }
        // A clash is only reported: the parameter is still added and stays reachable by name,
        // while the hash lookup stops at the earlier entry.
        const std::int32_t hash = AnimNameHash(p.name);
        if (const int other = FindParameter(hash); other >= 0) {
            Log::Error(where + ": parameters '" + params_[other].name + "' and '" + p.name +
                       "' have the same hash; by hash only the first is reached");
        }
        params_.push_back(
            Parameter{.name = p.name,
                      .hash = hash,
                      .kind = p.kind,
                      .default_value = p.kind == AnimParameterKind::Bool && p.default_value});
    }
    // Side effects name other parameters: resolve them once all are known.
    for (const AnimParameter& p : graph_.parameters) {
        // The index can't be -1, since the first loop left an entry for every name. The reference
        // holds because params_ no longer grows here.
        Parameter& param = params_[FindParameter(p.name)];
        for (const std::string& cleared : p.clears_on_fire) {
            const int c = FindParameter(cleared);
            if (param.kind != AnimParameterKind::Trigger || c < 0 ||
                params_[c].kind != AnimParameterKind::Bool) {
                Log::Error(where + ": '" + p.name + "' clears '" + cleared +
                           "'; only a trigger can clear, and only a boolean of the graph");
                continue;
            }
            param.clears.push_back(c);
        }
    }
}

void ResolvedAnimGraph::ResolveLayer(int li, const std::string& graph_where) {
    AnimLayer& def = graph_.layers[li];
    const std::string where = graph_where + ", layer '" + def.name + "'";
    Layer layer;
    for (AnimState& s : def.states) {
        // Written as a negation so that NaN is caught along with zero and negative lengths. The
        // repair goes into graph_ itself, as s is a reference to its state.
        if (!(s.length_sec > 0.0F)) {
            Log::Error(where + ": state '" + s.name + "' has no length; it lasts 1 s");
            s.length_sec = 1.0F;
        }
        const AnimMotion* motion = s.motion.empty() ? nullptr : MotionLibrary::Find(s.motion);
        if (motion == nullptr && !s.motion.empty()) {
            Log::Error(where + ": state '" + s.name + "' plays the unknown motion '" + s.motion +
                       "'; it holds the rest pose");
        }
        // Pushed even when null, so that motions[i] always belongs to states[i].
        layer.motions.push_back(motion);
    }
    if (!def.default_state.empty()) {
        layer.default_state = FindState(li, def.default_state);
        if (layer.default_state < 0) {
            Log::Error(where + ": no default state '" + def.default_state + "'; it starts in '" +
                       def.states.front().name + "'");
            layer.default_state = 0;
        }
    }
    // The first layer ignores its configured weight; for the others, 1.5 becomes 1 and -0.2
    // becomes 0.
    layer.default_weight = li == 0 ? 1.0F : std::clamp(def.default_weight, 0.0F, 1.0F);

    for (const AnimTransition& t : def.transitions) {
        Transition rt{.to = FindState(li, t.to),
                      .at_end = t.at_end,
                      .blend_sec = std::max(0.0F, t.blend_sec)};
        // Once false, the transition is dropped, but the checks below still run so that one load
        // reports all its errors.
        bool ok = rt.to >= 0;
        if (!ok) {
            Log::Error(where + ": transition to unknown state '" + t.to + "' left out");
        }
        // One flag per state: with states Idle, Run, Jump and a from list of Run, the flags are
        // false, true, false. Without a list the vector stays empty, which differs from all false.
        if (!t.from.empty()) {
            rt.from.assign(def.states.size(), false);
            for (const std::string& from : t.from) {
                const int si = FindState(li, from);
                if (si < 0) {
                    Log::Error(where + ": transition from unknown state '" + from + "' left out");
                    ok = false;
                } else {
                    rt.from[si] = true;
                }
            }
        }
        for (const AnimCondition& c : t.conditions) {
            const int pi = FindParameter(c.parameter);
            const bool wants_trigger = c.kind == AnimConditionKind::Triggered;
            // The -1 test comes first because it guards the indexing. The comparison then rejects
            // both mismatches: a trigger tested as a boolean and a boolean tested as a trigger.
            if (pi < 0 || (params_[pi].kind == AnimParameterKind::Trigger) != wants_trigger) {
                Log::Error(where + ": transition to '" + t.to + "' tests '" + c.parameter +
                           "', which is not " + (wants_trigger ? "a trigger" : "a boolean") +
                           " of the graph; left out");
                ok = false;
                continue;
            }
            rt.conditions.push_back({.parameter = pi, .kind = c.kind});
        }
        if (ok) {
            layer.transitions.push_back(std::move(rt));
        }
    }
    // Layers are resolved in index order, so this entry lands at li, matching graph_.layers[li].
    layers_.push_back(std::move(layer));
}

int ResolvedAnimGraph::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < params_.size(); ++i) {
        if (params_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int ResolvedAnimGraph::FindParameter(std::int32_t hash) const {
    for (std::size_t i = 0; i < params_.size(); ++i) {
        if (params_[i].hash == hash) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int ResolvedAnimGraph::FindLayer(std::string_view name) const {
    for (std::size_t i = 0; i < graph_.layers.size(); ++i) {
        if (graph_.layers[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Reads graph_ rather than layers_, so it already works while the layer is being resolved. The
// layer index isn't checked and must be valid; of two states with the same name, the first is
// found.
int ResolvedAnimGraph::FindState(int layer, std::string_view name) const {
    const auto& states = graph_.layers[layer].states;
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace engine
