#pragma once
// Binds a button to an operation once the object that offers it is there: every frame until
// then it looks for the object at `TargetPath` in the world (the scene, then the objects kept
// across loads); once that object exists and the operation `MethodName` is bound in the button
// action table (`engine::UiButton::BindAction`), the button on its own object runs that
// operation. Until then the button runs nothing.
//
// Required: a `UiButton` on its own object, `TargetPath` and `MethodName` (`CSetupError`
// naming the object otherwise).

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiButton.h"

class CButtonAddListenerInstance : public engine::Component {
    SCENE_COMPONENT(CButtonAddListenerInstance)
public:
    std::string TargetPath;
    std::string MethodName;
    engine::Ref<engine::UiButton> Button;
    /// Set once the button runs `MethodName`.
    bool IsBound = false;

    static void Bind(auto& b) {
        b.Field("TargetPath", &CButtonAddListenerInstance::TargetPath)
            .Field("MethodName", &CButtonAddListenerInstance::MethodName);
    }

protected:
    void OnCreated() override;
    void OnBeforeFirstFrame() override { OnFrame(); }
    void OnFrame() override;
};
