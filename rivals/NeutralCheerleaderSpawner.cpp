#include "rivals/NeutralCheerleaderSpawner.h"

#include "library/Time.h"
#include "rivals/NeutralAIContainer.h"

CNeutralCheerleaderSpawner::CNeutralCheerleaderSpawner(engine::SceneObject* spawn_object,
                                                       CNeutralAIContainer& neutral_AI_container)
    : SpawnObject(spawn_object),
      LastSpawnTime(CTime::GetInstance().GetTime()),
      NeutralAIContainer(&neutral_AI_container) {}

bool CNeutralCheerleaderSpawner::IsPassEnoughTimeAfterLastSpawn() const {
    return false;
}

void CNeutralCheerleaderSpawner::SpawnObj() {}
