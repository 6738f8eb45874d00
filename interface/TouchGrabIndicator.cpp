/*
 * Shows a hand, fist or tapping finger at the pointer and pins a one-particle trail to it while
 * dragging. Touch and Grab raise flags that OnPhysicsStep reads and then clears, so they must be
 * called again before each physics step to keep the indicator up. A tap needs no refreshing: it
 * stays until RingCr clears IsTap. The pose routines run on frame time, while placement and the
 * trail advance in the physics step.
 */
#include "interface/TouchGrabIndicator.h"

#include <algorithm>

#include "engine/app/Runtime.h"
#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "interface/TouchTutorialSpace.h"
#include "library/Easing.h"
#include "library/Time.h"

namespace {

// The depth is handed to ScreenToWorld for the trail point. The kill time is how long a released
// particle is held before it is ended.
constexpr float kTrailDepthM = 0.5F;
constexpr float kTrailKillSec = 0.2F;

float FrameDt() {
    return CTime::GetInstance().GetDeltaTime();
}

void SetShown(engine::UiImage* image, bool on) {
    CTouchTutorialSpace::Show(image != nullptr ? &image->Object() : nullptr, on);
}

// Changes y alone and keeps the other axes, which squashes or stretches the image in height.
void SetHeightScale(engine::SceneObject* object, float y) {
    if (object != nullptr) {
        engine::Vec3 s = object->GetTransform().LocalScale();
        s.y = y;
        object->GetTransform().SetLocalScale(s);
    }
}

void SetUniformScale(engine::SceneObject* object, float s) {
    if (object != nullptr) {
        object->GetTransform().SetLocalScale(engine::Vec3(s));
    }
}

engine::SceneObject* ObjectOf(engine::UiImage* image) {
    return image != nullptr ? &image->Object() : nullptr;
}

}  // namespace

void CTouchGrabIndicator::OnCreated() {
    if (TouchGrabUI.Get() == nullptr || &TouchGrabUI->Object() == &Object()) {
        CTouchTutorialSpace::SetupError(*this, "TouchGrabUI must be set to a descendant element");
    }
    if (FistImage.Get() == nullptr || HandImage.Get() == nullptr || FingerImage.Get() == nullptr ||
        Ring.Get() == nullptr || RingImage.Get() == nullptr) {
        CTouchTutorialSpace::SetupError(
            *this, "FistImage, HandImage, FingerImage, Ring and RingImage must all be set");
    }
    if (DragParticleEffect &&
        (DragParticles.Get() == nullptr ||
         DragParticles->GetComponent<engine::UiParticleEmitter>() == nullptr)) {
        CTouchTutorialSpace::SetupError(
            *this, "DragParticleEffect needs DragParticles with a UiParticleEmitter");
    }
    // Falls back to the finger image's own object, so the tap scaling has something to act on when
    // no separate Finger is set.
    if (Finger.Get() == nullptr) {
        Finger = &FingerImage->Object();
    }
    Indicator().SetActive(false);
    Instance = this;
}

// Without DragParticleEffect no trail is cloned and StepTrail has nothing to move.
void CTouchGrabIndicator::OnBeforeFirstFrame() {
    engine::UiParticleEmitter* emitter =
        DragParticleEffect ? CTouchTutorialSpace::CloneTrailAtMainCamera(GetWorld(), *DragParticles)
                           : nullptr;
    if (emitter == nullptr) {
        return;
    }
    StartLifetime = emitter->StartLifetime;
    StartColor = emitter->StartColor;
    StartSize = emitter->StartSize;
    DragParticleSystem = emitter;
}

bool CTouchGrabIndicator::IsShown() const {
    return TouchGrabUI.Get() != nullptr && TouchGrabUI->Object().ActiveSelf();
}

// Placed before it is activated, so it does not appear at its previous position.
void CTouchGrabIndicator::ShowAt(const engine::Vec2& screen_px) {
    CTouchTutorialSpace::PlaceElement(*TouchGrabUI, screen_px);
    Indicator().SetActive(true);
}

void CTouchGrabIndicator::Tap() {
    Tap(engine::Runtime::Current()->GetInput().PointerPosition());
}

void CTouchGrabIndicator::Tap(const engine::Vec2& tab_screen_pos) {
    engine::Log::Message("TAP");
    if (IsGrab) {
        return;
    }
    ShowAt(tab_screen_pos);
    // A tap during a tap has to stop the earlier routines, because the old RingCr would otherwise
    // hide the finger and clear IsTap in the middle of the new one.
    if (IsTap) {
        StopAllRoutines();
    }
    pose_ = StartRoutine(TapCr());
    IsTap = true;
}

// The opening pose starts only when the indicator is hidden. Further calls just renew the flags,
// which keeps it visible and following the pointer.
void CTouchGrabIndicator::Touch() {
    engine::Log::Message("TOUCH");
    if (!IsTouch && !IsShown()) {
        ShowAt(engine::Runtime::Current()->GetInput().PointerPosition());
        pose_ = StartRoutine(TouchCr());
    }
    IsDragging = true;
    IsTouch = true;
}

void CTouchGrabIndicator::Grab() {
    engine::Log::Message("GRAB");
    if (!IsGrab && !IsShown()) {
        ShowAt(engine::Runtime::Current()->GetInput().PointerPosition());
        pose_ = StartRoutine(GrabCr());
    }
    IsDragging = true;
    IsGrab = true;
}

void CTouchGrabIndicator::OnFrame() {
    const engine::Input& input = engine::Runtime::Current()->GetInput();
    if (input.KeyboardAttached() && input.KeyWentDown(engine::Key::Y)) {
        Tap();
    }
}

// With neither flag raised since the last step the drag ends, and the indicator is hidden unless a
// tap is still playing. The trail goes last because it uses the updated IsDragging and the
// element's new place.
void CTouchGrabIndicator::OnPhysicsStep() {
    if (!IsTouch && !IsGrab) {
        if (!IsTap) {
            Indicator().SetActive(false);
        }
        IsDragging = false;
    } else {
        CTouchTutorialSpace::PlaceElement(*TouchGrabUI,
                                          engine::Runtime::Current()->GetInput().PointerPosition());
    }
    IsTouch = false;
    IsGrab = false;
    StepTrail(engine::Runtime::Current()->GetClock().FixedStep());
}

void CTouchGrabIndicator::StepTrail(float dt) {
    engine::UiParticleEmitter* trail = DragParticleSystem.Get();
    engine::Camera* camera = engine::Camera::Main();
    if (trail == nullptr || camera == nullptr) {
        return;
    }
    // The trail is driven through particle 0 alone: pinned to the element while dragging, held and
    // then ended after release.
    engine::UiParticle* particle = trail->ParticleAt(0);
    if (IsDragging) {
        const engine::Vec2 screen = CTouchTutorialSpace::ElementScreenPoint(*TouchGrabUI);
        CTouchTutorialSpace::ScreenToWorld(screen, kTrailDepthM, ParticlePosition);
        // Particle positions are relative to the emitter's space camera when it has one; otherwise
        // the world position is used as it is.
        ParticleLocalPosition =
            trail->SpaceCamera() != nullptr
                ? trail->SpaceCamera()->GetTransform().InverseTransformPoint(ParticlePosition)
                : ParticlePosition;
        if (particle == nullptr) {
            particle = trail->EmitAt(ParticleLocalPosition);
            // Starting the target at the spawn point makes the first step zero, so a new drag does
            // not measure a jump from where the last one ended.
            last_target_ = ParticleLocalPosition;
        }
        if (particle == nullptr) {
            return;
        }
        const engine::Vec3 step = ParticleLocalPosition - last_target_;
        // Kept as a record of the movement; the particle itself is placed directly.
        ParticleVelocity =
            glm::length(ParticleVelocity) > 0.0F ? step * (1.0F / FrameDt()) : step * 0.001F;
        // The particle sits on the finger: a velocity would carry it past on the next step.
        particle->velocity = engine::Vec3(0.0F);
        particle->position = ParticleLocalPosition;
        last_target_ = ParticleLocalPosition;
        // The release countdown restarts from zero each time a drag ends.
        KillTime = 0.0F;
        return;
    }
    if (particle == nullptr) {
        return;
    }
    // Holds the released particle at its last point. With a physics step of 0.03 s, KillTime
    // reaches 0.18 after six steps and 0.21 after the seventh, which ends it.
    particle->position = last_target_;
    particle->velocity = engine::Vec3(0.0F);
    ParticleVelocity = engine::Vec3(0.0F);
    KillTime += dt;
    if (KillTime > kTrailKillSec) {
        particle->remaining = 0.0F;
    }
}

// Opens the hand by raising its height from a 0.6 base; an eased value of 0.5 gives 0.8. A rate of
// 12 per second makes this last about 0.08 s.
engine::Routine CTouchGrabIndicator::TouchCr() {
    SetShown(HandImage.Get(), true);
    SetShown(FistImage.Get(), false);
    SetShown(FingerImage.Get(), false);
    for (float t = 0.0F; t < 1.0F; t += FrameDt() * 12.0F) {
        SetHeightScale(ObjectOf(HandImage.Get()), 0.6F + 0.4F * Easing::OutCubicSmall(t));
        co_await engine::NextFrame();
    }
    // The loop leaves before applying t = 1, so the exact final scale is set here.
    SetUniformScale(ObjectOf(HandImage.Get()), 1.0F);
}

// Squashes the open hand over about 0.1 s and then swaps it for the fist. The hand keeps its
// reduced height while hidden; TouchCr and the loop here both rewrite it from their first pass.
engine::Routine CTouchGrabIndicator::GrabCr() {
    co_await engine::NextFrame();
    SetShown(HandImage.Get(), true);
    SetShown(FistImage.Get(), false);
    SetShown(FingerImage.Get(), false);
    for (float t = 0.0F; t < 1.0F; t += FrameDt() * 10.0F) {
        SetHeightScale(ObjectOf(HandImage.Get()), 1.0F - 0.4F * Easing::InOutCubic(t));
        co_await engine::NextFrame();
    }
    SetShown(HandImage.Get(), false);
    SetShown(FistImage.Get(), true);
}

engine::Routine CTouchGrabIndicator::TapCr() {
    SetShown(HandImage.Get(), false);
    SetShown(FistImage.Get(), false);
    SetShown(FingerImage.Get(), true);
    if (engine::UiImage* finger = FingerImage.Get()) {
        // The previous tap faded this colour's alpha, so it is reset before the finger shows
        // again.
        finger->ImageColor = engine::Color(1.0F);
    }
    CTouchTutorialSpace::Show(Ring.Get(), false);
    for (float t = 0.0F; t < 1.0F; t += FrameDt() * 8.0F) {
        // The ease runs on 1 - t, so the finger shrinks during the press; the second loop uses t
        // and lets it grow back.
        SetUniformScale(Finger.Get(), 0.8F + 0.2F * Easing::OutCubicSmall(1.0F - t));
        co_await engine::NextFrame();
    }
    // The ring starts when the press ends and runs beside the finger's fade. It takes about 0.5 s
    // against 0.33 s for the fade, so RingCr finishes last and does the cleanup for the whole tap.
    ring_ = StartRoutine(RingCr());
    for (float t = 0.0F; t < 1.0F; t += FrameDt() * 3.0F) {
        SetUniformScale(Finger.Get(), 0.8F + 0.2F * Easing::OutCubicSmall(t));
        if (engine::UiImage* finger = FingerImage.Get()) {
            finger->ImageColor.w = 1.0F - Easing::InQuintic(t);
        }
        co_await engine::NextFrame();
    }
    SetUniformScale(Finger.Get(), 1.0F);
}

engine::Routine CTouchGrabIndicator::RingCr() {
    CTouchTutorialSpace::Show(Ring.Get(), true);
    for (float t = 0.0F; t < 1.0F; t += FrameDt() * 2.0F) {
        const float s = Easing::OutCubicSmall(t);
        SetUniformScale(Ring.Get(), s);
        // The outline offset closes as the ring grows: a scale of 0.5 gives 1.5, and full scale
        // gives 0.
        RingOutlineDistance = engine::Vec2((1.0F - s) * 3.0F);
        if (engine::UiRect* outline = RingOutline.Get()) {
            outline->SetOffset(RingOutlineDistance);
        }
        if (engine::UiImage* ring = RingImage.Get()) {
            ring->ImageColor = engine::Color(1.0F, 1.0F, 1.0F, Easing::InCubic(1.0F - t));
        }
        co_await engine::NextFrame();
    }
    CTouchTutorialSpace::Show(Ring.Get(), false);
    SetShown(FingerImage.Get(), false);
    // Lets the next physics step hide the indicator, unless a touch or grab is holding it up.
    IsTap = false;
}
