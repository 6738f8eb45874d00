#pragma once
/// The animation-graph file: a graph (`AnimGraph.h`) as JSON data, `anim/<name>.json` in the
/// assets folder, named after its file. Shorthands spare the lists a graph would repeat:
///
///     {
///       "description": ["what the graph is for"],                  (optional, not read)
///       "parameters": [
///         {"name": "Run", "type": "bool", "default": false},     ("default": booleans only)
///         {"name": "Jump", "type": "trigger", "resets": ["Landed"]},
///         {"name": "Landed", "type": "bool"}
///       ],
///       "layers": [
///         {"name": "Base",
///          "default_state": "Idle",             (optional: the first state)
///          "weight": 1,                         (optional, 0..1; layer 0 always counts fully)
///          "weight_blend": 0.15,                (optional, seconds)
///          "channels": ["arms", "legs", "body", "root"],            (optional: "all")
///          "states": [
///            {"name": "Idle", "motion": "Idle", "length": 2.4},    (looping unless "loop": false)
///            {"name": "Jump", "motion": "Jump", "length": 0.2, "loop": false}],
///          "sets": {"airborne": ["Jump"]},
///          "choices": {"by hand": [{"when": ["Left"], "to": "LeftUp"}, {"to": "NoHand"}]},
///          "transitions": [
///            {"to": "Jump", "when": ["Jump"]},
///            {"from": "Jump", "to": "Idle", "at_end": true, "blend": 0},
///            {"from": {"any_but": "airborne"}, "to": "Idle", "when": ["!Run"]},
///            {"from": ["Idle", "airborne"], "to": {"first_of": "by hand"}, "when": ["Landed"]}]}
///       ]
///     }
///
/// - "from" is a state or a set, a list of them, or {"any_but": a state, a set or a list};
///   without "from" a transition leaves from any state of its layer.
/// - "when" lists conditions that must all hold: "Name" is a boolean that is true or a trigger
///   that is pending (consumed when the transition wins), "!Name" a boolean that is false.
/// - "to" is a state, or {"first_of": a choice's name, or a list written like a choice}: one
///   transition per entry, in the entry order, each with the transition's conditions followed
///   by the entry's own (an entry without "when" always holds), so the first entry that holds
///   wins. Transitions are tried in the order the file lists them, choices expanded in place.
/// - "blend" is seconds of cross-fade (default 0.15); "at_end" also waits for the state to
///   have played its length once.
/// - A trigger's "resets" lists booleans set to false whenever it fires.
///
/// Names must be known where they are used and declared once: parameters in the graph, layers,
/// and within a layer its states and sets (which share their names) and its choices. Motions
/// must be registered (`MotionLibrary`) before the file is read. An unknown key, a value of the
/// wrong type or an unknown or twice-declared name rejects the whole file, with a message
/// naming the file and the element: the parameter, or the layer and its state, set, choice or
/// transition (transitions by their place in the list, from 1).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/anim/AnimGraph.h"

namespace engine {

class AnimGraphFile {
public:
    /// The graph in the JSON `text`, called `name`; `label` names the file in messages. On
    /// failure nullopt, and `error` holds the message.
    static std::optional<AnimGraph> Parse(std::string_view text, std::string name,
                                          std::string_view label, std::string& error);
    /// The graph in the file `path`, called after the file's name without its extension. On
    /// failure (the file cannot be read, or as `Parse`) nullopt and `error`.
    static std::optional<AnimGraph> Load(const std::filesystem::path& path, std::string& error);
};

}  // namespace engine
