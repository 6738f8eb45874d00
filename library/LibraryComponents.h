#pragma once
// The component types of `library/`: the object pool and its tags.

namespace engine {
class ComponentRegistry;
}

/// Adds the component types of `library/` to `registry`, so that scene and template files can
/// name them.
void RegisterLibraryComponents(engine::ComponentRegistry& registry);
