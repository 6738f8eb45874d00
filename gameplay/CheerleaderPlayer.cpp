#include "gameplay/CheerleaderPlayer.h"

void CCheerleaderPlayer::OnCreated() {
    CCheerleaderBase::OnCreated();
}

void CCheerleaderPlayer::OnFrame() {}
