/*
 * Keeps the motions in one registry shared by the whole program, which Register fills after
 * turning away motions without a pose function and Find reads.
 */
#include "engine/anim/MotionLibrary.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/NamedRegistry.h"

namespace engine {

namespace {

NamedRegistry<AnimMotion>& Motions() {
    // Built on the first call, so registering during static initialisation works too.
    static NamedRegistry<AnimMotion> motions("motion");
    return motions;
}

}  // namespace

bool MotionLibrary::Register(std::string name, AnimMotion motion) {
    if (motion.pose == nullptr) {
        Log::Warning("The motion '" + name + "' has no pose function and is left out");
        return false;
    }
    return Motions().Add(std::move(name), motion);
}

const AnimMotion* MotionLibrary::Find(std::string_view name) {
    return Motions().Find(name);
}

}  // namespace engine
