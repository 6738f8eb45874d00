#pragma once
/// A particle effect as data: a burst of `BurstCount` particles that plays for `DurationSec`
/// game seconds (or again and again when `Loop`), around its object's position. The renderer
/// draws the particles; this component only keeps whether and how long it has been playing.
///
/// The play time advances in the per-frame hook by the game clock's frame time (so it pauses
/// with game time) and only while the component is enabled and its object active; disabling or
/// deactivating stops the effect.

#include "engine/scene/Component.h"

namespace engine {

class ParticleBurst : public Component {
    SCENE_COMPONENT(ParticleBurst)
public:
    /// Particles emitted at each start (and each loop), 0 or more.
    int BurstCount = 30;
    /// Game seconds one play lasts. 0 or less: a play that does not loop ends in the frame after
    /// the one it starts in, and one that loops plays until stopped without further bursts.
    float DurationSec = 1.0F;
    /// Plays again from the start at the end, until stopped.
    bool Loop = false;
    /// Starts whenever the component becomes enabled and active.
    bool PlayOnEnable = true;

    static void Bind(auto& b) {
        b.Field("BurstCount", &ParticleBurst::BurstCount)
            .Field("DurationSec", &ParticleBurst::DurationSec)
            .Field("Loop", &ParticleBurst::Loop)
            .Field("PlayOnEnable", &ParticleBurst::PlayOnEnable);
    }

    /// Starts from the beginning (a playing effect restarts). Nothing while disabled or inactive.
    void Play();
    /// Stops at once; the particles vanish.
    void Stop();
    /// True from `Play` until the end of a play that does not loop, or `Stop`.
    bool IsPlaying() const { return playing_; }
    /// Game seconds since the current play (or loop) started; 0 when stopped.
    float Elapsed() const { return elapsed_; }
    /// Number of bursts emitted since the last `Play` (1 + the loops completed).
    int BurstsEmitted() const { return bursts_; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

private:
    bool playing_ = false;
    bool fresh_ = false;  // started this frame: the frame it starts in takes no time off it
    float elapsed_ = 0.0F;
    int bursts_ = 0;
};

}  // namespace engine
