// The game's level content in assets/: every level of every level scene is a playable level of
// the cheerleader game. Its level object and processor, its player's group, rival groups,
// waypoints and neutrals are found by their tags, everything that walks stands on the navigation
// mesh, its buildings can turn see-through, the follow camera frames the player's group, and the
// game manager's template container holds the neutral, pompon and fever templates of both level
// types.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/camera/CameraFraming.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/scene/SceneObject.h"
#include "framework/GenericGameObjectContainer.h"
#include "framework/LevelManagerBase.h"
#include "game/ProductSpecificGamePlayUI.h"
#include "gameplay/AbsorbEffectController.h"
#include "gameplay/AbsoringController.h"
#include "gameplay/Building.h"
#include "gameplay/CheerleaderAIEnemy.h"
#include "gameplay/CheerleaderPlayer.h"
#include "gameplay/EffectManager.h"
#include "gameplay/PlayerGroup.h"
#include "gameplay/PraymidBuilder.h"
#include "gameplay/ProductSpecificGameManager.h"
#include "gameplay/ProductSpecificLevelObject.h"
#include "gameplay/ProductSpecificLevelProcessor.h"
#include "gameplay/WayPoint.h"
#include "library/TaggedObjectCacher.h"
#include "rivals/AIGroup.h"
#include "rivals/CheerleaderAINeutral.h"
#include "support/TestApp.h"

namespace {

using engine::SceneObject;

const char* const kLevelScenes[] = {"Level1", "Level2", "Level3", "PartyLevel", "BonusLevel"};

std::vector<SceneObject*> Tagged(const SceneObject& level, const char* tag) {
    return CTaggedObjectCacher::FindChildObjectsWithTag(level, tag);
}

// On the walkable mesh, within a few centimetres on the ground.
void ExpectOnTheMesh(engine::NavigationSystem& nav, const SceneObject& o) {
    const engine::Vec3 p = o.GetTransform().Position();
    engine::NavHit hit;
    EXPECT_TRUE(nav.SamplePosition(p, 0.3F, nav.AreaMask("Walkable"), &hit)) << o.Path();
}

// The active level `level`: its content, by tag, on the mesh built for it.
void CheckLevel(testing_support::TestApp& app, const SceneObject& level, int& bandsman_levels) {
    SCOPED_TRACE(level.Path());
    const auto* processor = level.GetComponent<CProductSpecificLevelProcessor>();
    ASSERT_NE(processor, nullptr);
    ASSERT_NE(level.GetComponent<CProductSpecificLevelObject>(), nullptr);
    const bool bandsman = processor->LevelType == ELevelType::Bandsman;
    bandsman_levels += bandsman ? 1 : 0;
    engine::NavigationSystem& nav = app.Rt().Navigation();
    ASSERT_TRUE(nav.HasMesh());

    const std::vector<SceneObject*> players = Tagged(level, "PlayerGroup");
    ASSERT_EQ(players.size(), 1U);
    const SceneObject& player = *players[0];
    EXPECT_NE(player.GetComponent<CPlayerGroup>(), nullptr);
    EXPECT_NE(player.GetComponent<engine::NavAgent>(), nullptr);
    EXPECT_NE(player.GetComponent<CAbsoringController>(), nullptr);
    EXPECT_NE(player.GetComponent<CPraymidBuilder>(), nullptr);
    const auto* collider = player.GetComponent<engine::BoxCollider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_TRUE(collider->IsTrigger);
    const auto* leader = player.GetComponentInChildren<CCheerleaderPlayer>();
    ASSERT_NE(leader, nullptr);
    EXPECT_EQ(leader->Drum.Get() != nullptr && leader->Drum->ActiveSelf(), bandsman);
    ExpectOnTheMesh(nav, player);

    // The follow camera frames a point that runs with the player's group.
    const auto* framing = level.GetComponentInChildren<engine::CameraFraming>();
    ASSERT_NE(framing, nullptr);
    ASSERT_NE(framing->Target(), nullptr);
    EXPECT_TRUE(player.IsAncestorOf(*framing->Target())) << framing->Target()->Path();

    const std::vector<SceneObject*> way_points = Tagged(level, "WayPoint");
    EXPECT_GE(way_points.size(), 8U);
    for (const SceneObject* w : way_points) {
        EXPECT_NE(w->GetComponent<CWayPoint>(), nullptr) << w->Path();
        ExpectOnTheMesh(nav, *w);
    }

    const std::vector<SceneObject*> neutrals = Tagged(level, "AINeutral");
    EXPECT_GE(neutrals.size(), 8U);
    for (const SceneObject* n : neutrals) {
        SCOPED_TRACE(n->Path());
        const auto* neutral = n->GetComponent<CCheerleaderAINeutral>();
        ASSERT_NE(neutral, nullptr);
        EXPECT_NE(n->GetComponent<engine::NavAgent>(), nullptr);
        const auto* body = n->GetComponent<engine::RigidBody>();
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(body->IsKinematic);
        for (const std::string& name : {neutral->TransparentMainMatNonAbsorbaleProcessRefName,
                                        neutral->TransparentMatNonAbsorbaleProcessRefName}) {
            ASSERT_NE(engine::MaterialLibrary::Shared().Find(name), nullptr) << name;
            EXPECT_TRUE(engine::MaterialLibrary::Shared().Find(name)->IsTransparent()) << name;
        }
        EXPECT_EQ(neutral->Drum.Get() != nullptr && neutral->Drum->ActiveSelf(), bandsman);
        ExpectOnTheMesh(nav, *n);
    }

    // Two to four rival groups, each in a colour of its own (none the player's), led by an AI
    // group's leader who carries a drum on bandsman levels, starting on the mesh away from the
    // player.
    const std::vector<SceneObject*> rivals = Tagged(level, "AIGroup");
    EXPECT_GE(rivals.size(), 2U);
    EXPECT_LE(rivals.size(), 4U);
    std::vector<std::string> colours = {leader->CharacterMatName};
    for (const SceneObject* r : rivals) {
        SCOPED_TRACE(r->Path());
        EXPECT_NE(r->GetComponent<CAIGroup>(), nullptr);
        EXPECT_NE(r->GetComponent<engine::NavAgent>(), nullptr);
        EXPECT_NE(r->GetComponent<CAbsoringController>(), nullptr);
        EXPECT_NE(r->GetComponent<CPraymidBuilder>(), nullptr);
        const auto* rival_leader = r->GetComponentInChildren<CCheerleaderAIEnemy>();
        ASSERT_NE(rival_leader, nullptr);
        EXPECT_EQ(rival_leader->Drum.Get() != nullptr && rival_leader->Drum->ActiveSelf(),
                  bandsman);
        ASSERT_NE(engine::MaterialLibrary::Shared().Find(rival_leader->CharacterMatName), nullptr)
            << rival_leader->CharacterMatName;
        EXPECT_EQ(std::count(colours.begin(), colours.end(), rival_leader->CharacterMatName), 0)
            << rival_leader->CharacterMatName;
        colours.push_back(rival_leader->CharacterMatName);
        ExpectOnTheMesh(nav, *r);
        EXPECT_GE(glm::distance(r->GetTransform().Position(), player.GetTransform().Position()),
                  10.0F);
    }

    std::vector<engine::NavGeometry*> geometry;
    level.GetComponentsInChildren<engine::NavGeometry>(geometry);
    int buildings = 0;
    for (const engine::NavGeometry* g : geometry) {
        if (g->Kind == engine::NavGeometryKind::Building) {
            ++buildings;
            EXPECT_NE(g->Object().GetComponent<CBuilding>(), nullptr) << g->Object().Path();
        }
    }
    EXPECT_GE(buildings, 6);
}

TEST(LevelContentTest, EveryLevelIsAPlayableLevelOfTheGame) {
    int levels_seen = 0;
    int bandsman_levels = 0;
    for (const char* scene : kLevelScenes) {
        SCOPED_TRACE(scene);
        testing_support::TestApp app(testing_support::TestAppOptions{.temp_assets = false});
        app.RegisterAllComponents();
        ASSERT_TRUE(app.Rt().Start().ok);
        app.RunFrames(2);
        ASSERT_TRUE(app.World().LoadSceneNow(app.World().GetSceneList().IndexOf(scene)).ok);
        CLevelManagerBase* levels = CLevelManagerBase::Instance.Get();
        ASSERT_NE(levels, nullptr);
        for (int i = 0; i < levels->GetMaxLevelCount(); ++i) {
            if (i > 0) {
                levels->NextLevel();
            }
            levels->LoadLevel();
            // The mesh of the level now active is built at the start of the next frame.
            app.RunFrames(1);
            ASSERT_NE(levels->Levels[i].Get(), nullptr);
            CheckLevel(app, *levels->Levels[i], bandsman_levels);
            ++levels_seen;
        }
    }
    EXPECT_EQ(levels_seen, 8);
    EXPECT_GE(bandsman_levels, 1);
}

TEST(LevelContentTest, TheLevelShellHoldsTheGameManagerAndItsTemplates) {
    testing_support::TestApp app(testing_support::TestAppOptions{.temp_assets = false});
    app.RegisterAllComponents();
    ASSERT_TRUE(app.Rt().Start().ok);
    app.RunFrames(2);
    ASSERT_EQ(app.World().CurrentScene().Name(), "Level1");

    const auto* manager = app.World().FindFirst<CProductSpecificGameManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->BuildingsInvisMaterialName, "BuildingSeeThrough");
    const auto* templates = manager->Object().GetComponent<CGenericGameObjectContainer>();
    ASSERT_NE(templates, nullptr);
    for (int key : {0, 1}) {
        SCOPED_TRACE(key);
        const SceneObject* neutral = templates->GetGameObject(key, 0);
        const SceneObject* pompon = templates->GetGameObject(key, 1);
        ASSERT_NE(neutral, nullptr);
        ASSERT_NE(pompon, nullptr);
        ASSERT_NE(templates->GetGameObject(key, 2), nullptr);
        // Templates wait in an inactive object: nothing of theirs runs until a clone is made.
        for (const SceneObject* t :
             std::vector<const SceneObject*>{neutral, pompon, templates->GetGameObject(key, 2)}) {
            EXPECT_FALSE(t->ActiveInHierarchy()) << t->Path();
        }
        EXPECT_EQ(neutral->Tag(), "AINeutral");
        const auto* ai = neutral->GetComponent<CCheerleaderAINeutral>();
        ASSERT_NE(ai, nullptr);
        // The bandsman's neutral carries its drum.
        EXPECT_EQ(ai->Drum.Get() != nullptr && ai->Drum->ActiveSelf(), key == 1);
        EXPECT_EQ(pompon->Tag(), "Pompon");
    }

    const auto* effects = manager->Object().GetComponent<CEffectManager>();
    ASSERT_NE(effects, nullptr);
    ASSERT_NE(effects->AbsorbCharacterEffect.Get(), nullptr);
    const auto* tint = effects->AbsorbCharacterEffect->GetComponent<CAbsorbEffectController>();
    ASSERT_NE(tint, nullptr);
    EXPECT_EQ(tint->ParticleSystems.size(), 2U);
    for (const auto& p : tint->ParticleSystems) {
        EXPECT_NE(p.Get(), nullptr);
    }

    const auto* ui = app.World().FindFirst<CProductSpecificGamePlayUI>();
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(ui->GameTimerText.Get(), nullptr);
    EXPECT_EQ(ui->GameTimerText->Object().Parent()->Name(), "GamePlayPanel");
}

}  // namespace
