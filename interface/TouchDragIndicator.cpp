/*
 * Animates a tutorial hand by overwriting the first particle of an emitter. Before the first frame
 * the emitter is timed so that its duration spans the phases and the wait. After each frame the
 * particle count is polled: a particle appearing starts the cycle routine, and its disappearance
 * stops it. The routine ends by expiring the particle, which the poll then takes as the end of the
 * cycle, so emitter and routine stay in step.
 */
#include "interface/TouchDragIndicator.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "interface/TouchTutorialSpace.h"
#include "library/Easing.h"
#include "library/Time.h"

namespace {

// Pause between growing back and leaving. It is not in the `phases` sum below: the extra second of
// particle lifetime covers it, and it comes out of the wait between cycles.
constexpr float kReleaseWaitSec = 0.2F;

/// Places the emitter's first particle; looked up every frame, as the emitter's list may change
/// between frames.
void SetHandParticle(engine::UiParticleEmitter* system, const engine::Vec3& at, float size) {
    if (engine::UiParticle* p = system != nullptr ? system->ParticleAt(0) : nullptr) {
        p->position = at;
        p->size = size;
        p->velocity = engine::Vec3(0.0F);
    }
}

// A point that is gone counts as the world origin, so a running cycle carries on without it.
engine::Vec3 WorldPointOf(const engine::Ref<engine::SceneObject>& ref) {
    const engine::SceneObject* object = ref.Get();
    return object != nullptr ? object->GetTransform().Position() : engine::Vec3(0.0F);
}

}  // namespace

void CTouchDragIndicator::OnCreated() {
    if (HandParticleSystem.Get() == nullptr) {
        HandParticleSystem = Object().GetComponent<engine::UiParticleEmitter>();
    }
    if (HandParticleSystem.Get() == nullptr) {
        CTouchTutorialSpace::SetupError(
            *this, "HandParticleSystem is not set and the object has no UiParticleEmitter");
    }
    if (StartPosition.Get() == nullptr || TapPosition.Get() == nullptr ||
        DragPosition.Get() == nullptr || EndPosition.Get() == nullptr) {
        CTouchTutorialSpace::SetupError(
            *this, "StartPosition, TapPosition, DragPosition and EndPosition must all be set");
    }
}

void CTouchDragIndicator::OnBeforeFirstFrame() {
    engine::UiParticleEmitter& system = *HandParticleSystem;
    // `ScaleDuration` counts twice, for the press and the release. The default lengths give 3.6 s,
    // so the particle lives 4.6 s and, with the 1 s wait, the emitter's duration is 4.6 s too.
    const float phases =
        EnterDuration + HoldDuration + DragDuration + ExitDuration + 2.0F * ScaleDuration;
    system.StartLifetime = phases + 1.0F;
    system.DurationSec = WaitDuration + phases;
    // A play begun on enabling emitted with the old lifetime: begin it again with the new one.
    if (system.IsEmitting()) {
        system.Clear();
        system.Play();
    }
    StartSize = system.StartSize;
    // Turns the fraction into a size, so it must run once only and after `StartSize` is read: a
    // start size of 100 and 0.7 give 70.
    ScaleSize = StartSize * ScaleSize;
    engine::Log::Message("CTouchDragIndicator start size " + std::to_string(StartSize));
}

void CTouchDragIndicator::OnAfterFrame() {
    engine::UiParticleEmitter* system = HandParticleSystem.Get();
    if (system == nullptr || !system->IsAlive()) {
        return;
    }
    if (system->ParticleCount() > 0 && !IsPlaying) {
        IsPlaying = true;
        cycle_ = StartRoutine(CycleCr());
        engine::Log::Message("Started");
    } else if (system->ParticleCount() == 0 && IsPlaying) {
        // Also cuts off a cycle whose particle vanished early, so the next particle gets a cycle
        // from its beginning.
        IsPlaying = false;
        StopRoutine(cycle_);
        engine::Log::Message("Stopped");
    }
}

engine::Routine CTouchDragIndicator::CycleCr() {
    // Elapsed time starts at 0 and the test is <=, so even a phase of length zero draws one frame.
    for (float t = 0.0F; t <= EnterDuration; t += CTime::GetInstance().GetDeltaTime()) {
        const float e = Easing::InOutCubic(CTouchTutorialSpace::Progress(t, EnterDuration));
        // Both points are read again each frame, so the hand follows them if they move during the
        // phase.
        SetHandParticle(HandParticleSystem.Get(),
                        glm::mix(WorldPointOf(StartPosition), WorldPointOf(TapPosition),
                                 std::clamp(e, 0.0F, 1.0F)),
                        StartSize * e);
        co_await engine::NextFrame();
    }
    for (float t = 0.0F; t <= ScaleDuration; t += CTime::GetInstance().GetDeltaTime()) {
        const float e = std::clamp(Easing::InCubic(CTouchTutorialSpace::Progress(t, ScaleDuration)),
                                   0.0F, 1.0F);
        SetHandParticle(HandParticleSystem.Get(), WorldPointOf(TapPosition),
                        StartSize + (ScaleSize - StartSize) * e);
        co_await engine::NextFrame();
    }
    // Nothing writes the particle during the hold; the zero velocity from the last write keeps it
    // at the tap point.
    co_await engine::WaitSeconds(HoldDuration);
    for (float t = 0.0F; t <= DragDuration; t += CTime::GetInstance().GetDeltaTime()) {
        const float e = std::clamp(
            Easing::InOutCubic(CTouchTutorialSpace::Progress(t, DragDuration)), 0.0F, 1.0F);
        SetHandParticle(HandParticleSystem.Get(),
                        glm::mix(WorldPointOf(TapPosition), WorldPointOf(DragPosition), e),
                        ScaleSize);
        co_await engine::NextFrame();
    }
    for (float t = 0.0F; t <= ScaleDuration; t += CTime::GetInstance().GetDeltaTime()) {
        const float e = std::clamp(
            Easing::InOutCubic(CTouchTutorialSpace::Progress(t, ScaleDuration)), 0.0F, 1.0F);
        SetHandParticle(HandParticleSystem.Get(), WorldPointOf(DragPosition),
                        ScaleSize + (StartSize - ScaleSize) * e);
        co_await engine::NextFrame();
    }
    co_await engine::WaitSeconds(kReleaseWaitSec);
    for (float t = 0.0F; t <= ExitDuration; t += CTime::GetInstance().GetDeltaTime()) {
        const float e = Easing::InCubic(CTouchTutorialSpace::Progress(t, ExitDuration));
        SetHandParticle(HandParticleSystem.Get(),
                        glm::mix(WorldPointOf(DragPosition), WorldPointOf(EndPosition),
                                 std::clamp(e, 0.0F, 1.0F)),
                        StartSize * (1.0F - e));
        co_await engine::NextFrame();
    }
    // The lifetime is longer than the cycle, so the particle has to be ended by hand. Once the
    // count drops to zero, `OnAfterFrame` clears `IsPlaying`, and the next particle can start a
    // new cycle.
    if (engine::UiParticle* p =
            HandParticleSystem.Get() != nullptr ? HandParticleSystem->ParticleAt(0) : nullptr) {
        p->remaining = 0.0F;
    }
}
