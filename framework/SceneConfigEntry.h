#pragma once
// One scene of the scene manager's list: its name in the build, its kind, how often it may be
// chosen and how often it was, and the title shown for special and bonus levels.

#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/EnumInfo.h"

/// The kind of a listed scene. Regular levels can be won or failed; special and bonus levels
/// cannot. Special scenes are played only on request.
ENGINE_ENUM(ESceneType, int, Regular = 0, Special = 1, Bonus = 2);

class CSceneConfigEntry {
public:
    static constexpr std::string_view kRecordName = "CSceneConfigEntry";
    /// Preference key of the show-up count: prefix + scene name + suffix.
    static constexpr std::string_view kShowupCountKeyPrefix = "scene_name_";
    /// See `kShowupCountKeyPrefix`.
    static constexpr std::string_view kShowupCountKeySuffix = "_CurrentShowupCount";

    /// The name under which the build loads the scene; none when the entry names no scene.
    std::optional<std::string> SceneName;
    /// The kind of the scene.
    ESceneType SceneType = ESceneType::Regular;
    /// How often the scene may be chosen in sequence.
    int MaxShowupCount = std::numeric_limits<int>::max();
    /// How often it was chosen (persisted, see `Load` and `Save`).
    int CurrentShowupCount = 0;
    /// Title shown for special and bonus levels.
    std::string HumanReadableName;

    /// Fields in file order. The entry's position (`GetSceneInd`) is not a field.
    static void Bind(auto& b) {
        b.Field("SceneName", &CSceneConfigEntry::SceneName)
            .Field("SceneType", &CSceneConfigEntry::SceneType)
            .Field("MaxShowupCount", &CSceneConfigEntry::MaxShowupCount)
            .Field("CurrentShowupCount", &CSceneConfigEntry::CurrentShowupCount)
            .Field("HumanReadableName", &CSceneConfigEntry::HumanReadableName);
    }

    /// "scene_name_" + `SceneName` + "_CurrentShowupCount"; an absent name counts as "".
    std::string GetShowupCountKey() const;
    /// Reads `CurrentShowupCount` from the preference store. Absent, unreadable, negative or at
    /// the 32-bit limit (no count play reaches; a damaged store): 0, the damaged value reported
    /// and kept aside. False when the stored value was damaged.
    bool Load();
    /// Writes `CurrentShowupCount` to the preference store.
    void Save() const;

    /// The entry's index in the authored scene list.
    void SetSceneInd(int scene_ind) { SceneInd = scene_ind; }
    /// The entry's index in the authored scene list; -1 until it is set.
    int GetSceneInd() const { return SceneInd; }

    /// `SceneType` is `Regular`.
    bool GetIsRegularScene() const { return SceneType == ESceneType::Regular; }
    /// `SceneType` is `Special`.
    bool GetIsSpecialScene() const { return SceneType == ESceneType::Special; }
    /// `SceneType` is `Bonus`.
    bool GetIsBonusScene() const { return SceneType == ESceneType::Bonus; }
    /// Shown fewer times than allowed and not special: the sequence may choose it.
    bool GetIsLoadable() const {
        return CurrentShowupCount < MaxShowupCount && !GetIsSpecialScene();
    }

    /// Takes `SceneName`, `MaxShowupCount`, `CurrentShowupCount` and `SceneType` from
    /// `loaded_entry`; the human-readable name and the index stay.
    void CopyFrom(const CSceneConfigEntry& loaded_entry);

private:
    int SceneInd = -1;
};
