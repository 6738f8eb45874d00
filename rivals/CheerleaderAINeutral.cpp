#include "rivals/CheerleaderAINeutral.h"

#include "gameplay/GroupBase.h"

void CCheerleaderAINeutral::OnCreated() {
    CCheerleaderAIBase::OnCreated();
}

void CCheerleaderAINeutral::OnFrame() {}

void CCheerleaderAINeutral::OnAbsorbedBySomeGroup(CGroupBase& /*group*/) {}

void CCheerleaderAINeutral::ShootedByOtherGroupOnFeverMode(
    const engine::Vec3& /*connected_group_forward*/) {}

void CCheerleaderAINeutral::ForceAfterShoot(const engine::Vec3& /*velocity_dir*/) {}

void CCheerleaderAINeutral::AfterSpawnAdjsutInizilation() {}

void CCheerleaderAINeutral::StateMachine() {}

bool CCheerleaderAINeutral::IsPathReached() {
    return false;
}

void CCheerleaderAINeutral::SetNewWayPointDestination() {}

void CCheerleaderAINeutral::OnTouchGroundAfterFall(const engine::Vec3& /*hit*/) {}

void CCheerleaderAINeutral::BlinkCharColor() {}

void CCheerleaderAINeutral::OnAfterFall2BeAbsorbable() {}
