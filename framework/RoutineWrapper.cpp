/*
 * Puts each new wrapper on an object of its own, so ending one caller's routines leaves the others
 * running.
 */
#include "framework/RoutineWrapper.h"

#include <string>

#include "engine/app/Runtime.h"

CRoutineWrapper* CRoutineWrapper::GetNewWrapper() {
    engine::Runtime* rt = engine::Runtime::Current();
    if (rt == nullptr) {
        return nullptr;
    }
    engine::SceneObject* obj = rt->GetWorld().CreateObject(std::string(kHiddenObjectName));
    return obj->AddComponent<CRoutineWrapper>();
}
