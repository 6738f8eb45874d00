#pragma once
/// Scene objects: a name, a tag, a layer, an active flag, a transform, ordered children and
/// components.
///
/// Objects are created by a `World` (`World::CreateObject`, scene loads, clones) and owned by
/// their parent, or by their scene when they are at the root. Destruction is deferred to the end
/// of the frame; until then the object is still readable and `IsBeingDestroyed()` is true.
/// Hold other objects through `Ref<SceneObject>`, never through raw pointers kept across frames.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObjectList.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;
class World;

class SceneObject {
public:
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    // ---- Identity ----
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    /// The tag; "Untagged" by default.
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    /// Layer number 0..31.
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    /// Unique for the run, never reused.
    int InstanceId() const { return instance_id_; }
    Handle GetHandle() const { return handle_; }
    /// "Root/Child/Grandchild": names from the scene root down to this object.
    std::string Path() const;

    // ---- Activity ----
    /// The object's own active flag.
    bool ActiveSelf() const { return active_self_; }
    /// Active itself, every ancestor active, and in a live scene (not a template store).
    bool ActiveInHierarchy() const { return active_in_hierarchy_; }
    /// Sets the own flag; enables or disables the components of the subtree whose activity in
    /// the hierarchy changes (and stops their routines when it turns off).
    void SetActive(bool active);

    // ---- Hierarchy ----
    SceneObject* Parent() const { return parent_; }
    /// Children in order. Valid until the hierarchy changes.
    const std::vector<SceneObject*>& Children() const { return children_.View(); }
    std::size_t ChildCount() const { return children_.Size(); }
    SceneObject* Child(std::size_t i) const { return children_.View()[i]; }
    /// Position among the parent's children (or the scene's roots).
    std::size_t SiblingIndex() const;
    /// Moves this object to position `index` among its siblings (past the last: to the end);
    /// the others keep their order.
    void SetSiblingIndex(std::size_t index);
    /// Moves under `parent` (nullptr: to the root of `parent`'s scene, i.e. this object's
    /// scene), as the last child. `keep_world` keeps world position, rotation and scale;
    /// otherwise the local values are kept. A parent inside this object's own subtree is
    /// refused with an error message.
    void SetParent(SceneObject* parent, bool keep_world = true);
    /// The descendant at `path` ("Child/Grandchild"), or nullptr.
    SceneObject* Find(std::string_view path) const;
    /// The first descendant (depth first, children before grandchildren of later siblings)
    /// with this name, or nullptr.
    SceneObject* FindDescendant(std::string_view name) const;
    /// True when `other` is this object or below it.
    bool IsAncestorOf(const SceneObject& other) const;

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }

    // ---- Components ----
    /// Adds a component of type T (default constructible), created at once when the object is
    /// active in the hierarchy.
    template <class T>
    T* AddComponent() {
        static_assert(std::is_base_of_v<Component, T>);
        return static_cast<T*>(AddComponent(ComponentTypeOf<T>()));
    }
    Component* AddComponent(const ComponentType& type);
    /// The first component of type T (or derived, or implementing interface T), or nullptr.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                return t;
            }
        }
        return nullptr;
    }
    /// Every component of type T on this object, appended to `out`.
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                out.push_back(t);
            }
        }
    }
    /// The first component of type T on this object or below it, depth first. Objects inactive
    /// in the hierarchy are skipped unless `include_inactive`.
    template <class T>
    T* GetComponentInChildren(bool include_inactive = false) const {
        if (include_inactive || active_in_hierarchy_) {
            if (T* t = GetComponent<T>()) {
                return t;
            }
        }
        for (const SceneObject* child : children_.View()) {
            if (T* t = child->GetComponentInChildren<T>(include_inactive)) {
                return t;
            }
        }
        return nullptr;
    }
    /// Every component of type T on this object and below, depth first.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool include_inactive = false) const {
        if (include_inactive || active_in_hierarchy_) {
            GetComponents<T>(out);
        }
        for (const SceneObject* child : children_.View()) {
            child->GetComponentsInChildren<T>(out, include_inactive);
        }
    }
    /// The first component of type T on this object or an ancestor.
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o != nullptr; o = o->parent_) {
            if (T* t = o->GetComponent<T>()) {
                return t;
            }
        }
        return nullptr;
    }
    /// Components in the order they were added. Valid until a component is added or removed.
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // ---- Life ----
    World& GetWorld() const { return *world_; }
    Scene& GetScene() const { return *scene_; }
    /// Destroys the object and its subtree at the end of the frame.
    void Destroy();
    bool IsBeingDestroyed() const { return destroying_; }
    /// Keeps this root object (and its subtree) alive across scene loads. Only root objects
    /// can survive; on a child it reports an error and does nothing.
    void KeepAcrossSceneLoads();
    bool SurvivesSceneLoads() const;

private:
    friend class World;
    friend class Scene;
    friend class SceneLoader;
    friend class SceneObjectList;
    SceneObject(World& world, Scene& scene, std::string name);

    void UpdateActivity(bool parent_active, std::vector<Component*>& turned_on,
                        std::vector<Component*>& turned_off);
    void SetSceneRecursive(Scene& scene);

    World* world_;
    Scene* scene_;
    SceneObject* parent_ = nullptr;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    int instance_id_ = 0;
    Handle handle_;
    bool active_self_ = true;
    bool active_in_hierarchy_ = false;
    bool destroying_ = false;
    bool keep_on_load_ = false;  // read from a scene file: survive once the scene is live
    Transform transform_{*this};
    SceneObjectList children_;
    std::size_t list_slot_ = 0;  // position in the list that owns it (see SceneObjectList)
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
