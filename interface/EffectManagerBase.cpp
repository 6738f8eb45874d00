/*
 * Publishes the scene's effect manager and makes the fail emoji from a template, leaving its
 * disposal to a life controller.
 */
#include "interface/EffectManagerBase.h"

#include "engine/camera/Camera.h"
#include "engine/scene/World.h"
#include "interface/LifeController.h"

void CEffectManagerBase::OnCreated() {
    EffectManagerBaseInstance = this;
}

engine::SceneObject* CEffectManagerBase::StartFailEmojiEffect(const engine::Vec3& pos) {
    engine::SceneObject* tmpl = FailEmoji.Get();
    if (tmpl == nullptr) {
        return nullptr;
    }
    engine::SceneObject* emoji = GetWorld().Clone(*tmpl);
    // An inactive scene object serves as template as well as a template file's root.
    emoji->SetActive(true);
    engine::Transform& t = emoji->GetTransform();
    // Multiplies the template's own scale, so a template scaled 0.5 gives 2.
    // `CGameplayUIBase::ShowFailUIs` then overwrites the result with its own setting.
    t.SetLocalScale(t.LocalScale() * 4.0F);
    t.SetPosition(pos);
    if (engine::Camera* cam = engine::Camera::Main()) {
        emoji->SetParent(&cam->Object(), true);
    }
    auto* life = emoji->AddComponent<CLifeController>();
    life->LifeTimeSec = kFailEmojiLifeTimeSec;
    return emoji;
}
