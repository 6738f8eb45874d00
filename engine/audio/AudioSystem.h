#pragma once
/// The audio system of the process: the voices that play, the global audio pause, the clip
/// cache, and the backend that hears the mix.
///
/// A voice is one clip playing from an `AudioSource` (`AudioSource.h`). The system mixes every
/// voice (volume, pitch as a playback-speed factor, looping) into stereo frames at the backend's
/// rate and hands them over in `Pump`, which the audio sources call once per frame after the
/// frame's hooks. Voices advance with real time and only in `Pump`: while the global pause holds
/// they keep their place, count as playing, and nothing is handed over.
///
/// The backend is a `RecordingAudioBackend` until `SetBackend` installs another (the game's
/// window mode installs the SDL one; tests and headless runs keep recording). At most
/// `kMaxVoices` voices play at once: a new one stops the oldest. Main thread only.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"

namespace engine {

class Runtime;

/// What to play.
struct AudioPlayRequest {
    /// The decoded clip (see `AudioSystem::LoadClip`); none plays nothing.
    std::shared_ptr<const AudioClip> clip;
    /// The clip's name, for the backend's journal.
    std::string clip_name;
    /// 0..1 (clamped; NaN gives 0).
    float volume = 1.0F;
    /// Playback speed factor, `kMinPitch`..`kMaxPitch` (clamped; NaN gives 1).
    float pitch = 1.0F;
    /// Starts again from the beginning at the end, until stopped.
    bool loop = false;
};

class AudioSystem {
public:
    /// Voices playing at once, at most.
    static constexpr std::size_t kMaxVoices = 32;
    /// Limits of the pitch factor.
    static constexpr float kMinPitch = 0.1F;
    static constexpr float kMaxPitch = 4.0F;
    /// Most frames mixed in one `Pump` (1 s at 48 kHz); a longer stall skips ahead.
    static constexpr int kMaxFramesPerPump = 48000;

    /// The one audio system of the process.
    static AudioSystem& Get();

    AudioSystem();
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// Stops every voice (telling the old backend), then makes `backend` the output, paused or
    /// not as the global pause says. nullptr installs a new `RecordingAudioBackend`.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    /// The current backend. Valid until the next `SetBackend` or `Reset`.
    AudioBackend& Backend() const { return *backend_; }

    /// The global audio pause: every voice holds, the backend is paused.
    void SetPaused(bool paused);
    bool IsPaused() const { return paused_; }

    /// The clip in the WAV file at `path`, decoded once and kept for the run (a file that cannot
    /// be used is reported once, with a warning naming it, and gives nullptr from then on).
    std::shared_ptr<const AudioClip> LoadClip(const std::filesystem::path& path);
    /// Forgets the cached clips (voices keep theirs until they end).
    void ClearClipCache() { clips_.clear(); }

    /// Starts a voice; returns its identifier (unique for the run, never 0), or 0 when there is
    /// no clip or the clip holds no sound.
    std::uint64_t Play(const AudioPlayRequest& request);
    /// Stops a voice. Nothing for an unknown or ended one.
    void Stop(std::uint64_t voice);
    /// True while the voice has not ended (also while the global pause holds).
    bool IsPlaying(std::uint64_t voice) const;
    /// Stops every voice.
    void StopAll();
    /// Number of voices playing.
    std::size_t VoiceCount() const { return voices_.size(); }

    /// Mixes what the backend wants after `real_delta_sec` real seconds and hands it over;
    /// voices that reach their end are finished. Nothing while paused.
    void Pump(double real_delta_sec);
    /// `Pump` with the current runtime's real frame time, at most once per runtime frame
    /// (whoever calls first in a frame pumps). Nothing without a runtime.
    void PumpFrame();

    /// Back to the start of the run: every voice stopped, no pause, empty clip cache, a new
    /// recording backend.
    void Reset();

private:
    struct Voice {
        std::uint64_t id = 0;
        std::shared_ptr<const AudioClip> clip;
        std::string clip_name;
        float volume = 1.0F;
        float pitch = 1.0F;
        bool loop = false;
        double position = 0.0;  // frames of the clip, fractional
        double step = 1.0;      // clip frames per output frame
        bool finished = false;
    };

    void Notify(AudioVoiceEventKind kind, const Voice& v);
    void StopVoiceAt(std::size_t index, AudioVoiceEventKind kind);
    // Advances `v` by `frames` output frames, adding its sound to `mix` when non-null.
    static void Advance(Voice& v, int frames, float* mix);

    std::unique_ptr<AudioBackend> backend_;
    std::vector<Voice> voices_;  // oldest first
    std::map<std::string, std::shared_ptr<const AudioClip>> clips_;
    std::vector<float> mix_;
    std::uint64_t next_voice_ = 1;
    bool paused_ = false;
    const Runtime* pumped_runtime_ = nullptr;
    std::int64_t pumped_frame_ = -1;
};

}  // namespace engine
