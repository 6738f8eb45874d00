/*
 * Turns the primary pointer's down and up edges into calls on the application core. OnFrame tests
 * the down position and remembers the result until the up edge, where the new position is tested
 * as well. The core is looked up at each call.
 */
#include "framework/TabToPlayReceiver.h"

#include "engine/app/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiCanvasRect.h"
#include "engine/ui/UiRect.h"
#include "framework/AppBase.h"

void CTabToPlayReceiver::OnScreenTab() {
    if (CAppBase* app = CAppBase::Instance.Get()) {
        app->OnScreenTab();
    }
}

void CTabToPlayReceiver::OnScreenTouchEnter() {
    if (TouchOnlyOnce) {
        return;
    }
    if (CAppBase* app = CAppBase::Instance.Get()) {
        // Set only once a core is found, so a touch made while there is none does not use up the
        // single forward.
        TouchOnlyOnce = true;
        app->OnScreenTouch();
    }
}

bool CTabToPlayReceiver::IsOnSurface(const engine::Vec2& screen_px) const {
    const engine::UiRect* rect = Object().GetComponent<engine::UiRect>();
    if (rect == nullptr) {
        return true;
    }
    // The reference canvas is scaled to the screen: hit tests run in canvas pixels.
    engine::Runtime* rt = engine::Runtime::Current();
    const engine::Vec2 screen =
        rt == nullptr ? engine::RuntimeSettings{}.screen_size_px : rt->ScreenSize();
    const engine::Vec2 canvas = engine::UiCanvasRect::Canvas().max;
    // For example, x 540 on a screen 1080 wide with a canvas 1920 wide gives 540 * 1920 / 1080 =
    // 960; a zero screen side skips the division.
    const engine::Vec2 point{screen.x > 0.0F ? screen_px.x * canvas.x / screen.x : screen_px.x,
                             screen.y > 0.0F ? screen_px.y * canvas.y / screen.y : screen_px.y};
    return rect->HitTest(point);
}

void CTabToPlayReceiver::OnFrame() {
    engine::Runtime* rt = engine::Runtime::Current();
    if (rt == nullptr) {
        return;
    }
    const engine::Input& input = rt->GetInput();
    if (input.PointerWentDown()) {
        pointer_down_on_surface_ = IsOnSurface(input.PointerPosition());
        if (pointer_down_on_surface_) {
            OnScreenTouchEnter();
        }
    }
    // Handled after the down edge, so a press and release seen in the same frame still count as a
    // tap.
    if (input.PointerWentUp()) {
        const bool tap = pointer_down_on_surface_ && IsOnSurface(input.PointerPosition());
        pointer_down_on_surface_ = false;
        if (tap) {
            OnScreenTab();
        }
    }
}
