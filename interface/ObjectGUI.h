#pragma once
// The screen button of a scene object: before its first frame it clones `ButtonTemplate` (an
// inactive object with a `CObjectButtonAttacher`) under `Canvas`, aimed at its own object with
// `Offset`, and, when `SceneAction` is set, running that operation on a click. The button goes
// with the object.
//
// Required: `ButtonTemplate` (inactive, with a `CObjectButtonAttacher`) and `Canvas`
// (`CSetupError` naming the object otherwise).

#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "interface/ObjectButtonAttacher.h"

class CObjectGUI : public engine::Component {
    SCENE_COMPONENT(CObjectGUI)
public:
    engine::Ref<engine::SceneObject> ButtonTemplate;
    /// Parent of the button.
    engine::Ref<engine::SceneObject> Canvas;
    /// The followed point in this object's space.
    engine::Vec3 Offset{0.0F};
    std::string SceneAction;
    /// The button made, none before the first frame.
    engine::Ref<CObjectButtonAttacher> Button;

    static void Bind(auto& b) {
        b.Field("ButtonTemplate", &CObjectGUI::ButtonTemplate)
            .Field("Canvas", &CObjectGUI::Canvas)
            .Field("Offset", &CObjectGUI::Offset)
            .Field("SceneAction", &CObjectGUI::SceneAction);
    }

protected:
    void OnCreated() override;
    void OnBeforeFirstFrame() override;
    void OnDestroyed() override;
};
