#include "gameplay/CheerleaderAIEnemy.h"

void CCheerleaderAIEnemy::OnCreated() {
    CCheerleaderBase::OnCreated();
}

void CCheerleaderAIEnemy::OnFrame() {}
