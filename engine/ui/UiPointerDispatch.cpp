#include "engine/ui/UiPointerDispatch.h"

#include "engine/input/Input.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvasFit.h"
#include "engine/ui/UiToggle.h"

namespace engine {

namespace {

// The widget the current claimed gesture started on. It only means something while the input
// holds a claim: a new runtime starts without one, so a handle from an earlier run is never
// read.
Ref<Component> g_pressed;

bool HitTest(const Component& c, const Vec2& canvas_point) {
    if (const auto* button = dynamic_cast<const UiButton*>(&c)) {
        return button->HitTest(canvas_point);
    }
    if (const auto* toggle = dynamic_cast<const UiToggle*>(&c)) {
        return toggle->HitTest(canvas_point);
    }
    return false;
}

void Visit(const SceneObject& object, const Vec2& canvas_point, Component*& top) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    for (const auto& c : object.Components()) {
        if (HitTest(*c, canvas_point)) {
            top = c.get();
        }
    }
    for (const SceneObject* child : object.Children()) {
        Visit(*child, canvas_point, top);
    }
}

void Activate(Component& c) {
    if (auto* button = dynamic_cast<UiButton*>(&c)) {
        button->Press();
    } else if (auto* toggle = dynamic_cast<UiToggle*>(&c)) {
        toggle->Toggle();
    }
}

}  // namespace

Component* UiPointerDispatch::TopmostAt(const World& world, const Vec2& canvas_point) {
    Component* top = nullptr;
    for (const Scene* scene : {&world.CurrentScene(), &world.SurvivingObjects()}) {
        for (const SceneObject* root : scene->Roots()) {
            Visit(*root, canvas_point, top);
        }
    }
    return top;
}

void UiPointerDispatch::Run(World& world, Input& input, Vec2 screen_px) {
    if (input.RawPointerWentDown() && !input.PointerClaimed()) {
        const Vec2 at = UiCanvasFit::WindowToCanvas(screen_px, input.PointerDownPosition());
        Component* top = TopmostAt(world, at);
        g_pressed = Ref<Component>(top);
        if (top != nullptr) {
            input.ClaimPointer();
        }
    }
    if (input.RawPointerWentUp() && input.PointerClaimed()) {
        Component* pressed = g_pressed.Get();
        g_pressed = Ref<Component>();
        const Vec2 at = UiCanvasFit::WindowToCanvas(screen_px, input.PointerPosition());
        // Hit-testing the pressed widget itself: a release over another widget drawn above it
        // still counts when the pressed one lies under the pointer.
        if (pressed != nullptr && HitTest(*pressed, at)) {
            Activate(*pressed);
        }
    }
}

}  // namespace engine
