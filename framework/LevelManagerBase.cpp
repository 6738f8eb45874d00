#include "framework/LevelManagerBase.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "framework/FrameworkErrors.h"
#include "framework/GameManagerBase.h"
#include "framework/LevelObject.h"
#include "framework/SceneManagerBase.h"
#include "framework/UserPersistentData.h"
#include "services/AnalyticsManager.h"

namespace {

bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}
char Folded(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// <0, 0, >0 as `a` orders before, with, after `b`: letters without case, digit runs by value.
int CompareNatural(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (IsDigit(a[i]) && IsDigit(b[j])) {
            // Leading zeros carry no value; then the longer run is the larger number.
            std::size_t ai = i;
            std::size_t bj = j;
            while (ai < a.size() && a[ai] == '0') {
                ++ai;
            }
            while (bj < b.size() && b[bj] == '0') {
                ++bj;
            }
            std::size_t ae = ai;
            std::size_t be = bj;
            while (ae < a.size() && IsDigit(a[ae])) {
                ++ae;
            }
            while (be < b.size() && IsDigit(b[be])) {
                ++be;
            }
            if (ae - ai != be - bj) {
                return ae - ai < be - bj ? -1 : 1;
            }
            const int digits = a.substr(ai, ae - ai).compare(b.substr(bj, be - bj));
            if (digits != 0) {
                return digits;
            }
            i = ae;
            j = be;
            continue;
        }
        const char ca = Folded(a[i]);
        const char cb = Folded(b[j]);
        if (ca != cb) {
            return ca < cb ? -1 : 1;
        }
        ++i;
        ++j;
    }
    if (i < a.size() || j < b.size()) {
        return i < a.size() ? 1 : -1;
    }
    return 0;
}

}  // namespace

bool CLevelManagerBase::LevelNameLess(std::string_view a, std::string_view b) {
    const int natural = CompareNatural(a, b);
    if (natural != 0) {
        return natural < 0;
    }
    // "level1" and "Level01" read alike; the plain text keeps the order strict and repeatable.
    return a < b;
}

void CLevelManagerBase::OnCreated() {
    Instance = this;
    GameManager = Object().GetComponent<CGameManagerBase>();
    LevelObjects.clear();
    InitLevels();
}

void CLevelManagerBase::InitLevels() {
    LoadAllLevels();
    if (CSceneManagerBase* scenes = CSceneManagerBase::Instance.Get()) {
        scenes->SetCurrentSceneLevelCount(static_cast<int>(LevelObjects.size()));
    }
}

void CLevelManagerBase::LoadAllLevels() {
    std::vector<engine::SceneObject*> found = GetWorld().FindAllWithTag(LevelTag);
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
        level->SetActive(false);
    }
}

CLevelObject& CLevelManagerBase::CurrentLevelObject() const {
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
    if (game_manager == nullptr) {
        throw CSetupError("CLevelManagerBase on " + Object().Path() +
                          ": no game manager beside it");
    }
    level.DisposeAllLevelSpecificGarbage();
    level.MakeActive(*game_manager);
    level.Object().SetActive(true);
}

void CLevelManagerBase::NextLevel() {
    CLevelObject& level = CurrentLevelObject();
    if (CAnalyticsManager* analytics = CAnalyticsManager::AnalyticsManagerInstance.Get()) {
        if (CUserPersistentData* data = CUserPersistentData::Instance.Get()) {
            analytics->LogIngameCurrency(data->GetTotalCoins());
        }
    }
    level.DisposeAllLevelSpecificGarbage();
    level.Object().SetActive(false);
    LevelInScene += 1;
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
    if (level >= 0 && static_cast<std::size_t>(level) < LevelObjects.size()) {
        if (const CLevelObject* level_object =
                LevelObjects[static_cast<std::size_t>(level)].Get()) {
            name = level_object->Object().Name();
        }
    }
    engine::Log::Message("Next Level: " + name + " and Level Number: " + std::to_string(level));
}
