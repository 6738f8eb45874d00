#pragma once
// The base of the computer-driven figures (neutral cheerleaders and AI group leaders).

#include "gameplay/CheerleaderBase.h"

class CCheerleaderAIBase : public CCheerleaderBase {
    SCENE_COMPONENT(CCheerleaderAIBase)
};
