/*
 * Moves a hand along a chain of waypoints, one leg at a time. The target index, target position
 * and timer are shared state: the first-frame step sets all three, and each later frame tests for
 * arrival, picks the leg, then places the hand by elapsed time.
 */
#include "interface/InputIndicatorController.h"

#include <cstddef>

#include "interface/TouchTutorialSpace.h"

namespace {

/// Within this distance (metres, or canvas pixels) the hand has reached its target.
constexpr float kArrivedDistance = 0.1F;

}  // namespace

void CInputIndicatorController::OnCreated() {
    if (HandIndicator.Get() == nullptr) {
        CTouchTutorialSpace::SetupError(*this, "HandIndicator is not set");
    }
    if (WayPoints.size() < 2) {
        CTouchTutorialSpace::SetupError(*this, "needs at least two WayPoints");
    }
    for (std::size_t i = 0; i < WayPoints.size(); ++i) {
        if (WayPoints[i].Get() == nullptr) {
            CTouchTutorialSpace::SetupError(*this,
                                            "WayPoints[" + std::to_string(i) + "] is not set");
        }
    }
}

// `TargetPos` must be set here because `OnFrame` compares the hand with it before refreshing it.
// Reading entries 0 and 1 rests on the count check in `OnCreated`.
void CInputIndicatorController::OnBeforeFirstFrame() {
    LerpTimer.Tick();
    CTouchTutorialSpace::MoveTo(*HandIndicator, CTouchTutorialSpace::PointOf(*WayPoints[0]));
    TargetWayPointIndex = 1;
    TargetPos = CTouchTutorialSpace::PointOf(*WayPoints[1]);
}

void CInputIndicatorController::OnFrame() {
    engine::SceneObject* hand = HandIndicator.Get();
    const auto count = static_cast<int>(WayPoints.size());
    if (hand == nullptr || count < 2) {
        return;
    }
    // With 3 waypoints and 1.5 seconds, each leg gets 0.5 seconds.
    LerpTimeSec = TotalAnimTimeSec / static_cast<float>(count);
    if (glm::length(CTouchTutorialSpace::PointOf(*hand) - TargetPos) < kArrivedDistance) {
        LerpTimer.Tick();
        // With 3 waypoints the target runs 1, 2, 1, 2. Wrapping to 1 makes waypoint 0 the start of
        // the leg.
        TargetWayPointIndex = TargetWayPointIndex + 1 < count ? TargetWayPointIndex + 1 : 1;
    }
    const engine::SceneObject* from =
        WayPoints[static_cast<std::size_t>(TargetWayPointIndex - 1)].Get();
    const engine::SceneObject* to = WayPoints[static_cast<std::size_t>(TargetWayPointIndex)].Get();
    if (from == nullptr || to == nullptr) {
        return;
    }
    // Read again each frame, so a waypoint that moves is followed.
    TargetPos = CTouchTutorialSpace::PointOf(*to);
    const float share =
        CTouchTutorialSpace::Clamp01(CTouchTutorialSpace::Progress(LerpTimer.Tock(), LerpTimeSec));
    CTouchTutorialSpace::MoveTo(*hand,
                                glm::mix(CTouchTutorialSpace::PointOf(*from), TargetPos, share));
}
