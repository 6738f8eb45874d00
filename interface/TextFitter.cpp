#include "interface/TextFitter.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "interface/WidgetSetup.h"

void CTextFitter::OnCreated() {
    Text = &widget_setup::RequireOwn<engine::UiText>(*this);
    Rect = &widget_setup::RequireOwn<engine::UiRect>(*this);
    home_ = Rect->Offset();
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
    const engine::Vec2 size = rect->RectSize();
    const engine::Vec2 preferred = PreferredSize(*text);
    float scale = 1.0F;
    for (int axis = 0; axis < 2; ++axis) {
        if (preferred[axis] > size[axis] && preferred[axis] > 0.0F) {
            scale = std::min(scale, size[axis] / preferred[axis]);
        }
    }
    const int a = static_cast<int>(text->Alignment);
    // 0 = left / bottom, 0.5 = centre, 1 = right / top: the edge that stays.
    const engine::Vec2 edge(static_cast<float>(a % 3) * 0.5F,
                            1.0F - static_cast<float>(a / 3) * 0.5F);
    // Scaling about the pivot moves that edge by (edge - pivot) x size x (scale - 1).
    rect->SetOffset(home_ + (edge - rect->Pivot) * size * (1.0F - scale));
    engine::Transform& transform = GetTransform();
    transform.SetLocalScale(engine::Vec3(scale, scale, transform.LocalScale().z));
}
