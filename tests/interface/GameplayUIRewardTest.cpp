// Flying reward texts: made from their templates, placed at the screen point plus a random shift,
// credited to the player's balance exactly once, on arrival, and kept across a restart; the
// emphasised, delayed, screen-space and bonus forms; destinations; pooled templates.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/UiClipPlayer.h"
#include "engine/ui/UiRect.h"
#include "interface/GameplayUITestSupport.h"
#include "library/FrameworkErrors.h"
#include "support/TempDir.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using gameplay_ui_test::GameplayUIFixture;

// An upper bound for the waiting loops: with some 16 frames to spare, a text that never arrives
// ends in a failed check instead of an endless loop.
constexpr int kMaxFlightFrames = 60;  // 0.85 s of hop and flight is about 44 frames

// Most tests start a text, watch the balance for the frame it changes, and then look at what the
// arrival set off. The balance starts at 100, which explains the totals throughout.
class GameplayUIRewardTest : public GameplayUIFixture {
protected:
    /// Every flying text (reward or bonus) that is still on its way.
    std::vector<engine::SceneObject*> Flying() const {
        std::vector<engine::SceneObject*> out;
        // A text counts as flying while its CRewardData can be found, so parked texts drop out.
        // Tests that index the result rely on it following the order in which the texts were
        // started.
        for (CRewardData* d : app.World().FindAll<CRewardData>()) {
            out.push_back(&d->Object());
        }
        return out;
    }
    /// Runs frames until the balance differs from `from`; the frames it took, or -1.
    int FramesUntilBalanceLeaves(int from) {
        // Counting starts at 1, so the result is the number of frames run, including the one that
        // brought the change. Texts landing in the same frame show up as a single change.
        for (int i = 1; i <= kMaxFlightFrames; ++i) {
            app.RunFrames(1);
            if (user->GetTotalCoins() != from) {
                return i;
            }
        }
        return -1;
    }
    static Vec2 CanvasPos(const engine::SceneObject* o) {
        return o->GetComponent<engine::UiRect>()->CanvasPosition();
    }
    engine::UiClipPlayer* Anim(const std::string& path) const {
        return Find(path)->GetComponent<engine::UiClipPlayer>();
    }
};

TEST_F(GameplayUIRewardTest, TheCoinsReachTheBalanceOnceWhenTheTextArrives) {
    // The last argument asks for the collection sound; the second Vec3 is a shift on the screen.
    manager->CollectReward(Vec3(0.0F), 3, Vec3(0.0F), false);
    EXPECT_EQ(manager->GetCoinCollected(), 3);  // the level's count at once
    EXPECT_EQ(user->GetTotalCoins(), 100);      // the balance only on arrival
    std::vector<engine::SceneObject*> texts = Flying();
    ASSERT_EQ(texts.size(), 1U);
    engine::SceneObject* text = texts[0];
    EXPECT_EQ(text->Parent(), app.World().FindObject("App/Canvas"));
    EXPECT_EQ(text->GetComponent<engine::UiText>()->Text, "+3");
    EXPECT_EQ(text->GetComponent<CRewardData>()->Reward, 3);
    EXPECT_EQ(text->GetComponent<engine::UiRect>()->RectSize(), Vec2(120.0F, 60.0F));
    EXPECT_EQ(text->GetComponent<CLifeController>()->StartScale, Vec3(0.8F, 0.8F, 1.0F));

    // The range leaves a few frames on either side of the expected flight time, so small changes
    // in frame rounding do not break the test.
    const int frames = FramesUntilBalanceLeaves(100);
    EXPECT_GE(frames, 40);
    EXPECT_LE(frames, 46);
    EXPECT_EQ(user->GetTotalCoins(), 103);
    // The stored preference must change together with the balance in memory.
    EXPECT_EQ(app.Rt().Prefs().GetInt("TotalCoins"), 103);
    EXPECT_FALSE(text->ActiveSelf());  // parked
    // The counter shows the coins of this level, 3, and not the balance of 103.
    EXPECT_EQ(Text("GamePlayPanel/CoinCounter")->Text, "3");
    EXPECT_TRUE(Anim("GamePlayPanel/CoinIcon")->IsPlaying("Pop"));

    // Far longer than a second flight would take, so a repeated credit would show up here.
    app.RunFrames(100);
    EXPECT_EQ(user->GetTotalCoins(), 103);
    EXPECT_TRUE(Flying().empty());
}

TEST_F(GameplayUIRewardTest, TenTextsOfOneFrameStartInTheirSquareAndAllArrive) {
    for (int i = 0; i < 10; ++i) {
        manager->CollectReward(Vec3(0.0F), 1, Vec3(0.0F), false);
    }
    std::vector<engine::SceneObject*> texts = Flying();
    ASSERT_EQ(texts.size(), 10U);
    // The world origin is the middle of the screen: (540, 960).
    std::vector<Vec2> starts;
    for (const engine::SceneObject* t : texts) {
        const Vec2 p = CanvasPos(t);
        SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
        // The random shift goes from 0 to 50 on each axis, up and to the right only, so the
        // allowed square has the exact start point as its lower left corner.
        EXPECT_GE(p.x, 540.0F);
        EXPECT_LE(p.x, 590.0F);
        EXPECT_GE(p.y, 960.0F);
        EXPECT_LE(p.y, 1010.0F);
        EXPECT_EQ(p.x, std::floor(p.x));  // whole pixels
        starts.push_back(p);
    }
    int distinct = 0;
    // The other nine texts are compared with the first. Up to one of them may land on the same
    // spot by chance; more would suggest that they share one shift.
    for (std::size_t i = 1; i < starts.size(); ++i) {
        distinct += starts[i] != starts[0] ? 1 : 0;
    }
    EXPECT_GE(distinct, 8);

    // All ten started in one frame and so land in one frame, which makes the first change of
    // balance already the full 110.
    ASSERT_GT(FramesUntilBalanceLeaves(100), 0);
    EXPECT_EQ(user->GetTotalCoins(), 110);
    app.RunFrames(30);
    EXPECT_EQ(user->GetTotalCoins(), 110);
    EXPECT_EQ(Text("GamePlayPanel/CoinCounter")->Text, "10");
}

TEST_F(GameplayUIRewardTest, StaggeredTextsCreditTheirCoinsOneByOne) {
    // Delays of 0, 0.2, 0.4 and 0.6 seconds keep the arrivals about ten frames apart, so each
    // credit falls in a frame of its own.
    for (int i = 0; i < 4; ++i) {
        manager->CollectRewardVeryImportant(Vec3(0.0F), 2, Vec3(0.0F),
                                            0.2F * static_cast<float>(i));
    }
    std::vector<int> balances;
    // The loop ends at the fourth change, or after 240 frames if credits go missing.
    for (int i = 0; i < 4 * kMaxFlightFrames && balances.size() < 4; ++i) {
        const int before = user->GetTotalCoins();
        app.RunFrames(1);
        if (user->GetTotalCoins() != before) {
            balances.push_back(user->GetTotalCoins());
        }
    }
    EXPECT_EQ(balances, (std::vector<int>{102, 104, 106, 108}));
}

TEST_F(GameplayUIRewardTest, EmphasisedTextsNeverSoundAndAZeroDelayFliesLikeThePlainForm) {
    // Started in one frame, the three arrive in one frame.
    ui->StartPointCollectAnim(Vec3(0.0F), 1, Vec3(0.0F), true);
    EXPECT_EQ(Recorder().Events().size(), 1U);
    ui->StartPointCollectAnimVeryImportant(Vec3(0.0F), 10, Vec3(0.0F));
    ui->StartPointCollectAnimVeryImportant(Vec3(0.0F), 100, Vec3(0.0F), 0.0F);
    EXPECT_EQ(Recorder().Events().size(), 1U);
    // Index 1 is the first emphasised text. Its larger rect shows that it was made from a
    // different template than the plain 120 by 60 one.
    EXPECT_EQ(Flying()[1]->GetComponent<engine::UiRect>()->RectSize(), Vec2(200.0F, 90.0F));
    EXPECT_GT(FramesUntilBalanceLeaves(100), 0);
    // 100 plus 1, 10 and 100, all credited in the same frame.
    EXPECT_EQ(user->GetTotalCoins(), 211);

    // Half a second of delay: about 25 frames later than a plain one started with it.
    ui->StartPointCollectAnim(Vec3(0.0F), 1, Vec3(0.0F), false);
    ui->StartPointCollectAnimVeryImportant(Vec3(0.0F), 10, Vec3(0.0F), 0.5F);
    EXPECT_GT(FramesUntilBalanceLeaves(211), 0);
    EXPECT_EQ(user->GetTotalCoins(), 212);
    // The count starts at the plain text's arrival, so it measures the delay alone: half a second
    // at about 50 frames a second is 25, give or take one.
    const int later = FramesUntilBalanceLeaves(212);
    EXPECT_GE(later, 24);
    EXPECT_LE(later, 26);
    EXPECT_EQ(user->GetTotalCoins(), 222);
}

TEST_F(GameplayUIRewardTest, TheScreenOffsetShiftsTheStartAndTheScreenFormPopsUpFromNothing) {
    ui->StartPointCollectAnim(Vec3(0.0F), 1, Vec3(-300.0F, 200.0F, 0.0F), false);
    const Vec2 shifted = CanvasPos(Flying()[0]);
    // The shift is added to the middle of the screen before the random part: 540 - 300 = 240 and
    // 960 + 200 = 1160, each with up to 50 on top.
    EXPECT_GE(shifted.x, 240.0F);
    EXPECT_LE(shifted.x, 290.0F);
    EXPECT_GE(shifted.y, 1160.0F);
    EXPECT_LE(shifted.y, 1210.0F);
    // Waiting for the first text to land leaves the list empty, so index 0 below is the new text.
    // Its one coin also makes 101 the next starting balance.
    FramesUntilBalanceLeaves(100);

    // The point is taken as a screen position as it stands, with no projection from the world.
    ui->StartPointCollectAnimScreenSpace(Vec3(100.0F, 200.0F, 0.0F), 2, false);
    engine::SceneObject* text = Flying()[0];
    const Vec2 p = CanvasPos(text);
    EXPECT_GE(p.x, 100.0F);
    EXPECT_LE(p.x, 150.0F);
    EXPECT_GE(p.y, 200.0F);
    EXPECT_LE(p.y, 250.0F);
    app.RunFrames(1);
    EXPECT_EQ(text->GetTransform().LocalScale(), Vec3(0.0F));
    app.RunFrames(20);  // past the 0.35 s scale-in
    EXPECT_EQ(text->GetTransform().LocalScale(), Vec3(1.0F));
    EXPECT_GT(FramesUntilBalanceLeaves(101), 0);
    EXPECT_EQ(user->GetTotalCoins(), 103);
}

TEST_F(GameplayUIRewardTest, ABonusTextWaitsThenFliesToItsDestinationAndCreditsNothing) {
    ui->StartBonusCollectAnim(Vec3(0.0F), 4, Vec3(0.0F), true);
    EXPECT_EQ(Recorder().Events().size(), 1U);  // the sound at once
    engine::SceneObject* text = Flying()[0];
    EXPECT_EQ(text->GetComponent<engine::UiText>()->Text, "+4");
    EXPECT_EQ(text->GetComponent<CLifeController>()->StartScale, Vec3(0.0F));
    app.RunFrames(20);
    // The flight component is missing after 20 frames and there after 30, so it is added only when
    // the wait ends. A plain text has it from the start.
    EXPECT_EQ(text->GetComponent<CObjectJumpTransformer>(), nullptr);
    app.RunFrames(10);
    auto* flight = text->GetComponent<CObjectJumpTransformer>();
    ASSERT_NE(flight, nullptr);
    EXPECT_EQ(flight->EndPoint, Vec3(100.0F, 1820.0F, 0.0F));  // the bonus icon
    // A bonus never changes the balance, so its arrival is seen by the text being switched off.
    for (int i = 0; i < kMaxFlightFrames && text->ActiveSelf(); ++i) {
        app.RunFrames(1);
    }
    EXPECT_FALSE(text->ActiveSelf());
    EXPECT_TRUE(Anim("GamePlayPanel/BonusIcon")->IsPlaying("Shine"));
    EXPECT_FALSE(Anim("GamePlayPanel/CoinIcon")->IsPlaying());
    EXPECT_EQ(user->GetTotalCoins(), 100);
}

TEST_F(GameplayUIRewardTest, SeveralDestinationsAllPlayInsteadOfTheSingleOne) {
    // The list replaces the single destination only for the arrival animations; the flight still
    // ends at the single one, so that reference stays necessary.
    ui->RewardDestinations = {Find("GamePlayPanel/BonusIcon"), Find("Achivement")};
    ui->StartPointCollectAnim(Vec3(0.0F), 1, Vec3(0.0F), false);
    EXPECT_EQ(Flying()[0]->GetComponent<CObjectJumpTransformer>()->EndPoint,
              Vec3(980.0F, 1820.0F, 0.0F));  // still flies to the coin icon
    FramesUntilBalanceLeaves(100);
    EXPECT_TRUE(Anim("GamePlayPanel/BonusIcon")->IsPlaying());
    EXPECT_TRUE(Anim("Achivement")->IsPlaying());
    EXPECT_FALSE(Anim("GamePlayPanel/CoinIcon")->IsPlaying());
}

TEST_F(GameplayUIRewardTest, WithoutPersistentDataTheLostCoinsAreReported) {
    user->Destroy();
    // A frame is run so that the removal has taken effect before the text starts. From here on the
    // user pointer must not be used.
    app.RunFrames(1);
    ui->StartPointCollectAnim(Vec3(0.0F), 6, Vec3(0.0F), false);
    // With no balance left to watch, the loop waits for the text itself to disappear.
    for (int i = 0; i < kMaxFlightFrames && !Flying().empty(); ++i) {
        app.RunFrames(1);
    }
    EXPECT_TRUE(app.Logs().Has(engine::LogLevel::Error,
                               "CGameplayUIBase: no persistent user data; 6 coins were not "
                               "credited"));
}

TEST_F(GameplayUIRewardTest, AMissingTemplateDestinationOrCameraMakesNothing) {
    ui->RewardDestination.Reset();
    // The sound is asked for, yet neither a text nor a sound event exists afterwards: the
    // references are checked before anything is made or played.
    EXPECT_THROW(ui->StartPointCollectAnim(Vec3(0.0F), 1, Vec3(0.0F), true), CSetupError);
    EXPECT_TRUE(Flying().empty());
    EXPECT_TRUE(Recorder().Events().empty());
    // The destination is put back so that the camera is the only thing missing in the next call.
    ui->RewardDestination = Find("GamePlayPanel/CoinIcon");
    ui->Cam.Reset();
    EXPECT_THROW(ui->StartPointCollectAnim(Vec3(0.0F), 1, Vec3(0.0F), true), CSetupError);
    ui->StartPointCollectAnimScreenSpace(Vec3(10.0F), 1, false);  // needs no camera
    // Exactly one text also shows that the failed call before it left none behind.
    EXPECT_EQ(Flying().size(), 1U);
    ui->BonusText.Reset();
    EXPECT_THROW(ui->StartBonusCollectAnim(Vec3(0.0F), 1, Vec3(0.0F), false), CSetupError);
}

// The same helpers apply, but the scene now has a pool of three copies of the plain reward
// template, so texts are borrowed instead of created.
class GameplayUIPooledRewardTest : public GameplayUIRewardTest {
protected:
    std::string PoolConfig() const override {
        return R"([{"SourceObject": "App/Canvas/RewardText", "PoolCount": 3}])";
    }
};

TEST_F(GameplayUIPooledRewardTest, TextsComeFromThePoolAndAreParkedAfterArrival) {
    CObjectPoolingSystem* pool = CObjectPoolingSystem::Instance.Get();
    ASSERT_NE(pool, nullptr);
    ui->StartPointCollectAnim(Vec3(0.0F), 1, Vec3(0.0F), false);
    engine::SceneObject* text = Flying()[0];
    EXPECT_NE(text->GetComponent<CPooledObjectTag>(), nullptr);
    // The pool marks its copies with a name prefix as well as a tag component.
    EXPECT_EQ(text->Name(), "cloned RewardText");
    FramesUntilBalanceLeaves(100);
    // The landed text goes into the pool's list of returned objects and is not really destroyed,
    // so the pointer taken earlier still compares equal.
    ASSERT_EQ(pool->DestroyedObjects.size(), 1U);
    EXPECT_EQ(pool->DestroyedObjects[0].Get(), text);
    EXPECT_EQ(user->GetTotalCoins(), 101);
}

// Runs on one data folder: coins credited in one are there in the next; coins still in flight
// when a run ends were earned all the same, and are credited once.
TEST(GameplayUIRestartTest, CreditedCoinsSurviveARestartAndCoinsInFlightAreCreditedOnce) {
    // The folder is created outside the run function, so it outlives each app and carries the
    // saved data from one run to the next.
    testing_support::TempDir data_dir;
    // The result is the balance at the start of the run, so each check below tells what the
    // previous run left on disk.
    auto run = [&data_dir](int reward, int frames) {
        testing_support::TestApp app(testing_support::TestAppOptions{.data_dir = data_dir.Path()});
        gameplay_ui_test::RegisterTypes(app.Rt().Registry());
        // The clock is a single shared instance that outlives the app, so it is set back for each
        // run.
        CTime::GetInstance().Zeroize();
        app.LoadScene(gameplay_ui_test::SceneText());
        const int start = CUserPersistentData::Instance->GetTotalCoins();
        if (reward > 0) {
            CGameManagerBase::Instance->CollectReward(Vec3(0.0F), reward, Vec3(0.0F), false);
        }
        app.RunFrames(frames);
        // Saving is the last step before the app goes, and it happens even with texts still in the
        // air.
        CUserPersistentData::Instance->Save();
        return start;
    };
    EXPECT_EQ(run(5, kMaxFlightFrames), 100);  // first launch: the initial coins
    // The start of 105 proves the 5 from the first run were stored. Ten frames are too few for a
    // landing, so the 7 must be carried over by the save.
    EXPECT_EQ(run(7, 10), 105);                // the 7 are still flying when it ends
    EXPECT_EQ(run(0, 1), 112);
    // A second start at 112 shows that the carried coins were settled for good; a pending amount
    // left on disk would give 119.
    EXPECT_EQ(run(0, 1), 112);
    // The audio system is shared beyond these runs, so it is reset to keep their state out of
    // later tests.
    engine::AudioSystem::Get().Reset();
}

}  // namespace
