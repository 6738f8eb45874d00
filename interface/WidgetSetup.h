#pragma once
// Checks shared by the menu widgets: a required reference that is not set is a set-up error
// (`CSetupError`) naming the component type, the scene and the object, raised on creation so
// that the scene load stops with that message rather than the first frame failing.

#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "library/FrameworkErrors.h"

namespace widget_setup {

/// "<Type> on '<object path>' (scene '<name>')", for messages.
inline std::string Where(const engine::Component& self) {
    std::string where = std::string(self.TypeName()) + " on '" + self.Object().Path() + "'";
    const std::string& scene = self.Object().GetScene().Name();
    if (!scene.empty()) {
        where += " (scene '" + scene + "')";
    }
    return where;
}

/// Raises `CSetupError` "<where>: <field> is not set" when `ref` reads none.
template <typename RefT>
void Require(const engine::Component& self, const RefT& ref, std::string_view field) {
    if (ref.Get() == nullptr) {
        throw CSetupError(Where(self) + ": " + std::string(field) + " is not set");
    }
}

/// The component of type T on `self`'s object; `CSetupError` naming it when there is none.
template <typename T>
T& RequireOwn(const engine::Component& self) {
    T* found = self.Object().GetComponent<T>();
    if (found == nullptr) {
        throw CSetupError(Where(self) + ": needs a " + std::string(T::kTypeName) +
                          " on the same object");
    }
    return *found;
}

}  // namespace widget_setup
