#include "gameplay/WayPoint.h"

void CWayPoint::OnCreated() {}
