/*
 * Plays one clip at a time by copying it into bound tracks and writing sampled values to scene
 * objects. Starting a clip resolves paths, checks and sorts keys, then applies time 0 at once. The
 * after-frame hook adds the frame time, folds it into the current cycle and applies the tracks
 * again. Playback reads the copies, so edits to the clip list take effect at the next start.
 */
#include "engine/ui/UiClipPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Runtime.h"
#include "engine/core/EnumInfo.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

namespace engine {

namespace {

// Without a runtime this stays 0, which equals the start frame recorded by Play, so a clip started
// that way shows its first values and does not advance.
std::int64_t CurrentFrame() {
    Runtime* rt = Runtime::Current();
    return rt == nullptr ? 0 : rt->GetClock().FrameCount();
}

float FrameTime() {
    Runtime* rt = Runtime::Current();
    return rt == nullptr ? 0.0F : rt->GetClock().DeltaTime();
}

/// Whether `object` carries what `property` writes to.
bool HasWidget(const SceneObject& object, UiClipProperty property, std::string_view& needs) {
    // Transform properties need no widget. For the others, needs receives the component name for
    // the caller's warning, whether or not the component is there.
    switch (property) {
        case UiClipProperty::LocalScale:
        case UiClipProperty::LocalPosition:
        case UiClipProperty::LocalRotation:
            return true;
        case UiClipProperty::Size:
            needs = "UiRect";
            return object.GetComponent<UiRect>() != nullptr;
        case UiClipProperty::ImageColor:
        case UiClipProperty::ImageFill:
            needs = "UiImage";
            return object.GetComponent<UiImage>() != nullptr;
        case UiClipProperty::TextColor:
            needs = "UiText";
            return object.GetComponent<UiText>() != nullptr;
        case UiClipProperty::GroupAlpha:
            needs = "UiCanvasGroup";
            return object.GetComponent<UiCanvasGroup>() != nullptr;
    }
    return false;
}

// Looks the component up on each write, so a widget removed after the tracks were bound is passed
// over rather than reached through an old pointer. Narrower properties take the leading components
// of v.
void Write(SceneObject& object, UiClipProperty property, const Vec4& v) {
    Transform& t = object.GetTransform();
    switch (property) {
        case UiClipProperty::LocalScale:
            t.SetLocalScale(Vec3(v));
            return;
        case UiClipProperty::LocalPosition:
            t.SetLocalPosition(Vec3(v));
            return;
        case UiClipProperty::LocalRotation:
            t.SetLocalEulerAngles(Vec3(v));
            return;
        case UiClipProperty::Size:
            if (auto* rect = object.GetComponent<UiRect>()) {
                rect->Size = Vec2(v);
            }
            return;
        case UiClipProperty::ImageColor:
            if (auto* image = object.GetComponent<UiImage>()) {
                image->ImageColor = v;
            }
            return;
        case UiClipProperty::ImageFill:
            if (auto* image = object.GetComponent<UiImage>()) {
                image->SetFillAmount(v.x);
            }
            return;
        case UiClipProperty::TextColor:
            if (auto* text = object.GetComponent<UiText>()) {
                text->TextColor = v;
            }
            return;
        case UiClipProperty::GroupAlpha:
            if (auto* group = object.GetComponent<UiCanvasGroup>()) {
                group->SetAlpha(v.x);
            }
            return;
    }
}

}  // namespace

const UiClip* UiClipPlayer::FindClip(std::string_view name) const {
    for (const UiClip& clip : Clips) {
        if (clip.Name == name) {
            return &clip;
        }
    }
    return nullptr;
}

bool UiClipPlayer::Play() {
    if (DefaultClip.empty()) {
        if (Clips.empty()) {
            Log::Warning("UiClipPlayer on '" + Object().Path() + "': no clip to play");
            return false;
        }
        return Play(Clips.front().Name);
    }
    return Play(DefaultClip);
}

bool UiClipPlayer::Play(std::string_view name) {
    const UiClip* clip = FindClip(name);
    // The lookup comes before any state changes, so an unknown name leaves the running clip
    // untouched.
    if (clip == nullptr) {
        Log::Warning("UiClipPlayer on '" + Object().Path() + "': no clip '" + std::string(name) +
                     "'");
        return false;
    }
    // The order matters: the tracks must be bound before Apply samples them, and the start frame
    // must be recorded so that the hook does not advance the clip in this same frame.
    BindTracks(*clip);
    clip_name_ = clip->Name;
    wrap_ = clip->Wrap;
    length_ = clip->Duration();
    time_ = 0.0F;
    started_frame_ = CurrentFrame();
    playing_ = true;
    Apply(0.0F);
    return true;
}

void UiClipPlayer::Stop() {
    playing_ = false;
}

void UiClipPlayer::BindTracks(const UiClip& clip) {
    // Bindings of the previous clip are dropped first. If every track of the new one is skipped,
    // the clip still plays for its duration and writes nothing.
    tracks_.clear();
    const std::string where = "UiClipPlayer on '" + Object().Path() + "', clip '" + clip.Name + "'";
    for (std::size_t i = 0; i < clip.Tracks.size(); ++i) {
        const UiClipTrack& track = clip.Tracks[i];
        const std::string what = where + ", track " + std::to_string(i) + " (" +
                                 std::string(EnumName(track.Property)) + ")";
        SceneObject* target = track.Path.empty() ? &Object() : Object().Find(track.Path);
        if (target == nullptr) {
            Log::Warning(what + ": no object at '" + track.Path + "'");
            continue;
        }
        std::string_view needs;
        if (!HasWidget(*target, track.Property, needs)) {
            Log::Warning(what + ": '" + target->Path() + "' has no " + std::string(needs));
            continue;
        }
        const std::size_t count = static_cast<std::size_t>(UiClipValueCount(track.Property));
        BoundTrack bound{.target = Ref<SceneObject>(target), .property = track.Property};
        bound.curve.interpolation = track.Interpolation;
        // A track without keys counts as invalid, which is what guarantees Sample its first and
        // last key.
        bool valid = !track.Keys.empty();
        for (const UiClipKey& key : track.Keys) {
            // One key of the wrong size rejects the whole track. The check also keeps the
            // component index below 4, the size of the vector filled next.
            if (key.Value.size() != count) {
                valid = false;
                break;
            }
            UiClipCurve::Key k{.time = key.Time};
            for (std::size_t c = 0; c < count; ++c) {
                k.value[static_cast<glm::length_t>(c)] = key.Value[c];
            }
            bound.curve.keys.push_back(k);
        }
        if (!valid) {
            Log::Warning(what + ": needs keys of " + std::to_string(count) + " values");
            continue;
        }
        // Keys authored out of order would make segments run backwards.
        std::stable_sort(
            bound.curve.keys.begin(), bound.curve.keys.end(),
            [](const UiClipCurve::Key& a, const UiClipCurve::Key& b) { return a.time < b.time; });
        // The sort is stable, so keys sharing a time keep their authored order and the last of
        // them starts the next segment.
        tracks_.push_back(std::move(bound));
    }
}

void UiClipPlayer::Apply(float time) {
    for (const BoundTrack& track : tracks_) {
        // The reference is resolved on each pass, and a target that no longer resolves is skipped
        // while the other tracks go on.
        if (SceneObject* target = track.target.Get()) {
            Write(*target, track.property, track.curve.Sample(time));
        }
    }
}

float UiClipPlayer::WrappedTime() const {
    // Keeps a zero length away from fmod, which would return NaN.
    if (length_ <= 0.0F) {
        return 0.0F;
    }
    switch (wrap_) {
        case UiWrapMode::Once:
            return std::min(time_, length_);
        case UiWrapMode::Loop:
            return std::fmod(time_, length_);
        case UiWrapMode::PingPong: {
            // A cycle is there and back. With a length of 2, a running time of 3 gives a cycle
            // position of 3 and a clip time of 4 - 3 = 1, on the way back; a running time of 5
            // gives 1 again, going forwards.
            const float cycle = std::fmod(time_, 2.0F * length_);
            return cycle <= length_ ? cycle : 2.0F * length_ - cycle;
        }
    }
    return 0.0F;
}

void UiClipPlayer::OnBeforeFirstFrame() {
    // A clip already started by other code before the first frame is kept instead of being
    // replaced by the default one.
    if (PlayOnStart && !playing_) {
        Play();
    }
}

void UiClipPlayer::OnAfterFrame() {
    // The frame a clip starts in shows its first values; it advances from the next frame on.
    if (!playing_ || started_frame_ == CurrentFrame()) {
        return;
    }
    time_ += FrameTime();
    // A clip without length (or a Once clip at its end) shows its end values and is done.
    if (length_ <= 0.0F || (wrap_ == UiWrapMode::Once && time_ >= length_)) {
        // Samples exactly at the length, because a frame step usually lands past it: with a length
        // of 0.3 and steps of 0.125, the third step reaches 0.375.
        Apply(length_ > 0.0F ? length_ : 0.0F);
        playing_ = false;
        return;
    }
    // Keep the running time small so that a long loop does not lose float precision.
    if (wrap_ == UiWrapMode::Loop) {
        time_ = std::fmod(time_, length_);
    } else if (wrap_ == UiWrapMode::PingPong) {
        // Folds by the full there-and-back cycle. Folding by one length would turn 1.3 of a clip
        // of length 1 into 0.3 and lose the backward half.
        time_ = std::fmod(time_, 2.0F * length_);
    }
    Apply(WrappedTime());
}

}  // namespace engine
