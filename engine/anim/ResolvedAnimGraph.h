#pragma once
/// An animation graph (`AnimGraph.h`) with every name looked up once, as an animator plays it:
/// parameters with their hashes, states and transitions by index.
///
/// Resolving checks the graph: a parameter declared twice, two parameters with the same hash,
/// a transition naming an unknown state or a parameter of the wrong kind, a layer without
/// states, a state without length or with an unknown motion, or an unknown default state is an
/// error message naming the graph and the animator; the faulty entry is left out (or, for a
/// length, taken as 1 s; for a motion, the rest pose; for a default state, the first state) and
/// the rest plays.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimGraph.h"
#include "engine/anim/AnimMotion.h"

namespace engine {

class ResolvedAnimGraph {
public:
    struct Parameter {
        std::string name;
        std::int32_t hash = 0;
        AnimParameterKind kind = AnimParameterKind::Bool;
        bool default_value = false;
        /// Booleans (by index) a fire of this trigger sets to false.
        std::vector<int> clears;
    };
    struct Condition {
        int parameter = -1;
        AnimConditionKind kind = AnimConditionKind::IsTrue;
    };
    struct Transition {
        /// By state index; empty: from any state.
        std::vector<bool> from;
        int to = -1;
        std::vector<Condition> conditions;
        bool at_end = false;
        float blend_sec = 0.0F;
    };
    struct Layer {
        int default_state = 0;
        /// In [0, 1]; 1 for layer 0.
        float default_weight = 1.0F;
        std::vector<Transition> transitions;
        /// By state index: the motion it plays (`MotionLibrary`), nullptr for the rest pose.
        std::vector<const AnimMotion*> motions;
    };

    ResolvedAnimGraph() = default;
    /// Resolves `graph`; `owner` names the animator in messages ("Animator on 'Figure'").
    ResolvedAnimGraph(AnimGraph graph, std::string_view owner);

    /// The graph as given, less the layers left out.
    const AnimGraph& Source() const { return graph_; }
    const std::vector<Parameter>& Parameters() const { return params_; }
    /// Index of a parameter, or -1.
    int FindParameter(std::string_view name) const;
    int FindParameter(std::int32_t hash) const;

    int LayerCount() const { return static_cast<int>(layers_.size()); }
    /// Layer `i` (0 <= i < LayerCount()) and its definition.
    const Layer& LayerAt(int i) const { return layers_[i]; }
    const AnimLayer& LayerDef(int i) const { return graph_.layers[i]; }
    /// Index of the layer named `name`, or -1.
    int FindLayer(std::string_view name) const;
    /// Index of a state of layer `layer`, or -1.
    int FindState(int layer, std::string_view name) const;
    const AnimState& StateAt(int layer, int state) const {
        return graph_.layers[layer].states[state];
    }
    /// The motion of a state (nullptr: the rest pose). Valid for the run.
    const AnimMotion* MotionAt(int layer, int state) const { return layers_[layer].motions[state]; }

private:
    void ResolveParameters(const std::string& where);
    void ResolveLayer(int layer, const std::string& where);

    AnimGraph graph_;
    std::vector<Parameter> params_;
    std::vector<Layer> layers_;
};

}  // namespace engine
