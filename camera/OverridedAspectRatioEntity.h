#pragma once
// A fixed field of view for a range of screen aspect ratios.

/// One override of the camera aspect-ratio adjuster. The limits are screen height divided by
/// screen width (not angles); both ends belong to the range.
class COverridedAspectRatioEntity {
public:
    /// The field of view to use, degrees.
    float FieldOfView = 0.0F;
    /// Lowest height-to-width ratio the entry applies to (included).
    float MinFOVLimit = 0.0F;
    /// Highest height-to-width ratio the entry applies to (included).
    float MaxFOVLimit = 0.0F;

    static void Bind(auto& b) {
        b.Field("FieldOfView", &COverridedAspectRatioEntity::FieldOfView)
            .Field("MinFOVLimit", &COverridedAspectRatioEntity::MinFOVLimit)
            .Field("MaxFOVLimit", &COverridedAspectRatioEntity::MaxFOVLimit);
    }

    /// True when `ratio` lies within [`MinFOVLimit`, `MaxFOVLimit`].
    bool Contains(float ratio) const { return MinFOVLimit <= ratio && ratio <= MaxFOVLimit; }
};
