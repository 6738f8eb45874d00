// The end-of-level coins reach the player's balance exactly once: when they arrive at the
// counter, and also when the level's scene goes while some are still flying.

#include <gtest/gtest.h>

#include <string>

#include "LevelTestSupport.h"
#include "framework/UserPersistentData.h"
#include "interface/GameplayUITestSupport.h"

namespace level_test {
namespace {

constexpr int kMembers = 3;  // the leader and two absorbed members
constexpr int kInitialCoins = 100;

/// The gameplay UI tests' level interface (real flying texts to the coin counter) with the
/// game's game manager, its templates and the small level.
class LevelRewardTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        engine::AudioSystem::Get().Reset();
        for (const char* clip : {"coin_1", "coin_2", "coin_3"}) {
            app.WriteAsset(std::string("audio/") + clip + ".wav", wav_test::ConstantClip(50));
        }
        gameplay_ui_test::RegisterTypes(app.Rt().Registry());
        app.RegisterAllComponents();
        std::string text =
            Replaced(gameplay_ui_test::SceneText("CProductSpecificGamePlayUI"),
                     R"({"type": "CGameManagerBase"})",
                     std::string(R"({"type": "CProductSpecificGameManager"},)") + kTemplates);
        const std::string level =
            std::string(R"({"name": "Hub", "components": [{"type": "CSubjectCreator"}]},)") +
            kTemplateObjects + "," + Replaced(kLevelObjects, "@TIME@", "0.1") + ",";
        text.insert(text.find('[') + 1, level);
        CTime::GetInstance().Zeroize();
        app.LoadScene(text);
        Bind();
        user = CUserPersistentData::Instance.Get();
        ASSERT_NE(user, nullptr);
        ASSERT_EQ(user->GetTotalCoins(), kInitialCoins);
        Start();
        ASSERT_TRUE(app.RunUntil([this] { return processor->IsRewardReceived; }, 100));
    }
    void TearDown() override {
        engine::AudioSystem::Get().Reset();
        LevelTest::TearDown();
    }
    int Stored() { return app.Rt().Prefs().GetInt("TotalCoins"); }
    CUserPersistentData* user = nullptr;
};

TEST_F(LevelRewardTest, EveryMembersCoinArrivesOnce) {
    EXPECT_EQ(manager->GetCoinCollected(), kMembers);
    ASSERT_TRUE(
        app.RunUntil([this] { return user->GetTotalCoins() == kInitialCoins + kMembers; }, 100));
    app.RunFrames(100);
    EXPECT_EQ(user->GetTotalCoins(), kInitialCoins + kMembers);
    EXPECT_EQ(Stored(), kInitialCoins + kMembers);
    EXPECT_EQ(manager->GetCoinCollected(), kMembers);
    ASSERT_TRUE(RunToOutcome());
    EXPECT_EQ(manager->GetCoinCollected(), kMembers);
}

TEST_F(LevelRewardTest, CoinsStillFlyingWhenTheSceneGoesAreCreditedOnce) {
    // The last coin set off a frame ago: every coin is still on its way.
    EXPECT_EQ(user->GetTotalCoins(), kInitialCoins);
    app.LoadScene(R"({"objects": [{"name": "Next", "components": [{"type": "CUserPersistentData",
        "fields": {"InitialCoinValue": 100}}]}]})",
                  "next.json");
    app.RunFrames(100);
    EXPECT_EQ(Stored(), kInitialCoins + kMembers);
    ASSERT_NE(CUserPersistentData::Instance.Get(), nullptr);
    EXPECT_EQ(CUserPersistentData::Instance.Get()->GetTotalCoins(), kInitialCoins + kMembers);
}

}  // namespace
}  // namespace level_test
