/*
 * Turns clip data into values over time. The key count per property lets callers check a key
 * before using it, the duration gives the end of a clip, and sampling blends the two keys around a
 * time.
 */
#include "engine/ui/UiClip.h"

#include <algorithm>

namespace engine {

int UiClipValueCount(UiClipProperty property) {
    switch (property) {
        case UiClipProperty::LocalScale:
        case UiClipProperty::LocalPosition:
        case UiClipProperty::LocalRotation:
            return 3;
        case UiClipProperty::Size:
            return 2;
        case UiClipProperty::ImageColor:
        case UiClipProperty::TextColor:
            return 4;
        case UiClipProperty::ImageFill:
        case UiClipProperty::GroupAlpha:
            return 1;
    }
    return 0;
}

float UiClip::Duration() const {
    if (Length > 0.0F) {
        return Length;
    }
    float latest = 0.0F;
    for (const UiClipTrack& track : Tracks) {
        for (const UiClipKey& key : track.Keys) {
            latest = std::max(latest, key.Time);
        }
    }
    return latest;
}

Vec4 UiClipCurve::Sample(float time) const {
    // Written as a negation so that a NaN time also takes the first key instead of reaching the
    // search below.
    if (!(time > keys.front().time)) {
        return keys.front().value;
    }
    if (time >= keys.back().time) {
        return keys.back().value;
    }
    // Finds the first key strictly later than time. With keys at 0, 0.5, 0.5 and 1, sampling at
    // 0.5 starts from the second 0.5 key, so the value jumps there and b.time - a.time is never
    // zero.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Key& k) { return t < k.time; });
    const Key& a = *(next - 1);
    const Key& b = *next;
    const float s = (time - a.time) / (b.time - a.time);
    switch (interpolation) {
        case UiClipInterpolation::Step:
            return a.value;
        case UiClipInterpolation::Smooth:
            // At a quarter of the segment s is 0.25 and the weight is 0.0625 * 2.5 = 0.156, behind
            // the straight line; at 0.5 both meet.
            return a.value + (b.value - a.value) * (s * s * (3.0F - 2.0F * s));
        case UiClipInterpolation::Linear:
            break;
    }
    return a.value + (b.value - a.value) * s;
}

}  // namespace engine
