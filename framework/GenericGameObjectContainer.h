#pragma once
// A keyed container of templates: under each key, a list of variations of one kind of object.

#include <map>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

/// One template.
class CGameObjectContainerEntry {
public:
    /// The template to clone (none: an empty variation).
    engine::Ref<engine::SceneObject> Template;
    static constexpr std::string_view kRecordName = "CGameObjectContainerEntry";
    static void Bind(auto& b) { b.Field("Template", &CGameObjectContainerEntry::Template); }
};

/// The variations stored under one key.
class CGameObjectContainerEntries {
public:
    int Key = 0;
    std::vector<CGameObjectContainerEntry> Variations;
    static constexpr std::string_view kRecordName = "CGameObjectContainerEntries";
    static void Bind(auto& b) {
        b.Field("Key", &CGameObjectContainerEntries::Key)
            .Field("Variations", &CGameObjectContainerEntries::Variations);
    }
};

class CGenericGameObjectContainer : public engine::Component {
    SCENE_COMPONENT(CGenericGameObjectContainer)
public:
    int ContainerId = 0;
    /// The authored records; keys must be unique.
    std::vector<CGameObjectContainerEntries> GameObjects;
    /// The records by key, built on creation from `GameObjects`.
    std::map<int, CGameObjectContainerEntries> GameObjectsMap;

    static void Bind(auto& b) {
        b.Field("ContainerId", &CGenericGameObjectContainer::ContainerId)
            .Field("GameObjects", &CGenericGameObjectContainer::GameObjects);
    }

    /// The template of variation `ind` under `key`; nullptr when the key is absent, the key has
    /// no variations, or the template is gone. An `ind` outside the variations (with at least
    /// one) raises `std::out_of_range`.
    engine::SceneObject* GetGameObject(int key, int ind) const;
    /// A variation under `key` chosen uniformly with the runtime's random source; nullptr when
    /// the key is absent or has no variations.
    engine::SceneObject* GetRandomObject(int key) const;

    /// Fills `GameObjectsMap` from `GameObjects`. Two records with the same key raise
    /// `CSetupError` and leave the map as it was.
    void BuildMap();

protected:
    /// `BuildMap`.
    void OnCreated() override;
};
