/*
 * Owns the scenes and drives their components through creation, frame phases and destruction. New
 * components wait in a pending list until they are merged into one sorted execution order.
 * Destruction is queued, carried out at the end of the frame, and frees memory only after the
 * order has dropped its pointers. Scenes, templates and clones are all built in a dormant scene
 * first and then moved to their destination, so hooks meet complete object trees. A requested
 * scene load also waits for the end of the frame, and a failed one leaves the current scene in
 * place.
 */
#include "engine/scene/World.h"

#include <algorithm>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/SceneLoader.h"

namespace engine {

namespace {

// Objects and components draw from this one counter, so an object and a component never share an
// id.
int g_next_instance_id = 1;

// Equal execution orders fall back to the instance id, so the component registered first runs
// first. Sorting and merging must both use this comparison, or the merge would work on ranges that
// are not sorted its way.
bool ExecutesBefore(const Component* a, const Component* b) {
    const int oa = a->ExecutionOrder();
    const int ob = b->ExecutionOrder();
    return oa != ob ? oa < ob : a->InstanceId() < b->InstanceId();
}

// Packs the index into the upper 32 bits and the generation into the lower ones: index 3 with
// generation 2 gives 3 * 2^32 + 2. A reused index with a new generation therefore has a different
// key.
std::uint64_t HandleKey(Handle h) {
    return (static_cast<std::uint64_t>(h.index) << 32U) | h.generation;
}

// Appends each object before its children, and does not clear `out` first.
void CollectSubtree(SceneObject& obj, std::vector<SceneObject*>& out) {
    out.push_back(&obj);
    for (SceneObject* child : obj.Children()) {
        CollectSubtree(*child, out);
    }
}

// Redirects references into a cloned subtree to the clone's own objects and components.
class RefRemapper final : public FieldVisitor {
public:
    // Keeps references to both maps, so they must outlive the visitor.
    RefRemapper(const std::unordered_map<std::uint64_t, Handle>& objects,
                const std::unordered_map<std::uint64_t, Handle>& components)
        : objects_(objects), components_(components) {}

    // Objects and components get their handles from separate tables, so equal keys can occur in
    // both and the kind of reference must choose the map. A target outside the cloned subtree is
    // in neither map and stays as it is, so the clone shares it with the source.
    void Visit(std::string_view, RefAccess& ref) override {
        const auto& map = ref.IsObjectRef() ? objects_ : components_;
        auto it = map.find(HandleKey(ref.Value().GetHandle()));
        if (it != map.end()) {
            ref.Value().SetHandle(it->second);
        }
    }
    void Visit(std::string_view, ListAccess& list) override {
        for (std::size_t i = 0; i < list.Size(); ++i) {
            list.VisitElement(i, *this, {});
        }
    }
    void Visit(std::string_view, RecordAccess& record) override { record.VisitFields(*this); }

private:
    const std::unordered_map<std::uint64_t, Handle>& objects_;
    const std::unordered_map<std::uint64_t, Handle>& components_;
};

}  // namespace

World::World(const WorldSettings& settings)
    : settings_(settings),
      current_(std::make_unique<Scene>("", -1, false)),
      survivors_(std::make_unique<Scene>("SurvivingObjects", -1, false)),
      templates_(std::make_unique<Scene>("Templates", -1, true)) {}

World::~World() {
    // Runs while the scenes and the other members still exist, because the destruction hooks may
    // use them.
    DestroyAll();
}

// ---------------------------------------------------------------- objects

SceneObject* World::NewObject(Scene& scene, std::string name, SceneObject* parent) {
    std::unique_ptr<SceneObject> obj(new SceneObject(*this, scene, std::move(name)));
    SceneObject* raw = obj.get();
    raw->instance_id_ = g_next_instance_id++;
    raw->handle_ = detail::ObjectHandles().Acquire(raw);
    // A child takes its parent's scene whatever `scene` says. Activity is not applied here;
    // callers do that once the object is complete.
    if (parent != nullptr) {
        raw->parent_ = parent;
        raw->scene_ = parent->scene_;
        parent->children_.Add(std::move(obj));
    } else {
        scene.AddRoot(std::move(obj));
    }
    return raw;
}

SceneObject* World::CreateObject(std::string name, SceneObject* parent) {
    SceneObject* obj =
        NewObject(parent != nullptr ? *parent->scene_ : *current_, std::move(name), parent);
    ApplyActivity(*obj);
    return obj;
}

SceneObject* World::Clone(const SceneObject& source, SceneObject* parent) {
    return CloneInternal(source, parent, nullptr, nullptr);
}

SceneObject* World::Clone(const SceneObject& source, const Vec3& position, const Quat& rotation,
                          SceneObject* parent) {
    return CloneInternal(source, parent, &position, &rotation);
}

// `position` and `rotation` are either both null or both set: only `position` is tested before
// both are read.
SceneObject* World::CloneInternal(const SceneObject& source, SceneObject* parent,
                                  const Vec3* position, const Quat* rotation) {
    Scene staging("", -1, true);
    std::unordered_map<std::uint64_t, Handle> object_map;
    std::unordered_map<std::uint64_t, Handle> component_map;
    std::vector<std::pair<Component*, const Component*>> pairs;

    // Build the copy in a dormant scene so that no hook runs before it is complete.
    auto copy = [&](auto& self, const SceneObject& src, SceneObject* dst_parent) -> SceneObject* {
        // The copy grows under the staging scene and not under `parent`, so cloning an object
        // beneath itself does not walk into its own copy.
        SceneObject* dst = NewObject(staging, src.name_, dst_parent);
        dst->tag_ = src.tag_;
        dst->layer_ = src.layer_;
        dst->active_self_ = src.active_self_;
        dst->transform_.SetLocalPosition(src.transform_.LocalPosition());
        dst->transform_.SetLocalRotation(src.transform_.LocalRotation());
        dst->transform_.SetLocalScale(src.transform_.LocalScale());
        object_map[HandleKey(src.handle_)] = dst->handle_;
        for (const auto& sc : src.components_) {
            // Only the identity and the enabled flag are set in this pass. Field values follow
            // once every object and component of the copy has a handle.
            std::unique_ptr<Component> c = sc->type_->create();
            Component* raw = c.get();
            raw->object_ = dst;
            raw->type_ = sc->type_;
            raw->enabled_ = sc->enabled_;
            dst->components_.push_back(std::move(c));
            Register(*raw);
            component_map[HandleKey(sc->handle_)] = raw->handle_;
            pairs.emplace_back(raw, sc.get());
        }
        for (const SceneObject* child : src.children_.View()) {
            self(self, *child, dst);
        }
        return dst;
    };
    SceneObject* root = copy(copy, source, nullptr);

    // Needs both maps complete, since a component may refer to an object that is copied after it.
    // For each pair the field copy comes first and brings in the source's references, which the
    // visitor then redirects; the other way round, the copy would overwrite the redirected ones.
    RefRemapper remap(object_map, component_map);
    for (auto& [dst, src] : pairs) {
        dst->type_->copy(*dst, *src);
        dst->type_->visit(*dst, remap);
    }

    // Ownership leaves the staging scene before that scene is destroyed at the end of the call;
    // `root` still points to the same object.
    std::unique_ptr<SceneObject> owned = staging.TakeRoot(*root);
    if (parent != nullptr) {
        root->parent_ = parent;
        root->SetSceneRecursive(*parent->scene_);
        parent->children_.Add(std::move(owned));
    } else {
        current_->AddRoot(std::move(owned));
    }
    // Placed before its components are created, so that they see the final position.
    if (position != nullptr) {
        root->transform_.SetPosition(*position);
        root->transform_.SetRotation(*rotation);
    }
    ApplyActivity(*root);
    return root;
}

// ---------------------------------------------------------------- finding

SceneObject* World::FindObject(std::string_view path) const {
    for (const Scene* s : LiveScenes()) {
        if (SceneObject* o = s->Find(path)) {
            return o;
        }
    }
    return nullptr;
}

// Searches scene by scene and root by root, parents before children, and skips inactive objects,
// so the first active match in that order wins.
SceneObject* World::FindWithTag(std::string_view tag) const {
    std::vector<SceneObject*> all;
    for (const Scene* s : LiveScenes()) {
        for (SceneObject* root : s->Roots()) {
            all.clear();
            CollectSubtree(*root, all);
            for (SceneObject* o : all) {
                if (o->ActiveInHierarchy() && o->CompareTag(tag)) {
                    return o;
                }
            }
        }
    }
    return nullptr;
}

std::vector<SceneObject*> World::FindAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> all;
    std::vector<SceneObject*> out;
    for (const Scene* s : LiveScenes()) {
        for (SceneObject* root : s->Roots()) {
            all.clear();
            CollectSubtree(*root, all);
            for (SceneObject* o : all) {
                if (o->ActiveInHierarchy() && o->CompareTag(tag)) {
                    out.push_back(o);
                }
            }
        }
    }
    return out;
}

// ---------------------------------------------------------------- lifecycle

void World::Register(Component& c) {
    c.instance_id_ = g_next_instance_id++;
    c.sequence_ = next_sequence_++;
    c.handle_ = detail::ComponentHandles().Acquire(&c);
    pending_.push_back(&c);
}

// An object without a parent counts as having an active one. Components going off get their hooks
// before those coming on.
void World::ApplyActivity(SceneObject& root) {
    const bool parent_active = root.parent_ != nullptr ? root.parent_->active_in_hierarchy_ : true;
    std::vector<Component*> on;
    std::vector<Component*> off;
    root.UpdateActivity(parent_active, on, off);
    RunDisable(off);
    RunCreateAndEnable(on);
}

void World::RunCreateAndEnable(std::vector<Component*>& turned_on) {
    if (turned_on.empty()) {
        return;
    }
    std::stable_sort(turned_on.begin(), turned_on.end(), ExecutesBefore);
    // Hooks may change activity again: every call re-checks its condition, and handles guard
    // against components destroyed meanwhile (destruction is deferred, so pointers stay valid).
    for (Component* c : turned_on) {
        // `enabled_` is not asked here: a disabled component on an active object still gets
        // OnCreated, and its OnEnabled follows when it is switched on. The flag is set before the
        // hook so that a nested call does not run it twice.
        if (!c->created_ && c->object_->active_in_hierarchy_) {
            c->created_ = true;
            c->OnCreated();
        }
    }
    // A second pass, so that OnEnabled can rely on the OnCreated of the other components in the
    // batch whose objects were active in the first pass.
    for (Component* c : turned_on) {
        if (!c->live_ && c->created_ && c->enabled_ && c->object_->active_in_hierarchy_ &&
            !c->destroying_) {
            c->live_ = true;
            c->OnEnabled();
        }
    }
}

void World::RunDisable(std::vector<Component*>& turned_off) {
    if (turned_off.empty()) {
        return;
    }
    std::stable_sort(turned_off.begin(), turned_off.end(), ExecutesBefore);
    for (Component* c : turned_off) {
        // Routines stop when the owner's object leaves the active hierarchy.
        if (!c->object_->active_in_hierarchy_) {
            settings_.routines->StopOwnedBy(static_cast<std::uint64_t>(c->instance_id_));
        }
        // Asks for the activity again because an earlier hook in this loop may have switched the
        // object back on; the component then stays live and gets no OnDisabled.
        if (c->live_ && !c->object_->active_in_hierarchy_) {
            c->live_ = false;
            c->OnDisabled();
        }
    }
}

// Expects `enabled_` to hold the new value already. Switching on beneath an inactive object runs
// nothing until the object becomes active. Switching off leaves the component's routines running,
// unlike deactivating its object.
void World::ComponentEnabledChanged(Component& c) {
    if (c.enabled_) {
        std::vector<Component*> on{&c};
        RunCreateAndEnable(on);
    } else if (c.live_) {
        c.live_ = false;
        c.OnDisabled();
    }
}

// Marks the whole subtree at once but queues only its top. A later request for a child then
// returns early, and the marks take its components out of delivery before the memory goes.
void World::QueueDestroy(SceneObject& obj) {
    if (obj.destroying_) {
        return;
    }
    std::vector<SceneObject*> subtree;
    CollectSubtree(obj, subtree);
    for (SceneObject* o : subtree) {
        o->destroying_ = true;
        for (const auto& c : o->components_) {
            c->destroying_ = true;
        }
    }
    destroy_objects_.emplace_back(&obj);
}

void World::QueueDestroy(Component& c) {
    if (c.destroying_) {
        return;
    }
    c.destroying_ = true;
    destroy_components_.emplace_back(&c);
}

// Works in two passes, so every OnDisabled in the batch comes before the first OnDestroyed. The
// flags pair the hooks: a component that never had OnCreated gets no OnDestroyed, and one handled
// earlier gets neither again.
void World::FinishDestruction(std::vector<Component*>& comps) {
    for (Component* c : comps) {
        settings_.routines->StopOwnedBy(static_cast<std::uint64_t>(c->instance_id_));
        if (c->live_) {
            c->live_ = false;
            c->OnDisabled();
        }
    }
    for (Component* c : comps) {
        if (c->created_) {
            c->created_ = false;
            c->OnDestroyed();
        }
        // A routine may have been started by the hooks above.
        settings_.routines->StopOwnedBy(static_cast<std::uint64_t>(c->instance_id_));
        // Released after the component's own hook, so references to it still resolve while
        // OnDestroyed runs.
        detail::ComponentHandles().Release(c->handle_);
        needs_compact_ = true;
    }
}

void World::ReleaseObjectHandles(SceneObject& obj) {
    detail::ObjectHandles().Release(obj.handle_);
    for (SceneObject* child : obj.children_.View()) {
        ReleaseObjectHandles(*child);
    }
}

void World::DestroyComponentNow(Component& c) {
    std::vector<Component*> comps{&c};
    FinishDestruction(comps);
    auto& list = c.object_->components_;
    // Looked up only after the hooks have run, since they may have added components and moved the
    // list's storage.
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
    // Moved out rather than freed, because `order_` or `pending_` may still hold its pointer.
    // Erasing first would delete the component.
    component_graveyard_.push_back(std::move(*it));
    list.erase(it);
}

void World::DestroyNow(SceneObject& obj) {
    std::vector<SceneObject*> subtree;
    CollectSubtree(obj, subtree);
    std::vector<Component*> comps;
    for (SceneObject* o : subtree) {
        o->destroying_ = true;
        for (const auto& c : o->components_) {
            c->destroying_ = true;
            comps.push_back(c.get());
        }
    }
    // Hooks run while the subtree is still attached and its object handles still resolve; only
    // then are the handles released and the top taken out.
    FinishDestruction(comps);
    ReleaseObjectHandles(obj);
    // A marked parent is being destroyed too and goes on owning this object. If a child is queued
    // first and its parent later, the child's turn runs its hooks and the parent's turn moves the
    // whole tree to the graveyard.
    if (obj.parent_ != nullptr && !obj.parent_->destroying_) {
        graveyard_.push_back(obj.parent_->children_.Take(obj));
    } else if (obj.parent_ == nullptr) {
        graveyard_.push_back(obj.scene_->TakeRoot(obj));
    }
}

void World::MergePending() {
    if (pending_.empty()) {
        return;
    }
    std::vector<Component*> fresh;
    fresh.swap(pending_);
    std::stable_sort(fresh.begin(), fresh.end(), ExecutesBefore);
    // Kept as a count and not as an iterator, because the insert below may reallocate. Both halves
    // are sorted, so one merge is enough: orders 0 and 10 joined by 5 give 0, 5, 10.
    const auto middle = static_cast<std::ptrdiff_t>(order_.size());
    for (Component* c : fresh) {
        c->in_order_ = true;
    }
    order_.insert(order_.end(), fresh.begin(), fresh.end());
    std::inplace_merge(order_.begin(), order_.begin() + middle, order_.end(), ExecutesBefore);
}

void World::Compact() {
    if (!needs_compact_) {
        return;
    }
    needs_compact_ = false;
    // Reads the handle through the component pointer, so the memory must still be there when
    // Compact runs.
    auto dead = [](const Component* c) {
        return detail::ComponentHandles().Lookup(c->handle_) == nullptr;
    };
    order_.erase(std::remove_if(order_.begin(), order_.end(), dead), order_.end());
    // A component can be destroyed before it was ever merged, so the pending list is filtered as
    // well.
    pending_.erase(std::remove_if(pending_.begin(), pending_.end(), dead), pending_.end());
}

// ---------------------------------------------------------------- frame phases

void World::BeginFrame() {
    MergePending();
    for (std::size_t i = 0; i < order_.size(); ++i) {
        Component* c = order_[i];
        // A component that is not live keeps `started_` false and gets the hook in the first later
        // frame that begins with it live. Setting the flag first keeps the hook to one run.
        if (c->live_ && !c->started_ && !c->destroying_) {
            c->started_ = true;
            c->OnBeforeFirstFrame();
        }
    }
}

void World::RunPhysicsStep() {
    Walk(true, [](Component& c) { c.OnPhysicsStep(); });
}

void World::RunFrame() {
    Walk(true, [](Component& c) { c.OnFrame(); });
}

void World::RunAfterFrame() {
    Walk(true, [](Component& c) { c.OnAfterFrame(); });
}

void World::EndFrame() {
    ProcessDestructions();
    // Zero is a valid build index, so a negative value means that no load is waiting. Loading here
    // lets a hook that asked for a scene finish in its own one.
    if (pending_load_ >= 0) {
        PerformLoad();
    }
}

void World::ProcessDestructions() {
    // Hooks run by a destruction may destroy more: repeat until nothing is queued.
    while (!destroy_objects_.empty() || !destroy_components_.empty()) {
        // The queues are swapped into locals so that hooks can add entries without disturbing
        // these loops; the new entries are handled in the next round.
        std::vector<Ref<SceneObject>> objects;
        objects.swap(destroy_objects_);
        std::vector<Ref<Component>> comps;
        comps.swap(destroy_components_);
        // Single components go before objects. One queued together with its object has left the
        // object's list by the time the subtree is collected. Entries whose handle was released
        // meanwhile resolve to null and are skipped.
        for (const Ref<Component>& ref : comps) {
            if (Component* c = ref.Get()) {
                DestroyComponentNow(*c);
            }
        }
        for (const Ref<SceneObject>& ref : objects) {
            if (SceneObject* o = ref.Get()) {
                DestroyNow(*o);
            }
        }
    }
    // Components leave the execution order before their memory goes: once for the whole batch,
    // so that a scene unload stays linear in its objects.
    Compact();
    graveyard_.clear();
    component_graveyard_.clear();
}

void World::BroadcastApplicationPause(bool paused) {
    Walk(false, [paused](Component& c) { c.OnApplicationPause(paused); });
}

void World::BroadcastApplicationFocus(bool focused) {
    Walk(false, [focused](Component& c) { c.OnApplicationFocus(focused); });
}

void World::BroadcastApplicationQuit() {
    Walk(false, [](Component& c) { c.OnApplicationQuit(); });
}

void World::DeliverTriggerContact(SceneObject& target, Component& other) {
    // A hook may add or remove components on the target, which would break a loop over its own
    // list. The snapshot fixes who is asked, and each reference is resolved again just before its
    // call.
    std::vector<Ref<Component>> snapshot;
    snapshot.reserve(target.components_.size());
    for (const auto& c : target.components_) {
        snapshot.emplace_back(c.get());
    }
    for (const Ref<Component>& ref : snapshot) {
        Component* c = ref.Get();
        if (c != nullptr && c->live_ && !c->destroying_) {
            c->OnTriggerContact(other);
        }
    }
}

void World::DestroySceneContents(Scene& scene) {
    std::vector<SceneObject*> roots = scene.Roots();
    for (SceneObject* r : roots) {
        QueueDestroy(*r);
    }
    // Empties the world's whole queue, so objects queued earlier in other scenes are destroyed
    // here too.
    ProcessDestructions();
}

// Live scenes go first, so templates still exist while their hooks run. The map holds plain
// pointers to template roots and is cleared once those are gone.
void World::DestroyAll() {
    DestroySceneContents(*current_);
    DestroySceneContents(*survivors_);
    DestroySceneContents(*templates_);
    template_roots_.clear();
}

}  // namespace engine

// ---------------------------------------------------------------- scene loads and templates

namespace engine {

// Checks the index at once, so the caller learns of a bad one directly, but only notes the load. A
// second request before the end of the frame replaces the first.
bool World::RequestLoadScene(int build_index) {
    if (scene_list_.At(build_index) == nullptr) {
        Log::Error("Scene load request: no scene with build index " + std::to_string(build_index) +
                   " (the list has " + std::to_string(scene_list_.Count()) + ")");
        return false;
    }
    pending_load_ = build_index;
    return true;
}

bool World::RequestLoadScene(std::string_view name) {
    const int index = scene_list_.IndexOf(name);
    if (index < 0) {
        Log::Error("Scene load request: no scene named '" + std::string(name) +
                   "' in the scene list");
        return false;
    }
    return RequestLoadScene(index);
}

void World::PerformLoad() {
    const int index = pending_load_;
    // Cleared before the load, so that a request made by a hook during it survives until the next
    // EndFrame.
    pending_load_ = -1;
    LoadSceneNow(index);
}

// A missing entry or an unreadable file is counted, logged and returned before the current scene
// is touched.
LoadResult World::LoadSceneNow(int build_index) {
    const SceneListEntry* entry = scene_list_.At(build_index);
    if (entry == nullptr) {
        last_load_error_ = "no scene with build index " + std::to_string(build_index);
        ++failed_load_count_;
        Log::Error(last_load_error_);
        return LoadResult::Fail(last_load_error_);
    }
    const std::filesystem::path file = settings_.assets_dir / entry->file;
    std::string text;
    std::string reason;
    if (!SceneLoader::ReadFile(file, text, reason)) {
        last_load_error_ =
            "scene file '" + file.string() + "' (scene '" + entry->name + "'): " + reason;
        ++failed_load_count_;
        Log::Error(last_load_error_);
        return LoadResult::Fail(last_load_error_);
    }
    return LoadSceneFromText(text, file.string(), entry->name, build_index);
}

LoadResult World::LoadSceneFromText(std::string_view text, std::string_view file_label,
                                    std::string name, int build_index) {
    const std::string label = "scene file '" + std::string(file_label) + "'";
    nlohmann::json doc;
    std::string error;
    LoadResult result;
    auto staged = std::make_unique<Scene>(name, build_index, true);
    if (!SceneLoader::Parse(text, label, doc, error)) {
        result = LoadResult::Fail(error);
    } else {
        result = SceneLoader(*this, label).Build(doc, *staged);
    }
    if (!result.ok) {
        // The old scene keeps playing; the half-built one goes without running any hook.
        DestroySceneContents(*staged);
        ++failed_load_count_;
        last_load_error_ = result.error;
        Log::Error(result.error);
        return result;
    }
    // The old scene's destruction hooks finish before the new scene's creation hooks begin. Its
    // replacement must be in `current_` before AdoptStaged, which moves roots there. Surviving
    // objects sit in their own scene and are not touched.
    DestroySceneContents(*current_);
    current_ = std::make_unique<Scene>(std::move(name), build_index, false);
    AdoptStaged(*staged);
    ++load_count_;
    last_load_error_.clear();
    return result;
}

void World::AdoptStaged(Scene& staged) {
    // A copy, because TakeRoot changes the staged scene's list while this loop runs and the roots
    // are needed again below.
    std::vector<SceneObject*> roots = staged.Roots();
    for (SceneObject* root : roots) {
        // The flag is used up by the move: from then on the root lasts because a scene load
        // empties only `current_`.
        Scene& target = root->keep_on_load_ ? *survivors_ : *current_;
        root->keep_on_load_ = false;
        target.AddRoot(staged.TakeRoot(*root));
    }
    // One pass for the whole scene: every OnCreated before any OnEnabled.
    std::vector<Component*> on;
    std::vector<Component*> off;
    for (SceneObject* root : roots) {
        root->UpdateActivity(true, on, off);
    }
    RunCreateAndEnable(on);
}

SceneObject* World::GetTemplate(std::string_view name) {
    const std::string key(name);
    // A missing key means not loaded, a null value means loading right now, and a pointer means
    // ready. If A names B and B names A, the second request for A finds null and gets null back.
    if (auto it = template_roots_.find(key); it != template_roots_.end()) {
        if (it->second == nullptr) {
            last_load_error_ = "template '" + key + "' refers to itself";
        }
        return it->second;
    }
    const std::filesystem::path file = settings_.assets_dir / "templates" / (key + ".json");
    const std::string label = "template file '" + file.string() + "'";
    std::string text;
    std::string reason;
    if (!SceneLoader::ReadFile(file, text, reason)) {
        last_load_error_ = label + ": " + reason;
        Log::Error(last_load_error_);
        return nullptr;
    }
    nlohmann::json doc;
    std::string error;
    if (!SceneLoader::Parse(text, label, doc, error)) {
        last_load_error_ = error;
        Log::Error(error);
        return nullptr;
    }
    // A template's references load the templates they name, each by a load of its own: a
    // chain of them must end before the stack does.
    if (templates_loading_ == SceneLoader::kMaxObjectDepth) {
        last_load_error_ = label + ": more than " + std::to_string(SceneLoader::kMaxObjectDepth) +
                           " templates that load each other";
        Log::Error(last_load_error_);
        return nullptr;
    }
    // Marks the template as being loaded, so that a cycle is reported instead of recursing.
    template_roots_[key] = nullptr;
    Scene staged("", -1, true);
    ++templates_loading_;
    LoadResult result = SceneLoader(*this, label).Build(doc, staged);
    --templates_loading_;
    if (result.ok && staged.Roots().size() != 1) {
        result = LoadResult::Fail(label + ": a template file holds exactly one root object");
    }
    if (!result.ok) {
        // Takes the loading mark away, so that a later request tries the file again instead of
        // reporting a cycle.
        template_roots_.erase(key);
        DestroySceneContents(staged);
        last_load_error_ = result.error;
        Log::Error(result.error);
        return nullptr;
    }
    SceneObject* root = staged.Roots().front();
    // No activity is applied, so the template stays dormant and runs no hooks. Moving the
    // ownership does not move the object, and `root` stays valid for the map.
    templates_->AddRoot(staged.TakeRoot(*root));
    template_roots_[key] = root;
    return root;
}

}  // namespace engine

namespace engine {

// Compares addresses, so only the root of a loaded template has a name; a child, a clone or any
// other object gives an empty string. Entries still loading hold null and cannot match.
std::string World::TemplateNameOf(const SceneObject& root) const {
    for (const auto& [name, obj] : template_roots_) {
        if (obj == &root) {
            return name;
        }
    }
    return {};
}

}  // namespace engine
