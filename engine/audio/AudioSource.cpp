/*
 * Plays clips for one scene object through the shared AudioSystem. The source holds only voice
 * numbers, 0 meaning none: one main voice, replaced by each Play, and a list of one-shots that may
 * overlap. Both kinds begin in Start, which checks the source's state and the clip name, and both
 * end in Stop, also when the component is disabled.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/app/Runtime.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/files/ConfinedPath.h"
#include "engine/scene/SceneObject.h"

namespace engine {

std::filesystem::path AudioSource::ClipPath(std::string_view clip) {
    Runtime* rt = Runtime::Current();
    if (clip.empty() || rt == nullptr) {
        return {};
    }
    std::filesystem::path file{std::string(clip)};
    // "hit" becomes "hit.wav", while a name such as "hit.big" counts as having an extension and
    // stays as it is.
    if (!file.has_extension()) {
        file += ".wav";
    }
    // Clip names come from scene files: keep them inside the audio folder.
    std::string reason;
    return ConfinePath(rt->Folders().StreamingAssets() / "audio", file.string(), reason)
        .value_or(std::filesystem::path());
}

bool AudioSource::Play() {
    // The old main voice is stopped even if the new clip then fails to start.
    AudioSystem::Get().Stop(main_voice_);
    main_voice_ = Start(Clip, Volume, Loop);
    return main_voice_ != 0;
}

bool AudioSource::PlayOneShot(std::string_view clip, float volume_scale) {
    // Dropping ended shots before adding one keeps the list from growing with each shot played.
    // Volumes multiply: 0.5 with a scale of 0.5 starts at 0.25.
    ForgetEnded();
    const std::uint64_t voice = Start(clip, Volume * volume_scale, false);
    if (voice != 0) {
        shots_.push_back(voice);
    }
    return voice != 0;
}

void AudioSource::Stop() {
    AudioSystem& audio = AudioSystem::Get();
    audio.Stop(main_voice_);
    main_voice_ = 0;
    for (std::uint64_t v : shots_) {
        audio.Stop(v);
    }
    shots_.clear();
}

bool AudioSource::IsPlaying() const {
    // After this, a list that is not empty means that a shot is still playing.
    ForgetEnded();
    return IsPlayingMain() || !shots_.empty();
}

bool AudioSource::IsPlayingMain() const {
    return AudioSystem::Get().IsPlaying(main_voice_);
}

void AudioSource::OnEnabled() {
    if (PlayOnEnable) {
        Play();
    }
}

void AudioSource::OnDisabled() {
    Stop();
}

void AudioSource::OnAfterFrame() {
    // Called by each source, so several sources mean several calls in one frame.
    AudioSystem::Get().PumpFrame();
}

std::uint64_t AudioSource::Start(std::string_view clip, float volume, bool loop) {
    if (!IsActiveAndEnabled()) {
        Log::Warning("AudioSource on '" + Object().Path() + "' cannot play while disabled");
        return 0;
    }
    if (clip.empty()) {
        // An empty name counts as no clip and fails without a warning, unlike a name that ClipPath
        // refuses.
        return 0;
    }
    const std::filesystem::path path = ClipPath(clip);
    if (path.empty()) {
        Log::Warning("AudioSource on '" + Object().Path() + "': clip name '" + std::string(clip) +
                     "' is not a file below the audio folder");
        return 0;
    }
    AudioSystem& audio = AudioSystem::Get();
    return audio.Play(AudioPlayRequest{.clip = audio.LoadClip(path),
                                       .clip_name = std::string(clip),
                                       .volume = volume,
                                       .pitch = Pitch,
                                       .loop = loop});
}

// Changes the list although const, so that IsPlaying can tidy up while it answers.
void AudioSource::ForgetEnded() const {
    const AudioSystem& audio = AudioSystem::Get();
    shots_.erase(std::remove_if(shots_.begin(), shots_.end(),
                                [&audio](std::uint64_t v) { return !audio.IsPlaying(v); }),
                 shots_.end());
}

}  // namespace engine
