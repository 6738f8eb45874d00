#pragma once
// A small level for group and absorbing tests: a level processor, groups (each with an
// absorbing controller, a pyramid builder and a leader figure), neutral cheerleaders, spare
// figures to hand to groups as members, a vibration manager that records what it plays, and on
// request a game manager with a template container (the pompon pickup) and an effect manager
// (the absorb effect).
//
// Play is started by hand (`StartPlay`): the registries the level processor would create are
// made here over the same lists, and each group and controller gets its start handler, so the
// test drives only the group and absorbing code.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/core/Signal.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "framework/GenericGameObjectContainer.h"
#include "gameplay/AbsoringController.h"
#include "gameplay/CheerleaderBase.h"
#include "gameplay/GroupBase.h"
#include "gameplay/GroupContainer.h"
#include "gameplay/ProductSpecificGameManager.h"
#include "gameplay/ProductSpecificLevelProcessor.h"
#include "rivals/NeutralAIContainer.h"
#include "services/HapticTypes.h"
#include "services/IVibrationImplementor.h"
#include "support/TestApp.h"

namespace group_test {

/// Keeps every haptic kind it is asked to play.
class RecordingHaptics : public engine::Component, public IVibrationImplementor {
    SCENE_COMPONENT(RecordingHaptics)
public:
    std::vector<EHapticTypes> played;
    void Haptic(EHapticTypes type) override { played.push_back(type); }
};

/// One group of the level.
struct GroupSpec {
    std::string name;
    /// "CPlayerGroup" or "CAIGroup".
    std::string type = "CAIGroup";
    engine::Vec3 position{0.0F};
    /// Absorbing-zone settings (the defaults of the group).
    float initial_radius = 4.0F;
    float maximum_radius = 7.0F;
    /// Library name of the leader's character material.
    std::string material = "Blue";
};

struct LevelSpec {
    /// In container order (the level processor puts the player's group last).
    std::vector<GroupSpec> groups;
    std::vector<engine::Vec3> neutrals;
    /// Figures far from everything, handed to groups with `Give`.
    int spares = 0;
    std::string level_type = "Cheerleader";
    /// A game manager whose template container holds the pompon pickup under keys 0 and 1.
    bool pompon_templates = false;
    /// An effect manager with a tintable absorb effect.
    bool absorb_effect = false;
};

inline std::string Vec(const engine::Vec3& v) {
    return nlohmann::json::array({v.x, v.y, v.z}).dump();
}

/// `prefix` followed by `i` ("G2").
inline std::string Numbered(std::string prefix, std::size_t i) {
    prefix += std::to_string(i);
    return prefix;
}

inline std::string GroupJson(const GroupSpec& g) {
    const std::string path = "Level/" + g.name;
    return R"({"name": ")" + g.name + R"(", "position": )" + Vec(g.position) +
           R"(, "components": [{"type": ")" + g.type +
           R"(", "fields": {"InitialAbsorbingZoneRadiusMeter": )" +
           std::to_string(g.initial_radius) + R"(, "MaximumAbsorbingZoneRadiusMeter": )" +
           std::to_string(g.maximum_radius) +
           (g.type == "CPlayerGroup" ? R"(, "Collider": ")" + path + R"(")" : std::string()) +
           R"(}}, {"type": "CAbsoringController"}, {"type": "CPraymidBuilder"},
              {"type": "BoxCollider", "fields": {"IsTrigger": true, "Size": [1, 2, 0.5]}}],
            "children": [{"name": "Leader", "components": [{"type": "CCheerleaderBase",
              "fields": {"CharacterMat": ")" +
           g.material + R"("}}]}]})";
}

inline std::string NeutralJson(const std::string& name, const engine::Vec3& position) {
    return R"({"name": ")" + name + R"(", "tag": "AINeutral", "position": )" + Vec(position) +
           R"(, "components": [{"type": "NavAgent"},
              {"type": "RigidBody", "fields": {"IsKinematic": true, "UseGravity": false}},
              {"type": "CCheerleaderAINeutral", "fields": {"CharacterMat": "Grey"}}]})";
}

inline std::string SpareJson(const std::string& name, int index) {
    return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(100 + 2 * index) +
           R"(, 0, 100], "components": [{"type": "CCheerleaderBase",
              "fields": {"CharacterMat": "Grey"}}]})";
}

class GroupLevel {
public:
    GroupLevel(testing_support::TestApp& app, const LevelSpec& spec) : app_(app), spec_(spec) {
        app.RegisterAllComponents();
        app.Rt().Registry().Add<RecordingHaptics>();
        app.WriteAsset("materials.json", R"({"Blue": [0.1, 0.2, 0.9, 1], "Red": [0.9, 0.1, 0.1, 1],
                                             "Grey": [0.5, 0.5, 0.5, 1]})");
        std::string level_children;
        auto add = [&level_children](const std::string& json) {
            level_children += (level_children.empty() ? "" : ", ") + json;
        };
        for (const GroupSpec& g : spec.groups) {
            add(GroupJson(g));
        }
        for (std::size_t i = 0; i < spec.neutrals.size(); ++i) {
            add(NeutralJson(Numbered("Neutral", i), spec.neutrals[i]));
        }
        for (int i = 0; i < spec.spares; ++i) {
            add(SpareJson(Numbered("Spare", static_cast<std::size_t>(i)), i));
        }
        std::string objects = R"({"name": "Vibration", "components": [{"type": "RecordingHaptics"},
              {"type": "CVibrationManager", "fields": {"VibrationImplemtorMono": "Vibration"}}]},
            {"name": "Templates", "active": false, "children": [
              {"name": "Neutral"}, {"name": "Pompon", "tag": "Pompon"},
              {"name": "Pompon1", "tag": "Pompon"},
              {"name": "AbsorbFx", "components": [{"type": "ParticleSystem"},
                {"type": "CAbsorbEffectController",
                 "fields": {"ParticleSystems": ["Templates/AbsorbFx"]}}]}]})";
        if (spec.pompon_templates) {
            objects += R"(, {"name": "Manager", "components": [
              {"type": "CGenericGameObjectContainer", "fields": {"GameObjects": [
                {"Key": 0, "Variations": [{"Template": "Templates/Neutral"},
                                          {"Template": "Templates/Pompon"}]},
                {"Key": 1, "Variations": [{"Template": "Templates/Neutral"},
                                          {"Template": "Templates/Pompon1"}]}]}},
              {"type": "CProductSpecificGameManager"}]})";
        }
        if (spec.absorb_effect) {
            objects += R"(, {"name": "Effects", "components": [{"type": "CEffectManager",
              "fields": {"AbsorbCharacterEffect": "Templates/AbsorbFx"}}]})";
        }
        objects += R"(, {"name": "Level", "components": [{"type": "CProductSpecificLevelProcessor",
              "fields": {"LevelType": ")" +
                   spec.level_type + R"("}}], "children": [)" + level_children + "]}";
        app.LoadScene(R"({"objects": [)" + objects + "]}");
        if (spec.pompon_templates) {
            // The game manager's template container is the one on its own object.
            auto* manager = World().FindObject("Manager");
            auto* game_manager = manager->GetComponent<CProductSpecificGameManager>();
            if (game_manager->GenericGameObjectContainer.Get() == nullptr) {
                game_manager->GenericGameObjectContainer =
                    manager->GetComponent<CGenericGameObjectContainer>();
            }
        }
        // Figures by name while they are still the level's children: absorbing moves them
        // onto a pyramid, under their group's object.
        for (std::size_t i = 0; i < spec.neutrals.size(); ++i) {
            neutrals_.emplace_back(&Figure(Numbered("Level/Neutral", i)));
        }
        for (int i = 0; i < spec.spares; ++i) {
            spares_.emplace_back(&Figure(Numbered("Level/Spare", static_cast<std::size_t>(i))));
        }
        app.RunFrames(1);
    }

    engine::World& World() const { return app_.World(); }
    CProductSpecificLevelProcessor& Level() const {
        return *World().FindObject("Level")->GetComponent<CProductSpecificLevelProcessor>();
    }
    CGroupBase& Group(const std::string& name) const {
        CGroupBase* group = World().FindObject("Level/" + name)->GetComponent<CGroupBase>();
        EXPECT_NE(group, nullptr) << name;
        return *group;
    }
    CAbsoringController& Controller(const std::string& name) const {
        return *Group(name).GetAbsoringController();
    }
    CCheerleaderBase& Figure(const std::string& path) const {
        return *World().FindObject(path)->GetComponent<CCheerleaderBase>();
    }
    CCheerleaderBase& Neutral(int i) const {
        return *neutrals_.at(static_cast<std::size_t>(i)).Get();
    }
    /// Hands `count` spare figures to `name`'s group as absorbed members (the last one on
    /// top), without a zone or a check.
    void Give(const std::string& name, int count) {
        for (int i = 0; i < count; ++i) {
            Controller(name).OnAbsorbCheerLeader(*spares_.at(next_spare_++).Get(), false);
        }
    }
    void SetSizes(const std::vector<int>& sizes) {
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            Give(spec_.groups[i].name, sizes[i] - 1);
        }
    }
    std::vector<int> Sizes() const {
        std::vector<int> sizes;
        for (const GroupSpec& g : spec_.groups) {
            sizes.push_back(Group(g.name).GetGroupCount());
        }
        return sizes;
    }

    /// The level processor's registries over the groups in spec order and the neutrals, and the
    /// start handlers of every group and controller.
    void StartPlay() {
        CProductSpecificLevelProcessor& level = Level();
        std::vector<engine::Ref<CGroupBase>> groups;
        for (const GroupSpec& g : spec_.groups) {
            groups.emplace_back(&Group(g.name));
        }
        level.NeutralAIs.clear();
        for (std::size_t i = 0; i < spec_.neutrals.size(); ++i) {
            level.NeutralAIs.emplace_back(&Neutral(static_cast<int>(i)));
        }
        level.GroupContainer = std::make_unique<CGroupContainer>(std::move(groups));
        level.NeutralAIContainer = std::make_unique<CNeutralAIContainer>(level.NeutralAIs);
        for (const GroupSpec& g : spec_.groups) {
            Group(g.name).OnGameStart();
            Controller(g.name).OnGameStart();
            // The neutral container's removal, also made here: the walk over the live list is
            // what is under test. Nothing when the container removed the neutral already.
            removals_.push_back(
                Controller(g.name).OnNeutralAIAbsorbed.Connect([&level](CCheerleaderBase& neutral) {
                    auto& list = level.NeutralAIs;
                    const auto it = std::find(list.begin(), list.end(),
                                              engine::Ref<CCheerleaderBase>(&neutral));
                    if (it != list.end()) {
                        list.erase(it);
                    }
                }));
        }
    }
    void EndPlay() {
        for (const GroupSpec& g : spec_.groups) {
            Group(g.name).OnGameEnd();
            Controller(g.name).OnGameEnd();
        }
    }

    std::vector<EHapticTypes>& Haptics() const {
        return World().FindObject("Vibration")->GetComponent<RecordingHaptics>()->played;
    }
    /// Pompon pickups in play (clones of the tagged templates).
    std::vector<engine::SceneObject*> Pickups() const { return World().FindAllWithTag("Pompon"); }

private:
    testing_support::TestApp& app_;
    LevelSpec spec_;
    std::size_t next_spare_ = 0;
    std::vector<engine::Ref<CCheerleaderBase>> neutrals_;
    std::vector<engine::Ref<CCheerleaderBase>> spares_;
    std::vector<engine::Connection> removals_;
};

}  // namespace group_test
