/*
 * Looks up objects by path from a scene's roots and passes ownership of root objects in and out.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/SceneObject.h"

namespace engine {

Scene::~Scene() = default;

SceneObject* Scene::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (SceneObject* root : roots_.View()) {
        if (root->Name() == head) {
            if (slash == std::string_view::npos) {
                return root;
            }
            // For "A/B/C" the root "A" is asked for "B/C". Roots may share a name, so a miss here
            // goes on to the next root.
            if (SceneObject* found = root->Find(path.substr(slash + 1))) {
                return found;
            }
        }
    }
    return nullptr;
}

void Scene::AddRoot(std::unique_ptr<SceneObject> obj) {
    // Both updates must come before the move, which leaves `obj` null.
    obj->parent_ = nullptr;
    obj->SetSceneRecursive(*this);
    roots_.Add(std::move(obj));
}

std::unique_ptr<SceneObject> Scene::TakeRoot(SceneObject& obj) {
    return roots_.Take(obj);
}

}  // namespace engine
