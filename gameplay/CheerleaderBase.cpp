#include "gameplay/CheerleaderBase.h"

void CCheerleaderBase::OnCreated() {}

void CCheerleaderBase::OnBeforeFirstFrame() {}

void CCheerleaderBase::AdjustInitilazionSettings() {}

void CCheerleaderBase::ChangeMaterial(std::shared_ptr<engine::Material> /*char_mat*/,
                                      std::shared_ptr<engine::Material> /*drum_mat*/) {}

void CCheerleaderBase::ChangeDrumMat(std::shared_ptr<engine::Material> /*drum_mat*/) {}

void CCheerleaderBase::Run(bool /*is_play*/) {}

void CCheerleaderBase::Idle() {}

void CCheerleaderBase::Salto() {}

void CCheerleaderBase::ExitSalto() {}

void CCheerleaderBase::ExitSalto2Run() {}

void CCheerleaderBase::PlayPyramidIdle(EPyramidIdleHandUp /*hand*/) {}

void CCheerleaderBase::PlayAnimAfterFallFromTower() {}

void CCheerleaderBase::MoveOnAbsorbing(const engine::Vec3& /*target*/, float /*duration_sec*/) {}

engine::Routine CCheerleaderBase::MoveOnAbsorbingCr(engine::Vec3 /*target*/,
                                                    float /*duration_sec*/) {
    co_return;
}
