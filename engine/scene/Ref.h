#pragma once
/// Weak handles to scene objects and components.
///
/// A `Ref<T>` is a slot index plus a generation. It reads as none (`Get()` returns nullptr)
/// once its target is destroyed, also after a scene load destroyed it; a slot is reused only
/// with a new generation, so an old handle never reaches a new object. Copying is free.
/// `T` is `SceneObject`, a component class, or an interface that a component implements
/// (resolved with a `dynamic_cast`). Main thread only.

#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

class SceneObject;
class Component;

/// Slot index and generation.
struct Handle {
    static constexpr std::uint32_t kNoIndex = 0xFFFFFFFFU;
    std::uint32_t index = kNoIndex;
    std::uint32_t generation = 0;
    friend bool operator==(const Handle&, const Handle&) = default;
};

namespace detail {

/// Slots of one kind of target. Generations start at 1 so a default `Handle` never matches.
class HandleTable {
public:
    Handle Acquire(void* target);
    void Release(Handle handle);
    void* Lookup(Handle h) const {
        if (h.index < slots_.size() && slots_[h.index].generation == h.generation) {
            return slots_[h.index].target;
        }
        return nullptr;
    }
    /// Number of live slots (for tests and leak checks).
    std::size_t LiveCount() const { return slots_.size() - free_.size(); }

private:
    struct Slot {
        void* target = nullptr;
        std::uint32_t generation = 1;
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
};

HandleTable& ObjectHandles();
HandleTable& ComponentHandles();

template <class T>
constexpr bool kIsObjectRef = std::is_base_of_v<SceneObject, T>;

/// `c->GetHandle()`, looked up when `Ref<T>` is instantiated (Component is incomplete here).
template <class Dependent, class C>
Handle HandleOf(C* c) {
    return c->GetHandle();
}

}  // namespace detail

/// Untyped part of every `Ref`: what scene files and cloning read and write.
class RefBase {
public:
    Handle GetHandle() const { return handle_; }
    void SetHandle(Handle h) { handle_ = h; }
    void Reset() { handle_ = Handle{}; }

protected:
    Handle handle_;
};

template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
    Ref(T* target) {        // NOLINT(google-explicit-constructor)
        if (target == nullptr) {
            return;
        }
        if constexpr (detail::kIsObjectRef<T>) {
            handle_ = target->GetHandle();
        } else if constexpr (std::is_base_of_v<Component, T>) {
            handle_ = detail::HandleOf<T>(static_cast<Component*>(target));
        } else {
            if (auto* c = dynamic_cast<Component*>(target)) {
                handle_ = detail::HandleOf<T>(c);
            }
        }
    }
    template <class U>
    requires(!std::is_same_v<U, T> && std::is_convertible_v<U*, T*>) Ref(const Ref<U>& other)
        : Ref(other.Get()) {}  // NOLINT(google-explicit-constructor)

    /// The target, or nullptr once it is destroyed. Valid until the target's destruction.
    T* Get() const {
        if constexpr (detail::kIsObjectRef<T>) {
            return static_cast<T*>(
                static_cast<SceneObject*>(detail::ObjectHandles().Lookup(handle_)));
        } else {
            auto* c = static_cast<Component*>(detail::ComponentHandles().Lookup(handle_));
            if constexpr (std::is_base_of_v<Component, T>) {
                return static_cast<T*>(c);
            } else {
                return c == nullptr ? nullptr : dynamic_cast<T*>(c);
            }
        }
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return handle_ == other.handle_; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
};

}  // namespace engine
