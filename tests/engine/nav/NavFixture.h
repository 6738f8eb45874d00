#pragma once
// A small level for the navigation tests: 60 x 60 m of "Walkable" ground centred on the origin
// (x and z from -30 to 30) and four box buildings, one of them in the middle of the map.

#include <array>
#include <string>

#include "engine/app/Runtime.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavGeometry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace nav_test {

struct Building {
    const char* name;
    engine::Vec3 centre;
    engine::Vec3 size;
};

// Footprints: Centre x, z in [-5, 5] (roof at 6 m); East x in [15, 21], z in [-3, 3];
// North x in [-16, -8], z in [14, 22]; SouthWall x in [2, 18], z in [-19.5, -16.5].
inline constexpr std::array<Building, 4> kBuildings{{
    {"Centre", {0.0F, 3.0F, 0.0F}, {10.0F, 6.0F, 10.0F}},
    {"East", {18.0F, 2.0F, 0.0F}, {6.0F, 4.0F, 6.0F}},
    {"North", {-12.0F, 4.0F, 18.0F}, {8.0F, 8.0F, 8.0F}},
    {"SouthWall", {10.0F, 2.5F, -18.0F}, {16.0F, 5.0F, 3.0F}},
}};

/// Adds the level's geometry objects to `world`.
inline void MakeLevel(engine::World& world) {
    auto* ground = world.CreateObject("Ground")->AddComponent<engine::NavGeometry>();
    ground->Size = {60.0F, 0.0F, 60.0F};
    for (const Building& b : kBuildings) {
        engine::SceneObject* obj = world.CreateObject(b.name);
        obj->GetTransform().SetPosition(b.centre);
        auto* g = obj->AddComponent<engine::NavGeometry>();
        g->Kind = engine::NavGeometryKind::Building;
        g->Size = b.size;
    }
}

/// Makes the level and builds its mesh at once (as a scene load would before the first frame).
inline bool MakeAndBuildLevel(engine::Runtime& rt) {
    MakeLevel(rt.GetWorld());
    return rt.Navigation().Build(rt.GetWorld(), "Fixture");
}

/// The building whose footprint holds `p` (x-z plane), grown by `margin` metres, or nullptr.
inline const Building* FootprintAt(const engine::Vec3& p, float margin = 0.0F) {
    for (const Building& b : kBuildings) {
        const engine::Vec2 half = engine::Vec2(b.size.x, b.size.z) * 0.5F + margin;
        if (std::abs(p.x - b.centre.x) < half.x && std::abs(p.z - b.centre.z) < half.y) {
            return &b;
        }
    }
    return nullptr;
}

/// An agent on a new object at `position`.
inline engine::NavAgent* MakeAgent(engine::World& world, const std::string& name,
                                   const engine::Vec3& position, float speed = 5.0F,
                                   float acceleration = 1000.0F) {
    engine::SceneObject* obj = world.CreateObject(name);
    obj->GetTransform().SetPosition(position);
    auto* agent = obj->AddComponent<engine::NavAgent>();
    agent->Speed = speed;
    agent->AngularSpeed = 360.0F;
    agent->Acceleration = acceleration;
    return agent;
}

inline engine::Vec3 PositionOf(const engine::NavAgent& a) {
    return a.GetTransform().Position();
}

inline float DistanceXZ(const engine::Vec3& a, const engine::Vec3& b) {
    return glm::length(engine::Vec2(a.x - b.x, a.z - b.z));
}

}  // namespace nav_test
