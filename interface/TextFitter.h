#pragma once
// Fits a text into its rectangle: whenever the text's length changes (and before the first
// frame), the element is scaled down (never up) by the factor at which the text's preferred
// size fits the rectangle the scene gave it, and its own size grows by the inverse factor, so
// the text is laid out at its preferred size and the element still covers exactly that
// rectangle on the screen: the edge its alignment names (left, right, top, bottom; the centre
// for a centred axis) stays where it was.
//
// The preferred size is estimated without the font: `kAverageAdvanceEm` x font size per
// character across, `kLineHeightEm` x font size up. Needs a `UiRect` and a `UiText` on its own
// object (`CSetupError` naming the object otherwise).

#include <cstddef>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

class CTextFitter : public engine::Component {
    SCENE_COMPONENT(CTextFitter)
public:
    /// Average glyph advance and line height of the UI font, in font sizes.
    static constexpr float kAverageAdvanceEm = 0.5F;
    static constexpr float kLineHeightEm = 1.2F;

    engine::Ref<engine::UiText> Text;
    engine::Ref<engine::UiRect> Rect;

    /// The text's estimated size in its element's own pixels.
    static engine::Vec2 PreferredSize(const engine::UiText& text);
    /// Scales and shifts the element for its text now.
    void Fit();

protected:
    void OnCreated() override;
    void OnBeforeFirstFrame() override { Fit(); }
    void OnFrame() override;

private:
    engine::Vec2 home_size_{0.0F};
    std::size_t fitted_length_ = 0;
};
