#include "gameplay/PraymidBuilder.h"

#include "gameplay/CheerleaderBase.h"

void CPraymidBuilder::AddNewCheerLeader(CCheerleaderBase& /*cheerleader*/) {}

void CPraymidBuilder::LoseCheerleader(CCheerleaderBase& /*cheerleader*/) {}

std::array<float, 2> CPraymidBuilder::GetColliderCenterAndSizeOfPyramidBasement() const {
    return {0.0F, 1.0F};
}

void CPraymidBuilder::OnAddNewFloor() {}

void CPraymidBuilder::AdjustPosition(CCheerleaderBase& /*cheerleader*/) {}

void CPraymidBuilder::SetAnimationAddedCheerLeader(CCheerleaderBase& /*cheerleader*/) {}

void CPraymidBuilder::CheckAnimationCheerleaders() {}

engine::Routine CPraymidBuilder::CommandExectionRunAnimCr(
    engine::Ref<CCheerleaderBase> /*cheerleader*/) {
    co_return;
}

void CPraymidBuilder::OnCreated() {}
