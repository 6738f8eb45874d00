#include "gameplay/ProductSpecificLevelObject.h"

#include "framework/GameManagerBase.h"
#include "gameplay/ProductSpecificLevelProcessor.h"

void CProductSpecificLevelObject::LoadLevelObjects() {
    CLevelObject::LoadLevelObjects();
}

void CProductSpecificLevelObject::MakeActive(CGameManagerBase& game_manager) {
    CLevelObject::MakeActive(game_manager);
}

void CProductSpecificLevelObject::DisposeAllLevelSpecificGarbage() {
    CLevelObject::DisposeAllLevelSpecificGarbage();
}
