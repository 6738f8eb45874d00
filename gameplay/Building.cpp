/*
 * Swaps material slot 0 of a building between its own material and a see-through one, depending on
 * the main camera. Creation stores both materials, and the periodic frame check uses them together
 * with a flag that tells which one is showing.
 */
#include "gameplay/Building.h"

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/ProductSpecificGameManager.h"

namespace {

// Extents are half sizes, measured from the centre, and a point exactly on a face counts as
// inside.
bool BoundsContain(const engine::Bounds& box, const engine::Vec3& point) {
    const engine::Vec3 d = point - box.center;
    return std::abs(d.x) <= box.extents.x && std::abs(d.y) <= box.extents.y &&
           std::abs(d.z) <= box.extents.z;
}

}  // namespace

void CBuilding::OnCreated() {
    engine::MeshRenderer* renderer = Object().GetComponent<engine::MeshRenderer>();
    Renderer = renderer;
    IsInvis = false;
    if (renderer == nullptr) {
        engine::Log::Warning("CBuilding on " + Object().Path() +
                             ": no mesh renderer beside it; the building never turns see-through");
        return;
    }
    InitialMaterial = renderer->GetMaterial(0);
    if (const CProductSpecificGameManager* game =
            CProductSpecificGameManager::ProductSpecificGameManagerInstance.Get()) {
        InvisMaterial = game->BuildingsInvisMaterial;
    }
}

void CBuilding::OnFrame() {
    // Counting up to the period and starting again acts on the same frames as testing a
    // running count for multiples, without ever overflowing.
    if (++FrameCounter < kCheckPeriodFrames) {
        return;
    }
    FrameCounter = 0;
    engine::MeshRenderer* renderer = Renderer.Get();
    const engine::Camera* camera = engine::Camera::Main();
    if (renderer == nullptr || camera == nullptr) {
        return;
    }
    const engine::Bounds bounds = renderer->Bounds();
    if (camera->IsVisible(bounds)) {
        // The eye's height is replaced, so only its ground position matters: an eye at (3, 40, -2)
        // is tested as (3, 0.5, -2).
        const engine::Vec3 eye = camera->GetTransform().Position();
        if (InvisMaterial != nullptr &&
            BoundsContain(bounds, {eye.x, kGroundPointHeightMeter, eye.z})) {
            renderer->SetMaterial(0, InvisMaterial);
            IsInvis = true;
        }
    } else if (IsInvis) {
        renderer->SetMaterial(0, InitialMaterial);
        IsInvis = false;
    }
}
