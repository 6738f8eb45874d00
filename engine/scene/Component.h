#pragma once
/// Components: the behaviour and data attached to scene objects.
///
/// Hooks and their order (all on the main thread):
/// - `OnCreated`: once, when the component first belongs to an object that is active in the
///   hierarchy: at once for `AddComponent` on such an object, or when its object is first
///   activated. It runs whether or not the component itself is enabled.
/// - `OnEnabled` / `OnDisabled`: whenever "enabled and object active in the hierarchy" turns
///   true / false (`SetEnabled`, `SceneObject::SetActive`, re-parenting, destruction).
///   `OnEnabled` follows `OnCreated`.
/// - `OnBeforeFirstFrame`: once, at the start of the first frame in which the component is
///   enabled, before any physics step or per-frame hook of that frame. A component created or
///   enabled during a frame gets it at the start of the next frame.
/// - `OnPhysicsStep`: every fixed physics step (0..n per frame), before the per-frame hooks.
/// - `OnFrame`: every frame. `OnAfterFrame`: every frame, after the frame's timed routines and
///   navigation moved.
/// - `OnTriggerContact`: a trigger contact began (delivered by the physics layer).
/// - `OnApplicationPause`, `OnApplicationFocus`, `OnApplicationQuit`: from the main loop.
/// - `OnDestroyed`: once, at the end of the frame in which the component or its object was
///   destroyed (or when its scene is unloaded), after `OnDisabled`, and only if `OnCreated` ran.
///
/// When several components get the same hook, they run in execution order: lower
/// `ExecutionOrder()` first, then the order in which the components were created (which is
/// scene-file order for a loaded scene). A scene load or a clone first runs `OnCreated` for
/// all of its new components, then `OnEnabled` for all of them, each pass in execution order.
/// Per-frame hooks skip components that are disabled, not yet through `OnBeforeFirstFrame`, or
/// being destroyed. Adding, enabling or destroying components inside a hook is safe: lists are
/// never changed while they are walked.
///
/// Settings: a component lists its fields with `static void Bind(auto& b)` (see
/// `engine/core/Fields.h`); scene files, cloning and the debug dump use that list. A component
/// type used in scene files names itself with `SCENE_COMPONENT(ClassName)` and is registered
/// in a `ComponentRegistry`.

#include <cstdint>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Ref.h"

/// Declares the component's type name (used by scene files and the debug dump).
#define SCENE_COMPONENT(ClassName) \
public:                            \
    static constexpr std::string_view kTypeName = #ClassName;

namespace engine {

class SceneObject;
class Transform;
class World;
struct ComponentType;

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    /// The object this component is attached to. Valid for the component's whole life.
    SceneObject& Object() const { return *object_; }
    Transform& GetTransform() const;
    World& GetWorld() const;

    /// The component's own enabled flag.
    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const { return live_; }
    /// True from `Destroy` (or the destruction of its object) until it is gone.
    bool IsBeingDestroyed() const { return destroying_; }

    /// Unique for the run, never reused.
    int InstanceId() const { return instance_id_; }
    Handle GetHandle() const { return handle_; }
    /// The registered type name, or the C++ type's name.
    std::string_view TypeName() const;
    const ComponentType& Type() const { return *type_; }

    /// Lower values get each hook first. Constant for the component's life. Default 0.
    virtual int ExecutionOrder() const { return 0; }

    /// Run-time state for the debug dump (positions, paths, velocities, ...), written into
    /// `out` as a JSON object; leaving it null (the default) writes no "state" entry. Scene
    /// files never read it back.
    virtual void DumpState(nlohmann::json& /*out*/) const {}

    /// Starts a timed routine owned by this component. It runs at once up to its first wait.
    /// It is stopped when this component is destroyed or its object deactivated or destroyed
    /// (disabling the component alone does not stop it).
    RoutineHandle StartRoutine(Routine routine);
    /// Stops a routine started by `StartRoutine`. Stopping a finished one does nothing.
    void StopRoutine(RoutineHandle handle);
    /// Stops every routine this component started.
    void StopAllRoutines();

    /// Destroys the component at the end of the frame.
    void Destroy();

protected:
    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    virtual void OnDisabled() {}
    virtual void OnBeforeFirstFrame() {}
    virtual void OnPhysicsStep() {}
    virtual void OnFrame() {}
    virtual void OnAfterFrame() {}
    virtual void OnTriggerContact(Component& /*other*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnDestroyed() {}

private:
    friend class World;
    friend class SceneObject;
    friend class SceneLoader;

    SceneObject* object_ = nullptr;
    const ComponentType* type_ = nullptr;
    Handle handle_;
    int instance_id_ = 0;
    std::uint64_t sequence_ = 0;  // creation order, for execution order ties
    bool enabled_ = true;
    bool created_ = false;     // OnCreated ran
    bool live_ = false;        // OnEnabled ran without a matching OnDisabled
    bool started_ = false;     // OnBeforeFirstFrame ran
    bool destroying_ = false;  // queued for destruction
    bool in_order_ = false;    // listed in the world's execution order
};

}  // namespace engine
