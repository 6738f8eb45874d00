#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>

#include <string>

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::TryCreate(const SdlAudioSettings& settings) {
    // As SDL's first user (a headless run) we would otherwise get its signal handlers, which
    // turn Ctrl+C into a quit event that nothing reads. A window started earlier keeps its own.
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0) {
        SDL_SetHintWithPriority(SDL_HINT_NO_SIGNAL_HANDLERS, "1", SDL_HINT_DEFAULT);
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Message(std::string("Audio: no sound driver (") + SDL_GetError() +
                     "); sound is silent");
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = settings.sample_rate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = static_cast<Uint16>(settings.buffer_frames);
    want.callback = nullptr;  // queued, not pulled
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts our float stereo to whatever the device takes.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        Log::Message(std::string("Audio: no sound device (") + SDL_GetError() +
                     "); sound is silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Log::Message(std::string("Audio: playing through SDL driver \"") + SDL_GetCurrentAudioDriver() +
                 "\"");
    SDL_PauseAudioDevice(device, 0);
    return std::unique_ptr<SdlAudioBackend>(
        new SdlAudioBackend(device, settings.sample_rate, settings.queue_ahead_sec));
}

SdlAudioBackend::SdlAudioBackend(unsigned device, int sample_rate, double queue_ahead_sec)
    : device_(device), sample_rate_(sample_rate), queue_ahead_sec_(queue_ahead_sec) {}

SdlAudioBackend::~SdlAudioBackend() {
    SDL_CloseAudioDevice(device_);
    // Reference-counted by SDL: other users of SDL (a window, a controller) keep theirs.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudioBackend::FramesWanted(double /*real_delta_sec*/) {
    const Uint32 queued_bytes = SDL_GetQueuedAudioSize(device_);
    const auto queued_frames = static_cast<int>(queued_bytes / (2 * sizeof(float)));
    const auto target = static_cast<int>(queue_ahead_sec_ * sample_rate_);
    return queued_frames < target ? target - queued_frames : 0;
}

void SdlAudioBackend::Queue(std::span<const float> interleaved) {
    if (interleaved.empty()) {
        return;
    }
    // A device that went away refuses the frames; the game goes on silently.
    (void)SDL_QueueAudio(device_, interleaved.data(),
                         static_cast<Uint32>(interleaved.size() * sizeof(float)));
}

void SdlAudioBackend::SetPaused(bool paused) {
    SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

std::unique_ptr<AudioBackend> MakeDeviceOrSilentBackend(const SdlAudioSettings& settings) {
    if (auto sdl = SdlAudioBackend::TryCreate(settings)) {
        return sdl;
    }
    return std::make_unique<RecordingAudioBackend>();
}

}  // namespace engine
