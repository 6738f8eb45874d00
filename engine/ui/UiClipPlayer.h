#pragma once
/// Plays named keyframed clips (`UiClip.h`) on a UI element and its descendants.
///
/// `Play(name)` starts a clip from its beginning and applies its first values at once (a clip
/// already playing is replaced). After that the clip advances by the game clock's frame time
/// (scaled: it pauses with game time) in this component's after-frame hook, in every later
/// frame, and applies the values of every track. A clip played with `Wrap` `Once` applies its
/// values at its end and stops; `Loop` and `PingPong` clips play until `Stop` or another `Play`.
/// A clip of length 0 shows its values for the frame it started in and stops. `Stop` leaves the
/// values where they are. While the component is disabled or its object
/// inactive the clip does not advance.
///
/// Tracks are bound to their objects when the clip starts. A track whose object or widget is
/// missing, or whose keys hold the wrong number of values, is skipped with a warning; the other
/// tracks play.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiClip.h"

namespace engine {

class SceneObject;

class UiClipPlayer : public Component {
    SCENE_COMPONENT(UiClipPlayer)
public:
    /// The clips this player knows, by name.
    std::vector<UiClip> Clips;
    /// The clip `Play()` plays; empty: the first clip.
    std::string DefaultClip;
    /// Plays the default clip before the first frame.
    bool PlayOnStart = false;

    static void Bind(auto& b) {
        b.Field("Clips", &UiClipPlayer::Clips)
            .Field("DefaultClip", &UiClipPlayer::DefaultClip)
            .Field("PlayOnStart", &UiClipPlayer::PlayOnStart);
    }

    /// Plays the default clip from its start. False (and a warning) when there is none.
    bool Play();
    /// Plays the clip named `name` from its start. False (and a warning) when there is none;
    /// what was playing then goes on.
    bool Play(std::string_view name);
    /// Stops the playing clip; its values stay.
    void Stop();
    /// True while a clip plays.
    bool IsPlaying() const { return playing_; }
    /// True while the clip named `name` plays.
    bool IsPlaying(std::string_view name) const { return playing_ && clip_name_ == name; }
    /// Name of the playing clip (or of the last one played), "" before any.
    const std::string& CurrentClip() const { return clip_name_; }
    /// Seconds since the playing clip started; for `Loop` and `PingPong` clips, since the
    /// current cycle started (a cycle is one length, or there and back for `PingPong`).
    float Time() const { return time_; }
    /// The clip named `name`, or nullptr. Valid until `Clips` changes.
    const UiClip* FindClip(std::string_view name) const;

protected:
    void OnBeforeFirstFrame() override;
    void OnAfterFrame() override;

private:
    struct BoundTrack {
        Ref<SceneObject> target;
        UiClipProperty property = UiClipProperty::LocalScale;
        UiClipCurve curve;
    };

    void BindTracks(const UiClip& clip);
    /// Applies every track at clip time `time` (already wrapped).
    void Apply(float time);
    float WrappedTime() const;

    std::vector<BoundTrack> tracks_;
    std::string clip_name_;
    UiWrapMode wrap_ = UiWrapMode::Once;
    float length_ = 0.0F;
    float time_ = 0.0F;
    std::int64_t started_frame_ = -1;
    bool playing_ = false;
};

}  // namespace engine
