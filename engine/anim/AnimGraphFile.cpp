/*
 * Turns the JSON text of an animation graph into an AnimGraph, or into a message about the first
 * fault found. Load reads a file and passes its text to Parse, which runs a GraphReader over the
 * parsed document. The reader takes parameters first, then for each layer its states, sets,
 * choices and transitions, because later parts name earlier ones. A fault is thrown as ReadError
 * and caught in Parse, so a half-read graph is not returned. Sets, `any_but` and choices exist
 * only in the file: they are expanded into plain state lists and transitions.
 */
#include "engine/anim/AnimGraphFile.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/MotionLibrary.h"
#include "engine/core/Quoted.h"
#include "engine/scene/SceneLoader.h"

namespace engine {

namespace {

using nlohmann::json;

// The first fault of a file; `Parse` turns it into the error message.
class ReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Being marked as not returning, it lets callers use a pointer right after the null check that
// calls it.
[[noreturn]] void Fail(const std::string& message) {
    throw ReadError(message);
}

template <class T>
bool Contains(const std::vector<T>& list, const T& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Makes a misspelt key an error instead of a silently used default. It also refuses anything but
// an object, so code after it can look up members. Missing keys are not its concern; the Read
// functions deal with those.
void CheckKeys(const json& node, std::initializer_list<std::string_view> keys,
               const std::string& where) {
    if (!node.is_object()) {
        Fail(where + ": expected an object");
    }
    for (auto it = node.begin(); it != node.end(); ++it) {
        if (std::find(keys.begin(), keys.end(), it.key()) == keys.end()) {
            Fail(where + ": unknown key " + Quoted(it.key()));
        }
    }
}

// Null means the key is absent. A key that is present with the JSON value null still gives a
// pointer, so the callers report it as a wrong type and do not fall back to a default. The pointer
// leads into the document and must not outlive it.
const json* Member(const json& node, const char* key) {
    const auto it = node.find(key);
    return it == node.end() ? nullptr : &*it;
}

// For required names: a missing key, another type and an empty string are one and the same fault.
// States, layers and parameters therefore have non-empty names, which the lookups further down
// rely on.
std::string ReadString(const json& node, const char* key, const std::string& where) {
    const json* v = Member(node, key);
    if (v == nullptr || !v->is_string() || v->get<std::string>().empty()) {
        Fail(where + ": \"" + key + "\" must be a name");
    }
    return v->get<std::string>();
}

// The fallback covers absence alone; a value such as 1 or "true" is a fault.
bool ReadBool(const json& node, const char* key, bool fallback, const std::string& where) {
    const json* v = Member(node, key);
    if (v == nullptr) {
        return fallback;
    }
    if (!v->is_boolean()) {
        Fail(where + ": \"" + key + "\" must be true or false");
    }
    return v->get<bool>();
}

/// A number in [lo, hi] (`lo` itself excluded when `above_lo`), or `fallback` when absent.
float ReadNumber(const json& node, const char* key, float fallback, float lo, float hi,
                 bool above_lo, const std::string& where) {
    const json* v = Member(node, key);
    if (v == nullptr) {
        return fallback;
    }
    // Asking the library for a float from a non-number would throw, so `lo` stands in until the
    // next line rejects the value with a proper message.
    const float x = v->is_number() ? v->get<float>() : lo;
    // With `above_lo` the lower limit itself fails: a state length of 0 is refused, a layer weight
    // of 0 is accepted. The messages then read "above 0.0" and "from 0.0 to 1.0"; an upper limit
    // of 1e9 or more is not mentioned.
    if (!v->is_number() || x < lo || x > hi || (above_lo && x == lo)) {
        Fail(where + ": \"" + key + "\" must be a number " + (above_lo ? "above " : "from ") +
             json(lo).dump() + (hi < 1e9F ? " to " + json(hi).dump() : std::string()));
    }
    return x;
}

/// A name or a list of names.
std::vector<std::string> ReadNames(const json& v, const std::string& where) {
    // An empty list is a fault, so a caller gets at least one name. What the strings contain is
    // not checked here; callers look each one up.
    std::vector<std::string> names;
    if (v.is_string()) {
        names.push_back(v.get<std::string>());
    } else if (v.is_array() && !v.empty()) {
        for (const json& e : v) {
            if (!e.is_string()) {
                Fail(where + ": expected names");
            }
            names.push_back(e.get<std::string>());
        }
    } else {
        Fail(where + ": expected a name or a list of names");
    }
    return names;
}

// Upper limit for durations, large enough that ReadNumber leaves it out of its message.
constexpr float kNoLimit = 1e9F;

// Reads one document. Between calls it keeps just the label for messages and the sets and choices
// of the current layer; the graph itself is passed along as an argument.
class GraphReader {
public:
    explicit GraphReader(std::string label) : label_(std::move(label)) {}

    AnimGraph Read(const json& doc, std::string name) {
        // A "description" is allowed for the file's readers but is not stored in the graph.
        CheckKeys(doc, {"description", "parameters", "layers"}, label_);
        AnimGraph graph{.name = std::move(name)};
        if (const json* params = Member(doc, "parameters")) {
            ReadParameters(*params, graph);
        }
        const json* layers = Member(doc, "layers");
        if (layers == nullptr || !layers->is_array() || layers->empty()) {
            Fail(label_ + ": \"layers\" must be a list of at least one layer");
        }
        for (const json& node : *layers) {
            // Until the name is read, messages identify the layer by position, counted from 1;
            // "layer 1" is thus layer 0 of the graph.
            const std::string where = label_ + ": layer " + std::to_string(graph.layers.size() + 1);
            CheckKeys(node,
                      {"name", "default_state", "weight", "weight_blend", "channels", "states",
                       "sets", "choices", "transitions"},
                      where);
            AnimLayer layer{.name = ReadString(node, "name", where)};
            // The new layer is not in the graph yet, so it is compared with its predecessors and
            // not with itself.
            for (const AnimLayer& other : graph.layers) {
                if (other.name == layer.name) {
                    Fail(label_ + ": layer " + Quoted(layer.name) + " is declared twice");
                }
            }
            ReadLayer(node, layer, graph);
            graph.layers.push_back(std::move(layer));
        }
        return graph;
    }

private:
    /// A choice: entries of (conditions, state), tried in order.
    using Choice = std::vector<std::pair<std::vector<AnimCondition>, std::string>>;

    // Works in two passes: the first declares the parameters and remembers their "resets" nodes,
    // the second resolves those names once all parameters are known.
    void ReadParameters(const json& list, AnimGraph& graph) {
        if (!list.is_array()) {
            Fail(label_ + ": \"parameters\" must be a list");
        }
        // One entry for each parameter, null where there is no "resets", so that an index here is
        // also the index into `graph.parameters`.
        std::vector<const json*> resets;
        for (const json& node : list) {
            const std::string at =
                label_ + ": parameter " + std::to_string(graph.parameters.size() + 1);
            CheckKeys(node, {"name", "type", "default", "resets"}, at);
            AnimParameter p{.name = ReadString(node, "name", at)};
            const std::string where = label_ + ": parameter " + Quoted(p.name);
            if (FindParameter(graph, p.name) != nullptr) {
                Fail(where + " is declared twice");
            }
            const std::string type = ReadString(node, "type", where);
            if (type != "bool" && type != "trigger") {
                Fail(where + ": \"type\" must be \"bool\" or \"trigger\", not " + Quoted(type));
            }
            p.kind = type == "bool" ? AnimParameterKind::Bool : AnimParameterKind::Trigger;
            // Checked apart from the value, since a "default" on a trigger would otherwise be read
            // and stored without effect.
            if (Member(node, "default") != nullptr && p.kind != AnimParameterKind::Bool) {
                Fail(where + ": only a boolean has a \"default\"");
            }
            p.default_value = ReadBool(node, "default", false, where);
            if (Member(node, "resets") != nullptr && p.kind != AnimParameterKind::Trigger) {
                Fail(where + ": only a trigger \"resets\" booleans");
            }
            resets.push_back(Member(node, "resets"));
            graph.parameters.push_back(std::move(p));
        }
        // A trigger may reset a boolean declared after it.
        for (std::size_t i = 0; i < resets.size(); ++i) {
            if (resets[i] == nullptr) {
                continue;
            }
            // The parameter list no longer grows in this pass, so the reference stays valid.
            AnimParameter& p = graph.parameters[i];
            const std::string where = label_ + ": parameter " + Quoted(p.name) + ", \"resets\"";
            for (const std::string& name : ReadNames(*resets[i], where)) {
                const AnimParameter* reset = FindParameter(graph, name);
                // A trigger cannot be reset this way, so a trigger that names itself fails here as
                // well.
                if (reset == nullptr || reset->kind != AnimParameterKind::Bool) {
                    Fail(where + ": " + Quoted(name) + " is not a boolean of the graph");
                }
                p.clears_on_fire.push_back(name);
            }
        }
    }

    // The result points into the graph's vector and is invalid after the next parameter is added.
    static const AnimParameter* FindParameter(const AnimGraph& graph, std::string_view name) {
        for (const AnimParameter& p : graph.parameters) {
            if (p.name == name) {
                return &p;
            }
        }
        return nullptr;
    }

    // The order matters: states come first because everything after them is checked against their
    // names, and transitions come last because they may use sets and choices.
    void ReadLayer(const json& node, AnimLayer& layer, const AnimGraph& graph) {
        const std::string where = label_ + ": layer " + Quoted(layer.name);
        ReadStates(node, layer, where);
        if (const json* v = Member(node, "default_state")) {
            // A value that is not a string becomes an empty name. No state has one, so it ends in
            // the same message, which prints the value as JSON.
            layer.default_state = v->is_string() ? v->get<std::string>() : std::string();
            if (!HasState(layer, layer.default_state)) {
                Fail(where + ": \"default_state\" must be one of its states, not " + v->dump());
            }
        }
        layer.default_weight = ReadNumber(node, "weight", 1.0F, 0.0F, 1.0F, false, where);
        layer.weight_blend_sec =
            ReadNumber(node, "weight_blend", layer.weight_blend_sec, 0.0F, kNoLimit, false, where);
        if (const json* v = Member(node, "channels")) {
            layer.channels = ReadChannels(*v, where);
        }

        // Set names belong to one layer. Without clearing, a layer could refer to a set of the
        // layer before it, whose states it may not have.
        sets_.clear();
        if (const json* sets = Member(node, "sets")) {
            if (!sets->is_object()) {
                Fail(where + ": \"sets\" must map names to lists of states");
            }
            for (const auto& [name, members] : sets->items()) {
                const std::string at = where + ", set " + Quoted(name);
                // ReadStateList looks among the sets first, so a set with a state's name would
                // hide that state.
                if (HasState(layer, name)) {
                    Fail(at + ": a state has that name");
                }
                std::vector<std::string>& set = sets_[name];
                for (const std::string& state : ReadNames(members, at)) {
                    // Members must be states, so a set cannot contain another set and the order in
                    // which sets are read does not matter.
                    if (!HasState(layer, state)) {
                        Fail(at + ": unknown state " + Quoted(state));
                    }
                    set.push_back(state);
                }
            }
        }

        // Cleared for the same reason as the sets: a choice holds state names of its own layer.
        choices_.clear();
        if (const json* choices = Member(node, "choices")) {
            if (!choices->is_object()) {
                Fail(where + ": \"choices\" must map names to lists of {\"when\", \"to\"}");
            }
            // Choices are checked here even if no transition goes on to use them.
            for (const auto& [name, entries] : choices->items()) {
                choices_[name] =
                    ReadChoice(entries, layer, graph, where + ", choice " + Quoted(name));
            }
        }

        if (const json* list = Member(node, "transitions")) {
            if (!list->is_array()) {
                Fail(where + ": \"transitions\" must be a list");
            }
            // Counts entries of the file. The size of `layer.transitions` would not do, since one
            // entry with a choice adds several transitions.
            int index = 0;
            for (const json& t : *list) {
                ReadTransition(t, layer, graph, where + ", transition " + std::to_string(++index));
            }
        }
    }

    void ReadStates(const json& node, AnimLayer& layer, const std::string& where) {
        const json* states = Member(node, "states");
        if (states == nullptr || !states->is_array() || states->empty()) {
            Fail(where + ": \"states\" must be a list of at least one state");
        }
        for (const json& s : *states) {
            const std::string at = where + ", state " + std::to_string(layer.states.size() + 1);
            CheckKeys(s, {"name", "motion", "length", "loop"}, at);
            AnimState state{.name = ReadString(s, "name", at)};
            const std::string named = where + ", state " + Quoted(state.name);
            if (HasState(layer, state.name)) {
                Fail(named + " is declared twice");
            }
            state.motion = ReadString(s, "motion", named);
            // The motion must be known to the library when the file is read, so a wrong name shows
            // up at loading and not at playing.
            if (MotionLibrary::Find(state.motion) == nullptr) {
                Fail(named + ": unknown motion " + Quoted(state.motion));
            }
            // The length has no default. Because of this check, the fallback of 1.0 passed below
            // is not used.
            if (Member(s, "length") == nullptr) {
                Fail(named + ": \"length\" is missing (seconds)");
            }
            state.length_sec = ReadNumber(s, "length", 1.0F, 0.0F, kNoLimit, true, named);
            state.loop = ReadBool(s, "loop", true, named);
            layer.states.push_back(std::move(state));
        }
    }

    static std::uint32_t ReadChannels(const json& v, const std::string& where) {
        // Matches just the plain string; inside a list, "all" is treated as an unknown channel.
        if (v == "all") {
            return kChannelAll;
        }
        const std::pair<const char*, std::uint32_t> kNames[] = {{"arms", kChannelArms},
                                                                {"legs", kChannelLegs},
                                                                {"body", kChannelBody},
                                                                {"root", kChannelRoot}};
        std::uint32_t channels = 0;
        for (const std::string& name : ReadNames(v, where + ", \"channels\"")) {
            const auto* it = std::find_if(std::begin(kNames), std::end(kNames),
                                          [&](const auto& n) { return name == n.first; });
            if (it == std::end(kNames)) {
                Fail(where + ": unknown channel " + Quoted(name) +
                     " (arms, legs, body, root or all)");
            }
            // The bits are combined, so ["arms", "legs"] owns both groups and naming one twice
            // changes nothing.
            channels |= it->second;
        }
        return channels;
    }

    static bool HasState(const AnimLayer& layer, std::string_view name) {
        return std::any_of(layer.states.begin(), layer.states.end(),
                           [&](const AnimState& s) { return s.name == name; });
    }

    std::string State(const json* v, const AnimLayer& layer, const std::string& where) const {
        // A null `v` stands for a missing "to" and gets the same message as a value of the wrong
        // type.
        if (v == nullptr || !v->is_string()) {
            Fail(where + ": \"to\" must be a state");
        }
        const std::string name = v->get<std::string>();
        if (!HasState(layer, name)) {
            Fail(where + ": unknown state " + Quoted(name));
        }
        return name;
    }

    std::vector<AnimCondition> ReadConditions(const json& node, const AnimGraph& graph,
                                              const std::string& where) const {
        std::vector<AnimCondition> conditions;
        const json* when = Member(node, "when");
        // No "when" gives an empty condition list, which holds always.
        if (when == nullptr) {
            return conditions;
        }
        for (const std::string& text : ReadNames(*when, where + ", \"when\"")) {
            // A leading exclamation mark asks for a boolean to be false: "!ready" becomes
            // parameter `ready` with IsFalse. A lone "!" leaves an empty name, which no parameter
            // has, and is reported as unknown.
            const bool negated = !text.empty() && text.front() == '!';
            const std::string name = negated ? text.substr(1) : text;
            const AnimParameter* p = FindParameter(graph, name);
            if (p == nullptr) {
                Fail(where + ": unknown parameter " + Quoted(name));
            }
            if (p->kind == AnimParameterKind::Trigger) {
                // A condition on a trigger can say that it is pending, and there is no kind for
                // the opposite.
                if (negated) {
                    Fail(where + ": " + Quoted(text) + ": a trigger is tested as fired only");
                }
                conditions.push_back({.parameter = name, .kind = AnimConditionKind::Triggered});
            } else {
                conditions.push_back(
                    {.parameter = name,
                     .kind = negated ? AnimConditionKind::IsFalse : AnimConditionKind::IsTrue});
            }
        }
        return conditions;
    }

    // Keeps the entries in file order, which is the order they are tried in. An entry without
    // "when" always holds, so as the last one it serves as the default.
    Choice ReadChoice(const json& entries, const AnimLayer& layer, const AnimGraph& graph,
                      const std::string& where) const {
        if (!entries.is_array() || entries.empty()) {
            Fail(where + ": expected a list of {\"when\", \"to\"}");
        }
        Choice choice;
        for (const json& e : entries) {
            const std::string at = where + ", entry " + std::to_string(choice.size() + 1);
            CheckKeys(e, {"when", "to"}, at);
            choice.emplace_back(ReadConditions(e, graph, at), State(Member(e, "to"), layer, at));
        }
        return choice;
    }

    /// The states named by `v` (states and sets), each once, in the order named.
    std::vector<std::string> ReadStateList(const json& v, const AnimLayer& layer,
                                           const std::string& where) const {
        std::vector<std::string> out;
        for (const std::string& name : ReadNames(v, where)) {
            const auto set = sets_.find(name);
            if (set == sets_.end() && !HasState(layer, name)) {
                Fail(where + ": unknown state or set " + Quoted(name));
            }
            // Both cases yield a new vector, a single name or a copy of the set, and the loop
            // keeps it alive while it runs.
            for (const std::string& s : set == sets_.end() ? std::vector{name} : set->second) {
                // Drops repeats: if set "moving" holds Walk and Run, then ["Run", "moving"] gives
                // Run, Walk.
                if (!Contains(out, s)) {
                    out.push_back(s);
                }
            }
        }
        return out;
    }

    std::vector<std::string> ReadFrom(const json& node, const AnimLayer& layer,
                                      const std::string& where) const {
        const json* from = Member(node, "from");
        // An empty list means any state of the layer, so leaving out "from" is the way to write
        // that.
        if (from == nullptr) {
            return {};
        }
        if (!from->is_object()) {
            return ReadStateList(*from, layer, where + ", \"from\"");
        }
        CheckKeys(*from, {"any_but"}, where + ", \"from\"");
        const json* but = Member(*from, "any_but");
        if (but == nullptr) {
            Fail(where + ": \"from\" must be states, sets or {\"any_but\": ...}");
        }
        const std::vector<std::string> excluded =
            ReadStateList(*but, layer, where + ", \"any_but\"");
        std::vector<std::string> out;
        // Turns the exclusion into the list of remaining states, in the layer's order: with states
        // Idle, Run and Fall, any_but Run gives Idle, Fall.
        for (const AnimState& s : layer.states) {
            if (!Contains(excluded, s.name)) {
                out.push_back(s.name);
            }
        }
        // An empty list must not be returned here, because it would be taken as any state, the
        // reverse of excluding them all.
        if (out.empty()) {
            Fail(where + ": \"any_but\" leaves no state to leave from");
        }
        return out;
    }

    void ReadTransition(const json& node, AnimLayer& layer, const AnimGraph& graph,
                        const std::string& where) const {
        CheckKeys(node, {"from", "to", "when", "at_end", "blend"}, where);
        // All that the resulting transitions have in common; just the target and a choice's own
        // conditions are added later. Without "blend" the default of AnimTransition itself
        // applies, so that number is kept in one place.
        const AnimTransition base{.from = ReadFrom(node, layer, where),
                                  .conditions = ReadConditions(node, graph, where),
                                  .at_end = ReadBool(node, "at_end", false, where),
                                  .blend_sec = ReadNumber(node, "blend", AnimTransition{}.blend_sec,
                                                          0.0F, kNoLimit, false, where)};
        const json* to = Member(node, "to");
        // A missing "to" also takes this branch, and State reports it.
        if (to == nullptr || !to->is_object()) {
            AnimTransition t = base;
            t.to = State(to, layer, where);
            layer.transitions.push_back(std::move(t));
            return;
        }
        CheckKeys(*to, {"first_of"}, where + ", \"to\"");
        const json* first_of = Member(*to, "first_of");
        // Declared out here because `choice` may point to it until the loop at the end is done.
        Choice inline_choice;
        const Choice* choice = nullptr;
        // A string refers to one of the layer's named choices; anything else present is read as a
        // choice written in place.
        if (first_of != nullptr && first_of->is_string()) {
            const auto it = choices_.find(first_of->get<std::string>());
            if (it == choices_.end()) {
                Fail(where + ": unknown choice " + Quoted(first_of->get<std::string>()));
            }
            choice = &it->second;
        } else if (first_of != nullptr) {
            inline_choice = ReadChoice(*first_of, layer, graph, where + ", \"first_of\"");
            choice = &inline_choice;
        } else {
            Fail(where + ": \"to\" must be a state or {\"first_of\": ...}");
        }
        // Adds one transition per entry, in order. Since an animator takes the first transition
        // that holds, this gives the meaning of "first of". A transition on `go` with the entries
        // {fast, Run} and {Walk} becomes `go` and `fast` to Run, followed by `go` to Walk;
        // swapping them would make Run unreachable.
        for (const auto& [conditions, state] : *choice) {
            AnimTransition t = base;
            t.to = state;
            t.conditions.insert(t.conditions.end(), conditions.begin(), conditions.end());
            layer.transitions.push_back(std::move(t));
        }
    }

    // Starts each message, so a fault can be traced to its file.
    std::string label_;
    // Of the layer being read.
    std::map<std::string, std::vector<std::string>, std::less<>> sets_;
    // Transitions copy what they need from here, so clearing it for the next layer does not affect
    // those already read.
    std::map<std::string, Choice, std::less<>> choices_;
};

}  // namespace

std::optional<AnimGraph> AnimGraphFile::Parse(std::string_view text, std::string name,
                                              std::string_view label, std::string& error) {
    json doc;
    // Text that is not valid for the loader ends here, with `error` filled in by it.
    if (!SceneLoader::Parse(text, label, doc, error)) {
        return std::nullopt;
    }
    try {
        return GraphReader(std::string(label)).Read(doc, std::move(name));
    } catch (const ReadError& e) {
        error = e.what();
    } catch (const json::exception& e) {
        error = std::string(label) + ": " + e.what();
    }
    return std::nullopt;
}

std::optional<AnimGraph> AnimGraphFile::Load(const std::filesystem::path& path,
                                             std::string& error) {
    const std::string label = "animation graph file '" + path.string() + "'";
    // Binary mode hands the bytes over as they are, without line-end translation.
    std::ifstream in(path, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A file that could not be opened yields empty text and leaves the stream failed, which is
    // what this tests. A readable but empty file passes and is left to Parse.
    if (!in) {
        error = label + ": cannot be read";
        return std::nullopt;
    }
    // The graph is named after the file without its extension, so run.json gives "run"; the
    // document has no key for a name.
    return Parse(text, path.stem().string(), label, error);
}

}  // namespace engine
