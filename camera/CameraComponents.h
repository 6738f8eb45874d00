#pragma once
// The component types of `camera/`: the camera aspect-ratio adjuster.

namespace engine {
class ComponentRegistry;
}

/// Adds the component types of `camera/` to `registry`, so that scene and template files can
/// name them.
void RegisterCameraComponents(engine::ComponentRegistry& registry);
