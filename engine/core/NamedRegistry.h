#pragma once
/// Content that a game hands the engine by name at start-up (meshes, motions, figure rigs) and
/// that stays for the run. The libraries built on it (`MeshLibrary`, `MotionLibrary`,
/// `FigureRigLibrary`) state these rules once more for their callers:
/// - An entry never moves or changes once added: a pointer found stays valid for the run.
/// - A name is taken once. Adding an equal entry under a taken name again does nothing, so a
///   game's registration may run more than once (every test registers it anew); adding a
///   different one is a warning naming the kind and the name, and the first entry stays.
/// - Names are case-sensitive and not empty. Main thread only.

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

template <class T>
class NamedRegistry {
public:
    /// `kind` names the entries in messages ("mesh", "motion").
    explicit NamedRegistry(std::string kind) : kind_(std::move(kind)) {}

    /// Adds `entry` under `name` by the rules above. True when `name` now holds `entry` (or an
    /// equal one); false (and a warning) for an empty or taken name.
    bool Add(std::string name, T entry) {
        if (name.empty()) {
            Log::Warning("A " + kind_ + " without a name is left out");
            return false;
        }
        if (const T* old = Find(name)) {
            if (*old == entry) {
                return true;
            }
            Log::Warning("The " + kind_ + " '" + name + "' is registered already; the first stays");
            return false;
        }
        entries_.emplace(std::move(name), std::move(entry));
        return true;
    }

    /// The entry called `name`, or nullptr.
    T* Find(std::string_view name) {
        const auto it = entries_.find(name);
        return it == entries_.end() ? nullptr : &it->second;
    }

private:
    std::string kind_;
    // A node-based map: entries keep their addresses as others are added.
    std::map<std::string, T, std::less<>> entries_;
};

}  // namespace engine
