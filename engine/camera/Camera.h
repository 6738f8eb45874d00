#pragma once
/// The main camera: projection, world-to-screen mapping and a view-frustum test, computed without
/// any drawing.
///
/// Screen positions are in pixels with the origin at the bottom-left and y up; the screen size is
/// the window's, or the runtime's configured headless size. The camera looks along its object's
/// forward axis (+z). The first enabled camera with `IsMain` set is `Camera::Main()`.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

/// An axis-aligned box in world space.
struct Bounds {
    Vec3 center{0.0F};
    /// Half the size along each axis.
    Vec3 extents{0.0F};
};

class Camera : public Component {
    SCENE_COMPONENT(Camera)
public:
    bool IsMain = true;
    bool Orthographic = false;
    /// Vertical field of view in degrees (perspective).
    float FieldOfView = 60.0F;
    /// Half the vertical view height in metres (orthographic).
    float OrthographicSize = 5.0F;
    float NearClipPlane = 0.3F;
    float FarClipPlane = 1000.0F;

    static void Bind(auto& b) {
        b.Field("IsMain", &Camera::IsMain)
            .Field("Orthographic", &Camera::Orthographic)
            .Field("FieldOfView", &Camera::FieldOfView)
            .Field("OrthographicSize", &Camera::OrthographicSize)
            .Field("NearClipPlane", &Camera::NearClipPlane)
            .Field("FarClipPlane", &Camera::FarClipPlane);
    }

    /// The main camera, or nullptr.
    static Camera* Main() { return main_.Get(); }

    /// Screen size in pixels (window or configured headless size).
    static Vec2 ScreenSize();
    /// Width over height of the screen.
    float Aspect() const;
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;

    /// x, y: pixels (y up); z: distance in front of the camera in metres (negative behind it).
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    /// The world point at pixel (x, y) and distance z in front of the camera.
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    /// True when any part of `box` is inside the view frustum (conservative: boxes near a
    /// frustum corner may count as visible).
    bool IsVisible(const Bounds& box) const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    static inline Ref<Camera> main_;
};

}  // namespace engine
