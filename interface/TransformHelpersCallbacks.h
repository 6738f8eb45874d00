#pragma once
// Callbacks the transform helpers call when they finish (the scale of `CScaleTransform`).

#include <functional>

#include "engine/scene/Component.h"

/// A callback with no arguments and no result.
using OnCompleteDelegate = std::function<void()>;

class CTransformHelpersCallbacks : public engine::Component {
    SCENE_COMPONENT(CTransformHelpersCallbacks)
public:
    /// Called when a helper's animation completes; may be empty. Set from code.
    OnCompleteDelegate OnCompleteCallBack;
};
