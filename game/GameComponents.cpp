#include "game/GameComponents.h"

#include "camera/CamRatioAdjuster.h"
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
#include "game/ProductSpecificApp.h"
#include "game/ProductSpecificGamePlayUI.h"
#include "game/ProductSpecificLevelManager.h"
#include "game/ProductSpecificSceneManager.h"
#include "gameplay/CheerleaderContent.h"
#include "gameplay/StandInLevelProcessor.h"
#include "interface/EffectManagerBase.h"
#include "interface/GameplayUIBase.h"
#include "interface/ImageLerp.h"
#include "interface/LifeController.h"
#include "interface/ObjectJumpTransformer.h"
#include "interface/ObjectTransformer.h"
#include "interface/ObjectVisibilityController.h"
#include "interface/RewardData.h"
#include "interface/ScaleTransform.h"
#include "interface/TextureSwap.h"
#include "interface/TouchDragUI.h"
#include "interface/TransformHelpersCallbacks.h"
#include "interface/UIAnimatedFadeIn.h"
#include "interface/UIAnimations.h"
#include "library/ObjectPoolingSystem.h"
#include "library/PooledObjectTag.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "services/AppReview.h"
#include "services/AttributionAnalyticsManager.h"
#include "services/AttributionSdkHost.h"
#include "services/EngineAnalyticsManager.h"
#include "services/FPSCounter.h"
#include "services/FileRemoteConfigImplementor.h"
#include "services/GameServiceAnalyticsImplementor.h"
#include "services/HapticLibraryImplementor.h"
#include "services/NativeAppReviewImplementor.h"
#include "services/PerformanceAnalyzerBase.h"
#include "services/RemoteConfigManagerBase.h"
#include "services/SimulatedAdOverlay.h"
#include "services/SimulatedAdsProvider.h"
#include "services/SocialAnalyticsImplementor.h"
#include "services/SocialAnalyticsManager.h"
#include "services/VibrationManager.h"

namespace game {

void RegisterGameComponents(engine::ComponentRegistry& registry) {
    gameplay::RegisterCheerleaderContent();
    registry.Add<CSubjectCreator>();
    registry.Add<CErrorManagerBase>();
    registry.Add<CRoutineWrapper>();
    registry.Add<CDelayedRunner>();
    registry.Add<CUserPersistentData>();
    registry.Add<CGameObjectTransformSaverLoader>();
    registry.Add<CSceneManagerBase>();
    registry.Add<CAppBase>();
    registry.Add<CProductSpecificApp>();
    registry.Add<CTabToPlayReceiver>();
    registry.Add<CStandInLevelProcessor>();
    registry.Add<CGameManagerBase>();
    registry.Add<CCameraShaker>();
    registry.Add<CGameEndWithSuccessAnimationEventListner>();
    registry.Add<CGameEndWithFailAnimationEventListner>();
    registry.Add<CLevelManagerBase>();
    registry.Add<CProductSpecificLevelManager>();
    registry.Add<CLevelObject>();
    registry.Add<CLevelProcessorBase>();
    registry.Add<CGenericGameObjectContainer>();
    registry.Add<CItem>();
    registry.Add<CCamRatioAdjuster>();
    registry.Add<CGameplayUIBase>();
    registry.Add<CProductSpecificGamePlayUI>();
    registry.Add<CRewardData>();
    registry.Add<CLifeController>();
    registry.Add<CObjectTransformer>();
    registry.Add<CObjectJumpTransformer>();
    registry.Add<CEffectManagerBase>();
    registry.Add<CObjectVisibilityController>();
    registry.Add<CTouchDragUI>();
    registry.Add<CProductSpecificSceneManager>();
    registry.Add<CAnalyticsManager>();
    registry.Add<CPerformanceAnalyzerBase>();
    registry.Add<CFPSCounter>();
    registry.Add<CGameServiceAnalyticsImplementor>();
    registry.Add<CSocialAnalyticsImplementor>();
    registry.Add<CSocialAnalyticsManager>();
    registry.Add<CAttributionAnalyticsManager>();
    registry.Add<CAttributionSdkHost>();
    registry.Add<CEngineAnalyticsManager>();
    registry.Add<CAdsManager>();
    registry.Add<CSimulatedAdsProvider>();
    registry.Add<CSimulatedAdOverlay>();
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
