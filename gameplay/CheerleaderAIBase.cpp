#include "gameplay/CheerleaderAIBase.h"
