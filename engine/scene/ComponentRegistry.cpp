/*
 * Maps names to component types by pointer, so an added type must outlive the registry; `Find`
 * never inserts.
 */
#include "engine/scene/ComponentRegistry.h"

namespace engine {

bool ComponentRegistry::Add(const ComponentType& type) {
    return types_.emplace(std::string(type.name), &type).second;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    auto it = types_.find(std::string(name));
    return it == types_.end() ? nullptr : it->second;
}

}  // namespace engine
