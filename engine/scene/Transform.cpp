/*
 * Stores only local values and works out world values by recursion up the parent chain, ending at
 * an object without a parent. World setters do the reverse: they convert the given value into the
 * parent's space and store the result, so a later change of the parent carries the object along.
 */
#include "engine/scene/Transform.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/SceneObject.h"

namespace engine {

namespace {
const Transform* ParentTransform(const Transform& t) {
    SceneObject* parent = t.Owner().Parent();
    return parent == nullptr ? nullptr : &parent->GetTransform();
}
}  // namespace

Mat4 Transform::LocalToWorld() const {
    // The rightmost factor acts on a point first. With scale 2, no rotation and translation 5
    // along x, local x = 1 becomes 7.
    Mat4 local = glm::translate(Mat4(1.0F), local_position_) * glm::mat4_cast(local_rotation_) *
                 glm::scale(Mat4(1.0F), local_scale_);
    if (const Transform* p = ParentTransform(*this)) {
        return p->LocalToWorld() * local;
    }
    return local;
}

Vec3 Transform::Position() const {
    if (const Transform* p = ParentTransform(*this)) {
        return p->TransformPoint(local_position_);
    }
    return local_position_;
}

void Transform::SetPosition(const Vec3& world) {
    if (const Transform* p = ParentTransform(*this)) {
        // Needs a parent matrix that can be inverted, so no scale in the parent chain may be zero.
        local_position_ = p->InverseTransformPoint(world);
    } else {
        local_position_ = world;
    }
}

Quat Transform::Rotation() const {
    if (const Transform* p = ParentTransform(*this)) {
        return glm::normalize(p->Rotation() * local_rotation_);
    }
    return local_rotation_;
}

void Transform::SetRotation(const Quat& world) {
    if (const Transform* p = ParentTransform(*this)) {
        // Solves parent * local = world for local; the inverse must stand on the left because
        // quaternion products do not commute.
        local_rotation_ = glm::normalize(glm::inverse(p->Rotation()) * world);
    } else {
        local_rotation_ = glm::normalize(world);
    }
}

Vec3 Transform::LossyScale() const {
    if (const Transform* p = ParentTransform(*this)) {
        return p->LossyScale() * local_scale_;
    }
    return local_scale_;
}

void Transform::SetPositionAndRotation(const Vec3& world_pos, const Quat& world_rot) {
    SetPosition(world_pos);
    SetRotation(world_rot);
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    return Vec3(LocalToWorld() * Vec4(local, 1.0F));
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    return Vec3(WorldToLocal() * Vec4(world, 1.0F));
}

void Transform::LookAt(const Vec3& world_target, const Vec3& world_up) {
    const Vec3 dir = world_target - Position();
    // Too short a direction cannot be normalized, so the rotation stays as it was.
    if (glm::length(dir) < 1e-6F) {
        return;
    }
    // glm::quatLookAtLH gives a rotation whose +z points along the direction.
    Vec3 up = world_up;
    // An up vector almost parallel to the direction leaves the sideways axis undefined. Looking
    // straight up with the default up gives a dot product of 1, so z takes its place.
    if (std::fabs(glm::dot(glm::normalize(dir), glm::normalize(up))) > 0.9999F) {
        up = Vec3(0, 0, 1);
    }
    SetRotation(glm::quatLookAtLH(glm::normalize(dir), up));
}

}  // namespace engine
