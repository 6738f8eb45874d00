/*
 * Makes the most recently created effect manager the one `Instance` refers to.
 */
#include "gameplay/EffectManager.h"

void CEffectManager::OnCreated() {
    CEffectManagerBase::OnCreated();
    Instance = this;
}
