#include "game/GameComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "framework/DelayedRunner.h"
#include "framework/ErrorManagerBase.h"
#include "framework/GameObjectTransformSaverLoader.h"
#include "framework/RoutineWrapper.h"
#include "framework/SubjectCreator.h"
#include "framework/UserPersistentData.h"
#include "interface/ImageLerp.h"
#include "interface/ScaleTransform.h"
#include "interface/TextureSwap.h"
#include "interface/TransformHelpersCallbacks.h"
#include "interface/UIAnimatedFadeIn.h"
#include "interface/UIAnimations.h"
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
    registry.Add<CUIAnimations>();
    registry.Add<CUIAnimatedFadeIn>();
    registry.Add<CImageLerp>();
    registry.Add<CTextureSwap>();
    registry.Add<CScaleTransform>();
    registry.Add<CTransformHelpersCallbacks>();
}

}  // namespace game
