/*
 * Fills per-tag lists by walking a hierarchy, then serves reads, activation and cloning from those
 * lists without searching again. Each entry is a variant of two weak references, and ObjectOf and
 * ComponentOf are where its kind is checked. Bulk operations first turn the entries into plain
 * pointers, which completes the checks before any object is touched. A list has to be filled
 * before its tag is useful, because an unfilled tag reads as an empty list, not as an error.
 */
#include "library/TaggedObjectCacher.h"

#include <stdexcept>

#include "engine/scene/World.h"

namespace {

// Only the child's own active flag is tested, and the search goes on below children that are
// inactive or do not match. An active tagged object under an inactive parent is therefore
// collected, as is one nested inside another match.
void CollectTagged(const engine::SceneObject& parent, std::string_view tag,
                   std::vector<engine::SceneObject*>& out) {
    for (engine::SceneObject* child : parent.Children()) {
        if (child->ActiveSelf() && child->CompareTag(tag)) {
            out.push_back(child);
        }
        CollectTagged(*child, tag, out);
    }
}

std::string Where(std::string_view tag, std::size_t ind) {
    return "CTaggedObjectCacher: entry " + std::to_string(ind) + " of tag '" + std::string(tag) +
           "'";
}

}  // namespace

CTaggedObjectCacher::EntryList& CTaggedObjectCacher::GetObjectsOfGivenTag(std::string_view tag) {
    // The map's transparent comparison lets the view be looked up directly; a string is built only
    // when a new tag is inserted. Map nodes do not move, so references to other tags' lists
    // survive the insertion.
    auto it = ObjectsMap.find(tag);
    if (it == ObjectsMap.end()) {
        it = ObjectsMap.emplace(std::string(tag), EntryList{}).first;
    }
    return it->second;
}

std::vector<engine::SceneObject*> CTaggedObjectCacher::FindChildObjectsWithTag(
    const engine::SceneObject& parent, std::string_view tag) {
    std::vector<engine::SceneObject*> out;
    CollectTagged(parent, tag, out);
    return out;
}

void CTaggedObjectCacher::CacheChildGameObjectsForGivenTag(const engine::SceneObject& parent,
                                                           std::string_view tag) {
    EntryList& list = GetObjectsOfGivenTag(tag);
    // Entries are appended without a check for duplicates: caching the same parent and tag twice
    // lists each object twice, and bulk operations then handle it twice.
    for (engine::SceneObject* obj : FindChildObjectsWithTag(parent, tag)) {
        list.emplace_back(engine::Ref<engine::SceneObject>(obj));
    }
}

const CTaggedObjectCacher::Entry& CTaggedObjectCacher::EntryAt(std::string_view tag, int ind) {
    // An unknown tag gets its empty list here, so position 0 of it throws with "holding 0 entries"
    // and the list remains in the map.
    const EntryList& list = GetObjectsOfGivenTag(tag);
    if (ind < 0 || static_cast<std::size_t>(ind) >= list.size()) {
        throw std::out_of_range("CTaggedObjectCacher: position " + std::to_string(ind) +
                                " of tag '" + std::string(tag) + "' holding " +
                                std::to_string(list.size()) + " entries");
    }
    return list[static_cast<std::size_t>(ind)];
}

void CTaggedObjectCacher::ThrowWrongType(std::string_view tag, std::size_t ind,
                                         std::string_view expected) {
    throw CTypeMismatchError(Where(tag, ind) + " is not " + std::string(expected));
}

engine::SceneObject* CTaggedObjectCacher::ObjectOf(const Entry& entry, std::string_view tag,
                                                   std::size_t ind) {
    // A null result here means the entry holds the other kind, which is an error. A destroyed
    // target still has the right kind and comes back as null from the reference instead.
    const auto* ref = std::get_if<engine::Ref<engine::SceneObject>>(&entry);
    if (ref == nullptr) {
        ThrowWrongType(tag, ind, "a scene object (it is a component)");
    }
    return ref->Get();
}

engine::Component* CTaggedObjectCacher::ComponentOf(const Entry& entry, std::string_view tag,
                                                    std::size_t ind) {
    const auto* ref = std::get_if<engine::Ref<engine::Component>>(&entry);
    if (ref == nullptr) {
        ThrowWrongType(tag, ind, "a component (it is a scene object)");
    }
    return ref->Get();
}

engine::SceneObject* CTaggedObjectCacher::GetGameObjectAtForGivenTag(std::string_view tag,
                                                                     int ind) {
    return ObjectOf(EntryAt(tag, ind), tag, static_cast<std::size_t>(ind));
}

void CTaggedObjectCacher::SetActiveAllGameObjectForGivenTag(std::string_view tag, bool val) {
    // The list is copied and its kinds checked in full before the first object changes, so one
    // component entry under the tag stops the call with nothing switched.
    const std::vector<engine::SceneObject*> objects = GetAll<engine::SceneObject>(tag);
    for (engine::SceneObject* obj : objects) {
        if (obj != nullptr) {
            obj->SetActive(val);
        }
    }
}

void CTaggedObjectCacher::SetActiveAllComponentForGivenTag(std::string_view tag, bool val) {
    const EntryList& list = GetObjectsOfGivenTag(tag);
    // Check every entry first, so that a type error changes nothing.
    std::vector<engine::SceneObject*> objects;
    objects.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Null stands for a descendant that had no such component or for a component destroyed
        // since; neither leads to an object to switch.
        if (engine::Component* component = ComponentOf(list[i], tag, i)) {
            objects.push_back(&component->Object());
        }
    }
    for (engine::SceneObject* obj : objects) {
        obj->SetActive(val);
    }
}

void CTaggedObjectCacher::DestroyAllActiveChildsObjectsForGivenTag(
    const engine::SceneObject& parent, std::string_view tag) {
    // The matches are gathered into a separate list before the first is destroyed, so the walk
    // over the children is finished by then.
    for (engine::SceneObject* obj : FindChildObjectsWithTag(parent, tag)) {
        obj->Destroy();
    }
}

engine::SceneObject* CTaggedObjectCacher::CloneCached(engine::SceneObject& source, bool is_active,
                                                      bool make_sibling) {
    const engine::Transform& placed = source.GetTransform();
    engine::SceneObject* clone =
        source.GetWorld().Clone(source, placed.Position(), placed.Rotation());
    clone->SetName("cloned " + source.Name());
    clone->SetActive(is_active);
    // A source at the top of the hierarchy has no parent to share, so its clone stays where the
    // world placed it even when a sibling is asked for.
    if (make_sibling && source.Parent() != nullptr) {
        clone->SetParent(source.Parent());
    }
    return clone;
}

std::vector<engine::SceneObject*> CTaggedObjectCacher::CloneAllGameObjectsForGivenTag(
    std::string_view tag, bool is_active, bool make_sibling) {
    // GetAll checks every entry before anything is cloned.
    const std::vector<engine::SceneObject*> sources = GetAll<engine::SceneObject>(tag);
    std::vector<engine::SceneObject*> out;
    out.reserve(sources.size());
    for (engine::SceneObject* source : sources) {
        // Skipped sources leave no gap: three entries with the second destroyed give two clones,
        // and the clone at position 1 comes from entry 2. Positions in the result match those in
        // the cache only while no entry is destroyed.
        if (source != nullptr) {
            out.push_back(CloneCached(*source, is_active, make_sibling));
        }
    }
    return out;
}
