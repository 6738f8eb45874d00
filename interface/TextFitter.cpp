/*
 * Shrinks a text element until its estimated size fits the rectangle recorded on creation. The
 * frame hook compares lengths only and leaves the work to the fit, which starts from that recorded
 * size, so repeated fits do not compound.
 */
#include "interface/TextFitter.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "interface/WidgetSetup.h"

void CTextFitter::OnCreated() {
    Text = &widget_setup::RequireOwn<engine::UiText>(*this);
    Rect = &widget_setup::RequireOwn<engine::UiRect>(*this);
    home_size_ = Rect->RectSize();
}

engine::Vec2 CTextFitter::PreferredSize(const engine::UiText& text) {
    return engine::Vec2(static_cast<float>(text.Text.size()) * kAverageAdvanceEm, kLineHeightEm) *
           text.FontSize;
}

void CTextFitter::OnFrame() {
    if (const engine::UiText* text = Text.Get();
        text != nullptr && text->Text.size() != fitted_length_) {
        Fit();
    }
}

void CTextFitter::Fit() {
    engine::UiText* text = Text.Get();
    engine::UiRect* rect = Rect.Get();
    if (text == nullptr || rect == nullptr) {
        return;
    }
    fitted_length_ = text->Text.size();
    const engine::Vec2 preferred = PreferredSize(*text);
    float scale = 1.0F;
    for (int axis = 0; axis < 2; ++axis) {
        // An axis with no home size sets no limit, which also keeps the scale above zero for the
        // division below. A 100 x 24 text in a 50 x 30 home gives scale 0.5, and the new 100 x 60
        // rectangle still covers 50 x 30.
        if (home_size_[axis] > 0.0F && preferred[axis] > home_size_[axis]) {
            scale = std::min(scale, home_size_[axis] / preferred[axis]);
        }
    }
    // The scale is about the pivot, which stays: the element covers the scene's rectangle.
    rect->SetRectSize(home_size_ / scale);
    engine::Transform& transform = GetTransform();
    transform.SetLocalScale(engine::Vec3(scale, scale, transform.LocalScale().z));
}
