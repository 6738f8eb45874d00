#pragma once
// Conversions shared by the tutorial hands: viewport points (0..1 across the screen, may lie
// outside) to screen pixels (origin lower left, y up), screen pixels to canvas placement of an
// interface element, and screen points to world points in front of the main camera.

#include <string>

#include "engine/core/Math.h"

namespace engine {
class Component;
class SceneObject;
class UiParticleEmitter;
class UiRect;
class World;
}  // namespace engine

class CTouchTutorialSpace {
public:
    CTouchTutorialSpace() = delete;

    /// Share of a phase of `duration_sec` done after `t` seconds (not clamped); a phase of no
    /// length is done at once (1).
    static float Progress(float t, float duration_sec) {
        return duration_sec > 0.0F ? t / duration_sec : 1.0F;
    }
    /// `v` within 0..1.
    static float Clamp01(float v) { return v < 0.0F ? 0.0F : (v > 1.0F ? 1.0F : v); }

    /// The screen size in pixels (the window's or the configured headless size).
    static engine::Vec2 ScreenSize();
    /// `viewport` × the screen size.
    static engine::Vec2 ViewportToScreen(const engine::Vec2& viewport);
    /// The world point's viewport point through the main camera; (0, 0) without one.
    static engine::Vec2 WorldToViewport(const engine::Vec3& world);
    /// The screen point of `element`'s pivot.
    static engine::Vec2 ElementScreenPoint(const engine::UiRect& element);
    /// Moves `element` so that its pivot lies on `screen_px`.
    static void PlaceElement(engine::UiRect& element, const engine::Vec2& screen_px);
    /// The world point `depth_m` in front of the main camera at `screen_px`; nullopt-like false
    /// without a main camera.
    static bool ScreenToWorld(const engine::Vec2& screen_px, float depth_m, engine::Vec3& out);
    /// The point of `object` in its own frame: its canvas pivot when it has a `UiRect`, else its
    /// world position.
    static engine::Vec3 PointOf(const engine::SceneObject& object);
    /// Moves `object` to `point` in the frame `PointOf` reads.
    static void MoveTo(engine::SceneObject& object, const engine::Vec3& point);
    /// A clone of `trail` (a template holding a `UiParticleEmitter`) at the main camera and
    /// parented to it, its particles in the camera's space and not emitting yet: the trail a
    /// hand leaves while it drags. Null without a main camera or an emitter on the clone.
    static engine::UiParticleEmitter* CloneTrailAtMainCamera(engine::World& world,
                                                             const engine::SceneObject& trail);
    /// Sets `object` active when it exists.
    static void Show(engine::SceneObject* object, bool on);
    /// Throws the set-up error "TYPE on 'PATH': WHAT".
    [[noreturn]] static void SetupError(const engine::Component& component,
                                        const std::string& what);
};
