/*
 * Moves a hand around a closed loop of waypoints from the start of play until shortly after a
 * press. Creation collects the children and hides the pictures, and the first frame's set-up
 * subscribes to the game-start event, which merely sets a flag. `OnFrame` polls that flag, shows
 * the pictures once, moves the hand and watches for the press. The press starts a delayed routine
 * that ends in `OnClose`; the hand keeps moving during the delay.
 */
#include "interface/TutorialIndicator.h"

#include <algorithm>
#include <string>

#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "framework/LevelProcessorBase.h"
#include "interface/TouchTutorialSpace.h"
#include "library/Time.h"

namespace {

constexpr float kCloseDelaySec = 0.5F;

}  // namespace

void CTutorialIndicator::OnCreated() {
    engine::SceneObject& self = Object();
    // Must come before the `Child(0)` to `Child(2)` reads below.
    if (self.ChildCount() < 3) {
        CTouchTutorialSpace::SetupError(
            *this, "needs three children (infinity picture, hand, waypoints), found " +
                       std::to_string(self.ChildCount()));
    }
    InfinityImage = self.Child(0);
    HandImage = self.Child(1);
    WayPoints.clear();
    for (engine::SceneObject* point : self.Child(2)->Children()) {
        WayPoints.emplace_back(point);
    }
    // `NextWayPointIndex` starts at 1, so `OnFrame` would index past the end with fewer than two;
    // the check also keeps the division below from dividing by zero.
    if (WayPoints.size() < 2) {
        CTouchTutorialSpace::SetupError(
            *this, "needs at least two waypoints under '" + self.Child(2)->Path() + "'");
    }
    CTouchTutorialSpace::Show(HandImage.Get(), false);
    CTouchTutorialSpace::Show(InfinityImage.Get(), false);
    // The way from the last waypoint back to the first counts as a segment: 2 s over 4 waypoints
    // gives 0.5 s for each of 4 segments.
    WayPoint2WayPointTravelTimeSec = OneLapDurationSec / static_cast<float>(WayPoints.size());
}

void CTutorialIndicator::OnBeforeFirstFrame() {
    CLevelProcessorBase* processor = Object().GetComponentInParent<CLevelProcessorBase>();
    if (processor == nullptr) {
        processor = CLevelProcessorBase::Instance.Get();
    }
    if (processor == nullptr) {
        engine::Log::Error("CTutorialIndicator on '" + Object().Path() +
                           "': no level processor to start it");
        return;
    }
    processor->AddListenerOnGameStartEvent(*this, [this] { OnGameStart(); });
}

void CTutorialIndicator::OnEnabled() {
    CurrentWayPointIndex = 0;
    NextWayPointIndex = 1;
    TimeSec = 0.0F;
}

void CTutorialIndicator::OnGameStart() {
    IsGameStarted = true;
}

void CTutorialIndicator::OnFrame() {
    // Presses before the start of play are not looked at either, so they cannot close the tutorial
    // early.
    if (!IsGameStarted) {
        return;
    }
    if (!IsTutorialActivated) {
        IsTutorialActivated = true;
        CTouchTutorialSpace::Show(HandImage.Get(), true);
        CTouchTutorialSpace::Show(InfinityImage.Get(), true);
    }
    engine::SceneObject* hand = HandImage.Get();
    const engine::SceneObject* from =
        WayPoints[static_cast<std::size_t>(CurrentWayPointIndex)].Get();
    const engine::SceneObject* to = WayPoints[static_cast<std::size_t>(NextWayPointIndex)].Get();
    if (hand != nullptr && from != nullptr && to != nullptr) {
        // A travel time of zero would divide by zero; share 1 puts the hand straight on the next
        // waypoint instead.
        const float share = WayPoint2WayPointTravelTimeSec > 0.0F
                                ? std::clamp(TimeSec / WayPoint2WayPointTravelTimeSec, 0.0F, 1.0F)
                                : 1.0F;
        CTouchTutorialSpace::MoveTo(*hand, glm::mix(CTouchTutorialSpace::PointOf(*from),
                                                    CTouchTutorialSpace::PointOf(*to), share));
    }
    // Time advances after the hand is placed, so a segment's first frame shows the hand exactly on
    // its starting waypoint.
    TimeSec += CTime::GetInstance().GetDeltaTime();
    if (TimeSec >= WayPoint2WayPointTravelTimeSec) {
        CurrentWayPointIndex = NextWayPointIndex;
        NextWayPointIndex = (NextWayPointIndex + 1) % static_cast<int>(WayPoints.size());
        // Time beyond the segment's end is not carried over: with 0.5 s segments, reaching 0.6 s
        // starts the next one at 0, not at 0.1.
        TimeSec = 0.0F;
    }
    engine::Runtime* rt = engine::Runtime::Current();
    if (rt != nullptr && rt->GetInput().RawPointerWentDown()) {
        StartCloseRoutine();
    }
}

void CTutorialIndicator::StartCloseRoutine() {
    // Later presses during the delay must not start a second routine.
    if (IsCloseCrStarted) {
        return;
    }
    IsCloseCrStarted = true;
    StartRoutine(CloseCr());
}

engine::Routine CTutorialIndicator::CloseCr() {
    co_await engine::WaitSeconds(kCloseDelaySec);
    OnClose();
}

void CTutorialIndicator::OnClose() {
    CTouchTutorialSpace::Show(HandImage.Get(), false);
    CTouchTutorialSpace::Show(InfinityImage.Get(), false);
    SetEnabled(false);
}
