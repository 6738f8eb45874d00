/*
 * Turns an object's transform into an upright box with a heading, and tests two such boxes for
 * overlap. The ground-plane test compares the boxes' shadows on each of their axes; the full test
 * adds a height check in front of it.
 */
#include "engine/physics/WorldBox.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kMinAxisLength = 1e-4F;

// Half the length of the box's shadow on `axis`, which must have unit length. Half sizes 2 and 1
// turned by 45 degrees give 2 * 0.707 + 1 * 0.707 = 2.12.
float Radius(const WorldBox& b, const Vec2& axis) {
    return b.half.x * std::abs(glm::dot(b.axis_x, axis)) +
           b.half.z * std::abs(glm::dot(b.axis_z, axis));
}

}  // namespace

Vec3 WorldBox::AabbHalf() const {
    return {half.x * std::abs(axis_x.x) + half.z * std::abs(axis_z.x), half.y,
            half.x * std::abs(axis_x.y) + half.z * std::abs(axis_z.y)};
}

WorldBox MakeWorldBox(const Vec3& position, const Quat& rotation, const Vec3& scale,
                      const Vec3& local_center, const Vec3& size) {
    WorldBox box;
    // The offset is scaled before it is turned, and it follows the full rotation, tilt included,
    // although the box itself keeps only the heading.
    box.center = position + rotation * (local_center * scale);
    box.half = glm::abs(size * scale) * 0.5F;
    // The heading comes from the forward axis; an object tipped onto its nose or back has
    // none, and then its right axis gives it.
    const Vec3 forward = rotation * Vec3(0.0F, 0.0F, 1.0F);
    const Vec2 f(forward.x, forward.z);
    if (glm::length(f) >= kMinAxisLength) {
        box.axis_z = glm::normalize(f);
        // A quarter turn that keeps the axes' handedness: forward (0, 1) gives right (1, 0).
        box.axis_x = Vec2(box.axis_z.y, -box.axis_z.x);
    } else {
        const Vec3 right = rotation * Vec3(1.0F, 0.0F, 0.0F);
        const Vec2 r(right.x, right.z);
        box.axis_x = glm::length(r) >= kMinAxisLength ? glm::normalize(r) : Vec2(1.0F, 0.0F);
        box.axis_z = Vec2(-box.axis_x.y, box.axis_x.x);
    }
    return box;
}

bool HorizontalPenetration(const WorldBox& a, const WorldBox& b, Vec3& push, float& depth) {
    const Vec2 d(a.center.x - b.center.x, a.center.z - b.center.z);
    const Vec2 axes[4] = {b.axis_x, b.axis_z, a.axis_x, a.axis_z};
    float best = 0.0F;
    Vec2 best_axis(0.0F);
    bool found = false;
    for (const Vec2& axis : axes) {
        const float dist = glm::dot(d, axis);
        const float overlap = Radius(a, axis) + Radius(b, axis) - std::abs(dist);
        // One axis with a gap proves the boxes apart; `push` and `depth` then stay unwritten.
        if (overlap <= 0.0F) {
            return false;
        }
        if (!found || overlap < best) {
            found = true;
            best = overlap;
            // `d` points from `b` to `a`, so the flip makes the push lead away from `b`. Unit
            // boxes 0.75 apart along x overlap by 0.25 there and by 1 along z, so x wins.
            best_axis = dist < 0.0F ? -axis : axis;
        }
    }
    push = Vec3(best_axis.x, 0.0F, best_axis.y);
    depth = best;
    return true;
}

bool Overlaps(const WorldBox& a, const WorldBox& b) {
    if (a.Bottom() >= b.Top() || b.Bottom() >= a.Top()) {
        return false;
    }
    Vec3 push;
    float depth = 0.0F;
    return HorizontalPenetration(a, b, push, depth);
}

}  // namespace engine
