#pragma once
/// Names of the component types that scene and template files may use.
///
///     ComponentRegistry registry;
///     registry.Add<CSubjectCreator>();   // the class declares SCENE_COMPONENT(CSubjectCreator)
///
/// Registration is explicit (no static initialisers, which a static library may drop).

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/scene/ComponentType.h"

namespace engine {

class ComponentRegistry {
public:
    /// Registers T under `T::kTypeName`. Registering a name twice keeps the first and returns
    /// false.
    template <class T>
    bool Add() {
        static_assert(
            requires { T::kTypeName; }, "declare SCENE_COMPONENT(ClassName) in T");
        return Add(ComponentTypeOf<T>());
    }
    bool Add(const ComponentType& type);
    /// The type registered under `name`, or nullptr.
    const ComponentType* Find(std::string_view name) const;
    std::size_t Count() const { return types_.size(); }

private:
    std::unordered_map<std::string, const ComponentType*> types_;
};

}  // namespace engine
