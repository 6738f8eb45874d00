#pragma once
// Activates its listed objects whenever it is enabled (with its object active) and deactivates
// them whenever that ends, except when it goes with its scene or its object is destroyed.
// Objects destroyed meanwhile are skipped; a listed object that holds this one is skipped too
// (deactivating it would switch this off again).

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

class CEnableDisableTogether : public engine::Component {
    SCENE_COMPONENT(CEnableDisableTogether)
public:
    std::vector<engine::Ref<engine::SceneObject>> Objects;

    static void Bind(auto& b) { b.Field("Objects", &CEnableDisableTogether::Objects); }

protected:
    void OnEnabled() override { SetAll(true); }
    void OnDisabled() override;

private:
    void SetAll(bool active);
};
