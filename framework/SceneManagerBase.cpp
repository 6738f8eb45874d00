/*
 * Decides which scene is played next and keeps that progress in the preference store. A working
 * list, built once at creation, orders the authored entries, and `CurrentSceneInd` (the cursor of
 * the sequence), `LastSceneInd` (the scene being played) and `LastFoundSceneInd` (the last search
 * result) are used as positions in it. Creation builds the list and then reads the stored
 * progress; the first frame requests the scene to start with; later calls move the positions and
 * request another one. A request only starts a load, so `OnFrame` watches the world's counters
 * afterwards to report one that failed.
 */
#include "framework/SceneManagerBase.h"

#include "framework/LevelManagerBase.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "framework/FrameworkAnalyticsLevelContext.h"
#include "framework/NonvolatileAccessor.h"
#include "framework/SceneInfoData.h"
#include "library/FrameworkErrors.h"
#include "library/GameSubjects.h"
#include "library/ObserverArgs.h"
#include "library/PrefKeyManager.h"
#include "library/SOA.h"
#include "library/SaturatingInt.h"
#include "services/AnalyticsManager.h"
#include "services/PerformanceAnalyzerBase.h"
#include "services/RemoteConfigManagerBase.h"

namespace {

// A stored int flag reads as set only when it holds 1.
bool ReadFlag(std::string_view key) {
    // Starts at 0, so an absent key reads as not set.
    int val = 0;
    CPrefKeyManager::GetKeyVal(key, val);
    return val == 1;
}

// The fallback also covers a value that is stored but unreadable; unlike `ReadCount`, the caller
// is not told about it.
int ReadInt(std::string_view key, int absent) {
    int val = 0;
    return CPrefKeyManager::GetKeyVal(key, val) ? val : absent;
}

// A count of the progress: absent, unreadable or negative reads as 0; `damaged` is set when a
// stored value could not be used.
int ReadCount(std::string_view key, bool& damaged) {
    int val = 0;
    // A failed read alone is no damage, since a first start has no keys yet; the key must also
    // exist. `damaged` is only ever raised here, so one flag can gather the result of several
    // reads.
    if (!CPrefKeyManager::GetCountKeyVal(key, val) && CPrefKeyManager::HasKey(key)) {
        damaged = true;
    }
    return val;
}

// One key per slot of `SceneLevelCounts`: slot 3 is stored under the prefix followed by "3".
std::string LevelCountKey(std::size_t index) {
    return std::string(CSceneManagerBase::kSceneLevelCountsKey) + std::to_string(index);
}

// Remainder in [0, n): stored indices may be negative when the store was tampered with.
int Wrap(int value, int n) {
    // The C++ remainder takes the sign of the dividend: -1 % 5 is -1, which becomes 4. `n` must be
    // positive, which `FindNextScene` ensures by returning early on an empty list.
    const int r = value % n;
    return r < 0 ? r + n : r;
}

// Names an entry in log messages by its authored index, so that it can be found in the authored
// list; an entry without a name shows empty quotes.
std::string Describe(const CSceneConfigEntry& entry, int ind) {
    return "scene list entry " + std::to_string(ind) + " ('" + entry.SceneName.value_or("") + "')";
}

}  // namespace

void CSceneManagerBase::OnCreated() {
    if (engine::Runtime* runtime = engine::Runtime::Current()) {
        // The screen size is captured once, before any scaling, because `ApplyResolution` computes
        // from these initial values.
        const engine::Vec2 screen = runtime->ScreenSize();
        ScreenInitialWidth = static_cast<int>(screen.x);
        ScreenInitialHeight = static_cast<int>(screen.y);
        TimeScaleAtGameStartSec = runtime->GetClock().TimeScale();
        FixedDeltaTimeAtGameStartSec = runtime->GetClock().FixedStep();
    }

    // Only the first manager becomes the instance and reads progress. A later one stays inert,
    // because `OnBeforeFirstFrame` and `OnFrame` return at once for it.
    if (Instance.Get() == nullptr) {
        Instance = this;
        CFrameworkAnalyticsLevelContext::Install();
        // Must come before `LoadSceneLevelInfo`: the size of this vector decides how many level
        // counts are read and which stored cursor is accepted.
        SceneLevelCounts.assign(static_cast<std::size_t>(GetWorld().GetSceneList().Count()), 0);
        // Also before the load, which reads the show-up counts by walking the working list.
        BuildWorkingList();
        LoadSceneLevelInfo();
    }
    Object().KeepAcrossSceneLoads();
}

// Puts loadable entries first, in authored order, and special ones behind them. Authored as
// regular, special, regular, bonus, the list becomes 0, 2, 3, 1 and `RegularSceneCount` is 3. That
// count therefore includes bonus scenes and marks where the specials begin. An entry that is
// neither loadable nor special gets its index but no position.
void CSceneManagerBase::BuildWorkingList() {
    RegularSceneCount = 0;
    SortedSceneConfigEntries.clear();
    std::vector<int> specials;
    for (std::size_t i = 0; i < SceneConfigEntries.size(); ++i) {
        CSceneConfigEntry& entry = SceneConfigEntries[i];
        // Set for entries left out of the working list too; special requests and log messages
        // refer to this authored index.
        entry.SetSceneInd(static_cast<int>(i));
        if (entry.GetIsLoadable()) {
            SortedSceneConfigEntries.push_back(static_cast<int>(i));
            ++RegularSceneCount;
        } else if (entry.GetIsSpecialScene()) {
            specials.push_back(static_cast<int>(i));
        }
    }
    SortedSceneConfigEntries.insert(SortedSceneConfigEntries.end(), specials.begin(),
                                    specials.end());
}

// Restores the progress written by `SaveSceneLevelInfo`, replacing unusable values by defaults.
// The working list and the size of `SceneLevelCounts` must be in place before the call.
void CSceneManagerBase::LoadSceneLevelInfo() {
    bool damaged = false;
    IsPreviousLevelCompleted = ReadFlag(kIsPreviousLevelCompletedKey);
    LoopCount = ReadCount(kLoopCountKey, damaged);
    LastSceneInd = ReadInt(kLastSceneIndKey, 1);
    LastFoundSceneInd = ReadInt(kLastFoundSceneIndKey, 1);
    TotalUniqueLevelPlayed = ReadCount(kTotalUniqueLevelPlayedKey, damaged);
    IsPreviousSceneSpecialScene = ReadFlag(kIsPreviousSceneSpecialSceneKey);
    for (std::size_t i = 0; i < SceneLevelCounts.size(); ++i) {
        SceneLevelCounts[i] = ReadCount(LevelCountKey(i), damaged);
    }

    int stored = 0;
    if (CPrefKeyManager::GetKeyVal(kCurrentSceneIndKey, stored)) {
        // A negative cursor is as unusable as one past the end, and 0 names the start-up
        // scene, which the sequence never plays.
        if (stored >= 1 && stored < static_cast<int>(SceneLevelCounts.size())) {
            CurrentSceneInd = stored;
        } else {
            CurrentSceneInd = 1;
            engine::Log::Error("Current Scene Ind maybe corrupted");
        }
    } else if (CPrefKeyManager::HasKey(kCurrentSceneIndKey)) {
        // Stored but unreadable (reported and kept aside by the store): saved once the
        // show-up counts below are read, which a save now would overwrite.
        CurrentSceneInd = 1;
        engine::Log::Error("Current Scene Ind maybe corrupted");
        damaged = true;
    } else {
        // No cursor was ever stored, as on a first start.
        CurrentSceneInd = 1;
        SaveSceneLevelInfo();
    }

    for (int ind : SortedSceneConfigEntries) {
        // `Load` stands on the left of the `||` on purpose: with `damaged` first, the short
        // circuit would skip reading the remaining counts after the first damaged one.
        damaged = !SceneConfigEntries[static_cast<std::size_t>(ind)].Load() || damaged;
    }
    if (damaged) {
        // The repaired values replace the damaged ones (kept aside by the store) at once, so
        // that the next start reads sound progress.
        SaveSceneLevelInfo();
    }
}

// Hands out the requested level once: with 2 stored, the first call returns 2 and the next one
// nothing. Level 0 is a valid request, so only negative values mean none.
std::optional<int> CSceneManagerBase::TakeRestartLevelInScene() {
    const int level = RestartLevelInScene;
    RestartLevelInScene = -1;
    return level >= 0 ? std::optional<int>(level) : std::nullopt;
}

// Writes the whole progress as one batch and returns whether the commit succeeded. It is also
// called while `LoadNextScene` or `LoadStartupScene` holds a batch of its own.
bool CSceneManagerBase::SaveSceneLevelInfo() {
    CPrefKeyManager::Batch batch("the scene progress");
    // With the rest, so that a save made again later never joins a new cursor to an old flag.
    CPrefKeyManager::SetKeyVal(kIsPreviousLevelCompletedKey, IsPreviousLevelCompleted ? 1 : 0);
    CPrefKeyManager::SetKeyVal(kCurrentSceneIndKey, CurrentSceneInd);
    CPrefKeyManager::SetKeyVal(kLoopCountKey, LoopCount);
    CPrefKeyManager::SetKeyVal(kLastSceneIndKey, LastSceneInd);
    CPrefKeyManager::SetKeyVal(kLastFoundSceneIndKey, LastFoundSceneInd);
    CPrefKeyManager::SetKeyVal(kTotalUniqueLevelPlayedKey, TotalUniqueLevelPlayed);
    CPrefKeyManager::SetKeyVal(kIsPreviousSceneSpecialSceneKey,
                               IsPreviousSceneSpecialScene ? 1 : 0);
    for (std::size_t i = 0; i < SceneLevelCounts.size(); ++i) {
        CPrefKeyManager::SetKeyVal(LevelCountKey(i), SceneLevelCounts[i]);
    }
    for (int ind = 0; ind < GetSortedSceneConfigEntryCount(); ++ind) {
        if (const CSceneConfigEntry* entry = GetSortedSceneConfigEntry(ind)) {
            entry->Save();
        }
    }
    // Remembers a failed commit so that `OnDestroyed` can try once more; a later successful save
    // clears the mark.
    unsaved_progress_ = !batch.Commit();
    return !unsaved_progress_;
}

void CSceneManagerBase::OnDestroyed() {
    // A manager that is not the instance never loaded the progress, so it must not write its own
    // values over it.
    if (Instance.Get() == this && unsaved_progress_) {
        SaveSceneLevelInfo();
    }
}

void CSceneManagerBase::OnBeforeFirstFrame() {
    if (Instance.Get() != this) {
        return;
    }
    ForbidRemoteConfigPublishing();
    LoadStartupScene();
    ApplyResolutionScale();
    if (CAnalyticsManager* analytics = CAnalyticsManager::AnalyticsManagerInstance.Get()) {
        analytics->LogAppLaunched();
    }
}

// Resumes play from the restored cursor. A completed level leads on to the next scene, an
// unfinished one is requested again without raising its show-up count, and a scene that may no
// longer be chosen is replaced by a search.
void CSceneManagerBase::LoadStartupScene() {
    const CSceneConfigEntry* entry = GetSortedSceneConfigEntry(CurrentSceneInd);
    if (entry == nullptr) {
        engine::Log::Error("Scene manager: no scene list entry at position " +
                           std::to_string(CurrentSceneInd) + " of the working list (it has " +
                           std::to_string(GetSortedSceneConfigEntryCount()) +
                           "); nothing is loaded");
        return;
    }

    if (!entry->GetIsLoadable()) {
        bool found = false;
        // The search starts from the stored progress; when it finds nothing, no scene is requested
        // and the positions stay as they were.
        const int ind = FindNextScene(CurrentSceneInd, found);
        if (!found) {
            return;
        }
        CurrentSceneInd = ind;
        // The found scene is the one being played: restarts and the queries must see it.
        LastSceneInd = ind;
        RequestEntryLoad(ind);
        SaveSceneLevelInfo();
        return;
    }

    // The cleared flag goes with the progress the next scene writes: a store with the new
    // cursor and the flag still set would skip a scene at the next start.
    CPrefKeyManager::Batch batch("the progress at start-up");
    if (IsPreviousLevelCompleted) {
        // The player finished a level before leaving: go on with the next one.
        LoadNextScene();
    } else {
        // Loading does not store which scene is on screen by itself; restarts and the queries go
        // by `LastSceneInd`, which may still name an earlier special level.
        LastSceneInd = CurrentSceneInd;
        RequestEntryLoad(CurrentSceneInd);
    }
    CPrefKeyManager::SetKeyVal(kIsPreviousLevelCompletedKey, 0);
    batch.Commit();
}

void CSceneManagerBase::OnFrame() {
    if (Instance.Get() != this) {
        return;
    }
    // Runs before the keyboard check, since failed loads must be reported on devices without a
    // keyboard too.
    ReportFailedLoad();

    engine::Runtime* runtime = engine::Runtime::Current();
    if (runtime == nullptr || !runtime->GetInput().KeyboardAttached()) {
        return;
    }
    const engine::Input& in = runtime->GetInput();
    // Left Shift has to be held while Backspace goes down; testing the press rather than the held
    // state resets once per key press.
    if (in.KeyHeld(engine::Key::LeftShift) && in.KeyWentDown(engine::Key::Backspace)) {
        ResetProgress();
    }
}

// Puts the sequence back to position 1 of the first loop and makes used-up scenes choosable again.
// No load is requested, so the current scene goes on.
void CSceneManagerBase::ResetProgress() {
    TotalUniqueLevelPlayed = 0;
    LastSceneInd = 1;
    CurrentSceneInd = 1;
    LoopCount = 0;
    LastFoundSceneInd = 1;
    for (int ind = 0; ind < GetSortedSceneConfigEntryCount(); ++ind) {
        if (CSceneConfigEntry* entry = GetSortedSceneConfigEntry(ind)) {
            entry->CurrentShowupCount = 0;
        }
    }
    // Saved before publishing, so that subscribers are told after the manager's own values were
    // written.
    SaveSceneLevelInfo();
    CSOA::Publish(CGameSubjects::ResetAllNonvolatileData, CObserverArgs());
}

// Advances the sequence by one scene, or plays a requested special level instead. The steps are:
// settle the request, clear the completion flag, move the cursor, search for a loadable scene,
// perhaps replace it by a random pick, then request and save. Throws `CKeyNotFoundError` for a
// special request that matches no entry.
void CSceneManagerBase::LoadNextScene() {
    // Resolve a special request first, so that a request naming no entry changes nothing.
    int special_position = -1;
    if (LoadSpecialScene) {
        special_position = FindSpecialScenePosition(SpecialSceneIndex);
        if (special_position < 0) {
            throw CKeyNotFoundError("Special level request: no scene list entry carries index " +
                                    std::to_string(SpecialSceneIndex));
        }
    }

    // A restart level belongs to the scene being left. `ReloadScene` does not clear it, so it
    // survives a restart of the same scene.
    RestartLevelInScene = -1;
    // The cleared completion flag and the advanced cursor are one change of the progress.
    CPrefKeyManager::Batch batch("the progress of the next scene");
    SetIsPreviousLevelCompleted(false);
    StopPerformanceMeasure();
    ForbidRemoteConfigPublishing();

    // Leaves before the sequence is touched: a special level neither moves the cursor nor counts
    // as a unique level.
    if (LoadSpecialScene) {
        LoadSpecialLevel(special_position);
        batch.Commit();
        return;
    }

    TotalUniqueLevelPlayed = CSaturatingInt::Add(TotalUniqueLevelPlayed, 1);
    ShouldStartGamePlayImmediate = false;

    int s = CurrentSceneInd;
    // After a special level the cursor stays: the sequence goes on where it was left.
    if (!IsPreviousSceneSpecialScene) {
        ++s;
        CurrentSceneInd = s;
    }
    // Positions from `RegularSceneCount` on are special scenes. With a count of 4 and the cursor
    // at 3, the step gives 4, so the cursor returns to 1 and a new loop begins; position 0 is
    // passed over.
    if (s >= RegularSceneCount) {
        CurrentSceneInd = 1;
        LoopCount = CSaturatingInt::Add(LoopCount, 1);
        s = 1;
    }

    bool found = false;
    int a = FindNextScene(s, found);
    // The first loop runs in list order; random picks start with the second one, when `LoopCount`
    // is at least 1.
    if (found && LoopCount > 0 && IsRandomSceneLoadAfterLevelLoop) {
        std::vector<int> candidates;
        // Starts at 1 to leave out the start-up scene and ends before the specials.
        for (int j = 1; j < RegularSceneCount; ++j) {
            if (IsLoadableAt(j)) {
                candidates.push_back(j);
            }
        }
        // With candidates 1, 2, 3 and scene 2 just played, the pick is between 1 and 3. A single
        // candidate is kept even if it was just played, since removing it would leave nothing to
        // choose.
        if (candidates.size() > 1) {
            // Never the scene just played, while there is another one.
            candidates.erase(std::remove(candidates.begin(), candidates.end(), LastSceneInd),
                             candidates.end());
        }
        if (!candidates.empty()) {
            engine::Runtime* runtime = engine::Runtime::Current();
            const int pick = runtime != nullptr ? runtime->GetRandom().Range(
                                                      0, static_cast<int>(candidates.size()))
                                                : 0;
            a = candidates[static_cast<std::size_t>(pick)];
            // Replaces the position `FindNextScene` stored, so that the next search starts from
            // the scene really chosen.
            LastFoundSceneInd = a;
        }
    }

    // Changed only now, because the random pick above still needs the scene just played. When
    // nothing loadable was found, this is the fallback position.
    LastSceneInd = a;
    if (CSceneConfigEntry* entry = GetSortedSceneConfigEntry(a)) {
        // Raised before the save below, so that the count is stored together with the cursor.
        entry->CurrentShowupCount = CSaturatingInt::Add(entry->CurrentShowupCount, 1);
    }
    // Must stay behind the cursor step and `FindNextScene`, which both read the flag of the scene
    // being left.
    IsPreviousSceneSpecialScene = false;
    RequestEntryLoad(a);
    SaveSceneLevelInfo();
    batch.Commit();
    ++TotalLevelPlayedInSession;
}

// Returns the position of a loadable scene and stores it in `LastFoundSceneInd`. Without one,
// `found` is false, `s` comes back unchanged and nothing is stored. Position 0 is never returned
// as found.
int CSceneManagerBase::FindNextScene(int s, bool& found) {
    found = true;
    const int n = GetSortedSceneConfigEntryCount();
    if (n == 0) {
        return s;
    }
    // After a special level the last found scene was not played yet: it is tried first.
    int k = IsPreviousSceneSpecialScene ? LastFoundSceneInd : LastFoundSceneInd + 1;
    // Past the last non-special position the search starts over at 1: with a count of 4, a last
    // find of 3 gives 4 and so 1.
    if (k >= RegularSceneCount) {
        k = 1;
    }
    // In random mode the search follows the cursor instead of the last find, which may be a random
    // pick from anywhere in the list.
    if (IsRandomSceneLoadAfterLevelLoop) {
        k = s;
    }
    for (int i = 0; i < RegularSceneCount; ++i) {
        const int h = Wrap(k + i, n);
        // Scenes whose show-up count has reached the maximum are passed over here, as are special
        // ones.
        if (h != 0 && IsLoadableAt(h)) {
            LastFoundSceneInd = h;
            return h;
        }
    }
    engine::Log::Error("No more level to to load, just picked next one");
    found = false;
    return s;
}

// Translates an authored index into a working list position, -1 when there is none. With a working
// list of 0, 2, 3, 1 the authored index 1 is at position 3.
int CSceneManagerBase::FindSpecialScenePosition(int scene_ind) const {
    for (int ind = 0; ind < GetSortedSceneConfigEntryCount(); ++ind) {
        const CSceneConfigEntry* entry = GetSortedSceneConfigEntry(ind);
        if (entry != nullptr && entry->GetSceneInd() == scene_ind) {
            return ind;
        }
    }
    return -1;
}

// Plays the special scene at `position`, which must be valid: the entry is used without a null
// check, and `LoadNextScene` has already resolved it. `CurrentSceneInd` stays untouched so that
// the sequence can resume from it.
void CSceneManagerBase::LoadSpecialLevel(int position) {
    // The request is used up here; left set, the next `LoadNextScene` would play the special level
    // again.
    LoadSpecialScene = false;
    SpecialSceneIndex = -1;
    CSceneConfigEntry* entry = GetSortedSceneConfigEntry(position);
    RequestEntryLoad(position);
    entry->CurrentShowupCount = CSaturatingInt::Add(entry->CurrentShowupCount, 1);
    IsPreviousSceneSpecialScene = true;
    LastSceneInd = position;
    SaveSceneLevelInfo();
    if (CAnalyticsManager* analytics = CAnalyticsManager::AnalyticsManagerInstance.Get()) {
        analytics->LogSpecialLevelStart(entry->SceneName.value_or(""));
    }
}

void CSceneManagerBase::ReloadCurrentScene(bool restart_imm) {
    // Leaves a mark for the reloaded scene; `LoadNextScene` sets it back to false.
    ShouldStartGamePlayImmediate = restart_imm;
    ReloadScene(-1);
}

void CSceneManagerBase::ReloadScene(int /*level_index*/) {
    ForbidRemoteConfigPublishing();
    // Uses the scene being played, not the cursor, so that a special level restarts itself. The
    // show-up count does not rise, but the session count does.
    RequestEntryLoad(LastSceneInd);
    SaveSceneLevelInfo();
    ++TotalLevelPlayedInSession;
}

void CSceneManagerBase::LoadSpecificScene(int scene_ind) {
    RestartLevelInScene = -1;
    ForbidRemoteConfigPublishing();
    // The cursor is stored: an index the build does not have would be kept as progress.
    if (!GetWorld().RequestLoadScene(scene_ind)) {
        return;
    }
    WatchLoad("the scene with build index " + std::to_string(scene_ind));
    // Changes the progress in memory only; the next `SaveSceneLevelInfo` stores it.
    LastSceneInd = scene_ind;
    CurrentSceneInd = scene_ind;
}

void CSceneManagerBase::LoadPreviousScene() {
    RestartLevelInScene = -1;
    ForbidRemoteConfigPublishing();
    // Steps back from 1 to the end of the list instead of to the start-up scene: with five
    // entries, cursor 1 gives 4. An empty list gives -1, which the check below rejects.
    const int target =
        CurrentSceneInd - 1 >= 1 ? CurrentSceneInd - 1 : GetSortedSceneConfigEntryCount() - 1;
    if (GetSortedSceneConfigEntry(target) == nullptr) {
        engine::Log::Error("Scene manager: no previous scene in the working list");
        return;
    }
    LastSceneInd = target;
    CurrentSceneInd = target;
    RequestEntryLoad(target);
}

// Only records the request; `LoadNextScene` acts on it. The index is the authored one, not a
// working list position.
void CSceneManagerBase::SetSpecialSceneLoadRequestParams(bool enable_special_level_load,
                                                         int special_level_ind) {
    LoadSpecialScene = enable_special_level_load;
    SpecialSceneIndex = special_level_ind;
}

void CSceneManagerBase::GetSpecialLevelLoadRequestParams(bool& enable_special_level_load,
                                                         int& special_level_ind) const {
    enable_special_level_load = LoadSpecialScene;
    special_level_ind = SpecialSceneIndex;
}

// This and the queries below go by `LastSceneInd`, since a special level or a random pick can
// differ from the cursor. A position without an entry gives false or an empty string.
bool CSceneManagerBase::GetIsLevelFailableOrWinable() const {
    const CSceneConfigEntry* entry = GetSortedSceneConfigEntry(LastSceneInd);
    return entry != nullptr && entry->GetIsRegularScene();
}

bool CSceneManagerBase::GetIsCurrentSceneSpecialLevel() const {
    const CSceneConfigEntry* entry = GetSortedSceneConfigEntry(LastSceneInd);
    return entry != nullptr && entry->GetIsSpecialScene();
}

bool CSceneManagerBase::GetIsCurrentSceneBonusLevel() const {
    const CSceneConfigEntry* entry = GetSortedSceneConfigEntry(LastSceneInd);
    return entry != nullptr && entry->GetIsBonusScene();
}

std::string CSceneManagerBase::GetCurrentLevelName() const {
    const CSceneConfigEntry* entry = GetSortedSceneConfigEntry(LastSceneInd);
    return entry != nullptr ? entry->SceneName.value_or("") : std::string();
}

std::string CSceneManagerBase::GetCurrentSceneHumanReadableName() const {
    const CSceneConfigEntry* entry = GetSortedSceneConfigEntry(LastSceneInd);
    return entry != nullptr ? entry->HumanReadableName : std::string();
}

int CSceneManagerBase::GetLevelIndex() const {
    // Without a level manager (the start-up scene) a scene counts from its first level.
    if (const CLevelManagerBase* levels = CLevelManagerBase::Instance.Get()) {
        return GetLevelIndexAt(levels->LevelInScene);
    }
    return GetLevelIndexAt(std::nullopt);
}

// Numbers levels across scenes and loops, starting from 1. Say positions 1 to 3 are loadable with
// stored counts 3, 0 and 2, the cursor is at 3, `LoopCount` is 2 and the level in the scene is 1.
// A loop has 3 + 1 + 2 = 6 levels, 3 + 1 = 4 lie before the scene and the level is its second, so
// the result is 4 + 2 + 6 * 2 = 18.
int CSceneManagerBase::GetLevelIndexAt(std::optional<int> level_in_scene) const {
    // Held at the int limit: stored counts may be as large as a damaged file makes them.
    int levels_per_loop = 0;
    if (LoopCount >= 1) {
        for (int j = 1; j < RegularSceneCount; ++j) {
            if (IsLoadableAt(j)) {
                levels_per_loop = CSaturatingInt::Add(levels_per_loop, CountedLevels(j));
            }
        }
    }
    int levels_before = 0;
    for (int j = 1; j < CurrentSceneInd; ++j) {
        if (IsLoadableAt(j)) {
            levels_before = CSaturatingInt::Add(levels_before, CountedLevels(j));
        }
    }
    // The level in the scene counts from 0, the result from 1.
    const int in_scene = level_in_scene.has_value() ? CSaturatingInt::Add(*level_in_scene, 1) : 1;
    return CSaturatingInt::Add(CSaturatingInt::Add(levels_before, in_scene),
                               CSaturatingInt::Multiply(levels_per_loop, LoopCount));
}

int CSceneManagerBase::CountedLevels(int j) const {
    const int count = j >= 0 && j < static_cast<int>(SceneLevelCounts.size())
                          ? SceneLevelCounts[static_cast<std::size_t>(j)]
                          : 0;
    // A scene without a recorded count, or outside the counts, still takes up one level in the
    // numbering.
    return count == 0 ? 1 : count;
}

// Gives false for positions outside the list, so callers need no range check of their own.
bool CSceneManagerBase::IsLoadableAt(int j) const {
    const CSceneConfigEntry* entry = GetSortedSceneConfigEntry(j);
    return entry != nullptr && entry->GetIsLoadable();
}

void CSceneManagerBase::SetCurrentSceneLevelCount(int level) {
    if (CurrentSceneInd < 0 || CurrentSceneInd >= static_cast<int>(SceneLevelCounts.size())) {
        engine::Log::Error("Scene manager: the cursor " + std::to_string(CurrentSceneInd) +
                           " has no level count (the build has " +
                           std::to_string(SceneLevelCounts.size()) + " scenes)");
        return;
    }
    // Kept in memory until the next `SaveSceneLevelInfo`; `GetLevelIndexAt` uses it at once.
    SceneLevelCounts[static_cast<std::size_t>(CurrentSceneInd)] = level;
}

void CSceneManagerBase::SetIsPreviousLevelCompleted(bool val) {
    IsPreviousLevelCompleted = val;
    // Written right away, without waiting for a full save, because `LoadStartupScene` decides by
    // it whether to move on. In `LoadNextScene` the write falls within the open batch.
    CPrefKeyManager::SetKeyVal(kIsPreviousLevelCompletedKey, val ? 1 : 0);
}

void CSceneManagerBase::ApplyResolutionScale() {
    if (ResolutionScaleIsActive) {
        ApplyResolution(ResolutionScale);
    }
}

void CSceneManagerBase::SetScreenResolutionPercent(float val_percent) {
    ApplyResolution(val_percent);
}

// Computes the scaled size from the initial one, so repeated calls do not add up. Fractions are
// cut: 50 percent of 1920 x 1125 gives 960 x 562.
void CSceneManagerBase::ApplyResolution(float percent) {
    const float factor = percent / 100.0F;
    applied_screen_width_ =
        static_cast<int>(std::floor(factor * static_cast<float>(ScreenInitialWidth)));
    applied_screen_height_ =
        static_cast<int>(std::floor(factor * static_cast<float>(ScreenInitialHeight)));
}

CSceneConfigEntry* CSceneManagerBase::GetSortedSceneConfigEntry(int ind) {
    const auto* self = this;
    // Casting away const is valid because this overload runs on a non-const manager, whose entries
    // are not const either.
    return const_cast<CSceneConfigEntry*>(self->GetSortedSceneConfigEntry(ind));
}

// Goes from working list position to authored index to entry, checking both ranges. The pointer
// refers into `SceneConfigEntries` and must not be kept across a change of that vector's size.
const CSceneConfigEntry* CSceneManagerBase::GetSortedSceneConfigEntry(int ind) const {
    if (ind < 0 || ind >= GetSortedSceneConfigEntryCount()) {
        return nullptr;
    }
    const int authored = SortedSceneConfigEntries[static_cast<std::size_t>(ind)];
    if (authored < 0 || authored >= static_cast<int>(SceneConfigEntries.size())) {
        return nullptr;
    }
    return &SceneConfigEntries[static_cast<std::size_t>(authored)];
}

// True means that the world accepted the request, not that the scene is loaded. On false nothing
// new is watched and the current scene goes on.
bool CSceneManagerBase::RequestEntryLoad(int ind) {
    ForbidRemoteConfigPublishing();
    const CSceneConfigEntry* entry = GetSortedSceneConfigEntry(ind);
    if (entry == nullptr) {
        engine::Log::Error("Scene manager: no scene list entry at position " + std::to_string(ind) +
                           " of the working list (it has " +
                           std::to_string(GetSortedSceneConfigEntryCount()) +
                           "); nothing is loaded");
        return false;
    }
    if (!entry->SceneName.has_value() || !GetWorld().RequestLoadScene(*entry->SceneName)) {
        engine::Log::Error("Scene manager: " + Describe(*entry, entry->GetSceneInd()) +
                           " names no scene of the build; nothing is loaded");
        return false;
    }
    WatchLoad(Describe(*entry, entry->GetSceneInd()));
    return true;
}

// Call it right after an accepted request: the counters noted here are what `ReportFailedLoad`
// compares against. A newer request replaces the one watched before.
void CSceneManagerBase::WatchLoad(std::string what) {
    const engine::World& world = GetWorld();
    watched_load_ = std::move(what);
    watched_load_count_ = world.LoadCount();
    watched_failed_count_ = world.FailedLoadCount();
}

void CSceneManagerBase::ReportFailedLoad() {
    if (watched_load_.empty()) {
        return;
    }
    const engine::World& world = GetWorld();
    // A failed count of 2 at the request and 3 now means the load failed. Either outcome clears
    // the text, and an empty text means nothing is watched, so a failure is logged once.
    if (world.FailedLoadCount() > watched_failed_count_) {
        engine::Log::Error(
            "Scene manager: " + watched_load_ +
            " could not be loaded; the current scene goes on: " + world.LastLoadError());
        watched_load_.clear();
    } else if (world.LoadCount() > watched_load_count_) {
        watched_load_.clear();
    }
}

void CSceneManagerBase::ForbidRemoteConfigPublishing() {
    if (CRemoteConfigManagerBase* remote = CRemoteConfigManagerBase::Instance.Get()) {
        remote->SetCanPublishRemoteConfigData(false);
    }
}

void CSceneManagerBase::StopPerformanceMeasure() {
    if (CPerformanceAnalyzerBase* analyzer = CPerformanceAnalyzerBase::Instance.Get()) {
        analyzer->SetPerformanceAnalyzerStart(false);
    }
}

std::string CSceneManagerBase::GetSceneInfoFilePath(std::string_view file_name) {
    // The folder is worked out once and then kept; a path that is already set takes precedence.
    if (SaveLoadFolderPath.empty()) {
        engine::Runtime* runtime = engine::Runtime::Current();
        if (runtime != nullptr) {
            // Absolute, so that "the text before the last '/'" is the folder above the assets
            // also for a relative assets path.
            std::error_code ec;
            // The `ec` overload reports a failure without throwing; the text is then empty, no
            // slash is found and the folder stays unset.
            std::string assets =
                std::filesystem::absolute(runtime->Folders().StreamingAssets(), ec).string();
            // Trailing slashes would make the cut below remove only themselves: "/game/assets/"
            // first becomes "/game/assets" and then "/game".
            while (assets.size() > 1 && assets.back() == '/') {
                assets.pop_back();
            }
            const std::size_t slash = assets.rfind('/');
            // For a folder directly below the root the slash is at 0 and the prefix stays empty;
            // the separator added below then starts the path at the root.
            if (slash != std::string::npos && slash > 0) {
                SaveLoadFolderPath = assets.substr(0, slash);
            }
        }
    }
    std::string path = SaveLoadFolderPath;
    path += '/';
    path += DataFolderNameInAssets;
    path += '/';
    path += file_name;
    return path;
}

void CSceneManagerBase::HandleSaveSceneInfoToFile() {
    if (!EnableSaveSceneInfoToFile) {
        return;
    }
    const std::string path = GetSceneInfoFilePath(DefaultSceneInfoSaveFileName);
    CSceneInfoData data;
    data.SceneConfigEntries = SceneConfigEntries;
    CNonvolatileAccessor<CSceneInfoData>().WriteAbsolute(data, path);
    engine::Log::Message("SaveSceneInfoToFile Write Attempt: " + path);
    // Makes the switch work once per setting, whatever became of the write.
    EnableSaveSceneInfoToFile = false;
}

// Updates existing entries by scene name and never adds or removes any, so authored indices and
// the working list stay valid. File entries without a match are logged and skipped.
void CSceneManagerBase::HandleLoadSceneInfoFromFile() {
    if (!EnableLoadSceneInfoFromFile) {
        return;
    }
    const std::string path = GetSceneInfoFilePath(DefaultSceneInfoLoadFileName);
    bool is_loaded = false;
    const std::optional<CSceneInfoData> data =
        CNonvolatileAccessor<CSceneInfoData>().ReadAbsoulte(path, is_loaded);
    if (is_loaded && data.has_value()) {
        for (const CSceneConfigEntry& loaded : data->SceneConfigEntries) {
            auto match = std::find_if(
                SceneConfigEntries.begin(), SceneConfigEntries.end(),
                [&](const CSceneConfigEntry& e) { return e.SceneName == loaded.SceneName; });
            if (match == SceneConfigEntries.end()) {
                engine::Log::Error("Scene  Loaded from file not found on CurrentList " +
                                   loaded.SceneName.value_or(""));
            } else {
                match->CopyFrom(loaded);
            }
        }
        engine::Log::Message("LoadSceneInfoFromFile Success: " + path);
    }
    // Cleared after a failed read too, so a missing file is not tried again until the switch is
    // set anew.
    EnableLoadSceneInfoFromFile = false;
}
