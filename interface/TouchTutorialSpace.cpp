/*
 * Converts between viewport, window pixels, canvas and world coordinates for the tutorial hands,
 * and holds a few small scene helpers. Nothing is stored: the screen size and the main camera are
 * looked up anew by the calls that need them, so a converted point goes stale once the window is
 * resized or the camera moves. Canvas conversions go through `UiCanvasFit`, world conversions
 * through the main camera, whose absence is reported by a fallback value, false or null.
 */
#include "interface/TouchTutorialSpace.h"

#include "engine/camera/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/UiCanvasFit.h"
#include "engine/ui/UiParticleEmitter.h"
#include "engine/ui/UiRect.h"
#include "library/FrameworkErrors.h"

engine::Vec2 CTouchTutorialSpace::ScreenSize() {
    return engine::Camera::ScreenSize();
}

engine::Vec2 CTouchTutorialSpace::ViewportToScreen(const engine::Vec2& viewport) {
    // Componentwise: (0.5, 0.25) on a 1920 x 1080 screen gives (960, 270).
    return viewport * ScreenSize();
}

engine::Vec2 CTouchTutorialSpace::WorldToViewport(const engine::Vec3& world) {
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) {
        // The same value as the lower left corner, so a caller that must tell the two apart has to
        // check for a camera itself.
        return engine::Vec2(0.0F);
    }
    return engine::Vec2(camera->WorldToScreenPoint(world)) / ScreenSize();
}

engine::Vec2 CTouchTutorialSpace::ElementScreenPoint(const engine::UiRect& element) {
    return engine::UiCanvasFit::CanvasToWindow(ScreenSize(), element.CanvasPosition());
}

void CTouchTutorialSpace::PlaceElement(engine::UiRect& element, const engine::Vec2& screen_px) {
    element.SetCanvasPosition(engine::UiCanvasFit::WindowToCanvas(ScreenSize(), screen_px));
}

bool CTouchTutorialSpace::ScreenToWorld(const engine::Vec2& screen_px, float depth_m,
                                        engine::Vec3& out) {
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) {
        // `out` keeps its old value here; read it only after a true result.
        return false;
    }
    out = camera->ScreenToWorldPoint(engine::Vec3(screen_px, depth_m));
    return true;
}

engine::Vec3 CTouchTutorialSpace::PointOf(const engine::SceneObject& object) {
    if (const auto* rect = object.GetComponent<engine::UiRect>()) {
        return engine::Vec3(rect->CanvasPosition(), 0.0F);
    }
    return object.GetTransform().Position();
}

// The moved object's own `UiRect` picks the frame, so a point from `PointOf` fits only if both
// objects have a `UiRect` or both lack one. For an element the z of `point` is dropped.
void CTouchTutorialSpace::MoveTo(engine::SceneObject& object, const engine::Vec3& point) {
    if (auto* rect = object.GetComponent<engine::UiRect>()) {
        rect->SetCanvasPosition(engine::Vec2(point));
        return;
    }
    object.GetTransform().SetPosition(point);
}

engine::UiParticleEmitter* CTouchTutorialSpace::CloneTrailAtMainCamera(
    engine::World& world, const engine::SceneObject& trail) {
    engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) {
        return nullptr;
    }
    engine::Transform& at = camera->GetTransform();
    engine::SceneObject* clone =
        world.Clone(trail, at.Position(), at.Rotation(), &camera->Object());
    auto* emitter = clone != nullptr ? clone->GetComponent<engine::UiParticleEmitter>() : nullptr;
    if (emitter != nullptr) {
        emitter->Space = engine::UiParticleSpace::Camera;
        emitter->StopEmitting();
    }
    return emitter;
}

void CTouchTutorialSpace::Show(engine::SceneObject* object, bool on) {
    if (object != nullptr) {
        object->SetActive(on);
    }
}

void CTouchTutorialSpace::SetupError(const engine::Component& component, const std::string& what) {
    throw CSetupError(std::string(component.TypeName()) + " on '" + component.Object().Path() +
                      "': " + what);
}
