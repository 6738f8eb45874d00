/*
 * Resolves material slots to shared or private materials and paints draw parts from them. SlotAt
 * is the one place that grows slots_ and looks names up, and it does so lazily, even from const
 * methods. Materials holds the names and slots_ the resolved state, so their lengths may differ
 * until a slot is used or set.
 */
#include "engine/render/Drawable.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/render/MaterialLibrary.h"

namespace engine {

int Drawable::MaterialCount() const {
    return static_cast<int>(std::max(Materials.size(), slots_.size()));
}

Drawable::Slot& Drawable::SlotAt(int slot) const {
    const auto i = static_cast<std::size_t>(std::max(slot, 0));
    if (slots_.size() <= i) {
        slots_.resize(i + 1);
    }
    Slot& s = slots_[i];
    if (!s.resolved) {
        // Set whatever the lookup finds, so a slot is looked up once; a name written to Materials
        // afterwards is not picked up.
        s.resolved = true;
        if (i < Materials.size() && !Materials[i].empty()) {
            s.material = MaterialLibrary::Shared().Get(Materials[i]);
        }
    }
    return s;
}

std::shared_ptr<Material> Drawable::GetMaterial(int slot) const {
    // Checked before SlotAt, so that reading a missing slot does not grow slots_.
    if (slot < 0 || slot >= MaterialCount()) {
        return MaterialLibrary::Fallback();
    }
    const Slot& s = SlotAt(slot);
    return s.material != nullptr ? s.material : MaterialLibrary::Fallback();
}

void Drawable::SetMaterial(int slot, std::shared_ptr<Material> material) {
    // SlotAt also marks the slot resolved, so a later read cannot replace the set material with a
    // looked-up one.
    Slot& s = SlotAt(slot);
    s.material = std::move(material);
    // The next GetMaterialInstance must copy again rather than hand out the shared material.
    s.instance = false;
    const auto i = static_cast<std::size_t>(std::max(slot, 0));
    // Keep the names in step so that the debug dump and clones see the set material.
    if (Materials.size() <= i) {
        Materials.resize(i + 1);
    }
    Materials[i] = s.material != nullptr ? s.material->Name() : std::string();
    if (s.material != nullptr && MaterialLibrary::Shared().Find(Materials[i]) == nullptr) {
        MaterialLibrary::Shared().Add(s.material);
    }
}

Material& Drawable::GetMaterialInstance(int slot) {
    slot = std::max(slot, 0);
    Slot& s = SlotAt(slot);
    if (!s.instance) {
        // SlotAt has already grown slots_, so this nested call passes the range check and leaves
        // `s` valid. An empty slot copies the fallback, which itself stays unchanged.
        s.material = GetMaterial(slot)->Copy();
        s.instance = true;
        if (Materials.size() <= static_cast<std::size_t>(slot)) {
            Materials.resize(static_cast<std::size_t>(slot) + 1);
        }
    }
    return *s.material;
}

void Drawable::DumpState(nlohmann::json& out) const {
    nlohmann::json slots = nlohmann::json::array();
    for (int i = 0; i < MaterialCount(); ++i) {
        const std::shared_ptr<Material> m = GetMaterial(i);
        const Color& c = m->GetColor();
        const bool own = static_cast<std::size_t>(i) < slots_.size() && slots_[i].instance;
        slots.push_back({{"name", m->Name()}, {"color", {c.x, c.y, c.z, c.w}}, {"instance", own}});
    }
    out = {{"materials", slots}};
}

void Drawable::PaintPart(DrawPart& part, int slot) const {
    // A sub-mesh slot beyond the renderer's slots takes the last one, as a single-material
    // renderer paints a two-slot mesh in one colour.
    const int count = MaterialCount();
    // With two slots, slot 5 paints as slot 1. With none, slot 0 leads GetMaterial to the
    // fallback.
    const int use = count == 0 ? 0 : std::min(slot, count - 1);
    const std::shared_ptr<Material> m = GetMaterial(use);
    part.color = m->GetColor();
    part.transparent = m->IsTransparent();
    part.outline_width = std::max(OutlineWidth, 0.0F);
    part.outline_color = OutlineColor;
}

}  // namespace engine
