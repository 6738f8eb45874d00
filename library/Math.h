#pragma once
// Stateless math helpers of the general library: remapping, limits, range tests, distances and
// angles between vectors, rotations and a few path and plane constructions.
//
// Vectors are `engine::Vec3` in metres (x right, y up, z forward). Angles are in degrees unless a
// name says otherwise. Rotations follow the engine's convention: a positive angle about an axis
// turns by the right-hand rule, so forward (0, 0, 1) turned +90 degrees about up (0, 1, 0) is
// right (1, 0, 0).

#include "engine/core/Math.h"

class CMath {
public:
    /// Magnitude at or below which a value counts as zero.
    static constexpr float ZERO_TEST_LIMIT = 1e-5F;

    /// Maps `xcur` from [a, b] onto [y1, y2]. The position t = (xcur - a) / (b - a) is clamped
    /// to [0, 1] (t = 0 when a == b); returns y1 + (y2 - y1) * t. a > b is allowed.
    static float Remap(float xcur, float a, float b, float y1, float y2);

    /// Distance between the points projected onto the ground (x-z) plane.
    static float GetXZPlaneDistance(const engine::Vec3& pos1, const engine::Vec3& pos2);
    /// Distance between the points projected onto the x-y plane.
    static float GetXYPlaneDistance(const engine::Vec3& pos1, const engine::Vec3& pos2);
    /// Distance between the points.
    static float GetXYZDistance(const engine::Vec3& pos1, const engine::Vec3& pos2);

    /// True when |val| <= `ZERO_TEST_LIMIT`.
    static bool IsZero(float val);
    /// True when |val| <= epsilon.
    static bool IsZero(float val, float epsilon);

    /// `upper` if val > upper, `lower` if val < lower, else val.
    static float LimitValLowerUpper(float val, float lower, float upper);
    /// `lim` if val > lim, -lim if val < -lim, else val. `limited` is set true when the value
    /// was limited and false otherwise.
    static float LimitTwoSided(float val, float lim, bool& limited);
    /// v = val + addition; `lim` if v >= lim, -lim if v <= -lim, else v.
    static float AddAndLimitTwoSided(float val, float addition, float lim);

    /// lower <= val < upper.
    static bool CheckRangeLowerInclusiveUpperExclusive(float val, float lower, float upper);
    /// lower <= val < upper.
    static bool CheckRangeLowerInclusiveUpperExclusive(int val, int lower, int upper);
    /// lower <= val < upper (the same as `CheckRangeLowerInclusiveUpperExclusive`).
    static bool IsInBound(float val, float lower, float upper);
    /// lower <= val < upper (the same as `CheckRangeLowerInclusiveUpperExclusive`).
    static bool IsInBound(int val, int lower, int upper);
    /// lower <= val <= upper.
    static bool CheckRangeLowerInclusiveUpperInclusive(float val, float lower, float upper);
    /// lower <= val <= upper.
    static bool CheckRangeLowerInclusiveUpperInclusive(int val, int lower, int upper);

    /// Angle in degrees, in [0, 360), that turns `from` onto `to` about `up`: the angle between
    /// the vectors, taken as negative (and then wrapped by +360) when from x to points against
    /// `up`. Computed in double precision. 0 when either vector is zero.
    static float AngleBetweenVectors360(const engine::Vec3& from, const engine::Vec3& to,
                                        const engine::Vec3& up);
    /// The unsigned angle between the vectors in degrees, 0 to 180 (despite the name). The
    /// vectors need not be unit length; 0 when either is zero.
    static float SignedAngle(const engine::Vec3& from, const engine::Vec3& to);
    /// acos(a . b) in degrees, for unit vectors. The dot product is clamped to [-1, 1] so that
    /// rounding never gives NaN.
    static float GetAngle(const engine::Vec3& a, const engine::Vec3& b);

    /// `vec` turned by `ang_deg` about `axis` (any length), then normalised. A zero axis turns
    /// nothing; a zero vector gives zero.
    static engine::Vec3 RotateVec(const engine::Vec3& vec, const engine::Vec3& axis, float ang_deg);
    /// `pt` turned by `ang_deg` about the line through `center` along `axis` (any length).
    static engine::Vec3 RotatePointAround(const engine::Vec3& pt, const engine::Vec3& center,
                                          const engine::Vec3& axis, float ang_deg);
    /// up x forward: the right-hand direction for a forward direction and an up direction.
    static engine::Vec3 GetRight(const engine::Vec3& up, const engine::Vec3& forward);
    /// The rotation whose forward (+z) points along `forward` and whose up lies in the plane of
    /// `forward` and `up`. Identity for a zero `forward`; when `up` is parallel to `forward`
    /// another up is chosen.
    static engine::Quat ComputeQuaternion(const engine::Vec3& forward, const engine::Vec3& up);
    /// Returns `vec` unchanged (`dir` is not used).
    static engine::Vec3 MakeNormal(const engine::Vec3& vec, const engine::Vec3& dir);
    /// With r = plane_up x plane_tangent: r * (r . forward_vec) + plane_tangent *
    /// (forward_vec . plane_tangent), the part of `forward_vec` in the plane spanned by the
    /// (unit, perpendicular) tangent and r.
    static engine::Vec3 ProjectToPlane(const engine::Vec3& forward_vec,
                                       const engine::Vec3& plane_tangent,
                                       const engine::Vec3& plane_up);
    /// The point that keeps `target_pos`'s forward and sideways offsets from the plane point,
    /// with the sideways offset s clamped to [-right_limit, right_limit], lifted
    /// `dist_from_plane` along `plane_up`. `right_limited` is |s| >= right_limit (before the
    /// clamp). `plane_forward` and `plane_up` are unit and perpendicular.
    static engine::Vec3 GetPostionFromPlaneWithOffset(const engine::Vec3& target_pos,
                                                      const engine::Vec3& plane_pos,
                                                      const engine::Vec3& plane_forward,
                                                      const engine::Vec3& plane_up,
                                                      float dist_from_plane, float right_limit,
                                                      bool& right_limited);
    /// A point at `range` metres in the direction of a right ascension (hours, 15 degrees each,
    /// turning from forward about up) and a declination (degrees, positive is up).
    static engine::Vec3 GetCoordinateOnCelestionSphere(float range, float rigth_assention_hour,
                                                       float declanation_deg);
    /// The point at `parametric_dist` (0 at the start, 1 at the end) along the straight line
    /// from `start_pt` to `end_point`, raised by amplitute * sin(pi * parametric_dist) in y:
    /// one half sine wave over the line. A zero-length line gives the start raised by the wave.
    static engine::Vec3 SinusoidalPathSamplingParametricDist(const engine::Vec3& start_pt,
                                                             const engine::Vec3& end_point,
                                                             float amplitute,
                                                             float parametric_dist);
    /// `prev_vec` turned toward `curr_vec` by at most rotation_rate_deg_per_sec * time_diff_sec
    /// degrees, normalised; `curr_vec` itself when the angle between them is within 1e-5
    /// degrees. Opposite vectors turn about `up`.
    static engine::Vec3 FilterVec(const engine::Vec3& prev_vec, const engine::Vec3& curr_vec,
                                  const engine::Vec3& up, float rotation_rate_deg_per_sec,
                                  float time_diff_sec);
    /// (ax * bx, ay * by, az * bz).
    static engine::Vec3 MultiplyVectorComponentByComponent(const engine::Vec3& a,
                                                           const engine::Vec3& b);
    /// sqrt(speed^2 * scale): the speed of a body whose kinetic energy is scaled by `scale`
    /// (>= 0).
    static float GetSpeedFormScaledKineticEnergy(float speed, float scale);

    /// Folds an angle in degrees: m = the remainder of deg / 360 with the sign of deg; m - 360
    /// when m > 180, else m. Results lie in (-360, 180]; values below -180 are not wrapped.
    static float Fix180(float deg);
    /// `Fix180` of each component.
    static engine::Vec3 Fix180(const engine::Vec3& deg);
    /// `Fix180` of each component.
    static engine::Vec2 Fix180(const engine::Vec2& deg);
};
