#pragma once
// A small level for fever mode: the player's group with its big pompon and throw, a rival
// "Small" next to it (smaller than the player, inside its zone) and a rival "Big" 8 m ahead
// (outside the zone, inside the fever range), spare neutral figures to hand to groups, a floor
// to drop pompons on, the game manager's template container (neutral, pompon pickup,
// projectile), the fever meter and a vibration manager that records what it plays. Real
// figures and 40 x 40 m of walkable ground, so that shot-off members fall and land.
//
// Play is started by hand (`StartPlay`), as the level processor would: the map, the registries
// and each group's and controller's start handler.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../gameplay/GroupLevelFixture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/AbsoringController.h"
#include "gameplay/CheerleaderBase.h"
#include "gameplay/GroupContainer.h"
#include "gameplay/Map.h"
#include "gameplay/PlayerGroup.h"
#include "gameplay/ProductSpecificGameManager.h"
#include "gameplay/ProductSpecificLevelProcessor.h"
#include "library/GameUtil.h"
#include "rivals/AIGroup.h"
#include "rivals/CheerleaderAINeutral.h"
#include "rivals/FeverController.h"
#include "rivals/FeverModeBehaviour.h"
#include "rivals/FeverPompon.h"
#include "support/FigureTestWorld.h"
#include "support/TestApp.h"

namespace fever_test {

inline constexpr int kSpares = 28;

inline std::string GroupJson(const std::string& name, const std::string& type, float x, float z,
                             const std::string& extra_components,
                             const std::string& extra_children) {
    std::string json = R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) +
                       R"(, 0, )" + std::to_string(z) + R"(], "components": [{"type": ")" + type +
                       R"(", "fields": )" +
                       (type == "CPlayerGroup" ? R"({"Collider": "Player"})" : "{}") + "}, ";
    json += R"({"type": "CAbsoringController"}, {"type": "CPraymidBuilder"})";
    json += extra_components;
    json += R"(], "children": [)";
    json +=
        figure_test::FigureJson("Leader", "CCheerleaderBase", R"({"CharacterMat": "PlayerPink"})");
    json += extra_children;
    json += "]}";
    return json;
}

inline std::string SceneJson() {
    std::string objects = R"({"name": "Floor", "position": [0, -0.5, 0],
          "components": [{"type": "BoxCollider", "fields": {"Size": [40, 1, 40]}}]},
        {"name": "Vibration", "components": [{"type": "RecordingHaptics"},
          {"type": "CVibrationManager", "fields": {"VibrationImplemtorMono": "Vibration"}}]},
        {"name": "Templates", "active": false, "children": [
          {"name": "Neutral"},
          {"name": "Pompon", "tag": "Pompon", "components": [
            {"type": "RigidBody"}, {"type": "BoxCollider", "fields": {"Center": [0, 0.15, 0],
              "Size": [0.3, 0.3, 0.3]}}, {"type": "CPompon"}]},
          {"name": "Projectile", "children": [{"name": "Ball", "components": [
            {"type": "MeshRenderer", "fields": {"MeshName": "Pompon"}}]}]}]},
        {"name": "Manager", "components": [
          {"type": "CGenericGameObjectContainer", "fields": {"GameObjects": [{"Key": 0,
            "Variations": [{"Template": "Templates/Neutral"}, {"Template": "Templates/Pompon"},
                           {"Template": "Templates/Projectile"}]}]}},
          {"type": "CProductSpecificGameManager"}]},
        {"name": "Meter", "components": [{"type": "UiRect"},
          {"type": "UiImage", "fields": {"FillMethod": "Horizontal", "FillAmount": 0}},
          {"type": "CFeverController", "fields": {"FillImage": "Meter", "PomponImage": "Meter/Icon"}}],
         "children": [{"name": "Icon", "components": [{"type": "UiRect"}, {"type": "UiImage"}]}]},
        )";
    objects += GroupJson("Player", "CPlayerGroup", 0.0F, 0.0F,
                         R"(, {"type": "BoxCollider", "fields": {"IsTrigger": true,
                               "Center": [0, 1, 0], "Size": [1, 2, 1.2]}},
                            {"type": "CFeverModeBehaviour"})",
                         R"(, {"name": "FeverPompon", "position": [-1.3, 1.1, -0.4],
                               "components": [{"type": "CFeverPompon"}], "children": [
                               {"name": "Ball", "scale": [0.1, 0.1, 0.1], "components": [
                                 {"type": "MeshRenderer", "fields": {"MeshName": "Pompon"}},
                                 {"type": "CSimpleOutline"}]}]})");
    objects += ", " + GroupJson("Small", "CAIGroup", -2.0F, 0.0F, "", "");
    objects += ", " + GroupJson("Big", "CAIGroup", 0.0F, 8.0F, "", "");
    for (int i = 0; i < kSpares; ++i) {
        std::string spare = figure_test::NeutralJson(figure_test::Numbered("N", i));
        // Far from every group until handed to one.
        spare.insert(1, R"("position": [15, 0, )" + std::to_string(-12 + i) + "], ");
        objects += ", " + spare;
    }
    return figure_test::NeutralLevelJson(objects);
}

class FeverWorld {
public:
    FeverWorld() {
        app.RegisterAllComponents();
        app.Rt().Registry().Add<group_test::RecordingHaptics>();
        app.LoadScene(SceneJson());
        auto* manager = app.World().FindObject("Manager");
        auto* game_manager = manager->GetComponent<CProductSpecificGameManager>();
        game_manager->GenericGameObjectContainer =
            manager->GetComponent<CGenericGameObjectContainer>();
        for (int i = 0; i < kSpares; ++i) {
            spares_.emplace_back(Find<CCheerleaderAINeutral>(figure_test::Numbered("N", i)));
        }
        player = Find<CPlayerGroup>("Player");
        behaviour = Find<CFeverModeBehaviour>("Player");
        pompon = Find<CFeverPompon>("Player/FeverPompon");
        meter = Find<CFeverController>("Meter");
        app.RunFrames(1);
    }
    ~FeverWorld() { CMap::GetInstance().SetWayPoints({}); }
    FeverWorld(const FeverWorld&) = delete;
    FeverWorld& operator=(const FeverWorld&) = delete;

    template <class T>
    T* Find(const std::string& path) {
        return figure_test::Find<T>(app, path);
    }
    CGroupBase& Group(const std::string& name) { return *Find<CGroupBase>(name); }
    CAbsoringController& Controller(const std::string& name) {
        return *Group(name).GetAbsoringController();
    }
    /// Hands `count` spare figures to `name`'s group as absorbed members.
    void Give(const std::string& name, int count) {
        for (int i = 0; i < count; ++i) {
            CCheerleaderBase* figure = spares_.at(next_spare_++).Get();
            figure->SetIsGameStarted(true);
            Controller(name).OnAbsorbCheerLeader(*figure, false);
        }
    }
    /// The registries over [Small, Big, Player] and the start handlers.
    void StartPlay() {
        figure_test::StartNeutralLevel(app);
        auto& level = *Find<CProductSpecificLevelProcessor>("Level");
        level.GroupContainer = std::make_unique<CGroupContainer>(
            std::vector<engine::Ref<CGroupBase>>{&Group("Small"), &Group("Big"), &Group("Player")});
        for (const char* name : {"Small", "Big", "Player"}) {
            Group(name).OnGameStart();
            Controller(name).OnGameStart();
        }
    }
    /// The end handlers of the groups, the controllers and the throw.
    void EndPlay() {
        for (const char* name : {"Small", "Big", "Player"}) {
            Group(name).OnGameEnd();
            Controller(name).OnGameEnd();
        }
        behaviour->OnGameEnd();
    }
    /// Fills the big pompon at once, as the desktop shortcut does.
    void FillPompon() {
        pompon->CollectedPomponCount = pompon->ActivatedTreshHoldPomponCountForThrow;
        pompon->TargetScaleMultiplier = pompon->MaximumScaleMultiplier;
        pompon->CurrentScaleMultiplier = pompon->MaximumScaleMultiplier;
    }
    /// A pompon pickup dropped at `position` (world metres), as the absorbing controller does.
    engine::SceneObject* DropPompon(const engine::Vec3& position) {
        engine::SceneObject* clone = app.World().FindObject("Templates/Pompon");
        return CGameUtil::Clone(clone, nullptr, true, position, engine::IdentityQuat());
    }
    std::vector<engine::SceneObject*> Pickups() {
        std::vector<engine::SceneObject*> live;
        for (engine::SceneObject* o : app.World().FindAllWithTag("Pompon")) {
            if (o->ActiveInHierarchy()) {
                live.push_back(o);
            }
        }
        return live;
    }
    std::vector<EHapticTypes>& Haptics() {
        return Find<group_test::RecordingHaptics>("Vibration")->played;
    }
    int Count(EHapticTypes type) {
        int n = 0;
        for (EHapticTypes t : Haptics()) {
            n += t == type ? 1 : 0;
        }
        return n;
    }
    engine::MeshRenderer& PomponMesh() {
        return *Find<engine::MeshRenderer>("Player/FeverPompon/Ball");
    }

    testing_support::TestApp app{figure_test::RepoAssets()};
    CPlayerGroup* player = nullptr;
    CFeverModeBehaviour* behaviour = nullptr;
    CFeverPompon* pompon = nullptr;
    CFeverController* meter = nullptr;

private:
    std::vector<engine::Ref<CCheerleaderBase>> spares_;
    std::size_t next_spare_ = 0;
};

}  // namespace fever_test
