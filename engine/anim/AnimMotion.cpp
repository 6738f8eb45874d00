#include "engine/anim/AnimMotion.h"

#include <algorithm>
#include <cmath>

namespace engine {

FigurePose AnimMotion::PoseAt(float phase) const {
    if (pose == nullptr) {
        return {};
    }
    if (!periodic) {
        return pose(std::clamp(phase, 0.0F, 1.0F));
    }
    const float wrapped = phase - std::floor(phase);
    // floor can round a value just below an integer up to exactly 1.
    return pose(wrapped >= 1.0F ? 0.0F : wrapped);
}

}  // namespace engine
