#pragma once
// The component types of `gameplay/`: level play; and the cheerleader's content, which the
// engine's libraries hold.

namespace engine {
class ComponentRegistry;
}

/// Adds the component types of `gameplay/` to `registry`, so that scene and template files can
/// name them, and registers the cheerleader's motions, meshes and figure rig with the engine
/// (`gameplay::RegisterCheerleaderContent`). Call it before a scene is loaded.
void RegisterGameplayComponents(engine::ComponentRegistry& registry);
