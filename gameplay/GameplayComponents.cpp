/*
 * Hands the engine what it needs to build a level from data: first the cheerleader's content, then
 * one registry entry per component type, covering the group, figure, race and fever types of both
 * `gameplay/` and `rivals/`. The function keeps no state of its own and writes only to the given
 * registry and to the engine's libraries.
 */
#include "gameplay/GameplayComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "gameplay/AbsorbEffectController.h"
#include "gameplay/AbsoringController.h"
#include "gameplay/Building.h"
#include "gameplay/CheerleaderAIBase.h"
#include "gameplay/CheerleaderAIEnemy.h"
#include "gameplay/CheerleaderBase.h"
#include "gameplay/CheerleaderContent.h"
#include "gameplay/CheerleaderPlayer.h"
#include "gameplay/Crowd.h"
#include "gameplay/EffectManager.h"
#include "gameplay/GroupBase.h"
#include "gameplay/PlayerGroup.h"
#include "gameplay/PraymidBuilder.h"
#include "gameplay/ProductSpecificGameManager.h"
#include "gameplay/ProductSpecificLevelObject.h"
#include "gameplay/ProductSpecificLevelProcessor.h"
#include "gameplay/RunAnimState.h"
#include "gameplay/StandInLevelProcessor.h"
#include "gameplay/WayPoint.h"
#include "rivals/AIGroup.h"
#include "rivals/CheerleaderAINeutral.h"
#include "rivals/FeverController.h"
#include "rivals/FeverModeBehaviour.h"
#include "rivals/FeverPompon.h"
#include "rivals/FeverShaker.h"
#include "rivals/PlayerIndicator.h"
#include "rivals/Pompon.h"
#include "rivals/ProgressBar.h"
#include "rivals/ProgressbarRacer.h"
#include "rivals/RaceResultItem.h"
#include "rivals/RaceResultUI.h"

void RegisterGameplayComponents(engine::ComponentRegistry& registry) {
    // The content goes to the engine's own libraries and not to `registry`, which is why the call
    // takes no argument.
    gameplay::RegisterCheerleaderContent();
    registry.Add<CStandInLevelProcessor>();
    // Level play.
    registry.Add<CProductSpecificLevelProcessor>();
    registry.Add<CProductSpecificGameManager>();
    registry.Add<CProductSpecificLevelObject>();
    registry.Add<CBuilding>();
    // Groups, movement and absorbing.
    registry.Add<CWayPoint>();
    // The common group type gets an entry of its own beside the player and AI groups built on it.
    // A new component type likewise needs its own line in this function before scene and template
    // files can name it.
    registry.Add<CGroupBase>();
    registry.Add<CPlayerGroup>();
    registry.Add<CAIGroup>();
    registry.Add<CAbsoringController>();
    registry.Add<CAbsorbEffectController>();
    registry.Add<CEffectManager>();
    registry.Add<CPraymidBuilder>();
    // Figures.
    registry.Add<CCheerleaderBase>();
    // The leader's type is registered separately from its base `CCheerleaderBase`, so a scene can
    // name either.
    registry.Add<CCheerleaderPlayer>();
    registry.Add<CCheerleaderAIBase>();
    registry.Add<CCheerleaderAIEnemy>();
    registry.Add<CCheerleaderAINeutral>();
    registry.Add<CRunAnimState>();
    registry.Add<CCrowd>();
    // Race standings and results.
    registry.Add<CPlayerIndicator>();
    registry.Add<CRaceResultItem>();
    registry.Add<CRaceResultUI>();
    registry.Add<CProgressBar>();
    registry.Add<CProgressbarRacer>();
    // Fever mode.
    registry.Add<CPompon>();
    registry.Add<CFeverPompon>();
    registry.Add<CFeverModeBehaviour>();
    registry.Add<CFeverController>();
    registry.Add<CFeverShaker>();
}
