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

}  // namespace engine
