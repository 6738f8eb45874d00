#include "engine/core/Math.h"

#include <cmath>

namespace engine {

Quat QuatFromEulerDeg(const Vec3& euler_deg) {
    const Vec3 r = glm::radians(euler_deg);
    const Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
    const Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
    const Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
    return glm::normalize(qy * qx * qz);
}

Vec3 EulerDegFromQuat(const Quat& q_in) {
    // Decompose M = Ry * Rx * Rz. With M's columns c0, c1, c2:
    // M[2][1] (row 1, col 2) = -sin(x); yaw and roll follow from the remaining entries.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q_in));
    const float sx = glm::clamp(-m[2][1], -1.0F, 1.0F);
    float x = std::asin(sx);
    float y = 0.0F;
    float z = 0.0F;
    if (std::fabs(sx) < 0.99999F) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold roll into yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0F;
    }
    return glm::degrees(Vec3(x, y, z));
}

Vec3 SlerpVector(const Vec3& a, const Vec3& b, float t) {
    t = glm::clamp(t, 0.0F, 1.0F);
    constexpr float kTinyLength = 1e-6F;
    const float la = glm::length(a);
    const float lb = glm::length(b);
    if (la < kTinyLength || lb < kTinyLength) {
        return a + (b - a) * t;
    }
    const Vec3 ua = a / la;
    const Vec3 ub = b / lb;
    const float angle = std::acos(glm::clamp(glm::dot(ua, ub), -1.0F, 1.0F));
    Vec3 axis = glm::cross(ua, ub);
    if (glm::length(axis) < kTinyLength) {
        if (angle < 1.0F) {
            // Same direction: only the length changes.
            return ua * (la + (lb - la) * t);
        }
        // Opposite directions: any axis perpendicular to `a` will do; take the up axis (or x)
        // without its part along `a`.
        const Vec3 up(0.0F, 1.0F, 0.0F);
        axis = up - ua * glm::dot(ua, up);
        if (glm::length(axis) < 1e-3F) {
            const Vec3 x(1.0F, 0.0F, 0.0F);
            axis = x - ua * glm::dot(ua, x);
        }
    }
    axis = glm::normalize(axis);
    // Rodrigues' rotation of `ua` about an axis perpendicular to it.
    const float turn = angle * t;
    const Vec3 dir = ua * std::cos(turn) + glm::cross(axis, ua) * std::sin(turn);
    return dir * (la + (lb - la) * t);
}

}  // namespace engine
