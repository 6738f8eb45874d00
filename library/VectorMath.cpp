#include "library/VectorMath.h"

#include <cmath>

float VectorMath::DotXZ(const engine::Vec3& a, const engine::Vec3& b) {
    return a.x * b.x + a.z * b.z;
}

float VectorMath::SqrMagnitudeXZ(const engine::Vec3& v) {
    return v.x * v.x + v.z * v.z;
}

float VectorMath::SignedSqrDotXZ(const engine::Vec3& unit_vec, const engine::Vec3& v) {
    const float d = DotXZ(unit_vec, v);
    return d * std::fabs(d);
}

float VectorMath::DirectionTestXZ(const engine::Vec3& unit_vec, const engine::Vec3& v) {
    const float sqr = SqrMagnitudeXZ(v);
    // A vector with no ground part has no direction to test (and would divide 0 by 0).
    if (sqr == 0.0F) {
        return 0.0F;
    }
    return 1.0F - (sqr - SignedSqrDotXZ(unit_vec, v)) / sqr;
}
