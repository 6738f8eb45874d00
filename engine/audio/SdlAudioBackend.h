#pragma once
/// A backend on a real sound device through SDL2: the mixed frames are queued on an audio
/// device opened with `SDL_OpenAudioDevice` (32-bit float stereo; SDL converts to what the
/// device takes) and played with `SDL_QueueAudio`; the global pause pauses the device.
///
/// `TryCreate` starts SDL's audio subsystem only; it gives nullptr (and a message in the debug
/// log) where SDL finds no driver or device, and the caller then keeps a silent backend, for
/// example `MakeDeviceOrSilentBackend()`. The subsystem is released when the backend goes.
/// Never created by tests.

#include <memory>
#include <string_view>

#include "engine/audio/AudioBackend.h"

namespace engine {

struct SdlAudioSettings {
    /// Frames per second asked of the device.
    int sample_rate = 48000;
    /// Frames per device buffer (a power of two).
    int buffer_frames = 1024;
    /// Sound kept queued ahead of the device, seconds: enough to ride out one slow frame.
    double queue_ahead_sec = 0.1;
};

class SdlAudioBackend final : public AudioBackend {
public:
    /// A backend on the default output device, or nullptr when there is none.
    static std::unique_ptr<SdlAudioBackend> TryCreate(const SdlAudioSettings& settings = {});

    /// Closes the device and releases the audio subsystem.
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    std::string_view Name() const override { return "SDL"; }
    int SampleRate() const override { return sample_rate_; }
    /// What tops the device's queue up to `queue_ahead_sec`.
    int FramesWanted(double real_delta_sec) override;
    void Queue(std::span<const float> interleaved) override;
    void SetPaused(bool paused) override;

private:
    SdlAudioBackend(unsigned device, int sample_rate, double queue_ahead_sec);

    unsigned device_ = 0;  // SDL_AudioDeviceID
    int sample_rate_ = 48000;
    double queue_ahead_sec_ = 0.1;
};

/// The SDL backend when a device opens, else a `RecordingAudioBackend` (silent).
std::unique_ptr<AudioBackend> MakeDeviceOrSilentBackend(const SdlAudioSettings& settings = {});

}  // namespace engine
