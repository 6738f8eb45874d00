#include "framework/SceneConfigEntry.h"

#include <limits>

#include "library/PrefKeyManager.h"

std::string CSceneConfigEntry::GetShowupCountKey() const {
    std::string key(kShowupCountKeyPrefix);
    key += SceneName.value_or("");
    key += kShowupCountKeySuffix;
    return key;
}

bool CSceneConfigEntry::Load() {
    // A count grows by one a scene load: the 32-bit limit is no count play can reach, only a
    // damaged store, and it would keep the scene from ever being chosen again.
    const std::string key = GetShowupCountKey();
    return CPrefKeyManager::GetCountKeyVal(key, CurrentShowupCount,
                                           std::numeric_limits<int>::max() - 1) ||
           !CPrefKeyManager::HasKey(key);
}

void CSceneConfigEntry::Save() const {
    CPrefKeyManager::SetKeyVal(GetShowupCountKey(), CurrentShowupCount);
}

void CSceneConfigEntry::CopyFrom(const CSceneConfigEntry& loaded_entry) {
    SceneName = loaded_entry.SceneName;
    MaxShowupCount = loaded_entry.MaxShowupCount;
    CurrentShowupCount = loaded_entry.CurrentShowupCount;
    SceneType = loaded_entry.SceneType;
}
