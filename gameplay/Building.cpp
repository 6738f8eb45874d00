#include "gameplay/Building.h"

void CBuilding::OnCreated() {}

void CBuilding::OnFrame() {}
