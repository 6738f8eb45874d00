#pragma once
/// Marks static level geometry for the navigation mesh: walkable ground of a named area, or a
/// box building whose footprint is not walkable and whose roof is an unreachable island.
///
/// The box is `Center` +- `Size` / 2 in the object's local space (the object's scale and turn
/// about y apply). Geometry is static: appearing or going (enable, disable, scene load) asks for
/// a rebuild at the start of the next frame; after moving or resizing it, call
/// `NavigationSystem::MarkGeometryChanged`.

#include <string>

#include "engine/core/Math.h"
#include "engine/nav/NavTypes.h"
#include "engine/scene/Component.h"

namespace engine {

class NavGeometry : public Component {
    SCENE_COMPONENT(NavGeometry)
public:
    NavGeometryKind Kind = NavGeometryKind::Ground;
    /// Local centre of the box, metres.
    Vec3 Center{0.0F};
    /// Full local size, metres; a height of 0 makes a ground plane. Buildings need a height.
    Vec3 Size{1.0F, 0.0F, 1.0F};
    /// Area of ground ("Walkable" unless named otherwise; a new name defines a new area).
    /// Ignored for buildings, whose roofs are "Roof".
    std::string Area{"Walkable"};

    static void Bind(auto& b) {
        b.Field("Kind", &NavGeometry::Kind)
            .Field("Center", &NavGeometry::Center)
            .Field("Size", &NavGeometry::Size)
            .Field("Area", &NavGeometry::Area);
    }

    /// The box in world space, with the area index `area`.
    NavBox ToBox(int area) const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

}  // namespace engine
