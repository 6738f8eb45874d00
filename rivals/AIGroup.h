#pragma once
// A computer-driven group. So far only its type: levels tag their AI groups with it.

#include "gameplay/GroupBase.h"

class CAIGroup : public CGroupBase {
    SCENE_COMPONENT(CAIGroup)
};
