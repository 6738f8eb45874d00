/*
 * Implements the operations that reshape and query the object tree. An object is owned through a
 * unique_ptr held by its parent's child list or its scene's root list, and moving it hands that
 * pointer from one list to the other, while parent_ and scene_ are plain back pointers. SetActive
 * and SetParent first change the links or flags and then call World::ApplyActivity, since the
 * effective activity depends on both. UpdateActivity walks the subtree and only collects the
 * components whose state flips, leaving it to its caller to act on them.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
// A divisor component of practically zero leaves the value undivided instead of producing
// infinity: 6 over 3 gives 2, but 6 over 0 stays 6.
Vec3 DivideScale(const Vec3& a, const Vec3& b) {
    auto div = [](float x, float y) { return std::fabs(y) < 1e-12F ? x : x / y; };
    return {div(a.x, b.x), div(a.y, b.y), div(a.z, b.z)};
}
}  // namespace

SceneObject::SceneObject(World& world, Scene& scene, std::string name)
    : world_(&world), scene_(&scene), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

std::string SceneObject::Path() const {
    std::string path = name_;
    for (const SceneObject* p = parent_; p != nullptr; p = p->parent_) {
        path = p->name_ + "/" + path;
    }
    return path;
}

void SceneObject::SetActive(bool active) {
    if (active_self_ == active) {
        return;
    }
    active_self_ = active;
    world_->ApplyActivity(*this);
}

std::size_t SceneObject::SiblingIndex() const {
    const std::vector<SceneObject*>& list =
        parent_ != nullptr ? parent_->children_.View() : scene_->roots_.View();
    auto it = std::find(list.begin(), list.end(), this);
    return static_cast<std::size_t>(it - list.begin());
}

void SceneObject::SetSiblingIndex(std::size_t index) {
    (parent_ != nullptr ? parent_->children_ : scene_->roots_).Move(*this, index);
}

void SceneObject::SetParent(SceneObject* parent, bool keep_world) {
    if (parent == parent_) {
        return;
    }
    // IsAncestorOf also counts the object itself, so this refuses both self-parenting and a cycle
    // through a descendant.
    if (parent != nullptr && IsAncestorOf(*parent)) {
        Log::Error("SetParent: '" + parent->Path() + "' is inside '" + Path() +
                   "'; the hierarchy is unchanged");
        return;
    }
    // World values are derived through the current parent, so they must be read before the object
    // is detached.
    const Vec3 world_pos = transform_.Position();
    const Quat world_rot = transform_.Rotation();
    const Vec3 world_scale = transform_.LossyScale();

    // From here until Add or AddRoot, this local pointer is the sole owner of the object and its
    // subtree.
    std::unique_ptr<SceneObject> self =
        parent_ != nullptr ? parent_->children_.Take(*this) : scene_->TakeRoot(*this);
    if (parent != nullptr) {
        parent_ = parent;
        // The new parent may belong to another scene, and each object in the subtree stores its
        // own scene pointer.
        SetSceneRecursive(*parent->scene_);
        parent->children_.Add(std::move(self));
    } else {
        scene_->AddRoot(std::move(self));
    }
    if (keep_world) {
        transform_.SetPosition(world_pos);
        transform_.SetRotation(world_rot);
        // The local scale is the old world scale divided by the new parent's: world 6 under a
        // parent of 3 becomes local 2.
        const Vec3 parent_scale =
            parent_ != nullptr ? parent_->transform_.LossyScale() : Vec3(1.0F);
        transform_.SetLocalScale(DivideScale(world_scale, parent_scale));
    }
    // The new parent may be inactive or in a dormant scene, so activity is worked out again even
    // though active_self_ did not change.
    world_->ApplyActivity(*this);
}

// Siblings may share a name, so a failed search below one match goes on to the next: "A/B" is
// found under a second "A" when the first has no "B".
SceneObject* SceneObject::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (SceneObject* child : children_.View()) {
        if (child->name_ == head) {
            if (slash == std::string_view::npos) {
                return child;
            }
            if (SceneObject* found = child->Find(path.substr(slash + 1))) {
                return found;
            }
        }
    }
    return nullptr;
}

// Each child's subtree is searched before its next sibling: with children "A" (holding an "X") and
// "X", the result for "X" is the one inside "A".
SceneObject* SceneObject::FindDescendant(std::string_view name) const {
    for (SceneObject* child : children_.View()) {
        if (child->name_ == name) {
            return child;
        }
        if (SceneObject* found = child->FindDescendant(name)) {
            return found;
        }
    }
    return nullptr;
}

bool SceneObject::IsAncestorOf(const SceneObject& other) const {
    for (const SceneObject* o = &other; o != nullptr; o = o->parent_) {
        if (o == this) {
            return true;
        }
    }
    return false;
}

Component* SceneObject::AddComponent(const ComponentType& type) {
    std::unique_ptr<Component> c = type.create();
    Component* raw = c.get();
    // The back pointers are set before Register and the create and enable calls, so that code can
    // already reach the owning object.
    raw->object_ = this;
    raw->type_ = &type;
    raw->destroying_ = destroying_;
    components_.push_back(std::move(c));
    world_->Register(*raw);
    if (active_in_hierarchy_) {
        std::vector<Component*> on{raw};
        world_->RunCreateAndEnable(on);
    }
    return raw;
}

void SceneObject::Destroy() {
    world_->QueueDestroy(*this);
}

void SceneObject::KeepAcrossSceneLoads() {
    if (parent_ != nullptr) {
        Log::Error("KeepAcrossSceneLoads: '" + Path() +
                   "' is not a root object; only root objects can survive scene loads");
        return;
    }
    // Nothing moves if the object already survives, or while its scene is dormant.
    if (scene_ == &world_->SurvivingObjects() || scene_->IsDormant()) {
        return;
    }
    std::unique_ptr<SceneObject> self = scene_->TakeRoot(*this);
    world_->SurvivingObjects().AddRoot(std::move(self));
}

bool SceneObject::SurvivesSceneLoads() const {
    const SceneObject* root = this;
    while (root->parent_ != nullptr) {
        root = root->parent_;
    }
    return root->scene_ == &world_->SurvivingObjects();
}

void SceneObject::UpdateActivity(bool parent_active, std::vector<Component*>& turned_on,
                                 std::vector<Component*>& turned_off) {
    const bool now = active_self_ && parent_active && !scene_->IsDormant();
    // Descendants depend on this object only through its effective state, so if that is unchanged
    // the whole subtree can be skipped.
    if (now == active_in_hierarchy_) {
        return;
    }
    active_in_hierarchy_ = now;
    // Parents' components are listed before those of their children, and a component's own enabled
    // flag is not consulted here.
    for (const auto& c : components_) {
        (now ? turned_on : turned_off).push_back(c.get());
    }
    for (SceneObject* child : children_.View()) {
        child->UpdateActivity(now, turned_on, turned_off);
    }
}

void SceneObject::SetSceneRecursive(Scene& scene) {
    scene_ = &scene;
    for (SceneObject* child : children_.View()) {
        child->SetSceneRecursive(scene);
    }
}

}  // namespace engine
