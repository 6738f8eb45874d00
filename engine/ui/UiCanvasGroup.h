#pragma once
/// A canvas group: one alpha for a whole panel, its element and everything below it.

#include "engine/scene/Component.h"

namespace engine {

class UiCanvasGroup : public Component {
    SCENE_COMPONENT(UiCanvasGroup)
public:
    /// When true the groups above this one do not fade it.
    bool IgnoreParentGroups = false;

    static void Bind(auto& b) {
        b.Field("Alpha", &UiCanvasGroup::alpha_)
            .Field("IgnoreParentGroups", &UiCanvasGroup::IgnoreParentGroups);
    }

    /// This group's own alpha, 0..1.
    float Alpha() const;
    /// Sets the alpha, clamped to 0..1 (NaN gives 0).
    void SetAlpha(float alpha);
    /// The alpha this group's content is drawn with: its own times every enclosing group's (on
    /// this object's ancestors), up to and including the first that ignores its parents.
    /// Disabled groups count as 1.
    float EffectiveAlpha() const;

private:
    float alpha_ = 1.0F;  // as set or loaded; read through Alpha()
};

}  // namespace engine
