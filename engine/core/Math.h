#pragma once
/// Vector, rotation and colour types of the engine (GLM underneath).
///
/// Units: metres, seconds, degrees where a name says `Deg`, radians otherwise.
/// Axes: x sideways (right), y up, z forward; the ground is the x-z plane.
/// Euler angles are in degrees and applied roll (z) first, then pitch (x), then yaw (y):
/// rotation = Ry(y) * Rx(x) * Rz(z). Angles read back from a rotation lie in (-180, 180] for
/// x in [-90, 90].

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;
/// Colour as red, green, blue, alpha in 0..1.
using Color = glm::vec4;

/// The identity rotation.
inline Quat IdentityQuat() {
    return Quat(1.0F, 0.0F, 0.0F, 0.0F);
}

/// Rotation from Euler angles in degrees (order above).
Quat QuatFromEulerDeg(const Vec3& euler_deg);
/// Euler angles in degrees of a rotation (order above).
Vec3 EulerDegFromQuat(const Quat& q);

/// Spherical interpolation of two position vectors at fraction `t` (clamped to [0, 1]): the
/// direction turns from `a`'s to `b`'s at constant angular speed (in the plane of both, the
/// short way) while the length changes linearly from |a| to |b|. When either vector has no
/// length there is no direction to turn, and the result is the straight interpolation. Opposite
/// directions turn about an axis perpendicular to `a` (about y unless `a` is vertical).
Vec3 SlerpVector(const Vec3& a, const Vec3& b, float t);

}  // namespace engine
