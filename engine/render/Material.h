#pragma once
/// A surface's look: a colour with alpha, lit by the directional light. Materials are shared:
/// every renderer naming "Street" draws with the one library material, and changing it changes
/// them all; a renderer's `GetMaterialInstance` gives it a private copy instead.

#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class Material {
public:
    /// A new material, not in any library (`MaterialLibrary::Add` shares it by name).
    static std::shared_ptr<Material> Create(std::string name, const Color& color,
                                            bool transparent = false);
    /// A new material with this one's settings, named "<name> (Instance)".
    std::shared_ptr<Material> Copy() const;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    /// Colour, red, green, blue, alpha in 0..1 (alpha 1 is opaque).
    const Color& GetColor() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    /// Drawn blended, after every opaque surface, back to front.
    bool IsTransparent() const { return transparent_ || color_.w < 1.0F; }
    /// Forces blending even at alpha 1 (a surface that fades in and out).
    void SetTransparent(bool transparent) { transparent_ = transparent; }

private:
    std::string name_;
    Color color_{1.0F};
    bool transparent_ = false;
};

}  // namespace engine
