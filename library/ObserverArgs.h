#pragma once
// The base argument record of a publish. Derived records add their own fields.

#include <string>

// Complete: the inline `SetObject` takes the object's handle.
#include "engine/scene/SceneObject.h"

class CObserverArgs {
public:
    virtual ~CObserverArgs() = default;

    /// The subject key; overwritten by the subject on every publish.
    int Key = 0;
    std::string StringVal;
    int IntVal = 0;
    bool BoolVal = false;
    engine::Ref<engine::SceneObject> ObjectVal;

    int GetKey() const { return Key; }
    void SetKey(int val) { Key = val; }
    engine::SceneObject* GetObject() const { return ObjectVal.Get(); }
    void SetObject(engine::SceneObject* val) { ObjectVal = val; }
};
