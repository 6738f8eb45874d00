#pragma once
/// The material a UI element is drawn with: a main texture and colour plus named texture and
/// colour properties for the renderer's shaders. A stand-in until the renderer brings its own
/// materials; the renderer multiplies an element's picture by it when one sits on the element.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

/// A named texture property: the texture's asset name.
struct UiMaterialTexture {
    static constexpr std::string_view kRecordName = "UiMaterialTexture";
    std::string Name;
    std::string Texture;
    static void Bind(auto& b) {
        b.Field("Name", &UiMaterialTexture::Name).Field("Texture", &UiMaterialTexture::Texture);
    }
};

/// A named colour property.
struct UiMaterialColor {
    static constexpr std::string_view kRecordName = "UiMaterialColor";
    std::string Name;
    Color Value{1.0F, 1.0F, 1.0F, 1.0F};
    static void Bind(auto& b) {
        b.Field("Name", &UiMaterialColor::Name).Field("Value", &UiMaterialColor::Value);
    }
};

class UiMaterial : public Component {
    SCENE_COMPONENT(UiMaterial)
public:
    /// Asset name of the main texture; empty for none.
    std::string MainTexture;
    /// The main colour.
    Color MainColor{1.0F, 1.0F, 1.0F, 1.0F};
    /// Named texture properties.
    std::vector<UiMaterialTexture> Textures;
    /// Named colour properties.
    std::vector<UiMaterialColor> Colors;

    static void Bind(auto& b) {
        b.Field("MainTexture", &UiMaterial::MainTexture)
            .Field("MainColor", &UiMaterial::MainColor)
            .Field("Textures", &UiMaterial::Textures)
            .Field("Colors", &UiMaterial::Colors);
    }

    /// The named texture, or "" when the material has no such property.
    std::string GetTexture(std::string_view name) const;
    /// Sets the named texture, adding the property when it is missing.
    void SetTexture(std::string_view name, std::string texture);
    /// The named colour, or transparent black (0, 0, 0, 0) when the material has no such
    /// property.
    Color GetColor(std::string_view name) const;
    /// Sets the named colour, adding the property when it is missing.
    void SetColor(std::string_view name, const Color& color);
    /// True when a texture or colour property of that name exists.
    bool HasProperty(std::string_view name) const;
};

}  // namespace engine
