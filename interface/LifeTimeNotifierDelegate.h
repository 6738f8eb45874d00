#pragma once
// The callback a timed UI effect calls when its life or flight ends.

#include <functional>

namespace engine {
class SceneObject;
}

/// Takes the scene object whose life or flight ended (valid for the call). Empty: no callback.
using LifeTimeNotifierDelegate = std::function<void(engine::SceneObject*)>;
