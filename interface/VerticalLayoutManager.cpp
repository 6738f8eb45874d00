/*
 * Prepares the object's layout group on creation, then on `Layout` measures the content, resizes
 * the rectangle and places the children, in that order.
 */
#include "interface/VerticalLayoutManager.h"

#include "engine/ui/UiContentSizeFitter.h"
#include "engine/ui/UiLayoutGroup.h"
#include "engine/ui/UiRect.h"
#include "interface/WidgetSetup.h"

void CVerticalLayoutManager::OnCreated() {
    // Called for its check alone; the result is not kept.
    widget_setup::RequireOwn<engine::UiRect>(*this);
    auto* group = Object().GetComponent<engine::UiLayoutGroup>();
    if (group == nullptr) {
        group = Object().AddComponent<engine::UiLayoutGroup>();
    }
    group->Direction = engine::UiLayoutDirection::Vertical;
    // `Layout` does not copy this again, so a later change of `Spacing` does not reach the group.
    group->Spacing = Spacing;
    group->ChildAlignment = engine::UiChildAlignment::UpperCenter;
}

void CVerticalLayoutManager::Layout() {
    auto* rect = Object().GetComponent<engine::UiRect>();
    auto* group = Object().GetComponent<engine::UiLayoutGroup>();
    if (rect == nullptr || group == nullptr) {
        return;
    }
    const float height = engine::UiContentSizeFitter::PreferredSize(Object()).y;
    rect->SetRectSize(engine::Vec2(rect->RectSize().x, height));
    group->Arrange();
}
