#pragma once
/// Simple CPU particles: emitted around the object's position into a cone about its up axis,
/// moved by their speed and gravity, fading out over their lifetime, drawn by the renderer as
/// camera-facing soft discs with alpha blending.
///
/// A play lasts `DurationSec` game seconds (again and again when `Loop`): it emits
/// `EmissionRate` particles a second, plus each burst of `Bursts` when the play reaches its
/// time. Particles live in world space (moving the object leaves them behind) and finish their
/// lives after the play ends. Simulation runs in the per-frame hook on the game clock (it
/// pauses with game time) and draws its random values from the run's random source, so a seed
/// repeats it exactly. Disabling or deactivating stops it and clears its particles.

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

/// `Count` particles at once, `TimeSec` game seconds into each play.
struct ParticleBurstAt {
    float TimeSec = 0.0F;
    int Count = 10;
    static void Bind(auto& b) {
        b.Field("TimeSec", &ParticleBurstAt::TimeSec).Field("Count", &ParticleBurstAt::Count);
    }
};

/// One live particle, in world space.
struct Particle {
    Vec3 position{0.0F};
    Vec3 velocity{0.0F};
    Color color{1.0F};
    /// Diameter in metres.
    float size = 0.2F;
    float age = 0.0F;
    float lifetime = 1.0F;
};

class ParticleSystem : public Component {
    SCENE_COMPONENT(ParticleSystem)
public:
    /// The most particles one system keeps, whatever `MaxParticles` says: far above any effect
    /// of the game (they keep 200 at most), and a bound on the memory and drawing time of one
    /// system whose settings came from a scene file.
    static constexpr int kParticleLimit = 10000;

    Color StartColor{1.0F, 1.0F, 1.0F, 1.0F};
    /// Diameter in metres at birth; each particle gets 75..125 % of it.
    float StartSize = 0.25F;
    /// Game seconds a particle lives; each gets 80..100 % of it. Above 0.
    float StartLifetime = 1.0F;
    /// Metres per second at birth; each gets 70..100 % of it.
    float StartSpeed = 4.0F;
    /// Half-angle in degrees of the emission cone about the object's up axis (180: all round).
    float SpreadDeg = 35.0F;
    /// Metres per second squared added to every particle's velocity.
    Vec3 Gravity{0.0F, -9.81F, 0.0F};
    /// Particles a game second while playing, 0 or more.
    float EmissionRate = 0.0F;
    std::vector<ParticleBurstAt> Bursts;
    float DurationSec = 1.0F;
    bool Loop = false;
    bool PlayOnEnable = true;
    /// Live particles at most; emission beyond it is dropped. Above `kParticleLimit` it is
    /// reported (once) and the limit applies.
    int MaxParticles = 400;
    /// Alpha falls to 0 over each particle's life.
    bool FadeOut = true;

    static void Bind(auto& b) {
        b.Field("StartColor", &ParticleSystem::StartColor)
            .Field("StartSize", &ParticleSystem::StartSize)
            .Field("StartLifetime", &ParticleSystem::StartLifetime)
            .Field("StartSpeed", &ParticleSystem::StartSpeed)
            .Field("SpreadDeg", &ParticleSystem::SpreadDeg)
            .Field("Gravity", &ParticleSystem::Gravity)
            .Field("EmissionRate", &ParticleSystem::EmissionRate)
            .Field("Bursts", &ParticleSystem::Bursts)
            .Field("DurationSec", &ParticleSystem::DurationSec)
            .Field("Loop", &ParticleSystem::Loop)
            .Field("PlayOnEnable", &ParticleSystem::PlayOnEnable)
            .Field("MaxParticles", &ParticleSystem::MaxParticles)
            .Field("FadeOut", &ParticleSystem::FadeOut);
    }

    /// Starts a play from the beginning (bursts at time 0 come out at once); live particles
    /// stay. Nothing while disabled or inactive.
    void Play();
    /// Stops emitting; live particles finish their lives.
    void StopEmitting();
    /// Stops and removes every particle.
    void Clear();
    /// True while a play is emitting.
    bool IsEmitting() const { return emitting_; }
    /// True while emitting or any particle lives.
    bool IsAlive() const { return emitting_ || !particles_.empty(); }
    /// Live particles. Valid until the next frame's step or `Play`/`Clear`.
    const std::vector<Particle>& Particles() const { return particles_; }
    /// Game seconds into the current play (or loop).
    float PlayTime() const { return time_; }
    /// Advances by `dt` game seconds (the per-frame hook calls it with the frame time).
    void Step(float dt);

    void DumpState(nlohmann::json& out) const override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

private:
    void Emit(int count);
    void EmitDueBursts(float from, float to);
    /// `MaxParticles` within 0..kParticleLimit.
    int Cap() const;

    std::vector<Particle> particles_;
    bool emitting_ = false;
    float time_ = 0.0F;
    float rate_carry_ = 0.0F;  // fraction of a particle owed by the emission rate
    bool cap_reported_ = false;
};

}  // namespace engine
