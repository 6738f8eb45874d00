#pragma once
/// The objects one owner holds, in order: a scene's roots or an object's children.
///
/// Adding at the end and taking an object out both take constant time: taking out leaves a
/// hole that the next read of the order closes, once for any number of removals before it. A
/// scene unload, or a pool of thousands of clones at the root, so costs time linear in the
/// objects rather than quadratic. (Reading the order between every two removals still closes
/// the hole each time.) Main thread only.

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class SceneObject;

class SceneObjectList {
public:
    SceneObjectList();
    ~SceneObjectList();
    SceneObjectList(const SceneObjectList&) = delete;
    SceneObjectList& operator=(const SceneObjectList&) = delete;

    /// The objects in order. Valid until the list changes.
    const std::vector<SceneObject*>& View() const;
    std::size_t Size() const { return owned_.size() - holes_; }
    /// Appends `obj`.
    void Add(std::unique_ptr<SceneObject> obj);
    /// Takes `obj` out; nullptr when it is not in this list.
    std::unique_ptr<SceneObject> Take(SceneObject& obj);
    /// Moves `obj` to position `index` (past the last: to the end); nothing when it is not in
    /// this list. Linear in the list's length.
    void Move(SceneObject& obj, std::size_t index);

private:
    void CloseHoles() const;

    // Holes are closed in reads, which are const for the owner.
    mutable std::vector<std::unique_ptr<SceneObject>> owned_;
    mutable std::vector<SceneObject*> view_;
    mutable std::size_t holes_ = 0;
};

}  // namespace engine
