#pragma once
/// Keyframed animation clips for UI elements, as data (bound records, so a scene file can give
/// them inside a `UiClipPlayer`'s settings):
///
///     { "Name": "Pop", "Wrap": "Once", "Tracks": [
///         { "Path": "", "Property": "LocalScale", "Interpolation": "Smooth",
///           "Keys": [ { "Time": 0, "Value": [0, 0, 1] }, { "Time": 0.3, "Value": [1, 1, 1] } ] },
///         { "Path": "Label", "Property": "TextColor",
///           "Keys": [ { "Time": 0, "Value": [1, 1, 1, 0] }, { "Time": 0.3, "Value": [1, 1, 1, 1] }
///           ] } ] }
///
/// A track animates one property of one object: the player's own (`Path` "") or a descendant
/// ("Child/Grandchild"). Key values hold as many numbers as the property has (see
/// `UiClipValueCount`). Times are in seconds from the clip's start, keys in ascending order.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EnumInfo.h"
#include "engine/core/Math.h"

namespace engine {

/// What a track animates.
ENGINE_ENUM(UiClipProperty, int,
            LocalScale = 0,     ///< transform local scale (x, y, z)
            LocalPosition = 1,  ///< transform local position (x, y, z); for UI elements the offset
                                ///< from the anchor point
            LocalRotation = 2,  ///< transform local Euler angles in degrees (x, y, z)
            Size = 3,           ///< `UiRect::Size` (x, y)
            ImageColor = 4,     ///< `UiImage::ImageColor` (r, g, b, a)
            ImageFill = 5,      ///< `UiImage` fill amount (one value)
            TextColor = 6,      ///< `UiText::TextColor` (r, g, b, a)
            GroupAlpha = 7,     ///< `UiCanvasGroup` alpha (one value)
);

/// How values between two keys are found.
ENGINE_ENUM(UiClipInterpolation, int,
            Linear = 0,  ///< a straight line
            Smooth = 1,  ///< eased in and out of every key (flat slopes at the keys)
            Step = 2,    ///< a key's value holds until the next key
);

/// What happens at the end of a clip.
ENGINE_ENUM(UiWrapMode, int,
            Once = 0,      ///< the last values stay and the clip stops
            Loop = 1,      ///< starts again from the beginning
            PingPong = 2,  ///< runs backwards to the beginning, then forwards again, and so on
);

/// Number of values a key of `property` holds: 1, 2, 3 or 4.
int UiClipValueCount(UiClipProperty property);

/// One key of a track.
struct UiClipKey {
    static constexpr std::string_view kRecordName = "UiClipKey";
    /// Seconds from the clip's start.
    float Time = 0.0F;
    /// The property's value: `UiClipValueCount(property)` numbers.
    std::vector<float> Value;
    static void Bind(auto& b) {
        b.Field("Time", &UiClipKey::Time).Field("Value", &UiClipKey::Value);
    }
};

/// One animated property of one object.
struct UiClipTrack {
    static constexpr std::string_view kRecordName = "UiClipTrack";
    /// The object, relative to the player's object: "" for itself, "Child/Grandchild" below it.
    std::string Path;
    /// What the track animates.
    UiClipProperty Property = UiClipProperty::LocalScale;
    /// How values between keys are found.
    UiClipInterpolation Interpolation = UiClipInterpolation::Linear;
    /// Keys in ascending time order (out-of-order keys are sorted when the clip starts).
    std::vector<UiClipKey> Keys;
    static void Bind(auto& b) {
        b.Field("Path", &UiClipTrack::Path)
            .Field("Property", &UiClipTrack::Property)
            .Field("Interpolation", &UiClipTrack::Interpolation)
            .Field("Keys", &UiClipTrack::Keys);
    }
};

/// A named clip.
struct UiClip {
    static constexpr std::string_view kRecordName = "UiClip";
    /// The name `UiClipPlayer::Play` takes.
    std::string Name;
    /// Length in seconds; 0 or less: the time of the latest key of any track.
    float Length = 0.0F;
    /// What happens at the end.
    UiWrapMode Wrap = UiWrapMode::Once;
    /// The animated properties.
    std::vector<UiClipTrack> Tracks;
    static void Bind(auto& b) {
        b.Field("Name", &UiClip::Name)
            .Field("Length", &UiClip::Length)
            .Field("Wrap", &UiClip::Wrap)
            .Field("Tracks", &UiClip::Tracks);
    }

    /// `Length`, or the latest key time when `Length` is 0 or less (0 for a clip without keys).
    float Duration() const;
};

/// A track's keys with their values as vectors (unused components 0), ready to sample.
struct UiClipCurve {
    /// A time (seconds) and its value.
    struct Key {
        float time = 0.0F;
        Vec4 value{0.0F};
    };
    /// How values between keys are found.
    UiClipInterpolation interpolation = UiClipInterpolation::Linear;
    /// In ascending time order.
    std::vector<Key> keys;

    /// The value at `time`: the first key's before it, the last key's after it. Needs a key.
    Vec4 Sample(float time) const;
};

}  // namespace engine
