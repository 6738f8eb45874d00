// The reward sound's variants: the cycle through the clips with their volume and pitch, the
// restart after a quiet spell, overlapping plays, the looping form, and odd settings.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "interface/GameplayUITestSupport.h"
#include "library/FrameworkErrors.h"

namespace {

using engine::AudioVoiceEventKind;
using gameplay_ui_test::GameplayUIFixture;

class RewardSoundTest : public GameplayUIFixture {
protected:
    /// Clip, volume and pitch of every voice started so far.
    std::vector<std::string> Started() const {
        std::vector<std::string> out;
        for (const auto& e : Recorder().Events()) {
            if (e.kind == AudioVoiceEventKind::Started) {
                out.push_back(e.clip + " " + std::to_string(e.volume).substr(0, 3) + " " +
                              std::to_string(e.pitch).substr(0, 3) + (e.loop ? " loop" : ""));
            }
        }
        return out;
    }
    engine::AudioSource* Source() const { return ui->mAudioSource.Get(); }
};

TEST_F(RewardSoundTest, EachRewardSoundIsTheNextVariantPlayedOverTheOthers) {
    ASSERT_NE(Source(), nullptr);  // the camera's source, found on creation
    for (int i = 0; i < 4; ++i) {
        ui->StartPointCollectAnim(engine::Vec3(0.0F), 1, engine::Vec3(0.0F), true);
    }
    EXPECT_EQ(Started(), (std::vector<std::string>{"coin_1 1.0 1.0", "coin_2 0.5 1.0",
                                                   "coin_3 1.0 1.5", "coin_1 1.0 1.0"}));
    EXPECT_EQ(engine::AudioSystem::Get().VoiceCount(), 4U);
    EXPECT_EQ(Source()->Clip, "coin_1");
    EXPECT_EQ(Source()->Pitch, 1.0F);  // pitch back to 1 for a variant without its own
    EXPECT_EQ(ui->RewardEffect.Ind, 1);
    app.RunFrames(3);  // 0.05 s clips
    EXPECT_FALSE(Source()->IsPlaying());
}

TEST_F(RewardSoundTest, AQuietSpellLongerThanTheTimeoutStartsTheCycleAgain) {
    ui->PlayRewardAudio();
    ui->PlayRewardAudio();
    app.RunFrames(40);  // 0.8 s: within the 1 s timeout
    ui->PlayRewardAudio();
    app.RunFrames(60);  // 1.2 s
    ui->PlayRewardAudio();
    const std::vector<std::string> started = Started();
    ASSERT_EQ(started.size(), 4U);
    EXPECT_EQ(started[2].substr(0, 6), "coin_3");
    EXPECT_EQ(started[3].substr(0, 6), "coin_1");

    ui->RewardEffect.StartAtStartupWhenTimeoutExceeded = false;
    app.RunFrames(60);
    ui->PlayRewardAudio();
    EXPECT_EQ(Started().back().substr(0, 6), "coin_2");
}

TEST_F(RewardSoundTest, NoClipsPlayNothingAndAnIndexOutsideTheListIsBroughtBackIntoIt) {
    ui->RewardEffect.Ind = 7;  // 7 mod 3
    ui->PlayRewardAudio();
    ui->RewardEffect.Ind = -1;
    ui->PlayRewardAudio();
    EXPECT_EQ(Started(), (std::vector<std::string>{"coin_2 0.5 1.0", "coin_3 1.0 1.5"}));
    EXPECT_EQ(ui->RewardEffect.Ind, 0);

    ui->RewardEffect.Clips.clear();
    ui->PlayRewardAudio();
    EXPECT_EQ(Started().size(), 2U);
    ui->mAudioSource.Reset();
    ui->PlayRewardAudio();  // nothing to play: no source needed
}

TEST_F(RewardSoundTest, WithoutASourceAVariantRefusesAndKeepsItsPlace) {
    ui->mAudioSource.Reset();
    EXPECT_THROW(ui->PlayRewardAudio(), CSetupError);
    EXPECT_EQ(ui->RewardEffect.Ind, 0);
    EXPECT_TRUE(Started().empty());
}

TEST_F(RewardSoundTest, TheLoopingFormPlaysTheVariantAsTheMainSoundKeepingThePitch) {
    Source()->Pitch = 0.5F;
    ui->RewardEffect.Ind = 2;
    ui->RewardEffect.PlayLoopable(Source());
    EXPECT_EQ(Started(), (std::vector<std::string>{"coin_3 1.0 0.5 loop"}));
    app.RunFrames(20);
    EXPECT_TRUE(Source()->IsPlayingMain());
}

}  // namespace
