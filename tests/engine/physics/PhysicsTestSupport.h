#pragma once
// Builders shared by the physics tests: boxes, bodies and a component that logs its trigger
// contacts.

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace physics_test {

/// Every contact heard, as "<object>.<label>:<other object>".
inline std::vector<std::string>& Heard() {
    static std::vector<std::string> heard;
    return heard;
}

/// Logs each trigger contact it gets and runs an optional action.
class ContactLog : public engine::Component {
    SCENE_COMPONENT(ContactLog)
public:
    std::string Label = "log";
    static void Bind(auto& b) { b.Field("Label", &ContactLog::Label); }
    std::function<void(ContactLog& self, engine::Component& other)> on_contact;
    int count = 0;

protected:
    void OnTriggerContact(engine::Component& other) override {
        ++count;
        Heard().push_back(Object().Name() + "." + Label + ":" + other.Object().Name() + "/" +
                          std::string(other.TypeName()));
        if (on_contact) {
            on_contact(*this, other);
        }
    }
};

struct BoxDesc {
    engine::Vec3 position{0.0F};
    engine::Vec3 size{1.0F};
    bool trigger = false;
    float yaw_deg = 0.0F;
    engine::Vec3 scale{1.0F};
    engine::Vec3 center{0.0F};
};

/// A root object with a box collider.
inline engine::SceneObject* MakeBox(engine::World& w, const std::string& name,
                                    const BoxDesc& desc) {
    engine::SceneObject* o = w.CreateObject(name);
    o->GetTransform().SetPosition(desc.position);
    o->GetTransform().SetEulerAngles({0.0F, desc.yaw_deg, 0.0F});
    o->GetTransform().SetLocalScale(desc.scale);
    auto* c = o->AddComponent<engine::BoxCollider>();
    c->Size = desc.size;
    c->Center = desc.center;
    c->IsTrigger = desc.trigger;
    return o;
}

/// The same with a rigid body.
inline engine::RigidBody* MakeBody(engine::World& w, const std::string& name, const BoxDesc& desc,
                                   bool kinematic = false) {
    engine::SceneObject* o = MakeBox(w, name, desc);
    auto* b = o->AddComponent<engine::RigidBody>();
    b->IsKinematic = kinematic;
    return b;
}

/// A ground slab whose top is at y = `top`.
inline engine::SceneObject* MakeGround(engine::World& w, float top = 0.0F) {
    return MakeBox(w, "Ground", {.position = {0.0F, top - 0.5F, 0.0F}, .size = {200, 1, 200}});
}

inline float Y(const engine::RigidBody* b) {
    return b->GetTransform().Position().y;
}

}  // namespace physics_test
