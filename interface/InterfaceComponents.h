#pragma once
// The component types of `interface/`: the gameplay UI, its effects and the UI animations.

namespace engine {
class ComponentRegistry;
}

/// Adds the component types of `interface/` to `registry`, so that scene and template files can
/// name them.
void RegisterInterfaceComponents(engine::ComponentRegistry& registry);
