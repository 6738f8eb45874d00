#pragma once
/// An image widget: a picture (or a plain colour) filling the element's rectangle (`UiRect` on
/// the same object), optionally only partly, by a fill amount.

#include <string>

#include "engine/core/EnumInfo.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

/// How a fill amount below 1 cuts the image.
ENGINE_ENUM(UiFillMethod, int,
            /// Always drawn whole.
            None = 0,
            /// A share of the width, from `FillOrigin` Left or Right.
            Horizontal = 1,
            /// A share of the height, from `FillOrigin` Bottom or Top.
            Vertical = 2,
            /// A quarter turn about the corner `FillOrigin` names (Bottom: lower left, Left:
            /// upper left, Top: upper right, Right: lower right).
            Radial90 = 3,
            /// A half turn about the middle of the edge `FillOrigin` names.
            Radial180 = 4,
            /// A whole turn about the centre, starting towards `FillOrigin`.
            Radial360 = 5);

/// Where the filled part starts.
ENGINE_ENUM(UiFillOrigin, int, Bottom = 0, Right = 1, Top = 2, Left = 3);

class UiImage : public Component {
    SCENE_COMPONENT(UiImage)
public:
    /// Name of the picture in the assets; empty draws a plain rectangle of `ImageColor`.
    std::string Sprite;
    /// Colour the picture is multiplied by (and the canvas groups' effective alpha).
    Color ImageColor{1.0F, 1.0F, 1.0F, 1.0F};
    /// How a fill amount below 1 cuts the image.
    UiFillMethod FillMethod = UiFillMethod::None;
    /// Where the filled part starts (see `UiFillMethod`).
    UiFillOrigin FillOrigin = UiFillOrigin::Left;
    /// Radial fills turn clockwise when true.
    bool FillClockwise = true;

    static void Bind(auto& b) {
        b.Field("Sprite", &UiImage::Sprite)
            .Field("ImageColor", &UiImage::ImageColor)
            .Field("FillMethod", &UiImage::FillMethod)
            .Field("FillOrigin", &UiImage::FillOrigin)
            .Field("FillClockwise", &UiImage::FillClockwise)
            .Field("FillAmount", &UiImage::fill_amount_);
    }

    /// Share of the image drawn, 0..1 (only with a fill method other than `None`).
    float FillAmount() const;
    /// Sets the fill amount, clamped to 0..1 (NaN gives 0).
    void SetFillAmount(float amount);

private:
    float fill_amount_ = 1.0F;  // as set or loaded; read through FillAmount()
};

}  // namespace engine
