// Audio sources over the recording backend: main sound and one-shots, stopping, clips ending and
// looping in real time, the global pause, refused clips, voice stealing and the mix itself.

#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/WavTestSupport.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "support/TestApp.h"

namespace {

using engine::AudioSource;
using engine::AudioSystem;
using engine::AudioVoiceEventKind;
using engine::RecordingAudioBackend;

// Plays short clips through an audio source and reads back what the recording backend noted: voice
// events, the pause state and, on request, the mixed samples. The audio system is one shared
// instance, so it is reset before and after each test to keep voices, pause and backend from
// leaking into the next. Time moves either by running app frames of 1/50 s or by pumping the audio
// system directly when exact sample counts matter. Most clips are constant tones at 1000 frames
// per second, which makes lengths and levels easy to work out by hand.
class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        AudioSystem::Get().Reset();
        // 0.095 s at 1000 frames per second: it ends within the fifth frame of 1/50 s.
        app.WriteAsset("audio/blip.wav", wav_test::ConstantClip(95));
        app.WriteAsset("audio/ui/click.wav", wav_test::ConstantClip(40));
        source = app.World().CreateObject("Speaker")->AddComponent<AudioSource>();
    }
    void TearDown() override { AudioSystem::Get().Reset(); }

    // The cast is unchecked, so this holds only while a recording backend is installed. Call it
    // again after a backend change, because an earlier reference belongs to the old one.
    static RecordingAudioBackend& Recorder() {
        return static_cast<RecordingAudioBackend&>(AudioSystem::Get().Backend());
    }
    /// Installs a recording backend that keeps the mix, at 1000 frames per second.
    static RecordingAudioBackend& MixRecorder() {
        // At 1000 frames per second one clip frame is one output frame at pitch 1, so sample
        // positions can be read straight from clip lengths.
        AudioSystem::Get().SetBackend(std::make_unique<RecordingAudioBackend>(
            engine::RecordingAudioSettings{.sample_rate = 1000, .keep_samples = true}));
        return Recorder();
    }

    testing_support::TestApp app;
    // Points to a component in the app's world, so it must not be used once that object or the app
    // is gone.
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, AClipPlaysForItsLengthInFramesThenFinishes) {
    source->Clip = "blip";
    source->Volume = 0.5F;
    ASSERT_TRUE(source->Play());
    EXPECT_TRUE(source->IsPlaying());
    // Four frames are 0.08 s of a 0.095 s clip, so it still sounds; the fifth brings 0.1 s and
    // ends it.
    app.RunFrames(4);
    EXPECT_TRUE(source->IsPlaying());
    app.RunFrames(1);
    EXPECT_FALSE(source->IsPlaying());
    const auto& events = Recorder().Events();
    ASSERT_EQ(events.size(), 2U);
    EXPECT_EQ(events[0].kind, AudioVoiceEventKind::Started);
    EXPECT_EQ(events[0].clip, "blip");
    EXPECT_EQ(events[0].volume, 0.5F);
    EXPECT_EQ(events[1].kind, AudioVoiceEventKind::Finished);
    EXPECT_EQ(events[1].voice, events[0].voice);
}

TEST_F(AudioSourceTest, LoopingPlaysUntilStoppedAndStopEndsOneShotsToo) {
    // The name is given with its extension here and without it in other tests; both find the same
    // file.
    source->Clip = "blip.wav";
    source->Loop = true;
    ASSERT_TRUE(source->Play());
    ASSERT_TRUE(source->PlayOneShot("ui/click"));
    EXPECT_EQ(AudioSystem::Get().VoiceCount(), 2U);
    // Twenty frames are 0.4 s, more than four rounds of the 0.095 s clip, so without looping the
    // main sound would be long over.
    app.RunFrames(20);
    EXPECT_TRUE(source->IsPlayingMain());
    EXPECT_EQ(AudioSystem::Get().VoiceCount(), 1U);  // the one-shot ended after 0.04 s
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(Recorder().Events().back().kind, AudioVoiceEventKind::Stopped);
}

TEST_F(AudioSourceTest, PlayReplacesTheMainSoundWhileOneShotsOverlap) {
    source->Clip = "blip";
    source->Play();
    source->PlayOneShot("blip");
    source->PlayOneShot("blip");
    source->Play();
    // Four starts less the one main sound replaced by the second Play leave three voices. No frame
    // runs in between, so none of them ends by itself.
    EXPECT_EQ(AudioSystem::Get().VoiceCount(), 3U);
    int stopped = 0;
    for (const auto& e : Recorder().Events()) {
        stopped += e.kind == AudioVoiceEventKind::Stopped ? 1 : 0;
    }
    EXPECT_EQ(stopped, 1);
}

TEST_F(AudioSourceTest, TheGlobalPauseHoldsEveryVoiceAndResumesWhereItStood) {
    source->Clip = "blip";
    source->Play();
    app.RunFrames(2);
    AudioSystem::Get().SetPaused(true);
    EXPECT_TRUE(Recorder().IsPaused());
    // These frames last a full second, far longer than the clip. They must not count: 0.04 s
    // before the pause and 0.04 s after it make 0.08 s, and one more frame passes 0.095 s.
    app.RunFrames(50);
    EXPECT_TRUE(source->IsPlaying());
    AudioSystem::Get().SetPaused(false);
    EXPECT_FALSE(Recorder().IsPaused());
    app.RunFrames(2);
    EXPECT_TRUE(source->IsPlaying());
    app.RunFrames(1);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, ANewBackendHearsThePauseAndTheOldOneTheStops) {
    source->Clip = "blip";
    source->Play();
    AudioSystem::Get().SetPaused(true);
    auto fresh = std::make_unique<RecordingAudioBackend>();
    // The plain pointer is taken before the move, which leaves `fresh` null. It stays valid while
    // the audio system holds that backend.
    RecordingAudioBackend* next = fresh.get();
    AudioSystem::Get().SetBackend(std::move(fresh));
    // The pause carries over to the new backend, but the voices do not: the source is silent after
    // the switch.
    EXPECT_TRUE(next->IsPaused());
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, DisablingStopsAndPlayOnEnableStartsAgain) {
    source->Clip = "blip";
    source->PlayOnEnable = true;
    // The component was already enabled when PlayOnEnable was set, so the object is switched off
    // and on to bring about a new enable.
    source->Object().SetActive(false);
    source->Object().SetActive(true);
    EXPECT_TRUE(source->IsPlaying());
    source->SetEnabled(false);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FALSE(source->Play());
    EXPECT_TRUE(app.Logs().Has(engine::LogLevel::Warning,
                               "AudioSource on 'Speaker' cannot play while disabled"));
}

TEST_F(AudioSourceTest, UnusableClipsPlayNothingAndAreReportedOnce) {
    const struct {
        const char* clip;
        const char* message;
    } kCases[] = {
        {"missing", "missing.wav' cannot be read"},
        {"../escape", "clip name '../escape' is not a file below the audio folder"},
        {"/etc/passwd", "clip name '/etc/passwd' is not a file below the audio folder"},
        {"linked", "clip name 'linked' is not a file below the audio folder"},
    };
    app.WriteAsset("audio/broken.wav", "not a wav");
    // A link out of the audio folder, to a good clip.
    app.WriteAsset("elsewhere/good.wav", wav_test::ConstantClip(10));
    // The link's target is a good clip, so the refusal can only come from where the file lies, not
    // from what it holds.
    std::filesystem::create_symlink(app.Assets().Path() / "elsewhere/good.wav",
                                    app.Assets().Path() / "audio/linked.wav");
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.clip);
        // Clearing the log for each case makes sure the message found belongs to this clip and not
        // to an earlier one.
        app.Logs().Clear();
        source->Clip = c.clip;
        EXPECT_FALSE(source->Play());
        EXPECT_FALSE(source->IsPlaying());
        EXPECT_TRUE(app.Logs().Contains(c.message));
    }
    app.Logs().Clear();
    // Both calls fail, but the same clip is reported only once, so a sound tried again and again
    // does not flood the log.
    EXPECT_FALSE(source->PlayOneShot("broken"));
    EXPECT_FALSE(source->PlayOneShot("broken"));
    EXPECT_EQ(app.Logs().Count(engine::LogLevel::Warning), 1);
    EXPECT_EQ(AudioSystem::Get().VoiceCount(), 0U);
    source->Clip = "";
    EXPECT_FALSE(source->Play());
}

TEST_F(AudioSourceTest, ANewVoiceBeyondTheLimitStopsTheOldest) {
    // No frames run here, so no voice finishes and each start beyond the limit has to push one
    // out.
    for (std::size_t i = 0; i < AudioSystem::kMaxVoices + 3; ++i) {
        ASSERT_TRUE(source->PlayOneShot("blip"));
    }
    EXPECT_EQ(AudioSystem::Get().VoiceCount(), AudioSystem::kMaxVoices);
    const auto& events = Recorder().Events();
    ASSERT_GE(events.size(), 2U);
    // The first kMaxVoices events are starts, so the next one shows that the oldest voice is
    // stopped before the new one is started.
    EXPECT_EQ(events[AudioSystem::kMaxVoices].kind, AudioVoiceEventKind::Stopped);
    EXPECT_EQ(events[AudioSystem::kMaxVoices].voice, events[0].voice);
}

TEST_F(AudioSourceTest, TheMixAddsVoicesAtTheirVolumesAndPitchShortensAClip) {
    // The backend goes in before anything plays, because changing it silences the source.
    RecordingAudioBackend& rec = MixRecorder();
    // The clip holds 0.5 for 95 frames: once at volume 0.5, once twice as fast at full volume.
    source->Clip = "blip";
    source->Volume = 0.5F;
    source->Play();
    // The first voice keeps the volume and pitch it was started with: the mix below still holds it
    // at 0.5 * 0.5 = 0.25.
    source->Volume = 1.0F;
    source->Pitch = 2.0F;
    source->PlayOneShot("blip");
    AudioSystem::Get().Pump(0.1);
    const std::vector<float>& s = rec.Samples();
    // Pumping 0.1 s gives 100 frames of two floats each, so index 2 * n is the left sample of
    // frame n. At double pitch 95 clip frames last 47.5 output frames, and frame 60 is past that.
    ASSERT_EQ(s.size(), 2U * 100U);
    EXPECT_FLOAT_EQ(s[0], 0.25F + 0.5F);  // both voices, left
    EXPECT_FLOAT_EQ(s[1], 0.25F + 0.5F);  // and right
    EXPECT_FLOAT_EQ(s[2 * 60], 0.25F);    // the fast one ended after 48 frames
    EXPECT_FLOAT_EQ(s[2 * 97], 0.0F);     // the slow one after 95
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, LoudVoicesAreClippedAndOddValuesAreTamed) {
    RecordingAudioBackend& rec = MixRecorder();
    app.WriteAsset("audio/loud.wav", wav_test::ConstantClip(100, 32000));
    source->Pitch = 100.0F;  // limited to 4
    source->Volume = 7.0F;   // limited to 1
    // Each voice adds 32000/32768, about 0.98, so three reach about 2.93 and the mix is cut to
    // 1.0.
    for (int i = 0; i < 3; ++i) {
        source->PlayOneShot("loud");
    }
    EXPECT_EQ(rec.Events()[0].pitch, AudioSystem::kMaxPitch);
    EXPECT_EQ(rec.Events()[0].volume, 1.0F);
    // At pitch 4 the 100 clip frames last 25 output frames, so all three voices still sound
    // throughout the 20 frames pumped.
    AudioSystem::Get().Pump(0.02);
    ASSERT_EQ(rec.Samples().size(), 2U * 20U);
    EXPECT_EQ(rec.Samples()[0], 1.0F);
}

}  // namespace
