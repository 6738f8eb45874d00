#pragma once
// Adds neutral cheerleaders during play at random waypoints, at most one per
// `SpawnDeltaTimeSec`. Owned by the level processor, which asks it every playing frame.

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

class CNeutralAIContainer;

class CNeutralCheerleaderSpawner {
public:
    /// Spawns clones of `spawn_object` into `neutral_AI_container` (which must outlive it);
    /// the first spawn is due `SpawnDeltaTimeSec` after construction. The clones become
    /// children of `parent` when one is given (the level's object), so that they go with their
    /// level when another level of the scene is played; none leaves them at the scene's root.
    CNeutralCheerleaderSpawner(engine::SceneObject* spawn_object,
                               CNeutralAIContainer& neutral_AI_container,
                               engine::SceneObject* parent = nullptr);

    /// The neutral's template.
    engine::Ref<engine::SceneObject> SpawnObject;
    /// Game time of the last spawn (construction time at first), seconds.
    float LastSpawnTime = 0.0F;
    /// Seconds between two spawns.
    float SpawnDeltaTimeSec = 0.5F;
    /// The level's container.
    CNeutralAIContainer* NeutralAIContainer = nullptr;
    /// Where the clones are put (none: the scene's root).
    engine::Ref<engine::SceneObject> SpawnParent;

    /// (game time − `LastSpawnTime`) > `SpawnDeltaTimeSec`.
    bool IsPassEnoughTimeAfterLastSpawn() const;
    /// Creates one neutral at a random waypoint and registers it.
    void SpawnObj();
};
