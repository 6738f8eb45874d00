#include "rivals/Pompon.h"

#include "engine/app/Runtime.h"
#include "engine/random/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "library/GameUtil.h"
#include "library/ObjectPoolingSystem.h"

namespace {

// Strength of the hop out of the figure, newtons over one physics step.
constexpr float kHopForce = 2.0F;
// Below this height the pompon has fallen off the map, metres.
constexpr float kFallenOffHeightMeter = -10.0F;

}  // namespace

void CPompon::OnCreated() {
    Rigid = Object().GetComponent<engine::RigidBody>();
    Collider = Object().GetComponent<engine::BoxCollider>();
}

void CPompon::OnEnabled() {
    engine::RigidBody* rigid = Rigid.Get();
    engine::Runtime* runtime = engine::Runtime::Current();
    if (rigid == nullptr || runtime == nullptr) {
        return;
    }
    rigid->AddForce(runtime->GetRandom().OnUnitSphere() * kHopForce);
    rigid->IsKinematic = false;
}

void CPompon::OnFrame() {
    if (GetTransform().Position().y < kFallenOffHeightMeter) {
        CGameUtil::Destroy(&Object(), CObjectPoolingSystem::Instance.Get());
    }
}
