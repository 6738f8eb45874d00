#pragma once
/// A scene: the root objects of one loaded scene file (or of a store the world keeps: the
/// objects surviving scene loads, the templates). A dormant scene never has active objects:
/// templates live in one, so they are never created, enabled or run.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/SceneObjectList.h"

namespace engine {

class SceneObject;

class Scene {
public:
    Scene(std::string name, int build_index, bool dormant)
        : name_(std::move(name)), build_index_(build_index), dormant_(dormant) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// The scene's name in the scene list ("" for an unnamed scene).
    const std::string& Name() const { return name_; }
    /// Position in the scene list, or -1.
    int BuildIndex() const { return build_index_; }
    bool IsDormant() const { return dormant_; }

    /// Root objects in order. Valid until the roots change.
    const std::vector<SceneObject*>& Roots() const { return roots_.View(); }
    /// The object at `path` ("Root/Child"), or nullptr.
    SceneObject* Find(std::string_view path) const;

private:
    friend class World;
    friend class SceneObject;

    void AddRoot(std::unique_ptr<SceneObject> obj);
    /// nullptr when `obj` is not a root of this scene.
    std::unique_ptr<SceneObject> TakeRoot(SceneObject& obj);

    std::string name_;
    int build_index_;
    bool dormant_;
    SceneObjectList roots_;
};

}  // namespace engine
