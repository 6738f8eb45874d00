/*
 * Keeps a marker near its group in a late per-frame step: project the group's position, hold the
 * point inside the border, convert it to canvas units and glide there. The border is applied in
 * screen pixels, so the conversion has to come after it. Colours are copied when a group is
 * attached; a later change of the group's colour needs another SetAttachedGroup call.
 */
#include "rivals/PlayerIndicator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiCanvasFit.h"
#include "engine/ui/UiRect.h"
#include "gameplay/GroupBase.h"
#include "library/FrameworkErrors.h"
#include "library/Time.h"

void CPlayerIndicator::OnCreated() {
    if (Object().GetComponent<engine::UiRect>() == nullptr) {
        throw CSetupError("CPlayerIndicator on '" + Object().Path() +
                          "': needs a UiRect on the same object");
    }
}

void CPlayerIndicator::SetAttachedGroup(CGroupBase& group) {
    AttachedGroup = &group;
    IndicatorColor = group.GetIndicatorColor();
    if (engine::UiImage* image = IndicatorImage.Get()) {
        image->ImageColor = IndicatorColor;
    }
    if (engine::UiImage* arrow = IndicatorArrowImage.Get()) {
        arrow->ImageColor = IndicatorColor;
    }
}

CGroupBase* CPlayerIndicator::GetAttachedGroup() const {
    return AttachedGroup.Get();
}

engine::Vec2 CPlayerIndicator::ScreenTarget(const engine::Vec3& projected,
                                            const engine::Vec2& screen_size, float border) {
    const engine::Vec2 low(border);
    // On a screen narrower than two borders the upper limit would fall below the lower one. At 80
    // pixels with a border of 50 it would be 30; it is raised to 50, which keeps the clamp range
    // valid.
    const engine::Vec2 high = glm::max(screen_size - engine::Vec2(border), low);
    engine::Vec2 point(projected.x, projected.y);
    if (projected.z < 0.0F) {
        // The projection of a point behind the camera lies mirrored through the screen's
        // middle; the group's own side is the opposite direction. Such a group is never on the
        // screen, so its indicator goes to the border along that direction.
        const engine::Vec2 middle = (low + high) * 0.5F;
        engine::Vec2 side = middle - point;
        if (!std::isfinite(side.x) || !std::isfinite(side.y) ||
            (std::fabs(side.x) < 1e-3F && std::fabs(side.y) < 1e-3F)) {
            side = engine::Vec2(0.0F, -1.0F);
        }
        const engine::Vec2 half = (high - low) * 0.5F;
        // Scales the direction until it meets the nearer border. On 1080 x 1920 with a border of
        // 50, the middle is (540, 960) and the half size (490, 910). A point at (640, 1060) gives
        // side (-100, -100) and reach min(4.9, 9.1) = 4.9, so the marker lands at (50, 470). The
        // fallback above guarantees one non-zero component, so reach ends up finite.
        float reach = std::numeric_limits<float>::infinity();
        if (std::fabs(side.x) > 0.0F) {
            reach = std::min(reach, half.x / std::fabs(side.x));
        }
        if (std::fabs(side.y) > 0.0F) {
            reach = std::min(reach, half.y / std::fabs(side.y));
        }
        point = middle + side * reach;
    }
    return glm::clamp(point, low, high);
}

void CPlayerIndicator::OnAfterFrame() {
    const CGroupBase* group = AttachedGroup.Get();
    if (group == nullptr) {
        return;
    }
    // Done before the camera check, so the number stays current even when the marker cannot be
    // placed.
    if (engine::UiText* count = GroupCountText.Get()) {
        count->Text = std::to_string(group->GetGroupCount());
    }
    const engine::Camera* cam = engine::Camera::Main();
    auto* rect = Object().GetComponent<engine::UiRect>();
    if (cam == nullptr || rect == nullptr) {
        return;
    }
    const engine::Vec2 screen_size = engine::Camera::ScreenSize();
    const engine::Vec3 projected = cam->WorldToScreenPoint(group->GetTransform().Position());
    const engine::Vec2 target = engine::UiCanvasFit::WindowToCanvas(
        screen_size, ScreenTarget(projected, screen_size, BorderSizePixel));
    // A frame of 0.016 s covers 16 percent of the remaining way. From 0.1 s on the cap makes it
    // the whole way, so a slow frame cannot overshoot the target.
    const float f = std::min(CTime::GetInstance().GetDeltaTime() * 10.0F, 1.0F);
    const engine::Vec2 from = rect->CanvasPosition();
    rect->SetCanvasPosition(from + (target - from) * f);
}
