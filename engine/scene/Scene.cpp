#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"

namespace engine {

Scene::~Scene() = default;

SceneObject* Scene::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (SceneObject* root : root_view_) {
        if (root->Name() == head) {
            if (slash == std::string_view::npos) {
                return root;
            }
            if (SceneObject* found = root->Find(path.substr(slash + 1))) {
                return found;
            }
        }
    }
    return nullptr;
}

void Scene::AddRoot(std::unique_ptr<SceneObject> obj) {
    obj->parent_ = nullptr;
    obj->SetSceneRecursive(*this);
    roots_.push_back(std::move(obj));
    RebuildRootView();
}

std::unique_ptr<SceneObject> Scene::TakeRoot(SceneObject& obj) {
    auto it = std::find_if(roots_.begin(), roots_.end(),
                           [&](const std::unique_ptr<SceneObject>& p) { return p.get() == &obj; });
    if (it == roots_.end()) {
        return nullptr;
    }
    std::unique_ptr<SceneObject> out = std::move(*it);
    roots_.erase(it);
    RebuildRootView();
    return out;
}

void Scene::RebuildRootView() {
    root_view_.clear();
    for (const auto& r : roots_) {
        root_view_.push_back(r.get());
    }
}

}  // namespace engine
