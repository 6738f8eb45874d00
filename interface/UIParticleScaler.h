#pragma once
// Scales a UI particle effect with its element, every frame: `ParticleScale` = min(width,
// height) x `SizeScaleRatio` of its rectangle. The scale is left on that plain field for the
// effect to read (this widget does not know the particle renderer). Needs a `UiRect` on its own
// object (`CSetupError` naming the object otherwise).

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiRect.h"

class CUIParticleScaler : public engine::Component {
    SCENE_COMPONENT(CUIParticleScaler)
public:
    float SizeScaleRatio = 1.0F;
    /// The scale the effect is drawn at; set every frame.
    float ParticleScale = 1.0F;
    engine::Ref<engine::UiRect> Rect;

    static void Bind(auto& b) { b.Field("SizeScaleRatio", &CUIParticleScaler::SizeScaleRatio); }

protected:
    void OnCreated() override;
    void OnBeforeFirstFrame() override { OnFrame(); }
    void OnFrame() override;
};
