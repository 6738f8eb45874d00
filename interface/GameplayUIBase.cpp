#include "interface/GameplayUIBase.h"

void CGameplayUIBase::OnCreated() {
    Instance = this;
}
