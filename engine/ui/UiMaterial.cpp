/*
 * Finds a material's named properties by walking its two vectors from the front, so of several
 * entries with one name the first is read and changed and the later ones stay hidden. The setters
 * append when the walk finds nothing, which keeps the order of the entries already there.
 */
#include "engine/ui/UiMaterial.h"

namespace engine {

std::string UiMaterial::GetTexture(std::string_view name) const {
    for (const UiMaterialTexture& t : Textures) {
        if (t.Name == name) {
            return t.Texture;
        }
    }
    return {};
}

void UiMaterial::SetTexture(std::string_view name, std::string texture) {
    for (UiMaterialTexture& t : Textures) {
        if (t.Name == name) {
            t.Texture = std::move(texture);
            return;
        }
    }
    Textures.push_back(UiMaterialTexture{std::string(name), std::move(texture)});
}

Color UiMaterial::GetColor(std::string_view name) const {
    for (const UiMaterialColor& c : Colors) {
        if (c.Name == name) {
            return c.Value;
        }
    }
    return Color(0.0F);
}

void UiMaterial::SetColor(std::string_view name, const Color& color) {
    for (UiMaterialColor& c : Colors) {
        if (c.Name == name) {
            c.Value = color;
            return;
        }
    }
    Colors.push_back(UiMaterialColor{std::string(name), color});
}

// Texture and colour names are separate lists, so one name may stand in both; true does not tell
// which getter has the value.
bool UiMaterial::HasProperty(std::string_view name) const {
    for (const UiMaterialTexture& t : Textures) {
        if (t.Name == name) {
            return true;
        }
    }
    for (const UiMaterialColor& c : Colors) {
        if (c.Name == name) {
            return true;
        }
    }
    return false;
}

}  // namespace engine
