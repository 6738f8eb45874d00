#include "services/PerformanceAnalyzerBase.h"

#include "engine/scene/SceneObject.h"

void CPerformanceAnalyzerBase::OnCreated() {
    if (Instance.Get() != nullptr) {
        return;
    }
    Instance = this;
    Object().KeepAcrossSceneLoads();
}
