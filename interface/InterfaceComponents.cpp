#include "interface/InterfaceComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "interface/EffectManagerBase.h"
#include "interface/GameplayUIBase.h"
#include "interface/ImageLerp.h"
#include "interface/LifeController.h"
#include "interface/ObjectJumpTransformer.h"
#include "interface/ObjectTransformer.h"
#include "interface/ObjectVisibilityController.h"
#include "interface/ReviewPromptStandIn.h"
#include "interface/RewardData.h"
#include "interface/ScaleTransform.h"
#include "interface/SceneProgressStages.h"
#include "interface/SettingsUI.h"
#include "interface/SlideInButton.h"
#include "interface/StagedProgressUI.h"
#include "interface/StagedUIItem.h"
#include "interface/StarRatingUI.h"
#include "interface/TextureSwap.h"
#include "interface/TouchDragUI.h"
#include "interface/TransformHelpersCallbacks.h"
#include "interface/UIAnimatedFadeIn.h"
#include "interface/UIAnimations.h"

void RegisterInterfaceComponents(engine::ComponentRegistry& registry) {
    registry.Add<CGameplayUIBase>();
    registry.Add<CRewardData>();
    registry.Add<CLifeController>();
    registry.Add<CObjectTransformer>();
    registry.Add<CObjectJumpTransformer>();
    registry.Add<CEffectManagerBase>();
    registry.Add<CObjectVisibilityController>();
    registry.Add<CTouchDragUI>();
    registry.Add<CUIAnimations>();
    registry.Add<CUIAnimatedFadeIn>();
    registry.Add<CImageLerp>();
    registry.Add<CTextureSwap>();
    registry.Add<CScaleTransform>();
    registry.Add<CTransformHelpersCallbacks>();
    registry.Add<CSettingsUI>();
    registry.Add<CSlideInButton>();
    registry.Add<CStagedUIItem>();
    registry.Add<CStagedProgressUI>();
    registry.Add<CStarRatingUI>();
    registry.Add<CSceneProgressStages>();
    registry.Add<CReviewPromptStandIn>();
}
