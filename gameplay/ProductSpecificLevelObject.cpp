/*
 * Checks a level while it loads, caches its tagged objects, and hands them over when the level
 * becomes active. Loading runs the checks first, then stores the processor reference and the tag
 * cache; activation reads both to fill the processor's group, neutral and waypoint lists, so it
 * depends on an earlier load. The checks are const and search the scene themselves instead of
 * reading the cache. The first failed check throws, so a message reports one problem at a time.
 */
#include "gameplay/ProductSpecificLevelObject.h"

#include <string>
#include <vector>

#include "engine/nav/NavAgent.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "framework/GameManagerBase.h"
#include "framework/GenericGameObjectContainer.h"
#include "framework/LevelManagerBase.h"
#include "framework/LevelProcessorBase.h"
#include "gameplay/AbsoringController.h"
#include "gameplay/CheerleaderAIEnemy.h"
#include "gameplay/CheerleaderBase.h"
#include "gameplay/PlayerGroup.h"
#include "gameplay/ProductSpecificGameManager.h"
#include "gameplay/ProductSpecificLevelProcessor.h"
#include "gameplay/WayPoint.h"
#include "library/FrameworkErrors.h"
#include "rivals/AIGroup.h"
#include "rivals/CheerleaderAINeutral.h"

void CProductSpecificLevelObject::LoadLevelObjects() {
    CLevelObject::LoadLevelObjects();
    // Everything is checked before anything is kept, so a broken level changes nothing.
    CheckLevelContent();
    // The check above has proved that this component exists, so the reference is set for a level
    // that loads.
    LevelProcessor = Object().GetComponent<CProductSpecificLevelProcessor>();
    // MakeActive reads back these same four tags, so a new kind of tagged content needs an entry
    // both here and there.
    for (const char* tag : {kPlayerGroupTag, kAIGroupTag, kAINeutralTag, kWayPointTag}) {
        TaggedObjectCacher.CacheChildGameObjectsForGivenTag(Object(), tag);
    }
}

void CProductSpecificLevelObject::MakeActive(CGameManagerBase& game_manager) {
    CLevelObject::MakeActive(game_manager);
    CProductSpecificLevelProcessor* processor = LevelProcessor.Get();
    // Assigned even when null, so the manager does not go on holding the processor of an earlier
    // level.
    game_manager.LevelProcessor = processor;
    if (processor == nullptr) {
        return;
    }
    // Only index 0 is taken, the counterpart of the `front()` that CheckLevelContent tests;
    // further objects with this tag play no part here.
    processor->PlayerGroup =
        TaggedObjectCacher.GetComponentOfGameObjectAtForGivenTag<CPlayerGroup>(kPlayerGroupTag, 0);
    // This list and the two below are emptied first, so activating the same level again replaces
    // the entries instead of doubling them. The load checks demand neither rivals nor neutrals, so
    // either list may stay empty.
    processor->AIGroups.clear();
    for (CAIGroup* group :
         TaggedObjectCacher.GetComponentsOfGameObjectAtForGivenTag<CAIGroup>(kAIGroupTag)) {
        processor->AIGroups.emplace_back(group);
    }
    processor->NeutralAIs.clear();
    for (CCheerleaderBase* neutral :
         TaggedObjectCacher.GetComponentsOfGameObjectAtForGivenTag<CCheerleaderBase>(
             kAINeutralTag)) {
        processor->NeutralAIs.emplace_back(neutral);
    }
    processor->WayPoints.clear();
    for (CWayPoint* way_point :
         TaggedObjectCacher.GetComponentsOfGameObjectAtForGivenTag<CWayPoint>(kWayPointTag)) {
        processor->WayPoints.emplace_back(way_point);
    }
}

void CProductSpecificLevelObject::DisposeAllLevelSpecificGarbage() {
    CLevelObject::DisposeAllLevelSpecificGarbage();
}

// Uses the most exact name there is: the file from the scene list, then the scene's own name, then
// a fixed phrase. An entry with the file `a.scene` gives "scene file 'a.scene': level '...'".
std::string CProductSpecificLevelObject::Where() const {
    const engine::World& world = GetWorld();
    const engine::Scene& scene = world.CurrentScene();
    std::string where;
    if (const engine::SceneListEntry* entry = world.GetSceneList().At(scene.BuildIndex())) {
        where = "scene file '" + entry->file + "'";
    } else if (!scene.Name().empty()) {
        where = "scene '" + scene.Name() + "'";
    } else {
        where = "the scene being loaded";
    }
    return where + ": level '" + Object().Path() + "'";
}

// Being [[noreturn]], it lets the code after a failed check use the tested pointer without a
// return or an else branch.
void CProductSpecificLevelObject::Fail(const std::string& what) const {
    throw CSetupError(Where() + ": " + what + "; the level cannot be played");
}

CGameManagerBase* CProductSpecificLevelObject::FindGameManager() const {
    // The level manager loads the levels while it is being created, before the game manager's
    // own creation may have run, so the manager is found by looking, not through `Instance`.
    if (const CLevelManagerBase* levels = CLevelManagerBase::Instance.Get()) {
        // The level manager can exist while its own reference is still unset; the search below
        // covers that case as well as a missing level manager.
        if (CGameManagerBase* manager = levels->GameManager.Get()) {
            return manager;
        }
    }
    return GetWorld().FindFirst<CGameManagerBase>();
}

// Checks the level's own objects first and the game manager last. The processor's type has to be
// settled before CheckGameManager, which takes it by reference to read its level type.
void CProductSpecificLevelObject::CheckLevelContent() const {
    const engine::SceneObject& level = Object();
    // Looked up by the base type, so that a processor of the wrong kind gets its own message
    // instead of being reported as absent.
    const CLevelProcessorBase* processor = level.GetComponent<CLevelProcessorBase>();
    if (processor == nullptr) {
        Fail("it has no level processor (a CProductSpecificLevelProcessor is needed)");
    }
    const auto* game_processor = dynamic_cast<const CProductSpecificLevelProcessor*>(processor);
    if (game_processor == nullptr) {
        Fail("its level processor is a " + std::string(processor->TypeName()) +
             ", not a CProductSpecificLevelProcessor");
    }

    const std::vector<engine::SceneObject*> player_groups =
        CTaggedObjectCacher::FindChildObjectsWithTag(level, kPlayerGroupTag);
    if (player_groups.empty()) {
        Fail("it has no object tagged \"PlayerGroup\"");
    }
    if (player_groups.front()->GetComponent<CPlayerGroup>() == nullptr) {
        Fail("its \"PlayerGroup\" object '" + player_groups.front()->Path() +
             "' has no CPlayerGroup");
    }

    // A level without rivals passes, as the loop then has nothing to test.
    for (const engine::SceneObject* rival :
         CTaggedObjectCacher::FindChildObjectsWithTag(level, kAIGroupTag)) {
        CheckAIGroup(*rival);
    }

    const std::size_t way_points =
        CTaggedObjectCacher::FindChildObjectsWithTag(level, kWayPointTag).size();
    if (way_points < kMinWayPointCount) {
        Fail("it has " + std::to_string(way_points) +
             " active objects tagged \"WayPoint\"; neutrals need at least " +
             std::to_string(kMinWayPointCount) + " to walk from one to another");
    }

    CheckGameManager(*game_processor);
}

void CProductSpecificLevelObject::CheckAIGroup(const engine::SceneObject& rival) const {
    const std::string name = "its \"AIGroup\" object '" + rival.Path() + "'";
    if (rival.GetComponent<CAIGroup>() == nullptr) {
        Fail(name + " has no CAIGroup");
    }
    if (rival.GetComponent<engine::NavAgent>() == nullptr) {
        Fail(name + " has no NavAgent to move with");
    }
    if (rival.GetComponent<CAbsoringController>() == nullptr) {
        Fail(name + " has no CAbsoringController");
    }
    if (rival.GetComponentInChildren<CCheerleaderAIEnemy>(true) == nullptr) {
        Fail(name + " has no leader (a CCheerleaderAIEnemy among its descendants)");
    }
}

void CProductSpecificLevelObject::CheckGameManager(
    const CProductSpecificLevelProcessor& processor) const {
    const CGameManagerBase* manager = FindGameManager();
    if (manager == nullptr) {
        // The level manager reports a scene without a game manager when it starts the level.
        return;
    }
    const auto* game = dynamic_cast<const CProductSpecificGameManager*>(manager);
    if (game == nullptr) {
        Fail("the game manager on '" + manager->Object().Path() + "' is a " +
             std::string(manager->TypeName()) + ", not a CProductSpecificGameManager");
    }
    const std::string owner = "the game manager on '" + game->Object().Path() + "'";
    // Read straight from the scene object, because the manager fills its own container reference
    // in its creation step, which may not have run yet.
    const auto* templates = game->Object().GetComponent<CGenericGameObjectContainer>();
    if (templates == nullptr) {
        Fail(owner + " has no CGenericGameObjectContainer with the level's templates");
    }
    // The key the processor will compute on its creation, which has not run yet.
    const int key = CProductSpecificLevelProcessor::LevelItemTypeKeyIndexOf(processor.LevelType);
    const CGameObjectContainerEntries* entries = nullptr;
    // The first entry with the key is the one checked; a later duplicate is not looked at.
    for (const CGameObjectContainerEntries& candidate : templates->GameObjects) {
        if (candidate.Key == key) {
            entries = &candidate;
            break;
        }
    }
    const std::string entry_name = owner + ": template container entry " + std::to_string(key);
    if (entries == nullptr) {
        Fail(entry_name + " is missing");
    }
    // Gives nullptr both for a position past the end and for a slot with no template, so both
    // cases lead to the same message. With a single variation, position 1 gives nullptr.
    const auto at = [entries](std::size_t position) -> const engine::SceneObject* {
        return position < entries->Variations.size() ? entries->Variations[position].Template.Get()
                                                     : nullptr;
    };
    const engine::SceneObject* neutral = at(kNeutralTemplatePosition);
    if (neutral == nullptr) {
        Fail(entry_name + " has no neutral template at position 0");
    }
    if (neutral->GetComponent<CCheerleaderAINeutral>() == nullptr) {
        Fail(entry_name + ": the template '" + neutral->Path() +
             "' at position 0 has no CCheerleaderAINeutral");
    }
    if (at(kPomponTemplatePosition) == nullptr) {
        Fail(entry_name + " has no pompon pickup template at position 1");
    }
}
