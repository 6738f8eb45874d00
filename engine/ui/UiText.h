#pragma once
/// A text widget: a string drawn in the element's rectangle (`UiRect` on the same object).

#include <string>

#include "engine/core/EnumInfo.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

/// Where the text sits in its rectangle.
ENGINE_ENUM(UiTextAlignment, int, TopLeft = 0, Top = 1, TopRight = 2, Left = 3, Center = 4,
            Right = 5, BottomLeft = 6, Bottom = 7, BottomRight = 8);

class UiText : public Component {
    SCENE_COMPONENT(UiText)
public:
    /// The text shown (UTF-8).
    std::string Text;
    /// Colour, multiplied by the canvas groups' effective alpha when drawn.
    Color TextColor{1.0F, 1.0F, 1.0F, 1.0F};
    /// Font size in canvas pixels (before the element's scale).
    float FontSize = 36.0F;
    /// Where the text sits in the rectangle.
    UiTextAlignment Alignment = UiTextAlignment::Center;

    static void Bind(auto& b) {
        b.Field("Text", &UiText::Text)
            .Field("TextColor", &UiText::TextColor)
            .Field("FontSize", &UiText::FontSize)
            .Field("Alignment", &UiText::Alignment);
    }
};

}  // namespace engine
