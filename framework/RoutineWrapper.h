#pragma once
// A component of its own for timed routines that must outlive the object that starts them.
//
//     CRoutineWrapper* wrapper = CRoutineWrapper::GetNewWrapper();
//     wrapper->StartRoutine(FadeCr(engine::Ref<CFoo>(this), 0.5F));   // state by value
//
// The routines keep running when the caller's object is disabled or destroyed; they end with
// the wrapper's object, which belongs to the current scene (a scene load ends them). Do not
// start a member routine of the caller on it: that routine would keep the caller's `this`.

#include <string_view>

#include "engine/scene/Component.h"

class CRoutineWrapper : public engine::Component {
    SCENE_COMPONENT(CRoutineWrapper)
public:
    /// Name of the objects `GetNewWrapper` makes. We have no hierarchy view to hide them from;
    /// the name marks them as such in dumps and lookups.
    static constexpr std::string_view kHiddenObjectName = "HiddenRoutineWrapper";

    /// A new empty root object of the current scene named `kHiddenObjectName`, carrying a new
    /// wrapper, which is returned. nullptr when no runtime is live. The wrapper lives as long as
    /// its object (until destroyed or the scene is unloaded).
    static CRoutineWrapper* GetNewWrapper();
};
