#pragma once
// The scene's effect maker; the base holds the fail emoji. The game's effect manager derives
// from it and adds its own effects.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

class CEffectManagerBase : public engine::Component {
    SCENE_COMPONENT(CEffectManagerBase)
public:
    /// The live effect manager (base or derived), set on creation; none once it is destroyed.
    static inline engine::Ref<CEffectManagerBase> EffectManagerBaseInstance;

    /// Template of the fail emoji; a per-scene setting.
    engine::Ref<engine::SceneObject> FailEmoji;

    static void Bind(auto& b) { b.Field("FailEmoji", &CEffectManagerBase::FailEmoji); }

    /// Seconds a fail emoji lives before it is disposed of through the object pool.
    static constexpr float kFailEmojiLifeTimeSec = 30.0F;

    /// A plain clone of `FailEmoji` (not pooled), made active, its local scale multiplied by 4,
    /// placed at the world point `pos` (metres), then parented to the main camera keeping that
    /// world placement (so it moves with the camera), with a `CLifeController` that disposes of
    /// it after `kFailEmojiLifeTimeSec`. Without a main camera it stays at the scene's root.
    /// nullptr (nothing shown) when `FailEmoji` is not set. The pointer stays valid until the
    /// emoji is destroyed.
    virtual engine::SceneObject* StartFailEmojiEffect(const engine::Vec3& pos);

protected:
    /// Becomes `EffectManagerBaseInstance`. A derived manager calls this first.
    void OnCreated() override;
};
