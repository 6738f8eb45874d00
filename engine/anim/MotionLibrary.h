#pragma once
/// The procedural motions animation states play, by name ("Run", "Idle", ...). The engine has
/// none of its own: a game registers its motions at start-up, before it loads a scene or an
/// animation graph that names them.
///
/// A motion found stays valid for the run. A name is taken once: registering the same motion
/// again does nothing (a game's registration may run more than once), a different one under a
/// taken name is a warning and the first stays. Main thread only.

#include <string>
#include <string_view>

#include "engine/anim/AnimMotion.h"

namespace engine {

class MotionLibrary {
public:
    /// Adds `motion` under `name` by the rules above; false (and a warning) when it is not
    /// added: no function, an empty name or one taken by another motion.
    static bool Register(std::string name, AnimMotion motion);
    /// The motion called `name`, or nullptr.
    static const AnimMotion* Find(std::string_view name);
};

}  // namespace engine
