/*
 * Moves and scales a screen-space hand through a repeating tap-and-drag cycle. Enabling the
 * component starts the repeat routine and disabling it stops it, so playing works through the
 * object's active state, while a stop is a flag that the end of the cycle acts on. The after-frame
 * hook refreshes the pixel points the routine reads. It also drives the particle trail from what
 * the routine leaves behind: whether it is dragging, and where it last put the hand.
 */
#include "interface/TouchDragUI.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiParticleEmitter.h"
#include "engine/ui/UiRect.h"
#include "interface/TouchTutorialSpace.h"
#include "library/Easing.h"
#include "library/Time.h"

namespace {

// Used only while the press and release are animated; the snap that ends each of them puts the
// full scale back, z included.
engine::Vec3 DepthlessScale(engine::Vec3 s) {
    s.z = 0.0F;
    return s;
}

}  // namespace

float CTouchDragUI::Dt() {
    return CTime::GetInstance().GetDeltaTime();
}

// Looked up on each call, so if the assigned element is destroyed later, this object's own
// rectangle takes over.
engine::UiRect* CTouchDragUI::Hand() const {
    if (engine::UiRect* hand = TouchDragTransform.Get()) {
        return hand;
    }
    return Object().GetComponent<engine::UiRect>();
}

float CTouchDragUI::CycleDurationSec() const {
    float extra = 0.0F;
    // A segment without its own entry counts with the main drag's length. The default phases sum
    // to 3.8 s; two segments with the single entry 0.5 add 0.5 + 1.0, making 5.3 s.
    for (std::size_t i = 0; i < DragPositions.size(); ++i) {
        extra += i < DragDurations.size() ? DragDurations[i] : DragDuration;
    }
    return EnterDuration + ScaleDuration + HoldDuration + DragDuration + extra + ScaleDuration +
           ReleaseDuration + ExitDuration;
}

void CTouchDragUI::OnCreated() {
    engine::UiRect* hand = Hand();
    if (hand == nullptr) {
        CTouchTutorialSpace::SetupError(
            *this, "TouchDragTransform is not set and the object has no UiRect");
    }
    if (TapAndHold && (GrowTransform.Get() == nullptr || FillImage.Get() == nullptr)) {
        CTouchTutorialSpace::SetupError(*this, "TapAndHold needs GrowTransform and FillImage");
    }
    if (DragParticleEffect &&
        (DragParticles.Get() == nullptr ||
         DragParticles->GetComponent<engine::UiParticleEmitter>() == nullptr)) {
        CTouchTutorialSpace::SetupError(
            *this, "DragParticleEffect needs DragParticles with a UiParticleEmitter");
    }
    // Must be read before a cycle touches the hand, as the cycle scales it down to zero.
    StartSize = hand->GetTransform().LocalScale();
    TouchSize = StartSize * TouchScale;
    Instance = this;
}

void CTouchDragUI::OnBeforeFirstFrame() {
    if (!DragParticleEffect) {
        return;
    }
    DragParticleSystem = engine::Ref<engine::UiParticleEmitter>(
        CTouchTutorialSpace::CloneTrailAtMainCamera(GetWorld(), *DragParticles));
}

void CTouchDragUI::OnEnabled() {
    IsDragging = false;
    // The cycle begins by reading these points, and the after-frame refresh has not yet run since
    // enabling.
    UpdateScreenPoints();
    repeat_ = StartRoutine(RepeatCr());
}

void CTouchDragUI::OnDisabled() {
    // A cycle cut off in mid-drag never reaches its own reset of this flag.
    IsDragging = false;
    StopRoutine(repeat_);
}

void CTouchDragUI::Play() {
    // Cleared first, so a stop still pending does not end the new run after one cycle.
    IsStopping = false;
    Object().SetActive(true);
}

void CTouchDragUI::Stop() {
    // An inactive object has no cycle running to use up the flag, so the request is dropped.
    if (Object().ActiveInHierarchy()) {
        IsStopping = true;
    }
}

void CTouchDragUI::SetDragPositions(const engine::Vec3& tap_pos_world_space,
                                    const engine::Vec3& drag_end_pos_world_space) {
    TouchPosition = CTouchTutorialSpace::WorldToViewport(tap_pos_world_space);
    DragPosition = CTouchTutorialSpace::WorldToViewport(drag_end_pos_world_space);
    // Without further segments the exit then starts and ends at one point, so the hand shrinks
    // away in place.
    EndPosition = DragPosition;
}

void CTouchDragUI::UpdateScreenPoints() {
    StartPositionScreen = CTouchTutorialSpace::ViewportToScreen(StartPosition);
    TouchPositionScreen = CTouchTutorialSpace::ViewportToScreen(TouchPosition);
    DragPositionScreen = CTouchTutorialSpace::ViewportToScreen(DragPosition);
    EndPositionScreen = CTouchTutorialSpace::ViewportToScreen(EndPosition);
}

void CTouchDragUI::OnAfterFrame() {
    UpdateScreenPoints();
    engine::UiParticleEmitter* trail = DragParticleSystem.Get();
    if (trail == nullptr) {
        return;
    }
    if (!IsDragging) {
        trail->StopEmitting();
        return;
    }
    engine::Vec3 world(0.0F);
    // Moved before `Play`, so a new trail starts at the hand and not where the last drag ended. If
    // the conversion fails, the trail keeps its position.
    if (CTouchTutorialSpace::ScreenToWorld(hand_screen_, 0.5F, world)) {
        trail->GetTransform().SetPosition(world);
    }
    if (!trail->IsEmitting()) {
        trail->Play();
    }
}

void CTouchDragUI::SetHand(const engine::Vec2& screen_px, const engine::Vec3& scale) {
    // Kept even when there is no hand element, as the trail follows this point.
    hand_screen_ = screen_px;
    if (engine::UiRect* hand = Hand()) {
        CTouchTutorialSpace::PlaceElement(*hand, screen_px);
        hand->GetTransform().SetLocalScale(scale);
    }
}

void CTouchDragUI::SetRing(float share, bool shown) {
    // Looked up each time: the ring may be gone by a later frame of the hold.
    if (engine::SceneObject* ring = GrowTransform.Get()) {
        // Scale and fill share one number: at 0.5 the ring has half its size and is half filled.
        ring->GetTransform().SetLocalScale(engine::Vec3(share));
        ring->SetActive(shown);
    }
    if (engine::UiImage* fill = FillImage.Get()) {
        fill->SetFillAmount(share);
        fill->Object().SetActive(shown);
    }
}

engine::Routine CTouchDragUI::RepeatCr() {
    while (true) {
        co_await CycleCr();
        co_await engine::WaitSeconds(WaitDuration);
    }
}

engine::Routine CTouchDragUI::CycleCr() {
    // 1. Enter from the start point, growing from nothing.
    SetHand(StartPositionScreen, engine::Vec3(0.0F));
    for (float t = 0.0F; t <= EnterDuration; t += Dt()) {
        const float e = Easing::InOutCubic(CTouchTutorialSpace::Progress(t, EnterDuration));
        SetHand(glm::mix(StartPositionScreen, TouchPositionScreen, CTouchTutorialSpace::Clamp01(e)),
                StartSize * e);
        co_await engine::NextFrame();
    }
    // 2. Press.
    SetHand(TouchPositionScreen, StartSize);
    for (float t = 0.0F; t <= ScaleDuration; t += Dt()) {
        const float e = CTouchTutorialSpace::Clamp01(
            Easing::InCubic(CTouchTutorialSpace::Progress(t, ScaleDuration)));
        SetHand(TouchPositionScreen, DepthlessScale(glm::mix(StartSize, TouchSize, e)));
        co_await engine::NextFrame();
    }
    // The last step usually falls short of the full length, so the end value is set outright.
    SetHand(TouchPositionScreen, TouchSize);
    // 3. Hold, with the filling ring.
    if (TapAndHold) {
        SetRing(0.0F, true);
    }
    // Runs without the ring too, so the hold takes the same time either way.
    for (float t = 0.0F; t <= HoldDuration; t += Dt()) {
        if (TapAndHold) {
            SetRing(CTouchTutorialSpace::Clamp01(CTouchTutorialSpace::Progress(t, HoldDuration)),
                    true);
        }
        co_await engine::NextFrame();
    }
    if (TapAndHold) {
        SetRing(1.0F, false);
    }
    // 4. Drag, then along the further segments.
    IsDragging = true;
    for (float t = 0.0F; t <= DragDuration; t += Dt()) {
        // Converted afresh each frame, so a target changed during the drag is followed at once.
        const engine::Vec2 drag = CTouchTutorialSpace::ViewportToScreen(DragPosition);
        const float e = CTouchTutorialSpace::Clamp01(
            Easing::InOutCubic(CTouchTutorialSpace::Progress(t, DragDuration)));
        SetHand(glm::mix(TouchPositionScreen, drag, e), TouchSize);
        co_await engine::NextFrame();
    }
    engine::Vec2 last = CTouchTutorialSpace::ViewportToScreen(DragPosition);
    SetHand(last, TouchSize);
    for (std::size_t i = 0; i < DragPositions.size(); ++i) {
        const float d = i < DragDurations.size() ? DragDurations[i] : DragDuration;
        // Fixed for the whole segment, while `last` moves on only when the segment ends, to become
        // the next one's start.
        const engine::Vec2 from = last;
        for (float t = 0.0F; t <= d; t += Dt()) {
            const engine::Vec2 to = CTouchTutorialSpace::ViewportToScreen(DragPositions[i]);
            const float e = CTouchTutorialSpace::Clamp01(
                Easing::InOutCubic(CTouchTutorialSpace::Progress(t, d)));
            SetHand(glm::mix(from, to, e), TouchSize);
            co_await engine::NextFrame();
        }
        last = CTouchTutorialSpace::ViewportToScreen(DragPositions[i]);
        SetHand(last, TouchSize);
    }
    // 5. Release.
    IsDragging = false;
    for (float t = 0.0F; t <= ScaleDuration; t += Dt()) {
        const float e = CTouchTutorialSpace::Clamp01(
            Easing::InOutCubic(CTouchTutorialSpace::Progress(t, ScaleDuration)));
        SetHand(last, DepthlessScale(glm::mix(TouchSize, StartSize, e)));
        co_await engine::NextFrame();
    }
    SetHand(last, StartSize);
    co_await engine::WaitSeconds(ReleaseDuration);
    // 6. Exit, shrinking away.
    for (float t = 0.0F; t <= ExitDuration; t += Dt()) {
        // InCubic of 0.5 is 0.125: the hand has then gone an eighth of the way and keeps 87.5% of
        // its size.
        const float e = Easing::InCubic(CTouchTutorialSpace::Progress(t, ExitDuration));
        SetHand(glm::mix(last, EndPositionScreen, CTouchTutorialSpace::Clamp01(e)),
                StartSize * (1.0F - e));
        co_await engine::NextFrame();
    }
    // 7. Gone; a pending stop takes effect now.
    SetHand(EndPositionScreen, engine::Vec3(0.0F));
    if (IsStopping) {
        // Reset before deactivating, because that leads to `OnDisabled`, which stops the routine
        // this code runs in.
        IsStopping = false;
        Object().SetActive(false);
    }
}
