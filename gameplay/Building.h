#pragma once
// A building of the level map that turns see-through while the camera stands above it and
// returns to its own material once it leaves the view. Checks every seventh frame.

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class CBuilding : public engine::Component {
    SCENE_COMPONENT(CBuilding)
public:
    /// The building's mesh renderer.
    engine::Ref<engine::MeshRenderer> Renderer;
    /// The renderer's shared material found on creation.
    std::shared_ptr<engine::Material> InitialMaterial;
    /// The game manager's `BuildingsInvisMaterial`, taken on creation.
    std::shared_ptr<engine::Material> InvisMaterial;
    /// Counts frames.
    int FrameCounter = 0;
    /// Whether the see-through material is shown.
    bool IsInvis = false;

    /// Frames between two visibility tests.
    static constexpr int kCheckPeriodFrames = 7;
    /// Height of the camera's ground point that the building's bounds must contain, metres.
    static constexpr float kGroundPointHeightMeter = 0.5F;

protected:
    /// Takes the renderer and the two materials. Without a mesh renderer (a warning) or without
    /// a see-through material the building keeps its look.
    void OnCreated() override;
    /// The visibility test every seventh frame.
    void OnFrame() override;
};
