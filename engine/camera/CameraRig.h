#pragma once
/// The shot-selecting camera rig: picks the live virtual camera among its descendants each frame,
/// updates that shot, and moves the main camera to it (position plus shake, rotation, lens).
/// It runs after every other component's after-frame hook (high execution order), so it sees
/// the frame's final positions.

#include "engine/scene/Component.h"

namespace engine {

class VirtualCamera;

class CameraRig : public Component {
    SCENE_COMPONENT(CameraRig)
public:
    /// The enabled virtual camera with the highest priority below the rig (first in hierarchy
    /// order on a tie), or nullptr.
    VirtualCamera* LiveCamera() const;
    /// Updates the live shot and applies it to `Camera::Main()`; called every frame.
    void Apply();
    int ExecutionOrder() const override { return 10000; }

protected:
    void OnAfterFrame() override { Apply(); }
};

}  // namespace engine
