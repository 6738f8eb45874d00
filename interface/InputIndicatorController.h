#pragma once
// A hand that loops along waypoints at a fixed lap time: it runs from each waypoint to the next
// in `TotalAnimTimeSec` / the number of waypoints, and after the last jumps back to waypoint 0
// and runs on to waypoint 1. Waypoints and hand are placed in canvas pixels when they have a
// `UiRect`, else in world space (metres).

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "library/TickTock.h"

class CInputIndicatorController : public engine::Component {
    SCENE_COMPONENT(CInputIndicatorController)
public:
    /// At least two (required).
    std::vector<engine::Ref<engine::SceneObject>> WayPoints;
    float TotalAnimTimeSec = 1.5F;
    /// The hand (required).
    engine::Ref<engine::SceneObject> HandIndicator;
    int TargetWayPointIndex = 1;
    engine::Vec3 TargetPos{0.0F};
    CTickTock LerpTimer;
    float LerpTimeSec = 0.0F;

    static void Bind(auto& b) {
        b.Field("WayPoints", &CInputIndicatorController::WayPoints)
            .Field("TotalAnimTimeSec", &CInputIndicatorController::TotalAnimTimeSec)
            .Field("HandIndicator", &CInputIndicatorController::HandIndicator);
    }

protected:
    /// Fewer than two waypoints, a missing waypoint or no hand is a set-up error.
    void OnCreated() override;
    void OnBeforeFirstFrame() override;
    void OnFrame() override;
};
