#pragma once
// The game's effect manager, one per scene: holds the absorb effect's template.

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "interface/EffectManagerBase.h"

class CEffectManager : public CEffectManagerBase {
    SCENE_COMPONENT(CEffectManager)
public:
    /// The live effect manager, set on creation; none once it is destroyed.
    static inline engine::Ref<CEffectManager> Instance;

    /// Per-scene setting: template of the absorb effect (cloned through the object pool).
    engine::Ref<engine::SceneObject> AbsorbCharacterEffect;
    /// Per-scene settings the game's code does not use.
    engine::Ref<engine::SceneObject> HitAudioHolder;
    engine::Ref<engine::SceneObject> AudioSourceHolder;

    static void Bind(auto& b) {
        CEffectManagerBase::Bind(b);
        b.Field("AbsorbCharacterEffect", &CEffectManager::AbsorbCharacterEffect)
            .Field("HitAudioHolder", &CEffectManager::HitAudioHolder)
            .Field("AudioSourceHolder", &CEffectManager::AudioSourceHolder);
    }

protected:
    /// The base's creation step (its instance), then becomes `Instance`.
    void OnCreated() override;
};
