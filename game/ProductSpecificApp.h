#pragma once
// The game's application core: the framework's, unchanged. This is the class the level scenes
// place.

#include "framework/AppBase.h"

class CProductSpecificApp : public CAppBase {
    SCENE_COMPONENT(CProductSpecificApp)
};
