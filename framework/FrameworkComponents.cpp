/*
 * Hands the registry the framework's component types one after another, each through a template
 * call that carries only the type. A component class added to the framework needs its header
 * included here and a call of its own below before scene files can name it through this
 * registration.
 */
#include "framework/FrameworkComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "framework/AppBase.h"
#include "framework/CameraShaker.h"
#include "framework/DelayedRunner.h"
#include "framework/ErrorManagerBase.h"
#include "framework/GameEndWithFailAnimationEventListner.h"
#include "framework/GameEndWithSuccessAnimationEventListner.h"
#include "framework/GameManagerBase.h"
#include "framework/GameObjectTransformSaverLoader.h"
#include "framework/GenericGameObjectContainer.h"
#include "framework/Item.h"
#include "framework/LevelManagerBase.h"
#include "framework/LevelObject.h"
#include "framework/LevelProcessorBase.h"
#include "framework/RoutineWrapper.h"
#include "framework/SceneManagerBase.h"
#include "framework/SubjectCreator.h"
#include "framework/TabToPlayReceiver.h"
#include "framework/UserPersistentData.h"

void RegisterFrameworkComponents(engine::ComponentRegistry& registry) {
    // Each call covers exactly the type it names. A class derived from one of these, such as a
    // game's own CGameManagerBase, is a different type and needs its own registration.
    registry.Add<CSubjectCreator>();
    registry.Add<CErrorManagerBase>();
    registry.Add<CRoutineWrapper>();
    registry.Add<CDelayedRunner>();
    registry.Add<CUserPersistentData>();
    registry.Add<CGameObjectTransformSaverLoader>();
    registry.Add<CSceneManagerBase>();
    registry.Add<CAppBase>();
    registry.Add<CTabToPlayReceiver>();
    registry.Add<CGameManagerBase>();
    registry.Add<CCameraShaker>();
    registry.Add<CGameEndWithSuccessAnimationEventListner>();
    registry.Add<CGameEndWithFailAnimationEventListner>();
    registry.Add<CLevelManagerBase>();
    registry.Add<CLevelObject>();
    registry.Add<CLevelProcessorBase>();
    registry.Add<CGenericGameObjectContainer>();
    registry.Add<CItem>();
}
