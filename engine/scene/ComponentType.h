#pragma once
/// What the engine knows of a component class: its name, how to make one, and its fields.
/// `ComponentTypeOf<T>()` exists for every component class; a `ComponentRegistry` maps names
/// to types for scene files.

#include <memory>
#include <string_view>
#include <typeinfo>

#include "engine/core/Fields.h"

namespace engine {

class Component;

struct ComponentType {
    /// `T::kTypeName` (see `SCENE_COMPONENT`), or the C++ type's implementation name.
    std::string_view name;
    /// A new component with its default settings.
    std::unique_ptr<Component> (*create)() = nullptr;
    /// Visits the component's bound fields.
    void (*visit)(Component& c, FieldVisitor& v) = nullptr;
    /// Copies the bound fields of `src` (same type) into `dst`.
    void (*copy)(Component& dst, const Component& src) = nullptr;
};

template <class T>
const ComponentType& ComponentTypeOf() {
    static const ComponentType type{
        [] {
            if constexpr (requires { T::kTypeName; }) {
                return std::string_view(T::kTypeName);
            } else {
                return std::string_view(typeid(T).name());
            }
        }(),
        []() -> std::unique_ptr<Component> { return std::make_unique<T>(); },
        [](Component& c, FieldVisitor& v) { BindingOf<T>().Visit(static_cast<T&>(c), v); },
        [](Component& dst, const Component& src) {
            BindingOf<T>().Copy(static_cast<T&>(dst), static_cast<const T&>(src));
        }};
    return type;
}

}  // namespace engine
