#pragma once
// Direction tests on the ground (x-z) plane; y is ignored throughout.

#include "engine/core/Math.h"

class VectorMath {
public:
    /// ax * bx + az * bz.
    static float DotXZ(const engine::Vec3& a, const engine::Vec3& b);
    /// vx^2 + vz^2.
    static float SqrMagnitudeXZ(const engine::Vec3& v);
    /// d * |d| with d = DotXZ(unit_vec, v): the squared length of v along `unit_vec`, negative
    /// when v points against it.
    static float SignedSqrDotXZ(const engine::Vec3& unit_vec, const engine::Vec3& v);
    /// 1 - (|v|^2 - d * |d|) / |v|^2 over x and z, with d = DotXZ(unit_vec, v): the signed squared
    /// cosine of the angle between them, 1 along `unit_vec`, 0 across it, -1 against it.
    /// 0 when v has no x-z part.
    static float DirectionTestXZ(const engine::Vec3& unit_vec, const engine::Vec3& v);
};
