// The level manager and the scene manager: the level count of each scene, and the hand-over to
// the next scene when a scene's levels are used up (or it has none).

#include <gtest/gtest.h>

#include <string>

#include "SceneManagerTestSupport.h"
#include "framework/GameManagerBase.h"
#include "framework/LevelManagerBase.h"
#include "framework/LevelObject.h"
#include "game/ProductSpecificLevelManager.h"

namespace {

using scene_test::Regular;
using scene_test::SceneManagerTest;
using scene_test::SceneRun;
using scene_test::SceneSpec;

/// A level scene with `count` levels named Level1.. and the first level `first`.
SceneSpec LevelScene(const std::string& name, int count, int first = 0) {
    std::string objects = R"({"name": "App", "components": [{"type": "CGameManagerBase"},
        {"type": "CProductSpecificLevelManager", "fields": {"LevelInScene": )" +
                          std::to_string(first) + "}}]}";
    for (int i = 1; i <= count; ++i) {
        objects += R"(, {"name": "Level)" + std::to_string(i) +
                   R"(", "tag": "Level", "components": [{"type": "CLevelObject"}],
            "children": [{"name": "Rig", "tag": "RigCamera", "components": [{"type": "CameraRig"}],
                          "children": [{"name": "Shot", "components": [{"type": "VirtualCamera"}]}]}]})";
    }
    SceneSpec desc = Regular(name);
    desc.file_text = R"({"objects": [)" + objects + "]}";
    return desc;
}

/// The scene manager tests' fixture: the hub starts and ends empty.
class LevelSceneHandOverTest : public SceneManagerTest {};

void Register(SceneRun& run) {
    engine::ComponentRegistry& r = run.app.Rt().Registry();
    r.Add<CGameManagerBase>();
    r.Add<CProductSpecificLevelManager>();
    r.Add<CLevelObject>();
}

TEST_F(LevelSceneHandOverTest, UsedUpLevelsHandOverToTheNextScene) {
    SceneRun run({LevelScene("Three", 3), LevelScene("Two", 2, 1)});
    Register(run);
    run.Start();
    ASSERT_EQ(run.Playing(), "Three");
    CSceneManagerBase& scenes = run.Manager();
    EXPECT_EQ(scenes.SceneLevelCounts.at(static_cast<std::size_t>(scenes.CurrentSceneInd)), 3);

    CLevelManagerBase* levels = CLevelManagerBase::Instance.Get();
    ASSERT_NE(levels, nullptr);
    levels->LoadLevel();
    // From the first level only the second is next, in this scene.
    levels->NextLevel();
    run.app.RunFrames(1);
    ASSERT_EQ(run.Playing(), "Three");
    EXPECT_EQ(levels->GetLevelInScene(), 1);
    levels->LoadLevel();
    levels->NextLevel();
    levels->LoadLevel();
    EXPECT_EQ(run.app.World().FindObject("Level3")->ActiveSelf(), true);
    // From the third: the next scene, whose manager starts at its own first level.
    levels->NextLevel();
    EXPECT_EQ(levels->GetLevelInScene(), 3);
    run.app.RunFrames(1);
    ASSERT_EQ(run.Playing(), "Two");
    CLevelManagerBase* next = CLevelManagerBase::Instance.Get();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->GetLevelInScene(), 1);
    EXPECT_EQ(next->GetMaxLevelCount(), 2);
    EXPECT_EQ(scenes.SceneLevelCounts.at(static_cast<std::size_t>(scenes.CurrentSceneInd)), 2);
}

TEST_F(LevelSceneHandOverTest, SceneWithoutLevelsHandsOverAtTheFirstLoad) {
    SceneRun run({LevelScene("Empty", 0), LevelScene("One", 1)});
    Register(run);
    run.Start();
    ASSERT_EQ(run.Playing(), "Empty");
    CLevelManagerBase* levels = CLevelManagerBase::Instance.Get();
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->GetMaxLevelCount(), 0);
    levels->LoadLevel();
    run.app.RunFrames(1);
    EXPECT_EQ(run.Playing(), "One");
}

}  // namespace
