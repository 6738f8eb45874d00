// The interface in the game's level scenes: every level scene carries the gameplay UI with its
// widgets, its buttons named after the application core's operations, its pooled reward texts
// and its reward sounds; a reward flown there reaches the balance; the interface goes with its
// scene.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiButton.h"
#include "framework/GameManagerBase.h"
#include "framework/UserPersistentData.h"
#include "interface/GameplayUIBase.h"
#include "library/ObjectPoolingSystem.h"
#include "library/Time.h"
#include "support/TestApp.h"

namespace {

TEST(GameplayUISceneContentTest, EveryLevelSceneCarriesTheWholeInterface) {
    for (const char* scene : {"Level1", "Level2", "Level3", "PartyLevel", "BonusLevel"}) {
        SCOPED_TRACE(scene);
        engine::AudioSystem::Get().Reset();
        testing_support::TestApp app(testing_support::TestAppOptions{.temp_assets = false});
        app.RegisterAllComponents();
        // The start-up scene hands over to the first level scene; then the one under test.
        ASSERT_TRUE(app.Rt().Start().ok);
        app.RunFrames(2);
        CTime::GetInstance().Zeroize();
        const engine::LoadResult r =
            app.World().LoadSceneNow(app.World().GetSceneList().IndexOf(scene));
        ASSERT_TRUE(r.ok) << r.error;
        ASSERT_EQ(app.World().CurrentScene().Name(), scene);

        CGameplayUIBase* ui = CGameplayUIBase::Instance.Get();
        ASSERT_NE(ui, nullptr);
        EXPECT_NE(ui->Cam.Get(), nullptr);
        EXPECT_NE(ui->mAudioSource.Get(), nullptr);
        EXPECT_NE(ui->AchivementObjectCache.mText.Get(), nullptr);
        EXPECT_NE(ui->AchivementObjectCache.mAnimation.Get(), nullptr);
        EXPECT_EQ(ui->RewardEffect.Clips.size(), 3U);

        // The buttons (shown or not), by the operation of the application core each one runs.
        std::map<std::string, int> actions;
        std::vector<engine::UiButton*> buttons;
        for (engine::SceneObject* root : app.World().CurrentScene().Roots()) {
            root->GetComponentsInChildren<engine::UiButton>(buttons, true);
        }
        for (const engine::UiButton* b : buttons) {
            ++actions[b->Action];
        }
        EXPECT_EQ(actions,
                  (std::map<std::string, int>{{"OnInventoryCloseClicked", 1},
                                              {"OnNextLevelClicked", 1},
                                              {"OnNextLevelWithWithMultipliedCoinClicked", 1},
                                              {"OnRestartClicked", 2},
                                              {"OnShowInventoryClicked", 1},
                                              {"PassLevel", 1},
                                              {"StartPlay", 1},
                                              // The settings screen and the review prompt.
                                              {"ShowSettings", 1},
                                              {"HideSettings", 1},
                                              {"CloseReviewPrompt", 1}}));
        EXPECT_EQ(ui->SkipButton.Get()->GetComponent<engine::UiButton>()->Action, "PassLevel");

        // The screens and counters the application core drives all find their widgets.
        ui->Init();
        ui->EnterMainMenu();
        ui->ShowGamePlayUIs();
        ui->ShowWinUIs();
        ui->ShowFailUIs();
        ui->ShowWeaponInventory();
        ui->SetLevel("LV. 1");
        ui->SetCoinCollected(4);
        ui->SetFeverModePercent(30.0F);
        ui->SetProgressPercent(60.0F);
        ui->SetItemCount(2);
        ui->SetItemName("Pompon");
        ui->UpdateTotalCoins();
        ui->SetMainMenuTotalCoins(10);
        ui->EnterRestartMenu();
        ui->ShowAchivement(2);
        ui->StartBonusCollectAnim(engine::Vec3(0.0F), 1, engine::Vec3(0.0F), false);

        // A reward from the game manager, with its sound, reaches the balance on arrival.
        CUserPersistentData* user = CUserPersistentData::Instance.Get();
        ASSERT_NE(user, nullptr);
        const int before = user->GetTotalCoins();
        app.Logs().Clear();
        CGameManagerBase::Instance->CollectReward(engine::Vec3(0.0F), 2, engine::Vec3(0.0F), true);
        EXPECT_EQ(engine::AudioSystem::Get().VoiceCount(), 1U);
        app.RunFrames(60);
        EXPECT_EQ(user->GetTotalCoins(), before + 2);
        EXPECT_EQ(app.Logs().Count(engine::LogLevel::Warning), 0);
        EXPECT_EQ(app.Logs().Count(engine::LogLevel::Error), 0);

        // The interface goes with its scene: after the next load there is one again.
        ASSERT_TRUE(app.World().LoadSceneNow(app.World().GetSceneList().IndexOf("Level2")).ok);
        EXPECT_EQ(app.World().FindAll<CGameplayUIBase>().size(), 1U);
        EXPECT_EQ(app.World().FindAll<CGameManagerBase>().size(), 1U);
    }
    engine::AudioSystem::Get().Reset();
}

}  // namespace
