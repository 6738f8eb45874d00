#pragma once
/// Registers the engine's own component types (cameras, camera rig, UI widgets, ...) so scene
/// files can use them. The runtime does this when it is built.

namespace engine {

class ComponentRegistry;

void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace engine
