#pragma once
// One scene object's local transform in a hierarchy snapshot file.

#include <string>
#include <string_view>

#include "engine/core/Math.h"

class CGameObjectTransform {
public:
    static constexpr std::string_view kRecordName = "CGameObjectTransform";

    /// The scene object's name; a snapshot is applied by name.
    std::string Name;
    /// Local Euler angles in degrees (order of `engine/core/Math.h`).
    engine::Vec3 EulerAnglesDeg{0.0F};
    /// Local position in metres.
    engine::Vec3 Position{0.0F};
    /// Local scale; 1 when a file leaves it out.
    engine::Vec3 LocalScale{1.0F};

    /// Fields in file order.
    static void Bind(auto& b) {
        b.Field("Name", &CGameObjectTransform::Name)
            .Field("EulerAnglesDeg", &CGameObjectTransform::EulerAnglesDeg)
            .Field("Position", &CGameObjectTransform::Position)
            .Field("LocalScale", &CGameObjectTransform::LocalScale);
    }
};
