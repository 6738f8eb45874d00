// The level manager inside one scene: finding and ordering the levels, activating the current
// one and handing its camera rig over, moving on, choosing a level, the restart policy, and the
// set-up errors of levels without a level object or a camera rig.

#include "framework/LevelManagerBase.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/camera/CameraRig.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "framework/GameManagerBase.h"
#include "framework/LevelObject.h"
#include "framework/UserPersistentData.h"
#include "game/ProductSpecificLevelManager.h"
#include "library/FrameworkErrors.h"
#include "services/AnalyticsManager.h"
#include "support/TestApp.h"

namespace {

/// A level object that counts what the level manager asks of it.
class CountingLevelObject : public CLevelObject {
    SCENE_COMPONENT(CountingLevelObject)
public:
    // Counted only after the base version has returned, so a load that throws leaves it unchanged.
    int loads = 0;
    int disposals = 0;
    int activations = 0;
    // Number of disposals at the moment of the latest activation. -1 means `MakeActive` has not
    // run, which keeps that case apart from a run with no disposal before it (0).
    int disposals_seen = -1;
    // Starts as true so that a test expecting false also proves that `MakeActive` ran and
    // overwrote it.
    bool active_when_made_active = true;
    void LoadLevelObjects() override {
        CLevelObject::LoadLevelObjects();
        ++loads;
    }
    void MakeActive(CGameManagerBase& game_manager) override {
        // Both snapshots are taken before the base call, so they show the state in which the
        // manager hands the level over, untouched by the activation itself.
        disposals_seen = disposals;
        active_when_made_active = Object().ActiveSelf();
        CLevelObject::MakeActive(game_manager);
        // Reached only if the base version returns: an activation that throws is not counted.
        ++activations;
    }
    // Counts without calling the base version, so the numbers show the manager's requests alone.
    void DisposeAllLevelSpecificGarbage() override { ++disposals; }
};

/// Records the coin balances it is sent.
class CurrencyAnalytics : public CAnalyticsManager {
public:
    std::vector<int> balances;
    void LogIngameCurrency(int val) override { balances.push_back(val); }
};

/// A level object named `name` with a camera rig tagged "RigCamera" below it (unless `rig` is
/// false) and `fields` for its level object.
std::string Level(const std::string& name, bool rig = true, const std::string& fields = "{}",
                  const std::string& type = "CountingLevelObject") {
    // The text is pasted in unescaped: `name` must need no JSON escaping and `fields` must itself
    // be a complete JSON object, such as {"RequireSceneReloadAtRestart": false}.
    std::string level = R"({"name": ")" + name + R"(", "tag": "Level", "components": [{"type": ")" +
                        type + R"(", "fields": )" + fields + "}]";
    // The rig sits two steps below the level, for example at Level1/Stage/Rig/Shot, so a search
    // through direct children alone would not find it.
    if (rig) {
        level += R"(, "children": [{"name": "Stage", "children": [
            {"name": "Rig", "tag": "RigCamera", "components": [{"type": "CameraRig"}],
             "children": [{"name": "Shot", "components": [{"type": "VirtualCamera"}]}]}]}])";
    }
    return level + "}";
}

// Builds the scene file around an "App" object that carries both managers. `manager_fields` is the
// JSON object with the level manager's settings.
std::string Scene(const std::vector<std::string>& levels,
                  const std::string& manager_fields = "{}") {
    std::string objects =
        R"({"name": "App", "components": [{"type": "CGameManagerBase"},
            {"type": "CProductSpecificLevelManager", "fields": )" +
        manager_fields + "}]}";
    // The leading comma is right for every level, the first included, because "App" already stands
    // at the head of the list.
    for (const std::string& l : levels) {
        objects += ", " + l;
    }
    return R"({"objects": [)" + objects + "]}";
}

class LevelManagerTest : public ::testing::Test {
protected:
    // The types named in the scene text are registered before a test calls `Load`, since the
    // loader has to make components from those names.
    void SetUp() override {
        engine::ComponentRegistry& r = app.Rt().Registry();
        r.Add<CGameManagerBase>();
        r.Add<CLevelManagerBase>();
        r.Add<CProductSpecificLevelManager>();
        r.Add<CLevelObject>();
        r.Add<CountingLevelObject>();
    }
    // Loads a scene and picks up the managers it created. It returns void because ASSERT_NE needs
    // that, so the results go into the fixture's members.
    void Load(const std::string& json) {
        app.LoadScene(json);
        manager = CLevelManagerBase::Instance.Get();
        ASSERT_NE(manager, nullptr);
        game_manager = CGameManagerBase::Instance.Get();
    }
    engine::SceneObject* Obj(const std::string& path) { return app.World().FindObject(path); }
    // The object must exist in the scene, because the lookup result is used directly. It finds an
    // object whether it is active or not, which the tests rely on after levels are switched off.
    CountingLevelObject* LevelOf(const std::string& name) {
        return Obj(name)->GetComponent<CountingLevelObject>();
    }
    /// Names of the levels active in the scene.
    std::vector<std::string> ActiveLevels() {
        // Walks the manager's own list, so the names come out in level order and not in scene
        // order.
        std::vector<std::string> out;
        for (const auto& level : manager->Levels) {
            if (level->ActiveSelf()) {
                out.push_back(level->Name());
            }
        }
        return out;
    }

    testing_support::TestApp app;
    // Neither pointer owns anything: the objects belong to the scene in `app`, and both are null
    // until `Load` has run.
    CLevelManagerBase* manager = nullptr;
    CGameManagerBase* game_manager = nullptr;
};

TEST_F(LevelManagerTest, LevelsAreFoundOrderedByNameAndDeactivated) {
    // Listed out of order on purpose. "Level0" has the tag but is inactive, so it is passed over,
    // and its lack of a level object raises no set-up error. "Decor" is active but has another
    // tag.
    Load(Scene({Level("Level10"), Level("level2"), Level("Level1"),
                R"({"name": "Level0", "tag": "Level", "active": false})",
                R"({"name": "Decor", "tag": "Untagged"})"}));
    std::vector<std::string> names;
    for (const auto& level : manager->LevelObjects) {
        names.push_back(level->Object().Name());
    }
    // Culture-aware text order: Level10 before level2.
    EXPECT_EQ(names, (std::vector<std::string>{"Level1", "Level10", "level2"}));
    // `Levels` and `LevelObjects` run in parallel: index 2 is "level2" in both.
    ASSERT_EQ(manager->Levels.size(), 3U);
    EXPECT_EQ(manager->Levels[2]->Name(), "level2");
    EXPECT_EQ(manager->GetMaxLevelCount(), 3);
    // Loading the scene only prepares the levels; none is on until `LoadLevel` is called.
    EXPECT_TRUE(ActiveLevels().empty());
    for (const char* name : {"Level1", "level2", "Level10"}) {
        EXPECT_EQ(LevelOf(name)->loads, 1) << name;
        // Each level cached its camera rig before it was switched off.
        EXPECT_EQ(LevelOf(name)->TaggedObjectCacher.GetObjectsOfGivenTag("RigCamera").size(), 1U);
    }
    EXPECT_EQ(manager->GameManager.Get(), game_manager);
    EXPECT_FALSE(Obj("Level0")->ActiveSelf());
    EXPECT_TRUE(Obj("Decor")->ActiveSelf());
}

TEST(LevelNameOrderTest, CultureAwareTextOrder) {
    struct Case {
        const char* a;
        const char* b;
        bool less;
    };
    // Letters are compared without case first: "alpha" precedes "Beta", although plain character
    // codes would put the capital first. Digits count one by one, so "Level10" precedes "Level2"
    // because 1 < 2. Case only breaks a tie, lower case first: "level1" precedes "Level1". Equal
    // names give false both ways, as a sort predicate must.
    for (const Case& c : {Case{"Level1", "Level2", true}, Case{"Level10", "Level2", true},
                          Case{"Level2", "Level10", false}, Case{"level2", "Level10", false},
                          Case{"LEVEL1", "level20", true}, Case{"Level1", "Level1", false},
                          Case{"Level", "Level1", true}, Case{"Level02", "Level1", true},
                          Case{"Level2b", "Level2a", false}, Case{"alpha", "Beta", true},
                          Case{"Level1A", "Level1b", true}, Case{"level1", "Level1", true},
                          Case{"Level1", "level1", false}}) {
        EXPECT_EQ(CLevelManagerBase::LevelNameLess(c.a, c.b), c.less) << c.a << " < " << c.b;
    }
}

TEST_F(LevelManagerTest, LevelsAreActivatedInOrderAndHandTheirRigOver) {
    // The scene lists the levels backwards, so the order of activation can only come from the
    // sorted names.
    Load(Scene({Level("Level3"), Level("Level2"), Level("Level1")}));
    manager->LoadLevel();
    EXPECT_EQ(ActiveLevels(), std::vector<std::string>{"Level1"});
    CountingLevelObject* first = LevelOf("Level1");
    // `LoadLevel` disposes of leftovers even on the first activation, when the level has not been
    // played yet.
    EXPECT_EQ(first->disposals, 1);
    EXPECT_EQ(first->activations, 1);
    // Disposal comes first, and the level is still inactive when it is made active.
    EXPECT_EQ(first->disposals_seen, 1);
    EXPECT_FALSE(first->active_when_made_active);
    EXPECT_EQ(game_manager->GetCamRigCamera(),
              Obj("Level1/Stage/Rig")->GetComponent<engine::CameraRig>());
    ASSERT_NE(game_manager->GetCamRigVirtualCamera(), nullptr);
    EXPECT_EQ(game_manager->GetCamRigVirtualCamera()->Object().Path(), "Level1/Stage/Rig/Shot");

    // Moving on switches the level off; the next one waits for `LoadLevel`.
    manager->NextLevel();
    // The index counts from zero: it moves from 0 to 1, which is "Level2". The level being left is
    // disposed of once more, making two disposals in all.
    EXPECT_EQ(manager->GetLevelInScene(), 1);
    EXPECT_EQ(first->disposals, 2);
    EXPECT_TRUE(ActiveLevels().empty());
    manager->LoadLevel();
    EXPECT_EQ(ActiveLevels(), std::vector<std::string>{"Level2"});
    EXPECT_EQ(game_manager->GetCamRigCamera(),
              Obj("Level2/Stage/Rig")->GetComponent<engine::CameraRig>());

    // A restart without a scene reload activates the same level again.
    manager->LoadLevel();
    EXPECT_EQ(ActiveLevels(), std::vector<std::string>{"Level2"});
    // One activation came from the load after `NextLevel`, the other from the restart.
    EXPECT_EQ(LevelOf("Level2")->activations, 2);
}

TEST_F(LevelManagerTest, ChangeLevelInSceneChoosesTheNextLoadedLevel) {
    Load(Scene({Level("Level1"), Level("Level2"), Level("Level3")}));
    // Only the index changes here; nothing is switched on until `LoadLevel` reads it.
    manager->ChangeLevelInScene(1);
    EXPECT_TRUE(
        app.Logs().Has(engine::LogLevel::Message, "Next Level: Level2 and Level Number: 1"));
    EXPECT_TRUE(ActiveLevels().empty());
    manager->LoadLevel();
    EXPECT_EQ(ActiveLevels(), std::vector<std::string>{"Level2"});
    // An index beyond the three levels is stored as it is, neither refused nor clamped. No level
    // has that number, so the name in the message stays empty, which leaves two spaces in a row.
    manager->ChangeLevelInScene(7);
    EXPECT_TRUE(app.Logs().Has(engine::LogLevel::Message, "Next Level:  and Level Number: 7"));
    EXPECT_EQ(manager->GetLevelInScene(), 7);
}

TEST_F(LevelManagerTest, TheFirstLevelIsASceneSetting) {
    // The setting counts from zero, so 2 selects the third level.
    Load(Scene({Level("Level1"), Level("Level2"), Level("Level3")}, R"({"LevelInScene": 2})"));
    manager->LoadLevel();
    EXPECT_EQ(ActiveLevels(), std::vector<std::string>{"Level3"});
}

TEST_F(LevelManagerTest, RestartPolicyIsTheCurrentLevels) {
    Load(Scene(
        {Level("Level1"), Level("Level2", true, R"({"RequireSceneReloadAtRestart": false})")}));
    // "Level1" leaves the field out of its settings, so this is the default: reload the scene.
    EXPECT_TRUE(manager->ShouldReleadSceneAtRestart());
    manager->ChangeLevelInScene(1);
    EXPECT_FALSE(manager->ShouldReleadSceneAtRestart());
    // With two levels the valid indexes are 0 and 1. Setting 2 succeeds, and the range is checked
    // when the policy is read from the level.
    manager->ChangeLevelInScene(2);
    EXPECT_THROW(manager->ShouldReleadSceneAtRestart(), std::out_of_range);
    manager->ChangeLevelInScene(-1);
    EXPECT_THROW(manager->LoadLevel(), std::out_of_range);
}

TEST_F(LevelManagerTest, LevelWithoutCameraRigCannotBeMadeActive) {
    Load(Scene({Level("Level1", false), Level("Level2")}));
    // "Level2" is activated first so that the game manager already holds a rig. The failed
    // activation below must leave that rig in place.
    manager->ChangeLevelInScene(1);
    manager->LoadLevel();
    engine::CameraRig* rig = game_manager->GetCamRigCamera();
    ASSERT_NE(rig, nullptr);
    manager->ChangeLevelInScene(0);
    // No object tagged "RigCamera" at all ends in std::out_of_range; a tagged object without the
    // component, further down, ends in CSetupError. In both cases the level stays off, because it
    // is switched on only after it has been made active.
    EXPECT_THROW(manager->LoadLevel(), std::out_of_range);
    EXPECT_FALSE(Obj("Level1")->ActiveSelf());
    EXPECT_EQ(game_manager->GetCamRigCamera(), rig);

    // A "RigCamera" object without a camera rig is a set-up error.
    engine::SceneObject* fake = app.World().CreateObject("Rig", Obj("Level1"));
    fake->SetTag("RigCamera");
    // The level cached its tagged objects when the scene was loaded, before this object existed,
    // so the cache has to be filled again for the object to be found.
    LevelOf("Level1")->LoadLevelObjects();
    EXPECT_THROW(manager->LoadLevel(), CSetupError);
    EXPECT_FALSE(Obj("Level1")->ActiveSelf());
}

TEST_F(LevelManagerTest, InactiveRigsAreSkippedAndTheFirstActiveOneIsUsed) {
    Load(Scene({R"({"name": "Level1", "tag": "Level", "components": [{"type": "CLevelObject"}],
                   "children": [
                     {"name": "Off", "tag": "RigCamera", "active": false,
                      "components": [{"type": "CameraRig"}]},
                     {"name": "Group", "children": [
                       {"name": "Deep", "tag": "RigCamera", "components": [{"type": "CameraRig"}]}]},
                     {"name": "Later", "tag": "RigCamera", "components": [{"type": "CameraRig"}]}]})"}));
    manager->LoadLevel();
    // The search goes depth first: "Off" is skipped as inactive, then "Group" is searched to the
    // bottom before its sibling "Later" is reached. A level by level search would have returned
    // "Later".
    EXPECT_EQ(game_manager->GetCamRigCamera()->Object().Path(), "Level1/Group/Deep");
}

TEST_F(LevelManagerTest, LevelWithoutLevelObjectIsASetupError) {
    Load(Scene({Level("Level1")}));
    // Unlike the inactive "Level0" of the ordering test, this one is active, so it is not skipped
    // and its lack of a level object counts.
    engine::SceneObject* bad = app.World().CreateObject("Level0");
    bad->SetTag("Level");
    EXPECT_THROW(manager->LoadAllLevels(), CSetupError);
    // Nothing was switched off or listed again.
    EXPECT_TRUE(bad->ActiveSelf());
    EXPECT_EQ(manager->LevelObjects.size(), 1U);
}

TEST_F(LevelManagerTest, NextLevelLogsTheCoinBalance) {
    Load(Scene({Level("Level1"), Level("Level2")}));
    auto* analytics = app.World().CreateObject("Analytics")->AddComponent<CurrencyAnalytics>();
    auto* data = Obj("App")->AddComponent<CUserPersistentData>();
    // Brings the balance to exactly 250 from any start: with 100 coins it adds 150.
    data->AddCoins(250 - data->GetTotalCoins());
    manager->LoadLevel();
    manager->NextLevel();
    EXPECT_EQ(analytics->balances, std::vector<int>{250});
    // Without a hub the level still moves on.
    analytics->Destroy();
    // A frame is run so that the destruction has taken effect before the next call looks for the
    // hub.
    app.RunFrames(1);
    manager->NextLevel();
    EXPECT_EQ(manager->GetLevelInScene(), 2);
}

}  // namespace
