#include "gameplay/ProductSpecificGameManager.h"

void CProductSpecificGameManager::OnCreated() {
    CGameManagerBase::OnCreated();
    ProductSpecificGameManagerInstance = this;
}

void CProductSpecificGameManager::PrerunOnce() {
    CGameManagerBase::PrerunOnce();
}

void CProductSpecificGameManager::StartGame() {
    CGameManagerBase::StartGame();
}

void CProductSpecificGameManager::RunGame() {
    CGameManagerBase::RunGame();
}

void CProductSpecificGameManager::EndGame() {
    CGameManagerBase::EndGame();
}

void CProductSpecificGameManager::OnMouseDownStart() {
    CGameManagerBase::OnMouseDownStart();
}

void CProductSpecificGameManager::OnMouseDown() {
    CGameManagerBase::OnMouseDown();
}

void CProductSpecificGameManager::OnMouseUp() {
    CGameManagerBase::OnMouseUp();
}

void CProductSpecificGameManager::OnSwipeUp(float swipe_ang_deg) {
    CGameManagerBase::OnSwipeUp(swipe_ang_deg);
}

void CProductSpecificGameManager::OnSwipeDown(float swipe_ang_deg) {
    CGameManagerBase::OnSwipeDown(swipe_ang_deg);
}

void CProductSpecificGameManager::CollectReward(const engine::Vec3& postion, int point,
                                                const engine::Vec3& screen_offset,
                                                bool play_reward_sound) {
    CGameManagerBase::CollectReward(postion, point, screen_offset, play_reward_sound);
}

void CProductSpecificGameManager::SetCameraOffset(int /*player_group_count*/) {}

engine::Routine CProductSpecificGameManager::ChangeCameraOffsetCr(float /*to*/,
                                                                  float /*duration_sec*/) {
    co_return;
}

engine::Routine CProductSpecificGameManager::ChangeCameraTargetYPosCr(float /*to*/,
                                                                      float /*duration_sec*/) {
    co_return;
}
