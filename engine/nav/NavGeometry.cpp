/*
 * Describes one box of level geometry for the navigation mesh and flags a change whenever the
 * component is enabled or disabled.
 */
#include "engine/nav/NavGeometry.h"

#include "engine/app/Runtime.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {
void GeometryChanged() {
    if (Runtime* rt = Runtime::Current()) {
        rt->Navigation().MarkGeometryChanged();
    }
}
}  // namespace

NavBox NavGeometry::ToBox(int area) const {
    // `Center` and `Size` stay in local space; the matrix alone carries the object's placement.
    return NavBox{.local_to_world = GetTransform().LocalToWorld(),
                  .center = Center,
                  .size = Size,
                  .kind = Kind,
                  .area = area,
                  .source = Object().Path()};
}

void NavGeometry::OnEnabled() {
    GeometryChanged();
}

void NavGeometry::OnDisabled() {
    GeometryChanged();
}

}  // namespace engine
