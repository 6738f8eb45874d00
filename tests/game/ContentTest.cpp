// The game's content in assets/: every scene of the list loads, and a fresh start plays the
// first level scene with its levels in order.

#include <gtest/gtest.h>

#include "engine/camera/CameraRig.h"
#include "engine/nav/NavigationSystem.h"
#include "framework/GameManagerBase.h"
#include "framework/LevelManagerBase.h"
#include "framework/LevelObject.h"
#include "framework/SceneManagerBase.h"
#include "framework/TabToPlayReceiver.h"
#include "game/GameComponents.h"
#include "game/ProductSpecificApp.h"
#include "gameplay/StandInLevelProcessor.h"
#include "support/TestApp.h"

namespace {

testing_support::TestAppOptions RepoAssets() {
    return testing_support::TestAppOptions{.temp_assets = false};
}

void RegisterTypes(engine::ComponentRegistry& registry) {
    game::RegisterAllComponents(registry);
}

TEST(ContentTest, EverySceneOfTheListLoads) {
    testing_support::TestApp app(RepoAssets());
    RegisterTypes(app.Rt().Registry());
    ASSERT_TRUE(app.Rt().Start().ok);
    const engine::SceneList& list = app.World().GetSceneList();
    ASSERT_GE(list.Count(), 6);
    for (int i = 0; i < list.Count(); ++i) {
        SCOPED_TRACE(list.At(i)->name);
        const engine::LoadResult r = app.World().LoadSceneNow(i);
        EXPECT_TRUE(r.ok) << r.error;
        if (i > 0) {
            // Every level scene: each "Level" object carries a level object and a camera rig.
            for (engine::SceneObject* level : app.World().FindAllWithTag("Level")) {
                EXPECT_NE(level->GetComponent<CLevelObject>(), nullptr) << level->Path();
                EXPECT_NE(level->GetComponentInChildren<engine::CameraRig>(true), nullptr)
                    << level->Path();
            }
        }
    }
}

TEST(ContentTest, AFreshStartPlaysTheFirstLevelSceneWithItsLevels) {
    testing_support::TestApp app(RepoAssets());
    RegisterTypes(app.Rt().Registry());
    ASSERT_TRUE(app.Rt().Start().ok);
    app.RunFrames(2);
    EXPECT_EQ(app.World().CurrentScene().Name(), "Level1");
    ASSERT_NE(CSceneManagerBase::Instance.Get(), nullptr);
    EXPECT_EQ(CSceneManagerBase::Instance->GetLevelIndex(), 1);
    ASSERT_NE(CLevelManagerBase::Instance.Get(), nullptr);
    EXPECT_EQ(CLevelManagerBase::Instance->GetMaxLevelCount(), 1);

    // The three-level scene orders its levels and activates them one by one.
    ASSERT_TRUE(app.World().RequestLoadScene("Level3"));
    app.RunFrames(1);
    CLevelManagerBase* levels = CLevelManagerBase::Instance.Get();
    ASSERT_NE(levels, nullptr);
    ASSERT_EQ(levels->GetMaxLevelCount(), 3);
    std::vector<std::string> names;
    for (const auto& l : levels->Levels) {
        names.push_back(l->Name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Level1", "Level2", "Level3"}));
    levels->LoadLevel();
    EXPECT_TRUE(levels->Levels[0]->ActiveSelf());
    EXPECT_FALSE(levels->Levels[1]->ActiveSelf());
    ASSERT_NE(CGameManagerBase::Instance.Get(), nullptr);
    EXPECT_NE(CGameManagerBase::Instance->CamRigCamera.Get(), nullptr);

    // The active level's city is walkable in its streets, not inside its buildings, and the
    // main menu's backdrop city adds nothing to the mesh.
    app.RunFrames(1);
    engine::NavigationSystem& nav = app.Rt().Navigation();
    ASSERT_TRUE(nav.HasMesh());
    const std::uint32_t walkable = nav.AreaMask("Walkable");
    engine::NavHit hit;
    EXPECT_TRUE(nav.SamplePosition({0, 0, 0}, 0.5F, walkable, &hit));
    EXPECT_FALSE(nav.SamplePosition({-12, 0, -9}, 1.0F, walkable, &hit));  // Building1
    EXPECT_FALSE(nav.SamplePosition({-200, 0, 0}, 2.0F, walkable, &hit));
    EXPECT_FALSE(nav.SamplePosition({80, 0, 0}, 2.0F, walkable, &hit));  // Level2 is inactive
}

}  // namespace
