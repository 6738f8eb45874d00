#include "game/GameComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "framework/DelayedRunner.h"
#include "framework/ErrorManagerBase.h"
#include "framework/GameObjectTransformSaverLoader.h"
#include "framework/RoutineWrapper.h"
#include "framework/SubjectCreator.h"
#include "framework/UserPersistentData.h"
#include "library/ObjectPoolingSystem.h"
#include "library/PooledObjectTag.h"
#include "services/AnalyticsManager.h"

namespace game {

void RegisterGameComponents(engine::ComponentRegistry& registry) {
    registry.Add<CSubjectCreator>();
    registry.Add<CErrorManagerBase>();
    registry.Add<CRoutineWrapper>();
    registry.Add<CDelayedRunner>();
    registry.Add<CUserPersistentData>();
    registry.Add<CGameObjectTransformSaverLoader>();
    registry.Add<CAnalyticsManager>();
    registry.Add<CObjectPoolingSystem>();
    registry.Add<CPooledObjectTag>();
}

}  // namespace game
