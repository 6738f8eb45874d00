#pragma once
// The component types of `services/`: the analytics hub and back-ends, adverts, remote
// configuration, app review, haptics and the performance analyser.

namespace engine {
class ComponentRegistry;
}

/// Adds the component types of `services/` to `registry`, so that scene and template files can
/// name them.
void RegisterServicesComponents(engine::ComponentRegistry& registry);
