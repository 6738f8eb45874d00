#pragma once
/// Pointer input for the UI, run by the main loop in its input phase right after the input
/// source reported the frame's events (before any component reads input).
///
/// A press that starts on the topmost pressable button (`UiButton`) or toggle (`UiToggle`)
/// claims the gesture (`Input::ClaimPointer`: the game sees no touch until the pointer is up
/// again). When the pointer goes up inside the same widget it is pressed: a button runs its
/// action, a toggle flips. Released outside it, or when the widget stopped being pressable or
/// was destroyed in between, nothing runs. A press that starts on no widget is left to the
/// game. Window pixels are converted to canvas pixels with `UiCanvasFit`.
///
/// One gesture is tracked at a time (the primary pointer). Main thread only.

#include "engine/core/Math.h"

namespace engine {

class Component;
class Input;
class World;

class UiPointerDispatch {
public:
    /// Handles this frame's pointer edges of `input` for the UI of `world` shown in a window of
    /// `screen_px` pixels.
    static void Run(World& world, Input& input, Vec2 screen_px);

    /// The pressable button or toggle under `canvas_point` that is drawn on top (the last in
    /// drawing order: the current scene, then the objects kept across loads, each depth first,
    /// children after their parents), or nullptr. Valid until that component is destroyed.
    static Component* TopmostAt(const World& world, const Vec2& canvas_point);
};

}  // namespace engine
