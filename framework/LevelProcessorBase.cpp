/*
 * Makes the newest processor reachable through the shared Instance reference.
 */
#include "framework/LevelProcessorBase.h"

void CLevelProcessorBase::OnCreated() {
    Instance = this;
}
