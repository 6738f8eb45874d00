/*
 * Looks up template objects by an integer key, either by variation index or at random. Lookups
 * read `GameObjectsMap`, which holds copies of the `GameObjects` entries, so a later change to
 * that list shows only after `BuildMap` runs again.
 */
#include "framework/GenericGameObjectContainer.h"

#include <stdexcept>
#include <string>

#include "engine/app/Runtime.h"
#include "library/FrameworkErrors.h"

void CGenericGameObjectContainer::OnCreated() {
    BuildMap();
}

void CGenericGameObjectContainer::BuildMap() {
    // Filled aside and swapped in at the end, so a duplicate key throws with the previous map
    // still intact.
    std::map<int, CGameObjectContainerEntries> built;
    for (const CGameObjectContainerEntries& entries : GameObjects) {
        if (!built.emplace(entries.Key, entries).second) {
            throw CSetupError("CGenericGameObjectContainer on " + Object().Path() + ": key " +
                              std::to_string(entries.Key) + " is listed twice");
        }
    }
    GameObjectsMap.swap(built);
}

engine::SceneObject* CGenericGameObjectContainer::GetGameObject(int key, int ind) const {
    const auto it = GameObjectsMap.find(key);
    // An unknown key or an empty list gives nullptr whatever `ind` is; only a key with variations
    // can throw. With three variations, 0 to 2 are accepted, while -1 and 3 throw.
    if (it == GameObjectsMap.end() || it->second.Variations.empty()) {
        return nullptr;
    }
    const std::vector<CGameObjectContainerEntry>& variations = it->second.Variations;
    if (ind < 0 || static_cast<std::size_t>(ind) >= variations.size()) {
        throw std::out_of_range("CGenericGameObjectContainer: key " + std::to_string(key) +
                                " has no variation " + std::to_string(ind));
    }
    return variations[static_cast<std::size_t>(ind)].Template.Get();
}

engine::SceneObject* CGenericGameObjectContainer::GetRandomObject(int key) const {
    const auto it = GameObjectsMap.find(key);
    if (it == GameObjectsMap.end() || it->second.Variations.empty()) {
        return nullptr;
    }
    const std::vector<CGameObjectContainerEntry>& variations = it->second.Variations;
    const int count = static_cast<int>(variations.size());
    engine::Runtime* rt = engine::Runtime::Current();
    // Without a runtime there is no random source, so the first variation is used.
    const int ind = rt == nullptr ? 0 : rt->GetRandom().Range(0, count);
    return variations[static_cast<std::size_t>(ind)].Template.Get();
}
