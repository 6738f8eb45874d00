#pragma once
// Builds the event hub's subjects at start-up and lives for the whole run. Belongs in the
// start-up scene, before anything subscribes or publishes.
//
// Start-up order: its creation hook runs at execution order -1000, before the creation hooks of
// the components of the same scene that subscribe in theirs.

#include "engine/scene/Component.h"

class CSubjectCreator : public engine::Component {
    SCENE_COMPONENT(CSubjectCreator)
public:
    /// Number of subjects built: keys 1 to 256 inclusive (beyond the 1..128 range of
    /// `CSubjectKeys`).
    static constexpr int CreatedSubjectCount = 256;

    /// -1000: created before the subscribers of its scene.
    int ExecutionOrder() const override { return -1000; }

protected:
    /// Zeroes `CTime`, resets the hub (dropping every subscription), registers a new `CSubject`
    /// under each key 1..256 and keeps its object across scene loads.
    void OnCreated() override;
};
