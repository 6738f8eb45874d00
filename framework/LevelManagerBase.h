#pragma once
// The levels of a level scene. A level is a scene object tagged "Level" carrying a level object;
// only one is active at a time. The level manager (on the application core's scene object)
// finds the levels on creation, orders them by name, activates the current one and moves on to
// the next, handing over to the scene manager when the scene's levels are used up.

#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

class CGameManagerBase;
class CLevelObject;

class CLevelManagerBase : public engine::Component {
    SCENE_COMPONENT(CLevelManagerBase)
public:
    /// The tag of a level's scene object.
    static constexpr std::string_view LevelTag = "Level";

    /// The level manager created last; none once it is destroyed.
    static inline engine::Ref<CLevelManagerBase> Instance;

    /// Index of the current level among the scene's levels. The per-scene value picks the
    /// first level; it is not persisted.
    int LevelInScene = 0;
    /// Number of levels found.
    int MaxLevelCount = 0;
    /// The scene's level objects in level order.
    std::vector<engine::Ref<CLevelObject>> LevelObjects;
    /// The sibling game manager (none when there is none).
    engine::Ref<CGameManagerBase> GameManager;
    /// The scene objects tagged "Level", in level order.
    std::vector<engine::Ref<engine::SceneObject>> Levels;

    static void Bind(auto& b) { b.Field("LevelInScene", &CLevelManagerBase::LevelInScene); }

    /// Level order of two level names, as a culture-aware text comparison orders them:
    /// case-insensitive, letter by letter, digits as characters, so Level1 < Level10 < Level2
    /// (names equal but for case: lower case first).
    static bool LevelNameLess(std::string_view a, std::string_view b);

protected:
    /// Publishes `Instance`, finds the sibling game manager and runs `InitLevels`. A scene
    /// reloaded for a restart starts at the restarted level instead of its own first one
    /// (`CSceneManagerBase::RestartLevelInScene`).
    void OnCreated() override;
    /// Does nothing.
    void OnBeforeFirstFrame() override {}

public:
    /// Collects every active scene object tagged "Level", sorts them by `LevelNameLess`, sets
    /// `MaxLevelCount`, and for each in order runs its level object's `LoadLevelObjects`, lists
    /// it in `LevelObjects` and deactivates it. A level without a level object is a set-up error
    /// (`CSetupError`).
    virtual void LoadAllLevels();
    /// Activates the current level: its level object's `DisposeAllLevelSpecificGarbage` and
    /// `MakeActive` (with the game manager), then its scene object. With `LevelInScene` at or
    /// past the number of levels it asks the scene manager for the next scene instead. Without
    /// a game manager the level is activated without `MakeActive`.
    virtual void LoadLevel();
    /// `LoadAllLevels`, then tells the scene manager how many levels this scene has.
    virtual void InitLevels();

    /// Logs the player's total coins to analytics, disposes of and deactivates the current
    /// level, and advances `LevelInScene`; once it reaches `MaxLevelCount` the scene manager
    /// loads the next scene (the index stays at the count). `std::out_of_range` when the current
    /// index names no level.
    void NextLevel();
    /// The current level object's `RequireSceneReloadAtRestart`; `std::out_of_range` when the
    /// current index names no level.
    bool ShouldReleadSceneAtRestart() const;
    /// Sets `LevelInScene` (activates nothing: the next `LoadLevel` uses it) and logs
    /// "Next Level: " + the name of the level at that index + " and Level Number: " + `level`.
    void ChangeLevelInScene(int level);
    int GetLevelInScene() const { return LevelInScene; }
    int GetMaxLevelCount() const { return MaxLevelCount; }

private:
    /// The level object at `LevelInScene`; `std::out_of_range` past the list or when gone.
    CLevelObject& CurrentLevelObject() const;
    /// `LevelInScene` = the scene manager's restarted level, when it has one for this scene.
    void TakeRestartLevel();
};
