#pragma once
/// Debug dump of scene objects as JSON in the scene-file layout (see `SceneLoader.h`), so a
/// dump can be read back. References are written as paths, template roots as
/// { "template": "Name" }.

#include <nlohmann/json.hpp>

namespace engine {

class Scene;
class SceneObject;
class Component;

/// One object and its subtree.
nlohmann::json DumpObject(SceneObject& obj);
/// All root objects of a scene: { "objects": [ ... ] }.
nlohmann::json DumpScene(const Scene& scene);
/// The bound fields of one component, as the "fields" object of a scene file.
nlohmann::json DumpFields(Component& c);

}  // namespace engine
