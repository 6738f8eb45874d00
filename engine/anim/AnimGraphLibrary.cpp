#include "engine/anim/AnimGraphLibrary.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {

namespace {

using Kind = AnimConditionKind;

AnimCondition If(std::string name, Kind kind = Kind::IsTrue) {
    return AnimCondition{.parameter = std::move(name), .kind = kind};
}

/// The four transitions picking the pyramid pose by the hand booleans, in priority order, each
/// with `extra` conditions in front.
void AddPyramidByHands(std::vector<AnimTransition>& out, const std::vector<std::string>& from,
                       const std::vector<AnimCondition>& extra) {
    const std::pair<const char*, const char*> kByHand[] = {
        {"TwoHandedIdle", "PyramidTwoHanded"},
        {"LeftHandedIdle", "PyramidLeftHanded"},
        {"RightHandedIdle", "PyramidRightHanded"},
    };
    for (const auto& [hand, state] : kByHand) {
        std::vector<AnimCondition> conditions = extra;
        conditions.push_back(If(hand));
        out.push_back(AnimTransition{.from = from, .to = state, .conditions = conditions});
    }
    out.push_back(AnimTransition{.from = from, .to = "PyramidNoHand", .conditions = extra});
}

AnimGraph BuildCheerleader() {
    const std::vector<std::string> pyramid = {"PyramidTwoHanded", "PyramidLeftHanded",
                                              "PyramidRightHanded", "PyramidNoHand"};
    std::vector<std::string> grounded = {"Idle", "Run", "Cheering"};
    grounded.insert(grounded.end(), pyramid.begin(), pyramid.end());
    std::vector<std::string> standing = {"Idle", "Cheering"};
    standing.insert(standing.end(), pyramid.begin(), pyramid.end());

    AnimLayer base{
        .name = "Base",
        .states =
            {
                {.name = "Idle", .motion = AnimMotion::Idle, .length_sec = 2.4F},
                {.name = "Run", .motion = AnimMotion::Run, .length_sec = 0.6F},
                {.name = "Salto",
                 .motion = AnimMotion::SaltoStart,
                 .length_sec = 0.2F,
                 .loop = false},
                {.name = "SaltoLoop", .motion = AnimMotion::SaltoLoop, .length_sec = 0.4F},
                {.name = "PyramidTwoHanded",
                 .motion = AnimMotion::PyramidTwoHanded,
                 .length_sec = 1.2F},
                {.name = "PyramidLeftHanded",
                 .motion = AnimMotion::PyramidLeftHanded,
                 .length_sec = 1.2F},
                {.name = "PyramidRightHanded",
                 .motion = AnimMotion::PyramidRightHanded,
                 .length_sec = 1.2F},
                {.name = "PyramidNoHand", .motion = AnimMotion::PyramidNoHand, .length_sec = 1.2F},
                {.name = "Cheering", .motion = AnimMotion::Cheering, .length_sec = 0.8F},
            },
        .default_state = "Idle",
    };
    std::vector<AnimTransition>& t = base.transitions;
    t.push_back({.to = "Salto", .conditions = {If("Salto", Kind::Triggered)}});
    t.push_back({.from = {"Salto"}, .to = "SaltoLoop", .at_end = true});
    t.push_back(
        {.from = {"SaltoLoop"}, .to = "Run", .conditions = {If("ExitSaltoLoop"), If("Run")}});
    AddPyramidByHands(t, {"SaltoLoop"}, {If("ExitSaltoLoop"), If("PyramidIdle", Kind::Triggered)});
    t.push_back({.from = {"SaltoLoop"}, .to = "Idle", .conditions = {If("ExitSaltoLoop")}});
    AddPyramidByHands(t, grounded, {If("PyramidIdle", Kind::Triggered)});
    t.push_back({.from = grounded, .to = "Idle", .conditions = {If("Idle", Kind::Triggered)}});
    t.push_back({.from = standing, .to = "Run", .conditions = {If("Run")}});
    t.push_back({.from = {"Run"}, .to = "Idle", .conditions = {If("Run", Kind::IsFalse)}});
    AddPyramidByHands(t, pyramid, {});

    AnimLayer drumming{
        .name = "Drumming",
        .states = {{.name = "Drumming", .motion = AnimMotion::Drumming, .length_sec = 0.5F}},
        .default_weight = 0.0F,
        .channels = kChannelArms,
    };

    using P = AnimParameterKind;
    return AnimGraph{
        .name = "Cheerleader",
        .parameters =
            {
                {.name = "Run", .kind = P::Bool},
                {.name = "Idle", .kind = P::Trigger},
                {.name = "Salto", .kind = P::Trigger, .clears_on_fire = {"ExitSaltoLoop"}},
                {.name = "ExitSaltoLoop", .kind = P::Bool},
                {.name = "PyramidIdle", .kind = P::Trigger},
                {.name = "TwoHandedIdle", .kind = P::Bool},
                {.name = "LeftHandedIdle", .kind = P::Bool},
                {.name = "RightHandedIdle", .kind = P::Bool},
            },
        .layers = {std::move(base), std::move(drumming)},
    };
}

}  // namespace

const AnimGraph& AnimGraphLibrary::Cheerleader() {
    static const AnimGraph graph = BuildCheerleader();
    return graph;
}

const AnimGraph* AnimGraphLibrary::Find(std::string_view name) {
    if (name == "Cheerleader") {
        return &Cheerleader();
    }
    return nullptr;
}

}  // namespace engine
