/*
 * Computes view and projection from the object's transform and the camera's fields on each call,
 * so a change takes effect at once. WorldToScreenPoint and IsVisible use the combined matrix,
 * while ScreenToWorldPoint reverses the mapping in camera space without inverting it. The main
 * camera is one static reference, claimed on enabling and released on disabling.
 */
#include "engine/camera/Camera.h"

#include <array>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/app/Runtime.h"
#include "engine/scene/SceneObject.h"

namespace engine {

Vec2 Camera::ScreenSize() {
    Runtime* rt = Runtime::Current();
    return rt == nullptr ? RuntimeSettings{}.screen_size_px : rt->ScreenSize();
}

float Camera::Aspect() const {
    const Vec2 s = ScreenSize();
    return s.y > 0.0F ? s.x / s.y : 1.0F;
}

Mat4 Camera::ViewMatrix() const {
    // Our axes are left-handed (+z forward); GL clip space wants the camera looking down -z.
    const Transform& t = GetTransform();
    // Built from position and rotation alone, so the object's scale does not distort the view.
    const Mat4 world = glm::translate(Mat4(1.0F), t.Position()) * glm::mat4_cast(t.Rotation());
    return glm::scale(Mat4(1.0F), Vec3(1.0F, 1.0F, -1.0F)) * glm::inverse(world);
}

Mat4 Camera::ProjectionMatrix() const {
    if (Orthographic) {
        const float h = OrthographicSize;
        const float w = h * Aspect();
        return glm::ortho(-w, w, -h, h, NearClipPlane, FarClipPlane);
    }
    return glm::perspective(glm::radians(FieldOfView), Aspect(), NearClipPlane, FarClipPlane);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    const Vec4 clip = ProjectionMatrix() * ViewMatrix() * Vec4(world, 1.0F);
    // Gives the depth in metres along the camera's forward axis, which clip space does not hold
    // directly in both projection modes.
    const Vec3 local = glm::inverse(glm::mat4_cast(GetTransform().Rotation())) *
                       Vec4(world - GetTransform().Position(), 0.0F);
    // In perspective, w is 0 for a point level with the camera, and the division below needs a
    // non-zero value.
    const float w = std::fabs(clip.w) < 1e-12F ? 1e-12F : clip.w;
    const Vec2 ndc(clip.x / w, clip.y / w);
    const Vec2 size = ScreenSize();
    return {(ndc.x * 0.5F + 0.5F) * size.x, (ndc.y * 0.5F + 0.5F) * size.y, local.z};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    const Vec2 size = ScreenSize();
    const Vec2 ndc(screen.x / size.x * 2.0F - 1.0F, screen.y / size.y * 2.0F - 1.0F);
    Vec3 local;
    if (Orthographic) {
        local = Vec3(ndc.x * OrthographicSize * Aspect(), ndc.y * OrthographicSize, screen.z);
    } else {
        // Half the view height at that depth: 60 degrees at 10 m gives tan(30°) * 10, about 5.77
        // m.
        const float half_h = std::tan(glm::radians(FieldOfView) * 0.5F) * screen.z;
        local = Vec3(ndc.x * half_h * Aspect(), ndc.y * half_h, screen.z);
    }
    return GetTransform().Position() + GetTransform().Rotation() * local;
}

bool Camera::IsVisible(const Bounds& box) const {
    const Mat4 m = ProjectionMatrix() * ViewMatrix();
    // Gribb-Hartmann planes from the rows of the view-projection matrix.
    const Vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const Vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const Vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const Vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    // Each pair states -w <= x <= w for one clip axis, as two planes whose positive side is
    // inside.
    const std::array<Vec4, 6> planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (const Vec4& p : planes) {
        const Vec3 n(p);
        // The box's reach along the normal. The planes need no normalizing, since only the sign of
        // the sum counts and its terms scale alike.
        const float radius = glm::dot(box.extents, glm::abs(n));
        if (glm::dot(n, box.center) + p.w + radius < 0.0F) {
            return false;
        }
    }
    return true;
}

void Camera::OnEnabled() {
    // A camera enabled while another holds the reference does not take it over.
    if (IsMain && main_.Get() == nullptr) {
        main_ = this;
    }
}

void Camera::OnDisabled() {
    if (main_.Get() == this) {
        main_ = nullptr;
    }
}

}  // namespace engine
