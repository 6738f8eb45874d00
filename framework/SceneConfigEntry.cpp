#include "framework/SceneConfigEntry.h"

#include "library/PrefKeyManager.h"

std::string CSceneConfigEntry::GetShowupCountKey() const {
    std::string key(kShowupCountKeyPrefix);
    key += SceneName.value_or("");
    key += kShowupCountKeySuffix;
    return key;
}

void CSceneConfigEntry::Load() {
    CPrefKeyManager::GetKeyVal(GetShowupCountKey(), CurrentShowupCount);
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
