#pragma once
/// A sound emitter on a scene object: plays clips from the assets folder's `audio/` through the
/// audio system (`AudioSystem.h`).
///
/// `Clip` names a WAV file below `<assets>/audio/` ("coin" or "coin.wav": without an extension
/// ".wav" is added; "ui/click" reaches a subfolder). Names that are absolute or climb out of the
/// folder with ".." are refused. A clip that cannot be used is reported once with a warning
/// naming the file, and plays nothing.
///
/// The source has one main sound (`Play`, which replaces the one playing) and any number of
/// one-shots (`PlayOneShot`, which play over everything else). Volume, pitch and looping are
/// taken when a sound starts; changing them later affects the next sound only. Disabling the
/// component or deactivating its object stops every sound of it; a disabled source plays
/// nothing. The audio system advances its voices once per frame from the sources' after-frame
/// hooks.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class AudioSource : public Component {
    SCENE_COMPONENT(AudioSource)
public:
    /// The clip `Play` plays: a file name below `<assets>/audio/`. Empty plays nothing.
    std::string Clip;
    /// 0..1.
    float Volume = 1.0F;
    /// Playback speed factor (2 is an octave up); limited to 0.1..4.
    float Pitch = 1.0F;
    /// The main sound starts again at its end, until stopped.
    bool Loop = false;
    /// Plays `Clip` whenever the source becomes enabled and active.
    bool PlayOnEnable = false;

    static void Bind(auto& b) {
        b.Field("Clip", &AudioSource::Clip)
            .Field("Volume", &AudioSource::Volume)
            .Field("Pitch", &AudioSource::Pitch)
            .Field("Loop", &AudioSource::Loop)
            .Field("PlayOnEnable", &AudioSource::PlayOnEnable);
    }

    /// The file a clip name stands for, below the current runtime's assets folder; empty when
    /// the name is empty, absolute or leaves the folder (also through a link), or when there is
    /// no runtime.
    static std::filesystem::path ClipPath(std::string_view clip);

    /// Starts `Clip` as the main sound with `Volume`, `Pitch` and `Loop`, stopping the main
    /// sound playing. False when nothing starts: disabled or inactive (with a warning), no clip,
    /// or a clip that cannot be used.
    bool Play();
    /// Plays `clip` once over whatever plays, at `Volume` × `volume_scale` and `Pitch`, never
    /// looping. False when nothing starts, as for `Play`.
    bool PlayOneShot(std::string_view clip, float volume_scale = 1.0F);
    /// Stops every sound of this source.
    void Stop();
    /// True while any sound of this source plays (also while the global audio pause holds).
    bool IsPlaying() const;
    /// True while the main sound plays.
    bool IsPlayingMain() const;

protected:
    /// Plays `Clip` when `PlayOnEnable`.
    void OnEnabled() override;
    /// Stops every sound.
    void OnDisabled() override;
    /// Lets the audio system advance (once per frame, whichever source comes first).
    void OnAfterFrame() override;

private:
    std::uint64_t Start(std::string_view clip, float volume, bool loop);
    void ForgetEnded() const;

    std::uint64_t main_voice_ = 0;
    mutable std::vector<std::uint64_t> shots_;  // one-shot voices, pruned when they end
};

}  // namespace engine
