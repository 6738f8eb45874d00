/*
 * Keeps objects in an owning vector, where each one remembers its own slot, and beside it a vector
 * of plain pointers that readers get. Adding and taking touch one slot; CloseHoles brings slots,
 * pointers and hole count back into step before a read or a move.
 */
#include "engine/scene/SceneObjectList.h"

#include <algorithm>
#include <cstddef>

#include "engine/scene/SceneObject.h"

namespace engine {

SceneObjectList::SceneObjectList() = default;

SceneObjectList::~SceneObjectList() = default;

const std::vector<SceneObject*>& SceneObjectList::View() const {
    if (holes_ > 0) {
        CloseHoles();
    }
    return view_;
}

void SceneObjectList::Add(std::unique_ptr<SceneObject> obj) {
    obj->list_slot_ = owned_.size();
    // With holes the view is rebuilt at the next read anyway.
    if (holes_ == 0) {
        view_.push_back(obj.get());
    }
    owned_.push_back(std::move(obj));
}

std::unique_ptr<SceneObject> SceneObjectList::Take(SceneObject& obj) {
    const std::size_t slot = obj.list_slot_;
    // The remembered slot may be out of date or belong to another list, so the pointer stored
    // there decides. A second Take of the same object finds null and returns null.
    if (slot >= owned_.size() || owned_[slot].get() != &obj) {
        return nullptr;
    }
    ++holes_;
    return std::move(owned_[slot]);
}

void SceneObjectList::Move(SceneObject& obj, std::size_t index) {
    if (holes_ > 0) {
        CloseHoles();
    }
    const std::size_t from = obj.list_slot_;
    if (from >= owned_.size() || owned_[from].get() != &obj) {
        return;
    }
    // The check above proves the list is not empty, so the subtraction cannot wrap. `index` is the
    // final position: moving A to 2 in A B C leaves B C, then gives B C A.
    const std::size_t to = std::min(index, owned_.size() - 1);
    std::unique_ptr<SceneObject> moving = std::move(owned_[from]);
    owned_.erase(owned_.begin() + static_cast<std::ptrdiff_t>(from));
    owned_.insert(owned_.begin() + static_cast<std::ptrdiff_t>(to), std::move(moving));
    view_.clear();
    for (std::size_t i = 0; i < owned_.size(); ++i) {
        owned_[i]->list_slot_ = i;
        view_.push_back(owned_[i].get());
    }
}

void SceneObjectList::CloseHoles() const {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < owned_.size(); ++i) {
        if (owned_[i] == nullptr) {
            continue;
        }
        if (kept != i) {
            owned_[kept] = std::move(owned_[i]);
        }
        owned_[kept]->list_slot_ = kept;
        ++kept;
    }
    owned_.resize(kept);
    view_.clear();
    for (const auto& obj : owned_) {
        view_.push_back(obj.get());
    }
    holes_ = 0;
}

}  // namespace engine
