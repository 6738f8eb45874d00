#pragma once
// The component types that the game's scene and template files use, registered layer by layer.

namespace engine {
class ComponentRegistry;
}

namespace game {

/// Adds the game's own component types (its `CProductSpecific*` subclasses of the framework's
/// bases) to `registry`.
void RegisterGameComponents(engine::ComponentRegistry& registry);

/// Adds every component type above the engine's (which the runtime registers when it is built)
/// to `registry`, layer by layer from the bottom: library, services, camera, framework,
/// interface, then gameplay and the game's own. A name already in `registry` keeps its type.
void RegisterAllComponents(engine::ComponentRegistry& registry);

}  // namespace game
