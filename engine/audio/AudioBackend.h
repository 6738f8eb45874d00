#pragma once
/// The seam between the audio system and a sound device.
///
/// The audio system (`AudioSystem.h`) keeps the voices and mixes them; a backend only takes
/// the mixed stereo frames and plays them, and hears of voices starting and ending (for
/// recording). Backends: `SdlAudioBackend` (a sound device through SDL2) and
/// `RecordingAudioBackend` (no device; headless runs and tests). Main thread only.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine {

/// What happened to a voice.
enum class AudioVoiceEventKind {
    Started = 0,   ///< a clip began to play
    Stopped = 1,   ///< stopped before its end (by its source, a new backend or voice stealing)
    Finished = 2,  ///< a clip played without looping reached its end
};

/// A voice starting or ending, as the backend hears of it.
struct AudioVoiceEvent {
    AudioVoiceEventKind kind = AudioVoiceEventKind::Started;
    /// The voice's identifier (unique for the run, never 0).
    std::uint64_t voice = 0;
    /// The clip's name as its source gave it.
    std::string clip;
    /// Volume 0..1 and pitch (playback speed factor) it was started with.
    float volume = 1.0F;
    float pitch = 1.0F;
    /// True for a looping voice.
    bool loop = false;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    /// A short name for messages ("SDL", "recording").
    virtual std::string_view Name() const = 0;
    /// Frames per second of the mixed sound the backend takes. Constant for its life.
    virtual int SampleRate() const = 0;
    /// How many stereo frames to mix now, after a frame that lasted `real_delta_sec` real
    /// seconds: a device says what keeps its queue filled, a recording backend what that time
    /// holds.
    virtual int FramesWanted(double real_delta_sec) = 0;
    /// Whether `Queue` needs the mixed samples; when false the system only advances its voices
    /// by `FramesWanted` frames and hands over no samples.
    virtual bool WantsSamples() const { return true; }
    /// Plays `interleaved` stereo frames (left, right, ... ; -1..1) after what it has queued.
    virtual void Queue(std::span<const float> interleaved) = 0;
    /// Pauses or resumes the output as a whole (the global audio pause).
    virtual void SetPaused(bool paused) = 0;
    /// A voice started or ended. Nothing by default.
    virtual void OnVoiceEvent(const AudioVoiceEvent& /*event*/) {}
};

}  // namespace engine
