/*
 * Runs the sequence of levels inside one scene. On creation it gathers and sorts the tagged
 * levels, switches them all off and then settles which index to start from. LoadLevel switches on
 * the level at LevelInScene, while NextLevel only closes the current one and advances the index,
 * so a LoadLevel call has to follow. LevelInScene may equal the level count, which means the scene
 * is used up and the scene manager takes over.
 */
#include "framework/LevelManagerBase.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "framework/GameManagerBase.h"
#include "framework/LevelObject.h"
#include "framework/SceneManagerBase.h"
#include "framework/UserPersistentData.h"
#include "library/FrameworkErrors.h"
#include "services/AnalyticsManager.h"

namespace {

char Folded(char c) {
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// <0, 0, >0 as `a` orders before, with, after `b`, the way a culture-aware text comparison
// orders plain names: letter by letter without regard to case, a shorter prefix first, digits
// as characters (so "Level10" comes before "Level2").
int CompareCultureAware(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const char ca = Folded(a[i]);
        const char cb = Folded(b[i]);
        if (ca != cb) {
            return ca < cb ? -1 : 1;
        }
    }
    // The common part matches, so length decides: "Level1" against "Level10" agrees on six
    // characters and the shorter comes first.
    if (a.size() != b.size()) {
        return a.size() < b.size() ? -1 : 1;
    }
    // Same letters: lower case before upper case at the first difference.
    for (std::size_t i = 0; i < n; ++i) {
        if (a[i] != b[i]) {
            // Lower-case ASCII letters have the larger codes, hence the reversed test: for
            // "level1" and "Level1", 'l' (108) > 'L' (76) gives -1.
            return a[i] > b[i] ? -1 : 1;
        }
    }
    return 0;
}

}  // namespace

bool CLevelManagerBase::LevelNameLess(std::string_view a, std::string_view b) {
    return CompareCultureAware(a, b) < 0;
}

void CLevelManagerBase::OnCreated() {
    Instance = this;
    GameManager = Object().GetComponent<CGameManagerBase>();
    // LoadAllLevels appends to this list without emptying it, so it is cleared before the load.
    LevelObjects.clear();
    InitLevels();
    // Must come after InitLevels, because the restarted index is checked against MaxLevelCount.
    TakeRestartLevel();
}

void CLevelManagerBase::TakeRestartLevel() {
    CSceneManagerBase* scenes = CSceneManagerBase::Instance.Get();
    const std::optional<int> level =
        scenes != nullptr ? scenes->TakeRestartLevelInScene() : std::nullopt;
    if (!level.has_value()) {
        return;
    }
    // With 3 levels, index 2 is accepted, while 3 is logged and LevelInScene keeps its bound
    // value.
    if (*level >= MaxLevelCount) {
        engine::Log::Error("CLevelManagerBase on " + Object().Path() + ": the restarted level " +
                           std::to_string(*level) + " is not in this scene (it has " +
                           std::to_string(MaxLevelCount) + " levels); the scene starts at level " +
                           std::to_string(LevelInScene));
        return;
    }
    LevelInScene = *level;
}

void CLevelManagerBase::InitLevels() {
    LoadAllLevels();
    if (CSceneManagerBase* scenes = CSceneManagerBase::Instance.Get()) {
        scenes->SetCurrentSceneLevelCount(static_cast<int>(LevelObjects.size()));
    }
}

void CLevelManagerBase::LoadAllLevels() {
    std::vector<engine::SceneObject*> found = GetWorld().FindAllWithTag(LevelTag);
    // A stable sort keeps levels with identical names in the order the world returned them.
    std::stable_sort(found.begin(), found.end(),
                     [](const engine::SceneObject* a, const engine::SceneObject* b) {
                         return LevelNameLess(a->Name(), b->Name());
                     });
    // Every level is checked before any is touched, so a broken scene changes nothing.
    for (const engine::SceneObject* level : found) {
        if (level->GetComponent<CLevelObject>() == nullptr) {
            throw CSetupError("CLevelManagerBase: the level " + level->Path() +
                              " has no level object");
        }
    }
    MaxLevelCount = static_cast<int>(found.size());
    Levels.clear();
    for (engine::SceneObject* level : found) {
        auto* level_object = level->GetComponent<CLevelObject>();
        level_object->LoadLevelObjects();
        LevelObjects.emplace_back(level_object);
        Levels.emplace_back(level);
        // Switched off last, so LoadLevelObjects has already run on the level while it was still
        // active.
        level->SetActive(false);
    }
}

CLevelObject& CLevelManagerBase::CurrentLevelObject() const {
    // LevelInScene is public and NextLevel can leave it equal to the count, so the range is
    // checked at each use.
    if (LevelInScene < 0 || static_cast<std::size_t>(LevelInScene) >= LevelObjects.size()) {
        throw std::out_of_range("CLevelManagerBase: no level at index " +
                                std::to_string(LevelInScene));
    }
    CLevelObject* level = LevelObjects[static_cast<std::size_t>(LevelInScene)].Get();
    if (level == nullptr) {
        throw std::out_of_range("CLevelManagerBase: the level at index " +
                                std::to_string(LevelInScene) + " is gone");
    }
    return *level;
}

void CLevelManagerBase::LoadLevel() {
    // Tested before CurrentLevelObject, which would throw for an index past the end. A negative
    // index passes this test and throws there.
    if (LevelInScene >= static_cast<int>(LevelObjects.size())) {
        if (CSceneManagerBase* scenes = CSceneManagerBase::Instance.Get()) {
            scenes->LoadNextScene();
        }
        return;
    }
    CLevelObject& level = CurrentLevelObject();
    CGameManagerBase* game_manager = GameManager.Get();
    if (game_manager == nullptr) {
        // Added after this component: look again before calling the scene broken.
        game_manager = Object().GetComponent<CGameManagerBase>();
        GameManager = game_manager;
    }
    // Throws before the level is touched, so a missing game manager leaves it neither cleaned up
    // nor activated.
    if (game_manager == nullptr) {
        throw CSetupError("CLevelManagerBase on " + Object().Path() +
                          ": no game manager beside it");
    }
    level.DisposeAllLevelSpecificGarbage();
    level.MakeActive(*game_manager);
    // Activation comes last: if MakeActive throws, for example for want of a camera rig, the
    // level's scene object is not switched on.
    level.Object().SetActive(true);
}

void CLevelManagerBase::NextLevel() {
    // Fetched first, so an index without a level throws before coins are logged or the index
    // moves.
    CLevelObject& level = CurrentLevelObject();
    if (CAnalyticsManager* analytics = CAnalyticsManager::AnalyticsManagerInstance.Get()) {
        if (CUserPersistentData* data = CUserPersistentData::Instance.Get()) {
            analytics->LogIngameCurrency(data->GetTotalCoins());
        }
    }
    level.DisposeAllLevelSpecificGarbage();
    level.Object().SetActive(false);
    LevelInScene += 1;
    // With 3 levels, leaving index 2 sets the index to 3 and asks for the next scene. Calling
    // NextLevel again at 3 throws.
    if (LevelInScene >= MaxLevelCount) {
        if (CSceneManagerBase* scenes = CSceneManagerBase::Instance.Get()) {
            scenes->LoadNextScene();
        }
    }
}

bool CLevelManagerBase::ShouldReleadSceneAtRestart() const {
    return CurrentLevelObject().RequireSceneReloadAtRestart;
}

void CLevelManagerBase::ChangeLevelInScene(int level) {
    LevelInScene = level;
    std::string name;
    // An index without a level is still stored; only the name in the log message stays empty.
    if (level >= 0 && static_cast<std::size_t>(level) < LevelObjects.size()) {
        if (const CLevelObject* level_object =
                LevelObjects[static_cast<std::size_t>(level)].Get()) {
            name = level_object->Object().Name();
        }
    }
    engine::Log::Message("Next Level: " + name + " and Level Number: " + std::to_string(level));
}
