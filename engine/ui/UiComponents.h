#pragma once
/// Registers every UI widget component type of the engine for scene files.

namespace engine {

class ComponentRegistry;

/// Adds `UiRect`, `UiText`, `UiImage`, `UiSlider`, `UiCanvasGroup`, `UiMaterial`,
/// `UiClipPlayer`, `UiLayoutGroup`, `UiToggle` and `TouchJoystick` to `registry`.
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace engine
