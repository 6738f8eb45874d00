#pragma once
/// A backend without a device: sound "plays" in real time as frames pass, nothing is heard.
/// It keeps a journal of voice events and, when asked to, the mixed samples, so that headless
/// runs and tests see what would have been played. Never touches SDL.

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

struct RecordingAudioSettings {
    /// Frames per second of the pretended device.
    int sample_rate = 48000;
    /// Keep the mixed samples (tests of the mix); off, the system mixes nothing.
    bool keep_samples = false;
    /// Most samples kept (older ones are dropped first): 10 s of stereo at 48 kHz.
    std::size_t max_samples = 48000U * 2U * 10U;
    /// Most journal entries kept (older ones are dropped first).
    std::size_t max_events = 4096;
};

class RecordingAudioBackend final : public AudioBackend {
public:
    explicit RecordingAudioBackend(const RecordingAudioSettings& settings = {});

    std::string_view Name() const override { return "recording"; }
    int SampleRate() const override { return settings_.sample_rate; }
    /// The frames `real_delta_sec` holds at the sample rate; fractions carry over to the next
    /// call so no time is lost. Negative times count as 0.
    int FramesWanted(double real_delta_sec) override;
    bool WantsSamples() const override { return settings_.keep_samples; }
    /// Keeps the samples (when `keep_samples`).
    void Queue(std::span<const float> interleaved) override;
    void SetPaused(bool paused) override { paused_ = paused; }
    /// Appends the event to the journal.
    void OnVoiceEvent(const AudioVoiceEvent& event) override;

    /// The last pause state set.
    bool IsPaused() const { return paused_; }
    /// Voice events, oldest first. Valid until the next event or `Clear`.
    const std::vector<AudioVoiceEvent>& Events() const { return events_; }
    /// Kept samples, oldest first (interleaved stereo). Valid until the next `Queue` or `Clear`.
    const std::vector<float>& Samples() const { return samples_; }
    /// Frames handed to `Queue` so far, kept or not.
    std::size_t QueuedFrames() const { return queued_frames_; }
    /// Forgets events and samples.
    void Clear();

private:
    RecordingAudioSettings settings_;
    double frame_carry_ = 0.0;
    bool paused_ = false;
    std::size_t queued_frames_ = 0;
    std::vector<AudioVoiceEvent> events_;
    std::vector<float> samples_;
};

}  // namespace engine
