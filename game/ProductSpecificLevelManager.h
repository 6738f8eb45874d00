#pragma once
// The game's level manager: the framework's, unchanged.

#include "framework/LevelManagerBase.h"

class CProductSpecificLevelManager : public CLevelManagerBase {
    SCENE_COMPONENT(CProductSpecificLevelManager)
};
