/*
 * Builds one neutral per call from the object pool, places it at a random waypoint, activates it
 * and registers it. The time check is a separate method and SpawnObj does not repeat it, nor does
 * it look at the container's limit, so the caller must ask first.
 */
#include "rivals/NeutralCheerleaderSpawner.h"

#include "engine/nav/NavAgent.h"
#include "engine/scene/Transform.h"
#include "gameplay/Map.h"
#include "library/GameUtil.h"
#include "library/ObjectPoolingSystem.h"
#include "library/Time.h"
#include "rivals/CheerleaderAINeutral.h"
#include "rivals/NeutralAIContainer.h"

CNeutralCheerleaderSpawner::CNeutralCheerleaderSpawner(engine::SceneObject* spawn_object,
                                                       CNeutralAIContainer& neutral_AI_container,
                                                       engine::SceneObject* parent)
    : SpawnObject(spawn_object),
      LastSpawnTime(CTime::GetInstance().GetTime()),
      NeutralAIContainer(&neutral_AI_container),
      SpawnParent(parent) {}

bool CNeutralCheerleaderSpawner::IsPassEnoughTimeAfterLastSpawn() const {
    // After a spawn at 10.0 s, exactly 10.5 s is still too early; the first frame beyond that
    // passes.
    return CTime::GetInstance().GetTime() - LastSpawnTime > SpawnDeltaTimeSec;
}

void CNeutralCheerleaderSpawner::SpawnObj() {
    engine::SceneObject* clone =
        CGameUtil::Clone(SpawnObject.Get(), CObjectPoolingSystem::Instance.Get(), false);
    if (clone == nullptr) {
        return;
    }
    auto* neutral = clone->GetComponent<CCheerleaderAINeutral>();
    if (neutral == nullptr) {
        // The level's template entry is checked when the level loads; a clone without a
        // neutral goes straight back.
        CGameUtil::Destroy(clone, CObjectPoolingSystem::Instance.Get());
        return;
    }
    // A clone that was never active has not taken its agent yet: use the component itself.
    auto* agent = clone->GetComponent<engine::NavAgent>();
    if (agent != nullptr) {
        // The agent stays off while the clone is reparented and moved, and comes back on only at
        // the waypoint.
        agent->SetEnabled(false);
    }
    if (engine::SceneObject* parent = SpawnParent.Get()) {
        clone->SetParent(parent);
    }
    clone->GetTransform().SetPosition(CMap::GetInstance().GetRandomWayPointPos());
    if (agent != nullptr) {
        agent->SetEnabled(true);
    }
    neutral->SetIsGameStarted(true);
    clone->SetActive(true);
    neutral->AfterSpawnAdjsutInizilation();
    // Registered last, so the container does not offer a neutral that is still being set up. The
    // early returns above skip this and leave LastSpawnTime alone, so a failed attempt does not
    // start a new wait.
    NeutralAIContainer->AddNewNeutralAI(*neutral);
    LastSpawnTime = CTime::GetInstance().GetTime();
}
