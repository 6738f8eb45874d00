#pragma once
// The component types of `framework/`: the application core, game manager, persistence, scene
// progression, levels and the event hub's subject creator.

namespace engine {
class ComponentRegistry;
}

/// Adds the component types of `framework/` to `registry`, so that scene and template files can
/// name them.
void RegisterFrameworkComponents(engine::ComponentRegistry& registry);
