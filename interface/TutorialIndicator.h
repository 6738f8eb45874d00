#pragma once
// The waypoint tutorial: a hand that loops along waypoints over an "infinity" picture once the
// level's play has started, and closes 0.5 s (game time) after the player's first press.
//
// Layout, read on creation: the first child carries the infinity picture, the second the hand,
// the children of the third are the waypoints, in order. Waypoints and hand are placed in canvas
// pixels when they have a `UiRect`, else in world space. The release comes from the game-start
// event of the level processor above this object (or the last created one).

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

class CTutorialIndicator : public engine::Component {
    SCENE_COMPONENT(CTutorialIndicator)
public:
    /// The hand (second child) and the infinity picture (first child).
    engine::Ref<engine::SceneObject> HandImage;
    engine::Ref<engine::SceneObject> InfinityImage;
    /// Seconds for one lap over all waypoints.
    float OneLapDurationSec = 2.0F;
    /// `OneLapDurationSec` / the number of waypoints, set on creation.
    float WayPoint2WayPointTravelTimeSec = 0.0F;
    /// The children of the third child, in order.
    std::vector<engine::Ref<engine::SceneObject>> WayPoints;
    int CurrentWayPointIndex = 0;
    int NextWayPointIndex = 1;
    /// Seconds into the current segment.
    float TimeSec = 0.0F;
    bool IsGameStarted = false;
    bool IsCloseCrStarted = false;
    bool IsTutorialActivated = false;

    static void Bind(auto& b) {
        b.Field("OneLapDurationSec", &CTutorialIndicator::OneLapDurationSec);
    }

    /// The level's play has started: the hand shows and loops from the next frame.
    void OnGameStart();
    /// Closes 0.5 s of game time from now (once).
    void StartCloseRoutine();
    /// Hides both pictures and disables the component.
    void OnClose();

protected:
    /// Finds the pictures and waypoints (a set-up error when the children are missing or there
    /// are fewer than two waypoints) and hides both pictures.
    void OnCreated() override;
    /// Registers `OnGameStart` with the level's game-start event.
    void OnBeforeFirstFrame() override;
    void OnEnabled() override;
    void OnFrame() override;

private:
    engine::Routine CloseCr();
};
