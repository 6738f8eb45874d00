#pragma once
/// Position, rotation and scale of a scene object, local to its parent.
///
/// World values are derived from the parent chain each time they are read (no caching: the
/// hierarchies of this game are shallow). Scale is applied before rotation and translation;
/// `LossyScale` is the component-wise product of the chain's local scales, exact while no
/// rotated parent has a non-uniform scale. Euler angles follow `engine/core/Math.h`.

#include "engine/core/Math.h"

namespace engine {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}

    // ---- Local values ----
    const Vec3& LocalPosition() const { return local_position_; }
    void SetLocalPosition(const Vec3& p) { local_position_ = p; }
    const Quat& LocalRotation() const { return local_rotation_; }
    void SetLocalRotation(const Quat& q) { local_rotation_ = glm::normalize(q); }
    /// Local rotation as Euler angles in degrees.
    Vec3 LocalEulerAngles() const { return EulerDegFromQuat(local_rotation_); }
    void SetLocalEulerAngles(const Vec3& deg) { local_rotation_ = QuatFromEulerDeg(deg); }
    const Vec3& LocalScale() const { return local_scale_; }
    void SetLocalScale(const Vec3& s) { local_scale_ = s; }

    // ---- World values ----
    Vec3 Position() const;
    void SetPosition(const Vec3& world);
    Quat Rotation() const;
    void SetRotation(const Quat& world);
    Vec3 EulerAngles() const { return EulerDegFromQuat(Rotation()); }
    void SetEulerAngles(const Vec3& deg) { SetRotation(QuatFromEulerDeg(deg)); }
    Vec3 LossyScale() const;
    /// Sets world position and rotation in one call.
    void SetPositionAndRotation(const Vec3& world_pos, const Quat& world_rot);

    /// Local-to-world matrix.
    Mat4 LocalToWorld() const;
    Mat4 WorldToLocal() const { return glm::inverse(LocalToWorld()); }
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const { return Rotation() * local; }

    /// World unit axes: forward is +z, right is +x, up is +y turned by the world rotation.
    Vec3 Forward() const { return Rotation() * Vec3(0, 0, 1); }
    Vec3 Right() const { return Rotation() * Vec3(1, 0, 0); }
    Vec3 Up() const { return Rotation() * Vec3(0, 1, 0); }
    /// Turns the object so that its forward axis points at `world_target`.
    void LookAt(const Vec3& world_target, const Vec3& world_up = Vec3(0, 1, 0));
    void Translate(const Vec3& world_delta) { SetPosition(Position() + world_delta); }

    SceneObject& Owner() const { return *owner_; }

private:
    SceneObject* owner_;
    Vec3 local_position_{0.0F};
    Quat local_rotation_ = IdentityQuat();
    Vec3 local_scale_{1.0F};
};

}  // namespace engine
