/*
 * Takes the ground point once; later moves of the object are not followed.
 */
#include "gameplay/WayPoint.h"

#include "engine/scene/Transform.h"

void CWayPoint::OnCreated() {
    const engine::Vec3 world = GetTransform().Position();
    Position = engine::Vec3(world.x, 0.0F, world.z);
}
