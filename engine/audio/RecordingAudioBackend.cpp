/*
 * Stands in for a sound device by turning elapsed seconds into a frame count and storing what
 * comes back, with journal and sample buffer bounded by discarding from the front.
 */
#include "engine/audio/RecordingAudioBackend.h"

#include <cmath>

namespace engine {

RecordingAudioBackend::RecordingAudioBackend(const RecordingAudioSettings& settings)
    : settings_(settings) {}

int RecordingAudioBackend::FramesWanted(double real_delta_sec) {
    // Also turns away NaN, which would otherwise stay in frame_carry_ for good.
    if (!(real_delta_sec > 0.0)) {
        return 0;
    }
    // At 48000 Hz, 0.01667 s holds 800.16 frames: 800 are returned and 0.16 waits for the next
    // call.
    frame_carry_ += real_delta_sec * settings_.sample_rate;
    const double whole = std::floor(frame_carry_);
    frame_carry_ -= whole;
    return static_cast<int>(whole);
}

void RecordingAudioBackend::Queue(std::span<const float> interleaved) {
    queued_frames_ += interleaved.size() / 2;
    if (!settings_.keep_samples) {
        return;
    }
    samples_.insert(samples_.end(), interleaved.begin(), interleaved.end());
    if (samples_.size() > settings_.max_samples) {
        // Drop whole frames so left and right stay paired.
        std::size_t drop = samples_.size() - settings_.max_samples;
        // Rounds an odd excess up, so 5 samples too many drop 6.
        drop += drop & 1U;
        samples_.erase(samples_.begin(), samples_.begin() + static_cast<std::ptrdiff_t>(drop));
    }
}

void RecordingAudioBackend::OnVoiceEvent(const AudioVoiceEvent& event) {
    if (settings_.max_events == 0) {
        return;
    }
    if (events_.size() >= settings_.max_events) {
        events_.erase(events_.begin());
    }
    events_.push_back(event);
}

void RecordingAudioBackend::Clear() {
    events_.clear();
    samples_.clear();
}

}  // namespace engine
