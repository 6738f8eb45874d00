#include "gameplay/PlayerGroup.h"

void CPlayerGroup::FindClosestFeverTargetGroup() {}

bool CPlayerGroup::IsClosestGroupInFeverModeShootRange() const {
    return false;
}

void CPlayerGroup::AdjustColliderSize() {}

void CPlayerGroup::OnChangeGroupCount() {
    CGroupBase::OnChangeGroupCount();
}

engine::Routine CPlayerGroup::CollectPomponCr(engine::Ref<CPompon> /*pompon*/) {
    co_return;
}

void CPlayerGroup::OnCreated() {
    CGroupBase::OnCreated();
}

void CPlayerGroup::OnFrame() {}

void CPlayerGroup::OnTriggerContact(engine::Component& /*other*/) {}
