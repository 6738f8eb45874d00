#include "game/GameComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "framework/DelayedRunner.h"
#include "framework/ErrorManagerBase.h"
#include "framework/GameObjectTransformSaverLoader.h"
#include "framework/ProductSpecificSceneManager.h"
#include "framework/RoutineWrapper.h"
#include "framework/SceneManagerBase.h"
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
#include "services/AppReview.h"
#include "services/FileRemoteConfigImplementor.h"
#include "services/HapticLibraryImplementor.h"
#include "services/NativeAppReviewImplementor.h"
#include "services/PerformanceAnalyzerBase.h"
#include "services/RemoteConfigManagerBase.h"
#include "services/VibrationManager.h"

namespace game {

void RegisterGameComponents(engine::ComponentRegistry& registry) {
    registry.Add<CSubjectCreator>();
    registry.Add<CErrorManagerBase>();
    registry.Add<CRoutineWrapper>();
    registry.Add<CDelayedRunner>();
    registry.Add<CUserPersistentData>();
    registry.Add<CGameObjectTransformSaverLoader>();
    registry.Add<CSceneManagerBase>();
    registry.Add<CProductSpecificSceneManager>();
    registry.Add<CAnalyticsManager>();
    registry.Add<CPerformanceAnalyzerBase>();
    registry.Add<CRemoteConfigManagerBase>();
    registry.Add<CFileRemoteConfigImplementor>();
    registry.Add<CAppReview>();
    registry.Add<CNativeAppReviewImplementor>();
    registry.Add<CVibrationManager>();
    registry.Add<CHapticLibraryImplementor>();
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
