#pragma once
// The game's scene manager, placed in the start-up scene. It adds nothing to the framework's.

#include "framework/SceneManagerBase.h"

class CProductSpecificSceneManager : public CSceneManagerBase {
    SCENE_COMPONENT(CProductSpecificSceneManager)
};
