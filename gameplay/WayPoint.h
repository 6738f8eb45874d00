#pragma once
// A waypoint of the level map (a scene object tagged "WayPoint"). Neutral cheerleaders spawn at
// waypoints and wander between them.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class CWayPoint : public engine::Component {
    SCENE_COMPONENT(CWayPoint)
public:
    /// The object's world position with the height forced to 0, set on creation.
    engine::Vec3 Position{0.0F};

    const engine::Vec3& GetPosition() const { return Position; }

protected:
    /// Takes the position.
    void OnCreated() override;
};
