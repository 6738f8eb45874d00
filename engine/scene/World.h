#pragma once
/// The world: the loaded scene, the objects that survive scene loads, the template store, and
/// the hooks of every component, run in the frame order of the main loop.
///
/// Frame phases the main loop calls, in this order (see `engine/app/Runtime.h`):
/// `BeginFrame` (pending `OnBeforeFirstFrame` hooks), `RunPhysicsStep` (0..n times),
/// `RunFrame`, then the timed routines, `RunAfterFrame`, end-of-frame routines, and `EndFrame`
/// (deferred destruction, then a requested scene load).
///
/// Scene loads: `RequestLoadScene` takes effect in `EndFrame`. The new scene file is read and
/// built completely (references resolved) before anything of the old scene is destroyed; a
/// broken file leaves the old scene playing and reports an error naming the file and the object.
/// Then every object of the old scene is destroyed (except those kept across scene loads), and
/// the new scene's components are created and enabled.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneList.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class ComponentRegistry;
class RoutineScheduler;

/// The outcome of a load: `ok`, or a message naming the file and the object at fault.
struct LoadResult {
    bool ok = true;
    std::string error;
    static LoadResult Fail(std::string message) { return LoadResult{false, std::move(message)}; }
};

struct WorldSettings {
    /// Folder holding `templates/` and the files named in the scene list.
    std::filesystem::path assets_dir;
    /// Component types known to scene and template files. Must outlive the world.
    const ComponentRegistry* registry = nullptr;
    /// Where routines started by components run. Must outlive the world.
    RoutineScheduler* routines = nullptr;
};

class World {
public:
    explicit World(const WorldSettings& settings);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // ---- Objects ----
    /// A new object at the root of the current scene, or as the last child of `parent`.
    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
    /// Clones `source` and its subtree with every component's settings; references inside the
    /// subtree are redirected to the clone's own objects and components, references outside it
    /// are kept. The clone keeps the source's name and local values, is placed under `parent`
    /// (or at the root of the current scene) and its components are created and enabled as for
    /// a scene load when it is active in the hierarchy.
    SceneObject* Clone(const SceneObject& source, SceneObject* parent = nullptr);
    /// The same, at a world position and rotation.
    SceneObject* Clone(const SceneObject& source, const Vec3& position, const Quat& rotation,
                       SceneObject* parent = nullptr);

    // ---- Finding (current scene, then the surviving objects) ----
    /// The object at "Root/Child" in the current scene or among the surviving objects.
    SceneObject* FindObject(std::string_view path) const;
    /// The first object active in the hierarchy carrying `tag`, depth first.
    SceneObject* FindWithTag(std::string_view tag) const;
    /// Every object active in the hierarchy carrying `tag`, depth first.
    std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
    /// The first component of type T on an object active in the hierarchy, depth first.
    template <class T>
    T* FindFirst() const {
        for (const Scene* s : LiveScenes()) {
            for (SceneObject* root : s->Roots()) {
                if (T* t = root->GetComponentInChildren<T>()) {
                    return t;
                }
            }
        }
        return nullptr;
    }
    /// Every component of type T on objects active in the hierarchy, depth first.
    template <class T>
    std::vector<T*> FindAll() const {
        std::vector<T*> out;
        for (const Scene* s : LiveScenes()) {
            for (SceneObject* root : s->Roots()) {
                root->GetComponentsInChildren<T>(out);
            }
        }
        return out;
    }

    // ---- Scenes ----
    /// The scene being played. Never null (an empty, unnamed scene before the first load).
    Scene& CurrentScene() const { return *current_; }
    /// The store of objects kept across scene loads.
    Scene& SurvivingObjects() const { return *survivors_; }
    void SetSceneList(SceneList list) { scene_list_ = std::move(list); }
    const SceneList& GetSceneList() const { return scene_list_; }
    /// Asks for the scene with this build index / name to replace the current one at the end
    /// of the frame. A later request in the same frame replaces an earlier one. An unknown
    /// index or name reports an error and is ignored (false).
    bool RequestLoadScene(int build_index);
    bool RequestLoadScene(std::string_view name);
    /// Loads a scene immediately (start-up, tools and tests; never from inside a hook).
    LoadResult LoadSceneNow(int build_index);
    /// Builds a scene from JSON text immediately, as if it were a file called `file_label`.
    LoadResult LoadSceneFromText(std::string_view text, std::string_view file_label,
                                 std::string name = "", int build_index = -1);
    /// Error of the last failed load, for the main loop to report ("" if none).
    const std::string& LastLoadError() const { return last_load_error_; }
    /// Number of scene loads completed.
    int LoadCount() const { return load_count_; }
    /// Number of scene loads that failed (the scene before them kept playing).
    int FailedLoadCount() const { return failed_load_count_; }

    // ---- Templates ----
    /// The root of the template file `templates/<name>.json`, loaded on first use and kept for
    /// the run. Templates are dormant: clone them to use them. nullptr (and an error message)
    /// when the file is missing or broken, or when more than `SceneLoader::kMaxObjectDepth`
    /// templates load each other through their references.
    SceneObject* GetTemplate(std::string_view name);
    /// The name under which `root` was loaded as a template, or "".
    std::string TemplateNameOf(const SceneObject& root) const;
    /// The template store (dormant).
    Scene& Templates() const { return *templates_; }

    // ---- Frame phases (main loop) ----
    void BeginFrame();
    void RunPhysicsStep();
    void RunFrame();
    void RunAfterFrame();
    void EndFrame();
    void BroadcastApplicationPause(bool paused);
    void BroadcastApplicationFocus(bool focused);
    void BroadcastApplicationQuit();
    /// Calls `OnTriggerContact(other)` on every enabled component of `target` not being
    /// destroyed, in component order (the physics layer delivers contacts through this).
    /// Components added by those calls wait for the next contact.
    void DeliverTriggerContact(SceneObject& target, Component& other);
    /// Destroys everything at once (end of the run): every object, surviving or not.
    void DestroyAll();

    // ---- Services ----
    RoutineScheduler& Routines() const { return *settings_.routines; }
    const ComponentRegistry& Registry() const { return *settings_.registry; }
    const std::filesystem::path& AssetsDir() const { return settings_.assets_dir; }
    /// Components in execution order (for tools and tests).
    std::size_t ComponentCount() const { return order_.size() + pending_.size(); }

private:
    friend class SceneObject;
    friend class Component;
    friend class SceneLoader;

    std::vector<const Scene*> LiveScenes() const { return {current_.get(), survivors_.get()}; }

    // Lifecycle plumbing used by SceneObject and Component.
    SceneObject* NewObject(Scene& scene, std::string name, SceneObject* parent);
    void Register(Component& c);
    void ApplyActivity(SceneObject& root);
    void RunCreateAndEnable(std::vector<Component*>& turned_on);
    void RunDisable(std::vector<Component*>& turned_off);
    void ComponentEnabledChanged(Component& c);
    void QueueDestroy(SceneObject& obj);
    void QueueDestroy(Component& c);
    void DestroyNow(SceneObject& obj);
    void DestroyComponentNow(Component& c);
    void FinishDestruction(std::vector<Component*>& comps);
    void ReleaseObjectHandles(SceneObject& obj);
    void MergePending();
    void Compact();
    void ProcessDestructions();
    // Calls `hook` on every live component in execution order; `need_started` skips those not
    // yet through their first-frame hook. Index-based: hooks may add components (they wait in
    // `pending_`) or queue destructions (skipped from then on).
    template <class Hook>
    void Walk(bool need_started, Hook hook) {
        MergePending();
        for (std::size_t i = 0; i < order_.size(); ++i) {
            Component* c = order_[i];
            if (c->live_ && !c->destroying_ && (c->started_ || !need_started)) {
                hook(*c);
            }
        }
    }
    SceneObject* CloneInternal(const SceneObject& source, SceneObject* parent, const Vec3* position,
                               const Quat* rotation);
    void PerformLoad();
    LoadResult BuildAndSwap(std::unique_ptr<Scene> staged, std::string_view label);
    void AdoptStaged(Scene& staged);
    void DestroySceneContents(Scene& scene);

    WorldSettings settings_;
    std::unique_ptr<Scene> current_;
    std::unique_ptr<Scene> survivors_;
    std::unique_ptr<Scene> templates_;
    std::unordered_map<std::string, SceneObject*> template_roots_;
    int templates_loading_ = 0;  // templates whose loads are under way, inside each other
    SceneList scene_list_;

    std::vector<Component*> order_;    // execution order, walked by the phases
    std::vector<Component*> pending_;  // created since the last merge, in creation order
    std::vector<Ref<SceneObject>> destroy_objects_;
    std::vector<Ref<Component>> destroy_components_;
    // Destroyed this batch, out of the tree; freed once they have left `order_`.
    std::vector<std::unique_ptr<SceneObject>> graveyard_;
    std::vector<std::unique_ptr<Component>> component_graveyard_;
    bool needs_compact_ = false;
    std::uint64_t next_sequence_ = 1;

    int pending_load_ = -1;
    int load_count_ = 0;
    int failed_load_count_ = 0;
    std::string last_load_error_;
};

}  // namespace engine
