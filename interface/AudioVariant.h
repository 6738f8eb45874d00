#pragma once
// A cycling list of sounds: each play takes the next clip of the list, so a repeated effect
// (the reward coin) does not sound the same every time; after a quiet spell the cycle can
// start over.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AudioSource;
}

/// One clip of the list with how it plays.
class CAudioVariantSource {
public:
    static constexpr std::string_view kRecordName = "CAudioVariantSource";
    /// The clip's name below the assets' `audio/` folder (see `engine::AudioSource`).
    std::string Clip;
    /// 0..1.
    float Volume = 1.0F;
    /// Play at `Pitch` (true) or at pitch 1.
    bool PitchEnabled = false;
    /// Playback speed factor.
    float Pitch = 1.0F;

    static void Bind(auto& b) {
        b.Field("Clip", &CAudioVariantSource::Clip)
            .Field("Volume", &CAudioVariantSource::Volume)
            .Field("PitchEnabled", &CAudioVariantSource::PitchEnabled)
            .Field("Pitch", &CAudioVariantSource::Pitch);
    }
};

/// The list and where the cycle stands. A plain record, held as a setting by its user.
class CAudioVariant {
public:
    static constexpr std::string_view kRecordName = "CAudioVariant";
    /// The clips, played in order.
    std::vector<CAudioVariantSource> Clips;
    /// Start again at the first clip when more than `TimeoutSecond` passed since the last play.
    bool StartAtStartupWhenTimeoutExceeded = false;
    /// Game seconds (`CTime`) of quiet that restart the cycle.
    float TimeoutSecond = 0.0F;
    /// The clip played next.
    std::int32_t Ind = 0;
    /// `CTime` reading of the last play.
    float LastTimeSec = 0.0F;

    static void Bind(auto& b) {
        b.Field("Clips", &CAudioVariant::Clips)
            .Field("StartAtStartupWhenTimeoutExceeded",
                   &CAudioVariant::StartAtStartupWhenTimeoutExceeded)
            .Field("TimeoutSecond", &CAudioVariant::TimeoutSecond)
            .Field("Ind", &CAudioVariant::Ind)
            .Field("LastTimeSec", &CAudioVariant::LastTimeSec);
    }

    /// Plays the next clip once on `src`, over whatever `src` plays: restarts the cycle first
    /// when the timeout rule says so; nothing with no clips. Sets `src`'s clip and volume from
    /// the entry and its pitch to the entry's `Pitch` when `PitchEnabled`, else 1; advances `Ind`
    /// (modulo the number of clips) and records `LastTimeSec`. An `Ind` outside the list (a
    /// setting, or a list that shrank) is taken modulo its length. A clip to play with no source
    /// raises `CSetupError`.
    void PlayNext(engine::AudioSource* src);
    /// The same clip choice, played as `src`'s looping main sound, pitch untouched.
    void PlayLoopable(engine::AudioSource* src);

private:
    /// The entry to play now (after the timeout rule), advancing the cycle; nullptr with no
    /// clips.
    const CAudioVariantSource* TakeNext();
    // TakeNext, then the entry's clip and volume on `src` (a set-up error without `src`, which
    // leaves the index as it was); nullptr for an empty list.
    const CAudioVariantSource* TakeNextFor(engine::AudioSource* src);
};
