/*
 * Fills a component registry with one entry per component type, in a single flat pass without
 * conditions. The includes above the function supply the full class definitions that the template
 * calls name, so an entry and its include belong together. Derived components get entries of their
 * own beside their bases, and components that work in pairs, such as a button template's follower
 * and the object that clones it, are both entered. Nothing is created here; the function only
 * passes types to the registry it is given.
 */
#include "interface/InterfaceComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "interface/ButtonAddListenerInstance.h"
#include "interface/EffectManagerBase.h"
#include "interface/EnableDisableTogether.h"
#include "interface/GameplayUIBase.h"
#include "interface/GridLayoutContentFit.h"
#include "interface/HandIndicator.h"
#include "interface/HealthBarUI.h"
#include "interface/HealthUI.h"
#include "interface/HealthVersusPanelController.h"
#include "interface/ImageLerp.h"
#include "interface/InputIndicatorController.h"
#include "interface/LifeController.h"
#include "interface/ManuelUIGrid.h"
#include "interface/MenuItemButton.h"
#include "interface/ObjectButtonAttacher.h"
#include "interface/ObjectGUI.h"
#include "interface/ObjectJumpTransformer.h"
#include "interface/ObjectTransformer.h"
#include "interface/ObjectVisibilityController.h"
#include "interface/ReviewPromptStandIn.h"
#include "interface/RewardData.h"
#include "interface/RoadButton.h"
#include "interface/ScaleTransform.h"
#include "interface/SceneProgressStages.h"
#include "interface/ScrollView.h"
#include "interface/SettingsUI.h"
#include "interface/ShowcasedScrollview.h"
#include "interface/SlideInButton.h"
#include "interface/SquareAspectFit.h"
#include "interface/StagedProgressUI.h"
#include "interface/StagedUIItem.h"
#include "interface/StarRatingUI.h"
#include "interface/TabbedScrollView.h"
#include "interface/TextFitter.h"
#include "interface/TextValueChanger.h"
#include "interface/TextureSwap.h"
#include "interface/TouchDragIndicator.h"
#include "interface/TouchDragUI.h"
#include "interface/TouchGestureUI.h"
#include "interface/TouchGrabIndicator.h"
#include "interface/TransformHelpersCallbacks.h"
#include "interface/TutorialIndicator.h"
#include "interface/UIAnimatedFadeIn.h"
#include "interface/UIAnimations.h"
#include "interface/UIParticleScaler.h"
#include "interface/UIScaler.h"
#include "interface/VerticalLayoutManager.h"

// The registry is borrowed for the length of the call and no reference to it is kept here. A new
// component type needs its include above and its own line below before scene files can name it.
void RegisterInterfaceComponents(engine::ComponentRegistry& registry) {
    registry.Add<CGameplayUIBase>();
    registry.Add<CRewardData>();
    // `LifeTimeNotifier` is not among the bound fields, so code has to set it on each instance.
    registry.Add<CLifeController>();
    registry.Add<CObjectTransformer>();
    // Its `Bind` runs the one of `CObjectTransformer` first, so the settings of the straight
    // flight are bound along with those of the hop.
    registry.Add<CObjectJumpTransformer>();
    registry.Add<CEffectManagerBase>();
    registry.Add<CObjectVisibilityController>();
    registry.Add<CTouchDragUI>();
    registry.Add<CUIAnimations>();
    registry.Add<CUIAnimatedFadeIn>();
    // `CallMethods` and the two routine handles are left out of its `Bind`; a scene sets only the
    // curve, the image and the speed.
    registry.Add<CImageLerp>();
    registry.Add<CTextureSwap>();
    registry.Add<CScaleTransform>();
    registry.Add<CTransformHelpersCallbacks>();
    registry.Add<CTutorialIndicator>();
    registry.Add<CTouchGestureUI>();
    registry.Add<CTouchDragIndicator>();
    registry.Add<CTouchGrabIndicator>();
    registry.Add<CInputIndicatorController>();
    registry.Add<CHandIndicator>();
    registry.Add<CSettingsUI>();
    registry.Add<CSlideInButton>();
    registry.Add<CStagedUIItem>();
    registry.Add<CStagedProgressUI>();
    registry.Add<CStarRatingUI>();
    registry.Add<CSceneProgressStages>();
    registry.Add<CReviewPromptStandIn>();
    registry.Add<CRoadButton>();
    // Derives from `CRoadButton` and binds that class's fields before its own.
    registry.Add<CMenuItemButton>();
    registry.Add<CScrollView>();
    registry.Add<CShowcasedScrollview>();
    registry.Add<CTabbedScrollView>();
    registry.Add<CHealthBarUI>();
    registry.Add<CHealthUI>();
    registry.Add<CHealthVersusPanelController>();
    registry.Add<CTextFitter>();
    registry.Add<CSquareAspectFit>();
    registry.Add<CUIScaler>();
    registry.Add<CUIParticleScaler>();
    registry.Add<CVerticalLayoutManager>();
    registry.Add<CGridLayoutContentFit>();
    registry.Add<CManuelUIGrid>();
    // Needed for `CObjectGUI` as well, whose button template must carry this component.
    registry.Add<CObjectButtonAttacher>();
    registry.Add<CObjectGUI>();
    registry.Add<CButtonAddListenerInstance>();
    registry.Add<CEnableDisableTogether>();
    registry.Add<CTextValueChanger>();
}
