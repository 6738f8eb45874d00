#include "gameplay/Crowd.h"

void CCrowd::OnBeforeFirstFrame() {}
