/*
 * Makes materials as shared objects: a fresh one from its settings, or a copy whose later changes
 * of name and colour leave the source alone.
 */
#include "engine/render/Material.h"

namespace engine {

std::shared_ptr<Material> Material::Create(std::string name, const Color& color, bool transparent) {
    auto m = std::make_shared<Material>();
    m->name_ = std::move(name);
    m->color_ = color;
    m->transparent_ = transparent;
    return m;
}

std::shared_ptr<Material> Material::Copy() const {
    auto m = std::make_shared<Material>(*this);
    m->name_ = name_ + " (Instance)";
    return m;
}

}  // namespace engine
