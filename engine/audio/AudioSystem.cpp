/*
 * Turns play requests into voices and moves them forward by as many frames as the backend asks
 * for, mixing them into one stereo buffer when it wants samples. Play appends to voices_, which
 * keeps the list in start order; Pump advances the voices first and removes the finished ones
 * afterwards. Voices leave the list through StopVoiceAt, which also tells the backend. PumpFrame
 * guards Pump so that several sources calling it in one frame move time on once.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/app/Runtime.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

float CleanVolume(float v) {
    // Negated so that NaN, which fails every comparison, becomes 0 together with the negative
    // values.
    if (!(v > 0.0F)) {
        return 0.0F;
    }
    return v < 1.0F ? v : 1.0F;
}

float CleanPitch(float p) {
    // NaN has to be caught first: std::clamp would hand it back unchanged, and it would spread
    // into the voice's step and position.
    if (std::isnan(p)) {
        return 1.0F;
    }
    return std::clamp(p, AudioSystem::kMinPitch, AudioSystem::kMaxPitch);
}

}  // namespace

AudioSystem& AudioSystem::Get() {
    static AudioSystem system;
    return system;
}

// Starting with a recording backend keeps backend_ non-null, which the other methods rely on when
// they use it unchecked.
AudioSystem::AudioSystem() : backend_(std::make_unique<RecordingAudioBackend>()) {}

AudioSystem::~AudioSystem() = default;

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    // Must come before the swap: the old backend heard these voices start, and their steps were
    // computed from its sample rate.
    StopAll();
    backend_ = backend != nullptr ? std::move(backend) : std::make_unique<RecordingAudioBackend>();
    backend_->SetPaused(paused_);
}

void AudioSystem::SetPaused(bool paused) {
    paused_ = paused;
    backend_->SetPaused(paused);
}

std::shared_ptr<const AudioClip> AudioSystem::LoadClip(const std::filesystem::path& path) {
    // Normalized so that "a/./b.wav" and "a/b.wav" share one cache entry.
    const std::string key = path.lexically_normal().string();
    if (auto it = clips_.find(key); it != clips_.end()) {
        return it->second;
    }
    auto clip = std::make_shared<AudioClip>();
    std::string error;
    std::shared_ptr<const AudioClip> result;
    if (AudioClip::LoadWavFile(path, *clip, error)) {
        result = std::move(clip);
    } else {
        Log::Warning("Audio clip '" + key + "' " + error);
    }
    // A failed load is stored too, as nullptr, so the next request ends at the lookup without
    // reading the file or warning again.
    clips_.emplace(key, result);
    return result;
}

std::uint64_t AudioSystem::Play(const AudioPlayRequest& request) {
    // Advance depends on this check: a length of 0 would make its fmod yield NaN, and a sample
    // rate of 0 would give a step of 0, a voice that never ends.
    if (request.clip == nullptr || request.clip->FrameCount() == 0 ||
        request.clip->SampleRate() <= 0) {
        return 0;
    }
    // Index 0 is the oldest voice, looping or not. With 32 playing, its Stopped event goes out
    // before the new voice's Started.
    if (voices_.size() >= kMaxVoices) {
        StopVoiceAt(0, AudioVoiceEventKind::Stopped);
    }
    Voice v;
    v.id = next_voice_++;
    v.clip = request.clip;
    v.clip_name = request.clip_name;
    v.volume = CleanVolume(request.volume);
    v.pitch = CleanPitch(request.pitch);
    v.loop = request.loop;
    // A 44100 Hz clip on a 48000 Hz backend at pitch 2 moves 0.91875 * 2 = 1.8375 clip frames per
    // output frame. The cast keeps the division from being done in integers.
    v.step = static_cast<double>(request.clip->SampleRate()) / backend_->SampleRate() * v.pitch;
    voices_.push_back(std::move(v));
    Notify(AudioVoiceEventKind::Started, voices_.back());
    return voices_.back().id;
}

void AudioSystem::Stop(std::uint64_t voice) {
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        if (voices_[i].id == voice) {
            StopVoiceAt(i, AudioVoiceEventKind::Stopped);
            return;
        }
    }
}

bool AudioSystem::IsPlaying(std::uint64_t voice) const {
    if (voice == 0) {
        return false;
    }
    return std::any_of(voices_.begin(), voices_.end(),
                       [voice](const Voice& v) { return v.id == voice; });
}

void AudioSystem::StopAll() {
    while (!voices_.empty()) {
        StopVoiceAt(voices_.size() - 1, AudioVoiceEventKind::Stopped);
    }
}

void AudioSystem::Pump(double real_delta_sec) {
    if (paused_) {
        return;
    }
    const int frames = std::min(backend_->FramesWanted(real_delta_sec), kMaxFramesPerPump);
    if (frames <= 0) {
        return;
    }
    // Without mixing the voices still advance by the same number of frames, so they end on time.
    const bool mix = backend_->WantsSamples();
    if (mix) {
        mix_.assign(static_cast<std::size_t>(frames) * 2, 0.0F);
    }
    for (Voice& v : voices_) {
        Advance(v, frames, mix ? mix_.data() : nullptr);
    }
    // Finished voices leave in start order, each announced once.
    for (std::size_t i = 0; i < voices_.size();) {
        // After a removal the next voice slides into index i, so i moves on only when nothing was
        // removed.
        if (voices_[i].finished) {
            StopVoiceAt(i, AudioVoiceEventKind::Finished);
        } else {
            ++i;
        }
    }
    if (mix) {
        // Limited only once all voices are summed: two at 0.8 add up to 1.6 and are cut to 1.0.
        for (float& s : mix_) {
            s = std::clamp(s, -1.0F, 1.0F);
        }
        backend_->Queue(mix_);
    }
}

void AudioSystem::PumpFrame() {
    Runtime* rt = Runtime::Current();
    if (rt == nullptr) {
        return;
    }
    const std::int64_t frame = rt->GetClock().FrameCount();
    // The runtime is compared as well, because another runtime can be at the same frame number.
    if (rt == pumped_runtime_ && frame == pumped_frame_) {
        return;
    }
    pumped_runtime_ = rt;
    pumped_frame_ = frame;
    Pump(rt->GetClock().UnscaledDeltaTime());
}

void AudioSystem::Reset() {
    // Cleared first because SetBackend passes paused_ on to the new backend. next_voice_ keeps
    // counting, so an identifier from before the reset cannot match a later voice.
    paused_ = false;
    SetBackend(nullptr);
    clips_.clear();
    pumped_runtime_ = nullptr;
    pumped_frame_ = -1;
}

void AudioSystem::Notify(AudioVoiceEventKind kind, const Voice& v) {
    backend_->OnVoiceEvent(AudioVoiceEvent{.kind = kind,
                                           .voice = v.id,
                                           .clip = v.clip_name,
                                           .volume = v.volume,
                                           .pitch = v.pitch,
                                           .loop = v.loop});
}

void AudioSystem::StopVoiceAt(std::size_t index, AudioVoiceEventKind kind) {
    // Taken out first: the backend's callback must never see a half-removed list.
    Voice v = std::move(voices_[index]);
    voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(index));
    Notify(kind, v);
}

void AudioSystem::Advance(Voice& v, int frames, float* mix) {
    const std::span<const float> s = v.clip->Samples();
    const double length = static_cast<double>(v.clip->FrameCount());
    if (mix == nullptr) {
        // Takes the whole block in one jump. For a looping clip of 100 frames, position 95 plus 10
        // frames at step 1.5 gives 110, which wraps to 10, keeping the overshoot.
        v.position += v.step * frames;
        if (v.position >= length) {
            if (v.loop) {
                v.position = std::fmod(v.position, length);
            } else {
                v.finished = true;
            }
        }
        return;
    }
    const std::size_t count = v.clip->FrameCount();
    for (int f = 0; f < frames; ++f) {
        if (v.position >= length) {
            if (!v.loop) {
                v.finished = true;
                return;
            }
            v.position = std::fmod(v.position, length);
        }
        const auto i0 = static_cast<std::size_t>(v.position);
        // Weight of the following frame: position 2.25 blends 75% of frame 2 with 25% of frame 3.
        const auto frac = static_cast<float>(v.position - static_cast<double>(i0));
        // Between the last frame and the next: the first frame again when looping, else hold.
        const std::size_t i1 = i0 + 1 < count ? i0 + 1 : (v.loop ? 0 : i0);
        const float left = s[2 * i0] + (s[2 * i1] - s[2 * i0]) * frac;
        const float right = s[2 * i0 + 1] + (s[2 * i1 + 1] - s[2 * i0 + 1]) * frac;
        mix[2 * f] += left * v.volume;
        mix[2 * f + 1] += right * v.volume;
        v.position += v.step;
    }
    // The loop tests for the end only before mixing a frame, so a voice that reaches it on the
    // last one is marked here, in the same pump. A looping voice wraps at its next mixed frame
    // instead.
    if (v.position >= length && !v.loop) {
        v.finished = true;
    }
}

}  // namespace engine
