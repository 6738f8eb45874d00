#pragma once
/// Small particles drawn by the UI painter on top of the 3D view: trails and bursts of the
/// interface (a finger's trail, a touch burst, a hand marker that keeps its size).
///
/// Each particle is a sprite quad (a soft disc by default) of its own colour and size. Where a
/// particle lives depends on `Space`:
/// - `Screen`: canvas pixels (origin lower left, y up, see `UiCanvasRect.h`); `size` in canvas
///   pixels. Unaffected by any camera.
/// - `Camera`: metres in the local space of the camera the emitter belongs to (the nearest
///   ancestor with a `Camera`, else `Camera::Main()`), so particles move with that camera;
///   drawn where the main camera projects them, `size` in metres at their distance.
/// - `World`: world metres, projected by the main camera; `size` in metres.
/// A 3D particle behind the camera is not drawn.
///
/// A play lasts `DurationSec` (again and again when `Loop`): `BurstCount` particles at the
/// start of each play, then `EmissionRate` a second while it emits. Particles age by the
/// game frame time (the real one with `UseUnscaledTime`) in the per-frame hook, move by their
/// velocity and die when their remaining lifetime reaches 0. Disabling or deactivating clears
/// them. Emission draws no random values, so a run repeats exactly. Main thread only.

#include <string>
#include <vector>

#include "engine/core/EnumInfo.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera;

/// Where particle positions and sizes are measured (see `UiParticleEmitter`).
ENGINE_ENUM(UiParticleSpace, int, Screen = 0, Camera = 1, World = 2);

/// One live particle.
struct UiParticle {
    /// In the emitter's space (canvas pixels with z unused, or metres).
    Vec3 position{0.0F};
    /// Units of `position` per second.
    Vec3 velocity{0.0F};
    Color color{1.0F};
    /// Diameter: canvas pixels in `Screen` space, metres otherwise.
    float size = 1.0F;
    /// Seconds left to live; the particle is removed at the step that finds it at 0 or less.
    float remaining = 1.0F;
    /// Seconds it was given at birth (fading runs over it).
    float lifetime = 1.0F;
};

/// A particle's place on the canvas, as the painter draws it.
struct UiParticleQuad {
    /// Centre in canvas pixels.
    Vec2 center{0.0F};
    /// Diameter in canvas pixels.
    float size = 0.0F;
    Color color{1.0F};
};

class UiParticleEmitter : public Component {
    SCENE_COMPONENT(UiParticleEmitter)
public:
    /// The most particles one emitter keeps, whatever `MaxParticles` says.
    static constexpr int kParticleLimit = 1000;

    UiParticleSpace Space = UiParticleSpace::Screen;
    /// Picture of each particle (see `UiSpriteCache`); "Circle" is a soft disc.
    std::string Sprite = "Circle";
    Color StartColor{1.0F, 1.0F, 1.0F, 1.0F};
    /// Diameter at birth (canvas pixels in `Screen` space, metres otherwise).
    float StartSize = 40.0F;
    /// Seconds a particle lives. Above 0.
    float StartLifetime = 1.0F;
    /// Velocity at birth, units of the space per second.
    Vec3 StartVelocity{0.0F};
    /// Particles a second while emitting, 0 or more.
    float EmissionRate = 0.0F;
    /// Particles at the start of each play (and of each loop).
    int BurstCount = 0;
    float DurationSec = 1.0F;
    bool Loop = false;
    bool PlayOnEnable = false;
    /// Live particles at most (within 0..`kParticleLimit`); emission beyond it is dropped.
    int MaxParticles = 100;
    /// Alpha falls to 0 over each particle's life.
    bool FadeOut = true;
    /// Age by real time instead of game time.
    bool UseUnscaledTime = false;

    static void Bind(auto& b) {
        b.Field("Space", &UiParticleEmitter::Space)
            .Field("Sprite", &UiParticleEmitter::Sprite)
            .Field("StartColor", &UiParticleEmitter::StartColor)
            .Field("StartSize", &UiParticleEmitter::StartSize)
            .Field("StartLifetime", &UiParticleEmitter::StartLifetime)
            .Field("StartVelocity", &UiParticleEmitter::StartVelocity)
            .Field("EmissionRate", &UiParticleEmitter::EmissionRate)
            .Field("BurstCount", &UiParticleEmitter::BurstCount)
            .Field("DurationSec", &UiParticleEmitter::DurationSec)
            .Field("Loop", &UiParticleEmitter::Loop)
            .Field("PlayOnEnable", &UiParticleEmitter::PlayOnEnable)
            .Field("MaxParticles", &UiParticleEmitter::MaxParticles)
            .Field("FadeOut", &UiParticleEmitter::FadeOut)
            .Field("UseUnscaledTime", &UiParticleEmitter::UseUnscaledTime);
    }

    /// Starts a play from its beginning (the burst comes out at once); live particles stay.
    /// Nothing while disabled or inactive.
    void Play();
    /// Stops emitting; live particles finish their lives.
    void StopEmitting();
    /// Stops and removes every particle.
    void Clear();
    /// True while a play emits.
    bool IsEmitting() const { return emitting_; }
    /// True while emitting or any particle lives.
    bool IsAlive() const { return emitting_ || !particles_.empty(); }

    /// Emits one particle with the start settings at `position` (in the emitter's space).
    /// Returns it, or nullptr when `MaxParticles` are alive. Valid until the next emission or
    /// step.
    UiParticle* EmitAt(const Vec3& position);
    /// Emits one particle at `EmitterPosition()`.
    UiParticle* EmitOne() { return EmitAt(EmitterPosition()); }
    /// The emitter object's position in its space: the pivot of its `UiRect` (without one, its
    /// world x and y read as canvas pixels) in `Screen` space, its position relative to its camera
    /// in `Camera` space, its world position in `World` space.
    Vec3 EmitterPosition() const;

    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    /// The `i`-th live particle, or nullptr out of range; changes to it stay (position,
    /// velocity, size, remaining lifetime). Valid until the next emission or step.
    UiParticle* ParticleAt(int i);
    const std::vector<UiParticle>& Particles() const { return particles_; }

    /// Ages, moves and removes particles and emits by the rate, by `dt` seconds.
    void Step(float dt);

    /// The camera `Camera`-space positions are relative to (see the class comment), or nullptr.
    Camera* SpaceCamera() const;
    /// Converts a point in this emitter's space to canvas pixels for a window of
    /// `screen_size_px`; false when it is behind the camera or no camera exists.
    bool ToCanvas(const Vec3& position, Vec2 screen_size_px, Vec2& canvas_point) const;
    /// Converts a canvas point to this emitter's space, `depth_m` in front of the main camera
    /// for the 3D spaces. False when a 3D space has no camera.
    bool FromCanvas(Vec2 canvas_point, float depth_m, Vec2 screen_size_px, Vec3& out) const;
    /// Appends the quads of the live particles (fade applied, times `alpha`) for a window of
    /// `screen_size_px`.
    void AppendQuads(Vec2 screen_size_px, float alpha, std::vector<UiParticleQuad>& out) const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

private:
    int Cap() const;

    std::vector<UiParticle> particles_;
    bool emitting_ = false;
    float time_ = 0.0F;
    float rate_carry_ = 0.0F;  // fraction of a particle owed by the emission rate
};

}  // namespace engine
