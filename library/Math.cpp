#include "library/Math.h"

#include <cmath>

namespace {

using engine::Quat;
using engine::Vec2;
using engine::Vec3;

constexpr float kPi = 3.14159265358979F;

// glm::normalize divides by the length, which gives NaN for a zero vector; a zero (or
// vanishing) vector stays zero instead.
Vec3 SafeNormalize(const Vec3& v) {
    const float len = glm::length(v);
    return len > CMath::ZERO_TEST_LIMIT ? v / len : Vec3(0.0F);
}

// glm::angleAxis expects a unit axis; a zero axis turns nothing.
Quat AngleAxisDeg(float ang_deg, const Vec3& axis) {
    const float len = glm::length(axis);
    if (len <= 0.0F) {
        return engine::IdentityQuat();
    }
    return glm::angleAxis(glm::radians(ang_deg), axis / len);
}

// The part of `preferred` across `v`, or some axis across `v` when `preferred` is parallel to it.
Vec3 PerpendicularAxis(const Vec3& v, const Vec3& preferred) {
    const float vv = glm::dot(v, v);
    Vec3 axis = preferred - v * (glm::dot(preferred, v) / vv);
    if (glm::length(axis) <= CMath::ZERO_TEST_LIMIT) {
        axis = glm::cross(v, std::fabs(v.x) < 0.9F * std::sqrt(vv) ? Vec3(1, 0, 0) : Vec3(0, 1, 0));
    }
    return axis;
}

double Dot(const Vec3& a, const Vec3& b) {
    return static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y +
           static_cast<double>(a.z) * b.z;
}

// Angle between the vectors in radians, in double precision; atan2 of the cross product's
// length and the dot product stays accurate near 0 and 180 degrees, where acos does not.
double UnsignedAngleRad(const Vec3& from, const Vec3& to, Vec3* cross_out) {
    const double fx = from.x, fy = from.y, fz = from.z;
    const double tx = to.x, ty = to.y, tz = to.z;
    const double cx = fy * tz - fz * ty;
    const double cy = fz * tx - fx * tz;
    const double cz = fx * ty - fy * tx;
    if (cross_out != nullptr) {
        *cross_out = Vec3(static_cast<float>(cx), static_cast<float>(cy), static_cast<float>(cz));
    }
    const double c_len = std::sqrt(cx * cx + cy * cy + cz * cz);
    return std::atan2(c_len, fx * tx + fy * ty + fz * tz);
}

}  // namespace

float CMath::Remap(float xcur, float a, float b, float y1, float y2) {
    float t = 0.0F;
    if (a != b) {
        t = LimitValLowerUpper((xcur - a) / (b - a), 0.0F, 1.0F);
    }
    return y1 + (y2 - y1) * t;
}

float CMath::GetXZPlaneDistance(const Vec3& pos1, const Vec3& pos2) {
    const float dx = pos1.x - pos2.x;
    const float dz = pos1.z - pos2.z;
    return std::sqrt(dx * dx + dz * dz);
}

float CMath::GetXYPlaneDistance(const Vec3& pos1, const Vec3& pos2) {
    const float dx = pos1.x - pos2.x;
    const float dy = pos1.y - pos2.y;
    return std::sqrt(dx * dx + dy * dy);
}

float CMath::GetXYZDistance(const Vec3& pos1, const Vec3& pos2) {
    return glm::length(pos1 - pos2);
}

bool CMath::IsZero(float val) {
    return std::fabs(val) <= ZERO_TEST_LIMIT;
}

bool CMath::IsZero(float val, float epsilon) {
    return std::fabs(val) <= epsilon;
}

float CMath::LimitValLowerUpper(float val, float lower, float upper) {
    if (val > upper) {
        return upper;
    }
    if (val < lower) {
        return lower;
    }
    return val;
}

float CMath::LimitTwoSided(float val, float lim, bool& limited) {
    limited = true;
    if (val > lim) {
        return lim;
    }
    if (val < -lim) {
        return -lim;
    }
    limited = false;
    return val;
}

float CMath::AddAndLimitTwoSided(float val, float addition, float lim) {
    const float v = val + addition;
    if (v >= lim) {
        return lim;
    }
    if (v <= -lim) {
        return -lim;
    }
    return v;
}

bool CMath::CheckRangeLowerInclusiveUpperExclusive(float val, float lower, float upper) {
    return lower <= val && val < upper;
}

bool CMath::CheckRangeLowerInclusiveUpperExclusive(int val, int lower, int upper) {
    return lower <= val && val < upper;
}

bool CMath::IsInBound(float val, float lower, float upper) {
    return CheckRangeLowerInclusiveUpperExclusive(val, lower, upper);
}

bool CMath::IsInBound(int val, int lower, int upper) {
    return CheckRangeLowerInclusiveUpperExclusive(val, lower, upper);
}

bool CMath::CheckRangeLowerInclusiveUpperInclusive(float val, float lower, float upper) {
    return lower <= val && val <= upper;
}

bool CMath::CheckRangeLowerInclusiveUpperInclusive(int val, int lower, int upper) {
    return lower <= val && val <= upper;
}

float CMath::AngleBetweenVectors360(const Vec3& from, const Vec3& to, const Vec3& up) {
    Vec3 c;
    double a = UnsignedAngleRad(from, to, &c);
    if (Dot(c, up) < 0.0) {
        a = -a;
    }
    double deg = a * (180.0 / 3.14159265358979323846);
    if (deg < 0.0) {
        deg += 360.0;
    }
    // A tiny negative angle plus 360 rounds to 360 in single precision; that is the same
    // direction as 0 and outside [0, 360).
    const float result = static_cast<float>(deg);
    return result >= 360.0F ? 0.0F : result;
}

float CMath::SignedAngle(const Vec3& from, const Vec3& to) {
    return static_cast<float>(UnsignedAngleRad(from, to, nullptr) *
                              (180.0 / 3.14159265358979323846));
}

float CMath::GetAngle(const Vec3& a, const Vec3& b) {
    // Unit vectors that are (nearly) parallel can have a dot product just above 1.
    const float d = LimitValLowerUpper(glm::dot(a, b), -1.0F, 1.0F);
    return std::acos(d) * 57.29578F;
}

Vec3 CMath::RotateVec(const Vec3& vec, const Vec3& axis, float ang_deg) {
    return SafeNormalize(AngleAxisDeg(ang_deg, axis) * vec);
}

Vec3 CMath::RotatePointAround(const Vec3& pt, const Vec3& center, const Vec3& axis, float ang_deg) {
    return center + AngleAxisDeg(ang_deg, axis) * (pt - center);
}

Vec3 CMath::GetRight(const Vec3& up, const Vec3& forward) {
    return glm::cross(up, forward);
}

Quat CMath::ComputeQuaternion(const Vec3& forward, const Vec3& up) {
    const Vec3 f = SafeNormalize(forward);
    if (f == Vec3(0.0F)) {
        return engine::IdentityQuat();
    }
    Vec3 u = SafeNormalize(up);
    if (u == Vec3(0.0F) || std::fabs(glm::dot(f, u)) > 0.9999F) {
        // No usable up: take world up, or world forward when looking straight up or down.
        u = std::fabs(f.y) > 0.9999F ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    }
    // Columns right, up, forward with +z along the forward direction.
    return glm::quatLookAtLH(f, u);
}

Vec3 CMath::MakeNormal(const Vec3& vec, const Vec3& /*dir*/) {
    return vec;
}

Vec3 CMath::ProjectToPlane(const Vec3& forward_vec, const Vec3& plane_tangent,
                           const Vec3& plane_up) {
    const Vec3 r = glm::cross(plane_up, plane_tangent);
    return r * glm::dot(r, forward_vec) + plane_tangent * glm::dot(forward_vec, plane_tangent);
}

Vec3 CMath::GetPostionFromPlaneWithOffset(const Vec3& target_pos, const Vec3& plane_pos,
                                          const Vec3& plane_forward, const Vec3& plane_up,
                                          float dist_from_plane, float right_limit,
                                          bool& right_limited) {
    const Vec3 d = target_pos - plane_pos;
    const Vec3 r = glm::cross(plane_up, plane_forward);
    float s = glm::dot(d, r);
    const float f = glm::dot(d, plane_forward);
    right_limited = std::fabs(s) >= right_limit;
    s = LimitValLowerUpper(s, -right_limit, right_limit);
    return plane_pos + plane_forward * f + r * s + plane_up * dist_from_plane;
}

Vec3 CMath::GetCoordinateOnCelestionSphere(float range, float rigth_assention_hour,
                                           float declanation_deg) {
    const Vec3 forward(0, 0, 1);
    const Vec3 up(0, 1, 0);
    const Vec3 v = AngleAxisDeg(rigth_assention_hour * 15.0F, up) * forward;
    return (AngleAxisDeg(-declanation_deg, glm::cross(up, v)) * v) * range;
}

Vec3 CMath::SinusoidalPathSamplingParametricDist(const Vec3& start_pt, const Vec3& end_point,
                                                 float amplitute, float parametric_dist) {
    const Vec3 line = end_point - start_pt;
    const float m = glm::length(line);
    const float s = m * parametric_dist;
    Vec3 p = start_pt + SafeNormalize(line) * s;
    // s / m is parametric_dist; using it directly keeps a zero-length line from dividing 0 by 0.
    p.y += amplitute * std::sin(kPi * parametric_dist);
    return p;
}

Vec3 CMath::FilterVec(const Vec3& prev_vec, const Vec3& curr_vec, const Vec3& up,
                      float rotation_rate_deg_per_sec, float time_diff_sec) {
    const float a = AngleBetweenVectors360(prev_vec, curr_vec, up);
    if (std::fabs(a) <= 1e-5F) {
        return curr_vec;
    }
    // Turning about prev x curr by a positive angle always heads toward curr, so only the
    // size of the turn matters here.
    float g = a >= 180.0F ? 360.0F - a : a;
    const float max_turn = rotation_rate_deg_per_sec * time_diff_sec;
    if (std::fabs(g) > max_turn) {
        g = g < 0.0F ? -max_turn : max_turn;
    }
    Vec3 axis = glm::cross(prev_vec, curr_vec);
    if (axis == Vec3(0.0F)) {
        // Opposite vectors: every axis across prev heads toward curr; without a choice the
        // vector would never start to turn. Prefer turning about up.
        axis = PerpendicularAxis(prev_vec, up);
    }
    return RotateVec(prev_vec, axis, g);
}

Vec3 CMath::MultiplyVectorComponentByComponent(const Vec3& a, const Vec3& b) {
    return Vec3(a.x * b.x, a.y * b.y, a.z * b.z);
}

float CMath::GetSpeedFormScaledKineticEnergy(float speed, float scale) {
    return std::sqrt(speed * speed * scale);
}

float CMath::Fix180(float deg) {
    const float m = std::fmod(deg, 360.0F);
    return m > 180.0F ? m - 360.0F : m;
}

Vec3 CMath::Fix180(const Vec3& deg) {
    return Vec3(Fix180(deg.x), Fix180(deg.y), Fix180(deg.z));
}

Vec2 CMath::Fix180(const Vec2& deg) {
    return Vec2(Fix180(deg.x), Fix180(deg.y));
}
