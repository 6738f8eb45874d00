/*
 * Steps a list of particles through time and turns them into canvas quads. OnFrame hands the
 * clock's delta to Step, which ages, moves and removes particles before it emits new ones, so a
 * particle born in a step first moves in the next. Bursts, rate emission and outside callers all
 * add through EmitAt, where the cap is enforced. Positions stay in the emitter's space until
 * AppendQuads converts them with ToCanvas, so a moving camera shifts where 3D particles are drawn
 * without touching the stored data.
 */
#include "engine/ui/UiParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Runtime.h"
#include "engine/camera/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiCanvasFit.h"
#include "engine/ui/UiRect.h"

namespace engine {

void UiParticleEmitter::OnEnabled() {
    if (PlayOnEnable) {
        Play();
    }
}

void UiParticleEmitter::OnDisabled() {
    Clear();
}

void UiParticleEmitter::OnFrame() {
    Runtime* rt = Runtime::Current();
    if (rt == nullptr) {
        return;
    }
    const Clock& clock = rt->GetClock();
    Step(UseUnscaledTime ? clock.UnscaledDeltaTime() : clock.DeltaTime());
}

// A negative MaxParticles counts as 0, which makes EmitAt refuse every particle.
int UiParticleEmitter::Cap() const {
    return std::clamp(MaxParticles, 0, kParticleLimit);
}

void UiParticleEmitter::Play() {
    if (!IsActiveAndEnabled()) {
        return;
    }
    emitting_ = true;
    time_ = 0.0F;
    // Drops the fraction owed by an earlier play, so each play starts its rate emission from the
    // same state.
    rate_carry_ = 0.0F;
    // A burst larger than the free room is cut, not queued: with BurstCount 150, a cap of 100 and
    // no live particles, 100 are born and the other 50 calls get nullptr.
    for (int i = 0; i < BurstCount; ++i) {
        EmitOne();
    }
}

void UiParticleEmitter::StopEmitting() {
    emitting_ = false;
}

void UiParticleEmitter::Clear() {
    emitting_ = false;
    particles_.clear();
}

UiParticle* UiParticleEmitter::EmitAt(const Vec3& position) {
    if (static_cast<int>(particles_.size()) >= Cap()) {
        return nullptr;
    }
    // The floor keeps the lifetime above 0 even for a zero or negative setting, because
    // AppendQuads divides by it for the fade.
    const float lifetime = std::max(StartLifetime, 1e-4F);
    particles_.push_back(UiParticle{.position = position,
                                    .velocity = StartVelocity,
                                    .color = StartColor,
                                    .size = StartSize,
                                    .remaining = lifetime,
                                    .lifetime = lifetime});
    return &particles_.back();
}

UiParticle* UiParticleEmitter::ParticleAt(int i) {
    return i >= 0 && i < ParticleCount() ? &particles_[static_cast<std::size_t>(i)] : nullptr;
}

Camera* UiParticleEmitter::SpaceCamera() const {
    if (Camera* own = Object().GetComponentInParent<Camera>()) {
        return own;
    }
    return Camera::Main();
}

Vec3 UiParticleEmitter::EmitterPosition() const {
    switch (Space) {
        case UiParticleSpace::Screen: {
            const auto* rect = Object().GetComponent<UiRect>();
            // Without a rectangle the object's world x and y are read as canvas pixels.
            return rect != nullptr ? Vec3(rect->CanvasPosition(), 0.0F)
                                   : Vec3(Vec2(GetTransform().Position()), 0.0F);
        }
        case UiParticleSpace::Camera: {
            const Camera* camera = SpaceCamera();
            const Vec3 world = GetTransform().Position();
            // With no camera the world position stands in unchanged, and ToCanvas makes the same
            // substitution in the other direction.
            return camera != nullptr ? camera->GetTransform().InverseTransformPoint(world) : world;
        }
        case UiParticleSpace::World:
            break;
    }
    return GetTransform().Position();
}

void UiParticleEmitter::Step(float dt) {
    // Written as a negated comparison so that a NaN delta is turned away along with zero and
    // negative ones.
    if (!(dt > 0.0F)) {
        return;
    }
    for (UiParticle& p : particles_) {
        p.remaining -= dt;
        p.position += p.velocity * dt;
    }
    // Removal comes before emission, so the slots of particles that died in this step are free
    // under the cap for those born in it.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const UiParticle& p) { return !(p.remaining > 0.0F); }),
                     particles_.end());
    if (!emitting_) {
        return;
    }
    time_ += dt;
    if (EmissionRate > 0.0F) {
        // Whole particles are emitted and the fraction is carried over, which keeps the average
        // rate independent of frame length: at 10 a second and a 0.25 s step, 2.5 are owed, 2 come
        // out and 0.5 stays; the next step reaches 3.0 and emits 3.
        rate_carry_ += EmissionRate * dt;
        while (rate_carry_ >= 1.0F) {
            rate_carry_ -= 1.0F;
            EmitOne();
        }
    }
    if (time_ >= DurationSec) {
        if (Loop && DurationSec > 0.0F) {
            // Keeps the overshoot so loops do not drift: with a duration of 1 s, a time of 1.25
            // continues from 0.25. A step spanning several durations still gives a single burst.
            // The check for a positive duration above keeps fmod from dividing by 0, which would
            // give NaN.
            time_ = std::fmod(time_, DurationSec);
            for (int i = 0; i < BurstCount; ++i) {
                EmitOne();
            }
        } else {
            emitting_ = false;
        }
    }
}

bool UiParticleEmitter::ToCanvas(const Vec3& position, Vec2 screen_size_px,
                                 Vec2& canvas_point) const {
    if (Space == UiParticleSpace::Screen) {
        canvas_point = Vec2(position);
        return true;
    }
    const Camera* main = Camera::Main();
    if (main == nullptr) {
        return false;
    }
    Vec3 world = position;
    if (Space == UiParticleSpace::Camera) {
        const Camera* camera = SpaceCamera();
        world = camera != nullptr ? camera->GetTransform().TransformPoint(position) : position;
    }
    const Vec3 screen = main->WorldToScreenPoint(world);
    // The z of the projected point is its depth in front of the camera; at 0 or less, x and y give
    // no usable place on the canvas.
    if (!(screen.z > 0.0F)) {
        return false;
    }
    canvas_point = UiCanvasFit::WindowToCanvas(screen_size_px, Vec2(screen));
    return true;
}

bool UiParticleEmitter::FromCanvas(Vec2 canvas_point, float depth_m, Vec2 screen_size_px,
                                   Vec3& out) const {
    if (Space == UiParticleSpace::Screen) {
        out = Vec3(canvas_point, 0.0F);
        return true;
    }
    const Camera* main = Camera::Main();
    if (main == nullptr) {
        return false;
    }
    // Runs ToCanvas backwards: canvas to window, window to world at the given depth, then into the
    // camera's local space if the emitter uses it.
    const Vec2 window = UiCanvasFit::CanvasToWindow(screen_size_px, canvas_point);
    out = main->ScreenToWorldPoint(Vec3(window, depth_m));
    if (Space == UiParticleSpace::Camera) {
        if (const Camera* camera = SpaceCamera()) {
            out = camera->GetTransform().InverseTransformPoint(out);
        }
    }
    return true;
}

void UiParticleEmitter::AppendQuads(Vec2 screen_size_px, float alpha,
                                    std::vector<UiParticleQuad>& out) const {
    const Camera* main = Camera::Main();
    const Camera* space_camera = Space == UiParticleSpace::Camera ? SpaceCamera() : nullptr;
    for (const UiParticle& p : particles_) {
        Vec2 centre(0.0F);
        if (!ToCanvas(p.position, screen_size_px, centre)) {
            continue;
        }
        float size = p.size;
        if (Space != UiParticleSpace::Screen && main != nullptr) {
            // A metre-sized particle: measure its diameter across the view at its distance.
            Vec3 world = p.position;
            if (space_camera != nullptr) {
                world = space_camera->GetTransform().TransformPoint(p.position);
            }
            // Moving along the main camera's right axis keeps both points at the same depth, so
            // their projected distance is the diameter: canvas x of 400 and 430 at equal height
            // gives 30 pixels.
            const Vec3 side = world + main->GetTransform().Right() * p.size;
            const Vec3 a = main->WorldToScreenPoint(world);
            const Vec3 b = main->WorldToScreenPoint(side);
            size = glm::length(UiCanvasFit::WindowToCanvas(screen_size_px, Vec2(b)) -
                               UiCanvasFit::WindowToCanvas(screen_size_px, Vec2(a)));
        }
        Color color = p.color;
        color.w *= alpha;
        if (FadeOut) {
            // A particle with 0.5 s left of 2 s is drawn at a quarter of its alpha. The clamp
            // matters because callers can raise the remaining time above the lifetime through
            // ParticleAt.
            color.w *= std::clamp(p.remaining / p.lifetime, 0.0F, 1.0F);
        }
        if (color.w > 0.0F && size > 0.0F) {
            out.push_back(UiParticleQuad{.center = centre, .size = size, .color = color});
        }
    }
}

}  // namespace engine
