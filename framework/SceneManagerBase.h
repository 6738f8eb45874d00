#pragma once
// Scene progression: which level scene is played, and the player's progress through the scene
// list, kept in the preference store.
//
// The manager lives in the start-up scene (build index 0), keeps its object across scene loads
// and is the only component that loads level scenes. On creation it builds its working list
// from the authored `SceneConfigEntries`: the loadable regular and bonus entries in authored
// order (the start-up entry 0 first), then the special entries; exhausted regular and bonus
// entries are left out. The list is built from the authored show-up counts, so positions stay
// the same from run to run. Every index below (`CurrentSceneInd`, `LastSceneInd`, ...) is a
// position in that working list. Then it reads the stored progress, and before its first frame
// it loads the first level scene.
//
// Scene loads are requests that take effect at the end of the frame. A scene that cannot be
// loaded (unknown name, missing or broken file) leaves the current scene playing; the manager
// reports it in the debug log, naming the list entry, and does not try again by itself.
//
// Test key, only while a keyboard is attached: Left Shift + Backspace resets the progress to a
// fresh install's and publishes `CGameSubjects::ResetAllNonvolatileData`.
//
// Only the first manager created (`Instance`) acts; a later one keeps its object across scene
// loads but loads nothing and reads no keys.
//
// The progress is written as a whole, in one transaction of the preference store, whenever it
// is saved; a save that fails (the store locked by another process past its wait) is made good
// by the next one, at the latest when the manager goes at the end of the run. Stored counts that
// cannot be read or are negative are reported, kept aside by the store and read as absent; so
// is a show-up count at the 32-bit limit, which no play reaches and which would keep its scene
// from ever being played again.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "framework/SceneConfigEntry.h"

class CSceneManagerBase : public engine::Component {
    SCENE_COMPONENT(CSceneManagerBase)
public:
    /// The first scene manager created; none once it is destroyed.
    static inline engine::Ref<CSceneManagerBase> Instance;

    /// Setting: application version text (no effect in the running game).
    std::string AppVersion = "1.0.0";
    /// Setting: folder of the scene-information file, under `SaveLoadFolderPath`.
    std::string DataFolderNameInAssets = "AppData";
    /// Setting: after the first loop, pick the regular scenes at random.
    bool IsRandomSceneLoadAfterLevelLoop = false;
    /// Setting: authoring request to write the scene-information file (cleared when done).
    bool EnableSaveSceneInfoToFile = false;
    /// Setting: file name written by `HandleSaveSceneInfoToFile`.
    std::string DefaultSceneInfoSaveFileName = "sceneinfo.xml";
    /// Setting: authoring request to read the scene-information file (cleared when done).
    bool EnableLoadSceneInfoFromFile = false;
    /// Setting: file name read by `HandleLoadSceneInfoFromFile`.
    std::string DefaultSceneInfoLoadFileName = "sceneinfo.xml";
    /// Setting: the authored scene list; entry 0 is the start-up scene.
    std::vector<CSceneConfigEntry> SceneConfigEntries;
    /// The working list: positions in `SceneConfigEntries`, in working-list order (built on
    /// creation). The working list shares its entries with the authored list.
    std::vector<int> SortedSceneConfigEntries;
    /// Setting: render at a reduced resolution (see `ResolutionScale`).
    bool ResolutionScaleIsActive = false;
    /// Setting: resolution in percent of the start-up screen size.
    float ResolutionScale = 100.0F;
    /// Working-list index of the scene being played (-1 until the progress is read).
    int LastSceneInd = -1;
    /// The sequence cursor (working-list index).
    int CurrentSceneInd = 1;
    /// How many times the cursor wrapped.
    int LoopCount = 0;
    /// Number of levels in each scene, one element per scene in the build, indexed like the
    /// working list; 0 = not counted yet.
    std::vector<int> SceneLevelCounts;
    /// Scenes advanced to over the player's lifetime.
    int TotalUniqueLevelPlayed = 0;
    /// The next scene starts play without the main menu.
    bool ShouldStartGamePlayImmediate = false;
    /// The next level start is a restart.
    bool IsRestart = false;
    /// Working-list index of the last regular scene found by the sequence search.
    int LastFoundSceneInd = 1;
    /// Physics step at start-up, in seconds.
    float FixedDeltaTimeAtGameStartSec = 0.0F;
    /// Time scale at start-up.
    float TimeScaleAtGameStartSec = 0.0F;
    /// Preference key (string) for `AppVersion`.
    std::string AppVersionKey = "AppVersionKey";
    /// The scene being played was a special level.
    bool IsPreviousSceneSpecialScene = false;
    /// A special level is requested for the next `LoadNextScene`.
    bool LoadSpecialScene = false;
    /// The requested special scene, as an index of the authored list.
    int SpecialSceneIndex = 1;
    /// Base folder of the scene-information file; derived from the streaming-assets folder
    /// when empty.
    std::string SaveLoadFolderPath;
    /// Screen size at start-up, in pixels.
    int ScreenInitialWidth = 0;
    /// See `ScreenInitialWidth`.
    int ScreenInitialHeight = 0;
    /// Number of loadable non-special entries at the head of the working list (entry 0
    /// included).
    int RegularSceneCount = 0;
    /// Scene loads in this run (not persisted).
    int TotalLevelPlayedInSession = 0;
    /// The last played level ended (persisted by `SetIsPreviousLevelCompleted`).
    bool IsPreviousLevelCompleted = false;
    /// The level (position among the scene's levels) that the next scene, a reload of the
    /// current one for a restart, plays: set by the application core before
    /// `ReloadCurrentScene`, taken by the reloaded scene's level manager
    /// (`TakeRestartLevelInScene`). -1: none, the scene starts at its own first level. Every
    /// other scene load drops it.
    int RestartLevelInScene = -1;

    // Preference keys of the progress (ints; booleans as 0/1).
    /// `IsPreviousLevelCompleted`.
    static constexpr std::string_view kIsPreviousLevelCompletedKey = "IsPreviousLevelCompleted";
    /// `LoopCount`.
    static constexpr std::string_view kLoopCountKey = "LoopCount";
    /// `LastSceneInd`.
    static constexpr std::string_view kLastSceneIndKey = "LastSceneInd";
    /// `LastFoundSceneInd`.
    static constexpr std::string_view kLastFoundSceneIndKey = "LastFoundSceneInd";
    /// `TotalUniqueLevelPlayed`.
    static constexpr std::string_view kTotalUniqueLevelPlayedKey = "TotalUniqueLevelPlayed";
    /// `IsPreviousSceneSpecialScene`.
    static constexpr std::string_view kIsPreviousSceneSpecialSceneKey =
        "IsPreviousSceneSpecialScene";
    /// `CurrentSceneInd`.
    static constexpr std::string_view kCurrentSceneIndKey = "CurrentSceneInd";
    /// `SceneLevelCounts`: the key is this text followed by the element's decimal index.
    static constexpr std::string_view kSceneLevelCountsKey = "SceneLevelCounts";

    /// The per-scene settings.
    static void Bind(auto& b) {
        b.Field("AppVersion", &CSceneManagerBase::AppVersion)
            .Field("DataFolderNameInAssets", &CSceneManagerBase::DataFolderNameInAssets)
            .Field("IsRandomSceneLoadAfterLevelLoop",
                   &CSceneManagerBase::IsRandomSceneLoadAfterLevelLoop)
            .Field("EnableSaveSceneInfoToFile", &CSceneManagerBase::EnableSaveSceneInfoToFile)
            .Field("DefaultSceneInfoSaveFileName", &CSceneManagerBase::DefaultSceneInfoSaveFileName)
            .Field("EnableLoadSceneInfoFromFile", &CSceneManagerBase::EnableLoadSceneInfoFromFile)
            .Field("DefaultSceneInfoLoadFileName", &CSceneManagerBase::DefaultSceneInfoLoadFileName)
            .Field("SceneConfigEntries", &CSceneManagerBase::SceneConfigEntries)
            .Field("ResolutionScaleIsActive", &CSceneManagerBase::ResolutionScaleIsActive)
            .Field("ResolutionScale", &CSceneManagerBase::ResolutionScale);
    }

protected:
    /// Records the start-up screen size, time scale and physics step; the first manager then
    /// becomes `Instance`, builds the working list and reads the progress. Every manager keeps
    /// its object across scene loads (its object must be a root object).
    void OnCreated() override;

public:
    /// Loads the scene the player continues with: the unfinished scene at the cursor again, the
    /// next one when the previous level was completed, or the next loadable one when the
    /// cursor's entry cannot be chosen (nothing when there is none).
    virtual void LoadStartupScene();

protected:
    /// The progress-reset test key, and the report of a requested scene that failed to load.
    void OnFrame() override;
    /// Writes the progress again if its last save failed.
    void OnDestroyed() override;
    /// Forbids remote-config publishing, runs `LoadStartupScene`, applies the resolution scale
    /// and logs the application launch to analytics.
    void OnBeforeFirstFrame() override;

public:
    // ---- Scene loading (each first forbids remote-config publishing) ----

    /// Advances to the next scene: the requested special level, else the next loadable scene
    /// of the sequence (wrapping at the end of the regular scenes and counting a loop). Saves
    /// the progress. Raises `CKeyNotFoundError`, changing nothing, when a special level is
    /// requested whose index no working-list entry carries.
    void LoadNextScene();
    /// Loads the scene being played again (`LastSceneInd`) with `ShouldStartGamePlayImmediate`
    /// = `restart_imm`; saves the progress and counts a scene load of the session.
    void ReloadCurrentScene(bool restart_imm);
    /// As `ReloadCurrentScene`, leaving `ShouldStartGamePlayImmediate` as it is. `level_index`
    /// is not used.
    void ReloadScene(int level_index);
    /// Loads the scene with build index `scene_ind` and makes it the cursor and the scene being
    /// played. An index the build does not have changes nothing (and is reported).
    void LoadSpecificScene(int scene_ind);
    /// Moves the cursor one back (from 1 to the last working-list index) and loads that scene.
    void LoadPreviousScene();
    /// Requests (or cancels) a special level for the next `LoadNextScene`;
    /// `special_level_ind` is an index of the authored list.
    void SetSpecialSceneLoadRequestParams(bool enable_special_level_load, int special_level_ind);
    /// Reads back the special-level request.
    void GetSpecialLevelLoadRequestParams(bool& enable_special_level_load,
                                          int& special_level_ind) const;

    // ---- The scene being played (working-list entry at `LastSceneInd`) ----

    /// A regular scene: its levels can be won or failed. False when no entry is at
    /// `LastSceneInd`.
    bool GetIsLevelFailableOrWinable() const;
    /// A special scene.
    bool GetIsCurrentSceneSpecialLevel() const;
    /// A bonus scene.
    bool GetIsCurrentSceneBonusLevel() const;
    /// Its scene name ("" when absent).
    std::string GetCurrentLevelName() const;
    /// Its human-readable name ("" when absent).
    std::string GetCurrentSceneHumanReadableName() const;

    // ---- Level number and progress ----

    /// The level number shown to the player, counted over the scenes before the cursor (a
    /// scene with no level count counts as one level), the current level inside the scene
    /// (the level manager's; the first when there is none) and the completed loops.
    int GetLevelIndex() const;
    /// As `GetLevelIndex`, for the level at position `level_in_scene` (from 0) inside the
    /// current scene; none counts as the first.
    int GetLevelIndexAt(std::optional<int> level_in_scene) const;
    /// Stores the number of levels of the scene at the cursor (`SceneLevelCounts`). A cursor
    /// outside `SceneLevelCounts` changes nothing (and is reported).
    void SetCurrentSceneLevelCount(int level);
    /// Sets `IsPreviousLevelCompleted` and writes it at once.
    void SetIsPreviousLevelCompleted(bool val);
    /// Clears `IsPreviousLevelCompleted` (not written).
    void ResetIsPreviousLevelCompleted() { IsPreviousLevelCompleted = false; }
    /// True while no scene has been loaded by this manager in this run.
    bool GetIsSessionStart() const { return TotalLevelPlayedInSession == 0; }
    /// `TotalLevelPlayedInSession`.
    int GetTotalLevelPlayedInSession() const { return TotalLevelPlayedInSession; }
    /// `TotalUniqueLevelPlayed`.
    int GetTotalUniqueLevelPlayed() const { return TotalUniqueLevelPlayed; }
    /// `LastSceneInd`.
    int GetLastSceneInd() const { return LastSceneInd; }
    /// `IsRestart`.
    void SetIsRestart(bool val) { IsRestart = val; }
    bool GetIsRestart() const { return IsRestart; }
    /// `ShouldStartGamePlayImmediate`.
    void SetShouldStartGamePlayImmediate(bool val) { ShouldStartGamePlayImmediate = val; }
    bool GetShouldStartGamePlayImmediate() const { return ShouldStartGamePlayImmediate; }
    /// Physics step at start-up, in seconds.
    float GetFixedDeltaTimeAtGameStartSec() const { return FixedDeltaTimeAtGameStartSec; }
    /// Time scale at start-up.
    float GetTimeScaleAtGameStartSec() const { return TimeScaleAtGameStartSec; }
    /// Sets the screen resolution to `val_percent` percent of the start-up size (rounded down),
    /// full screen.
    void SetScreenResolutionPercent(float val_percent);
    /// The resolution last set by the resolution scale, in pixels; 0 until one is set. The
    /// window applies it where it can change its resolution.
    int GetAppliedScreenWidth() const { return applied_screen_width_; }
    /// See `GetAppliedScreenWidth`.
    int GetAppliedScreenHeight() const { return applied_screen_height_; }

    /// The working-list entry at `ind`, or nullptr. Valid until `SceneConfigEntries` changes.
    CSceneConfigEntry* GetSortedSceneConfigEntry(int ind);
    const CSceneConfigEntry* GetSortedSceneConfigEntry(int ind) const;
    /// Length of the working list.
    int GetSortedSceneConfigEntryCount() const {
        return static_cast<int>(SortedSceneConfigEntries.size());
    }

    /// The next loadable working-list index from the last found one (from `s` in random
    /// mode), skipping entry 0; sets `LastFoundSceneInd`. When nothing is loadable: `s`,
    /// `found` false and the debug error "No more level to to load, just picked next one".
    int FindNextScene(int s, bool& found);
    /// Writes the progress to the preference store ("IsPreviousLevelCompleted" with the keys the
    /// progress is read from), as one transaction (joining an open batch).
    /// False (reported by the store) when it could not be written; it is written again by the
    /// next save or when the manager goes.
    bool SaveSceneLevelInfo();
    /// `RestartLevelInScene` if one is set (it is cleared), else none.
    std::optional<int> TakeRestartLevelInScene();

    // ---- Scene-information file (authoring) ----

    /// `SaveLoadFolderPath` + "/" + `DataFolderNameInAssets` + "/" + `file_name`, deriving
    /// `SaveLoadFolderPath` first when it is empty.
    std::string GetSceneInfoFilePath(std::string_view file_name);
    /// When `EnableSaveSceneInfoToFile`: writes the authored list to the file named by
    /// `DefaultSceneInfoSaveFileName`, then clears the flag.
    void HandleSaveSceneInfoToFile();
    /// When `EnableLoadSceneInfoFromFile`: reads the file named by
    /// `DefaultSceneInfoLoadFileName` and copies each of its entries into the authored entry
    /// of the same scene name, then clears the flag. A missing or unreadable file changes
    /// nothing.
    void HandleLoadSceneInfoFromFile();

private:
    void BuildWorkingList();
    void LoadSceneLevelInfo();
    void LoadSpecialLevel(int position);
    // Working-list position of the entry carrying authored index `scene_ind`, or -1.
    int FindSpecialScenePosition(int scene_ind) const;
    // Requests the working-list entry at `ind` by its scene name. False (and reported) when
    // there is no such entry or the build has no scene of that name.
    bool RequestEntryLoad(int ind);
    void WatchLoad(std::string what);
    void ReportFailedLoad();
    void ResetProgress();
    void ApplyResolutionScale();
    void ApplyResolution(float percent);
    static void ForbidRemoteConfigPublishing();
    static void StopPerformanceMeasure();
    // c(j) of the level number: the level count of working-list scene j, 1 when not counted.
    int CountedLevels(int j) const;
    bool IsLoadableAt(int j) const;

    // The last save of the progress failed.
    bool unsaved_progress_ = false;
    int applied_screen_width_ = 0;
    int applied_screen_height_ = 0;
    // A load this manager requested and has not seen finish: what it was, and the world's
    // load counters when it was requested.
    std::string watched_load_;
    int watched_load_count_ = 0;
    int watched_failed_count_ = 0;
};
