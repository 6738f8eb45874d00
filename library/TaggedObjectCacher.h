#pragma once
// A level's descendants collected by tag once, answered by tag and position afterwards.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "library/FrameworkErrors.h"

/// Lists of scene objects or components per tag. A tag's list is created empty the first time
/// the tag is asked for and lives as long as the cacher. Lists are filled once and never
/// refreshed: objects that become active later are not in them, objects destroyed later stay
/// listed and read as none.
///
/// Entries are weak references, either to a scene object or to a component, depending on how
/// the list was filled. Asking for the other kind (a component where a scene object is
/// expected, or the reverse, or a component of another type than the one cached) raises
/// `CTypeMismatchError`; operations that change objects check every entry first, so a type
/// error changes nothing. A position at or past the end of a list (or negative) raises
/// `std::out_of_range`. `T` is the component type asked for (a component class or an
/// interface a component implements; `GetAt` and `GetAll` also take `engine::SceneObject`).
///
/// Returned pointers stay valid until their target is destroyed (keep an `engine::Ref` across
/// frames); returned lists are new copies. Main thread only.
class CTaggedObjectCacher {
public:
    /// One cached entry: a scene object or a component. A none reference is an empty entry.
    using Entry = std::variant<engine::Ref<engine::SceneObject>, engine::Ref<engine::Component>>;
    using EntryList = std::vector<Entry>;

    /// The cached entries per tag (exact tag text).
    std::map<std::string, EntryList, std::less<>> ObjectsMap;

    /// The tag's list, created empty if missing. The reference stays valid as long as the
    /// cacher.
    EntryList& GetObjectsOfGivenTag(std::string_view tag);

    /// Appends every descendant of `parent` carrying `tag` that is active itself, as scene
    /// objects, in search order (see `FindChildObjectsWithTag`).
    void CacheChildGameObjectsForGivenTag(const engine::SceneObject& parent, std::string_view tag);
    /// The same, appending each such descendant's first component T (an empty entry when it
    /// has none).
    template <class T>
    void CacheChildComponentsForGivenTag(const engine::SceneObject& parent, std::string_view tag);

    /// The entry at `ind` as T; nullptr for an empty entry or a destroyed target.
    template <class T>
    T* GetAt(std::string_view tag, int ind);
    /// A new list of all entries as T, in order (nullptr for empty entries).
    template <class T>
    std::vector<T*> GetAll(std::string_view tag);
    /// The scene object at `ind`; nullptr once it is destroyed.
    engine::SceneObject* GetGameObjectAtForGivenTag(std::string_view tag, int ind);
    /// The first component T of the scene object at `ind`, or nullptr.
    template <class T>
    T* GetComponentOfGameObjectAtForGivenTag(std::string_view tag, int ind);
    /// A new list with the first component T of every cached scene object, in order (nullptr
    /// where a destroyed object or one without T stands).
    template <class T>
    std::vector<T*> GetComponentsOfGameObjectAtForGivenTag(std::string_view tag);

    /// Sets every cached scene object active or inactive (destroyed ones are skipped).
    void SetActiveAllGameObjectForGivenTag(std::string_view tag, bool val);
    /// Sets the scene object of every cached component active or inactive (empty entries and
    /// destroyed components are skipped).
    void SetActiveAllComponentForGivenTag(std::string_view tag, bool val);
    /// Destroys (at the end of the frame) every descendant of `parent` carrying `tag` that is
    /// active itself. The cache is neither consulted nor changed.
    static void DestroyAllActiveChildsObjectsForGivenTag(const engine::SceneObject& parent,
                                                         std::string_view tag);

    /// Clones every cached scene object at its world position and rotation, named "cloned " +
    /// its name, with the active state `is_active`; with `make_sibling` each clone becomes a
    /// child of its source's parent (keeping its world placement). Destroyed entries are skipped.
    /// Returns the clones in order.
    std::vector<engine::SceneObject*> CloneAllGameObjectsForGivenTag(std::string_view tag,
                                                                     bool is_active,
                                                                     bool make_sibling);
    /// The same for the scene object of every cached component; returns each clone's first
    /// component T, in order. Empty entries and destroyed components are skipped.
    template <class T>
    std::vector<T*> CloneAllComponentForGivenTag(
        std::string_view tag, bool is_active, bool make_sibling_cloned_object_with_source_object);

    /// The descendants of `parent` carrying `tag` (exact text) that are active themselves,
    /// depth first: each child is tested before its own children are searched; `parent` itself
    /// is not tested. Pointers valid until the hierarchy changes.
    static std::vector<engine::SceneObject*> FindChildObjectsWithTag(
        const engine::SceneObject& parent, std::string_view tag);

private:
    /// The list entry at `ind`; `std::out_of_range` past the end.
    const Entry& EntryAt(std::string_view tag, int ind);
    /// The entry's scene object; `CTypeMismatchError` for a component entry.
    static engine::SceneObject* ObjectOf(const Entry& entry, std::string_view tag, std::size_t ind);
    /// The entry's component; `CTypeMismatchError` for a scene-object entry.
    static engine::Component* ComponentOf(const Entry& entry, std::string_view tag,
                                          std::size_t ind);
    /// The entry as T, with the kind and type checks of `GetAt`.
    template <class T>
    static T* As(const Entry& entry, std::string_view tag, std::size_t ind);
    [[noreturn]] static void ThrowWrongType(std::string_view tag, std::size_t ind,
                                            std::string_view expected);
    /// The clone step shared by both clone operations.
    static engine::SceneObject* CloneCached(engine::SceneObject& source, bool is_active,
                                            bool make_sibling);
};

template <class T>
void CTaggedObjectCacher::CacheChildComponentsForGivenTag(const engine::SceneObject& parent,
                                                          std::string_view tag) {
    EntryList& list = GetObjectsOfGivenTag(tag);
    for (engine::SceneObject* obj : FindChildObjectsWithTag(parent, tag)) {
        T* found = obj->GetComponent<T>();
        engine::Component* component = nullptr;
        if constexpr (std::is_base_of_v<engine::Component, T>) {
            component = found;
        } else {
            component = dynamic_cast<engine::Component*>(found);
        }
        list.emplace_back(engine::Ref<engine::Component>(component));
    }
}

template <class T>
T* CTaggedObjectCacher::As(const Entry& entry, std::string_view tag, std::size_t ind) {
    if constexpr (std::is_same_v<T, engine::SceneObject>) {
        return ObjectOf(entry, tag, ind);
    } else {
        engine::Component* component = ComponentOf(entry, tag, ind);
        if (component == nullptr) {
            return nullptr;
        }
        T* typed = dynamic_cast<T*>(component);
        if (typed == nullptr) {
            ThrowWrongType(tag, ind, "a component of the type asked for");
        }
        return typed;
    }
}

template <class T>
T* CTaggedObjectCacher::GetAt(std::string_view tag, int ind) {
    return As<T>(EntryAt(tag, ind), tag, static_cast<std::size_t>(ind));
}

template <class T>
std::vector<T*> CTaggedObjectCacher::GetAll(std::string_view tag) {
    const EntryList& list = GetObjectsOfGivenTag(tag);
    std::vector<T*> out;
    out.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        out.push_back(As<T>(list[i], tag, i));
    }
    return out;
}

template <class T>
T* CTaggedObjectCacher::GetComponentOfGameObjectAtForGivenTag(std::string_view tag, int ind) {
    engine::SceneObject* obj = GetGameObjectAtForGivenTag(tag, ind);
    return obj == nullptr ? nullptr : obj->GetComponent<T>();
}

template <class T>
std::vector<T*> CTaggedObjectCacher::GetComponentsOfGameObjectAtForGivenTag(std::string_view tag) {
    const EntryList& list = GetObjectsOfGivenTag(tag);
    std::vector<T*> out;
    out.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        engine::SceneObject* obj = ObjectOf(list[i], tag, i);
        out.push_back(obj == nullptr ? nullptr : obj->GetComponent<T>());
    }
    return out;
}

template <class T>
std::vector<T*> CTaggedObjectCacher::CloneAllComponentForGivenTag(
    std::string_view tag, bool is_active, bool make_sibling_cloned_object_with_source_object) {
    static_assert(!std::is_same_v<T, engine::SceneObject>, "use CloneAllGameObjectsForGivenTag");
    const EntryList& list = GetObjectsOfGivenTag(tag);
    // Check every entry before cloning anything, so that a type error changes nothing.
    std::vector<engine::SceneObject*> sources;
    sources.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        engine::Component* component = ComponentOf(list[i], tag, i);
        if (component == nullptr) {
            continue;
        }
        if (dynamic_cast<T*>(component) == nullptr) {
            ThrowWrongType(tag, i, "a component of the type asked for");
        }
        sources.push_back(&component->Object());
    }
    std::vector<T*> out;
    out.reserve(sources.size());
    for (engine::SceneObject* source : sources) {
        engine::SceneObject* clone =
            CloneCached(*source, is_active, make_sibling_cloned_object_with_source_object);
        out.push_back(clone->GetComponent<T>());
    }
    return out;
}
