#pragma once
/// Figure rigs (`FigureRig.h`) by name. The engine has none of its own: a game registers its
/// figures at start-up, before a scene draws them.
///
/// A rig found stays valid for the run. A name is taken once: registering the same rig again
/// does nothing (a game's registration may run more than once), a different one under a taken
/// name is a warning and the first stays. Main thread only.

#include <string>
#include <string_view>

#include "engine/render/FigureRig.h"

namespace engine {

class FigureRigLibrary {
public:
    /// Adds `rig` under `name` by the rules above. False (and an error naming the rig) when it
    /// is not added: no place or bounds function, no parts or more than `kMaxParts`, a slot
    /// outside 0..2, a height of 0 or less, or an empty or taken name.
    static bool Register(std::string name, FigureRig rig);
    /// The rig called `name`, or nullptr.
    static const FigureRig* Find(std::string_view name);
};

}  // namespace engine
