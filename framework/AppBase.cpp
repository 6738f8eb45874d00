#include "framework/AppBase.h"

void CAppBase::OnCreated() {
    Instance = this;
}
