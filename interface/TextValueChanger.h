#pragma once
// A text with a timed life (a "+1" that pops up, say): after `LifeTimeSec` game seconds the
// life-end callback (`LifeTimeNotifier`) gets the object, then the object is destroyed, or only
// this component with `DestroyObjectWhenFinished` false. A `CLifeController` that destroys
// outright rather than handing the object back to the object pool.

#include "interface/LifeController.h"

class CTextValueChanger : public CLifeController {
    SCENE_COMPONENT(CTextValueChanger)
public:
    CTextValueChanger() {
        UseObjectPoolingSystem = false;
        LifeTimeSec = 1.0F;
    }
};
