#pragma once
/// A collider's box in world space: a box turned about the vertical axis only, and the overlap
/// tests between two of them.
///
/// Boxes follow their object's yaw (the heading of its forward axis on the ground plane); tilts
/// about x and z are left out, so a box always has a flat top and bottom. This is what the
/// game's colliders need (ground, buildings, figures standing upright, small pickups).

#include "engine/core/Math.h"

namespace engine {

struct WorldBox {
    /// Centre in world space, metres.
    Vec3 center{0.0F};
    /// Half the box's size along its own axes, metres, each at least 0.
    Vec3 half{0.5F};
    /// The box's own x axis on the ground plane as (world x, world z); unit length.
    Vec2 axis_x{1.0F, 0.0F};
    /// The box's own z axis on the ground plane as (world x, world z); unit length.
    Vec2 axis_z{0.0F, 1.0F};

    /// Half extents of the axis-aligned box around it.
    Vec3 AabbHalf() const;
    /// Lowest and highest world corner of the axis-aligned box around it.
    Vec3 AabbMin() const { return center - AabbHalf(); }
    Vec3 AabbMax() const { return center + AabbHalf(); }
    float Bottom() const { return center.y - half.y; }
    float Top() const { return center.y + half.y; }

    friend bool operator==(const WorldBox&, const WorldBox&) = default;
};

/// The box of `size` (metres, local; negative values count as positive) centred at
/// `local_center` of an object at world `position` with world `rotation` and world `scale`.
WorldBox MakeWorldBox(const Vec3& position, const Quat& rotation, const Vec3& scale,
                      const Vec3& local_center, const Vec3& size);

/// True when the two boxes share some volume (touching faces do not count).
bool Overlaps(const WorldBox& a, const WorldBox& b);

/// How deep `a` sits in `b` along the ground-plane axes of both boxes only: the shortest
/// horizontal push of `a` out of `b`. False when they do not overlap horizontally.
/// `push` receives the unit direction (y = 0) to move `a`, `depth` the distance in metres.
bool HorizontalPenetration(const WorldBox& a, const WorldBox& b, Vec3& push, float& depth);

}  // namespace engine
