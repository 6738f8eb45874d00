#include "gameplay/RunAnimState.h"

void CRunAnimState::OnStateEnter(engine::Animator& /*animator*/) {}

void CRunAnimState::OnStateExit(engine::Animator& /*animator*/) {}

void CRunAnimState::OnCreated() {}
