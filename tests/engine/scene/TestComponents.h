/*
 * Gives scene tests components whose effects can be read back. The recorders append one line per
 * lifecycle hook to a single shared journal, so a test can compare the order in which hooks ran
 * across objects. Another component carries fields of many kinds. Each lists its fields in a
 * static Bind that takes whatever binder is passed in, and RegisterAll adds the component types to
 * a registry.
 */
#pragma once
// Components used by the scene tests.

#include <string>
#include <vector>

#include "engine/core/EnumInfo.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"

namespace scene_test {

/// Shared record of hook calls: "Object.Label:Hook".
inline std::vector<std::string>& Journal() {
    // One journal for the whole program, even when several test files include this header. Nothing
    // here empties it, so entries from an earlier test stay until the caller clears them.
    static std::vector<std::string> journal;
    return journal;
}

/// Records every hook it receives.
class Recorder : public engine::Component {
    SCENE_COMPONENT(Recorder)
public:
    std::string Label;
    int Order = 0;
    static void Bind(auto& b) {
        b.Field("Label", &Recorder::Label).Field("Order", &Recorder::Order);
    }
    int ExecutionOrder() const override { return Order; }

    std::function<void(Recorder&)> on_frame;  // optional test action, not a setting

protected:
    void Note(const char* hook) { Journal().push_back(Label + ":" + hook); }
    void OnCreated() override { Note("Created"); }
    void OnEnabled() override { Note("Enabled"); }
    void OnDisabled() override { Note("Disabled"); }
    void OnBeforeFirstFrame() override { Note("First"); }
    void OnPhysicsStep() override { Note("Physics"); }
    void OnFrame() override {
        Note("Frame");
        // Calling an empty std::function would throw. The action runs after the note, so what it
        // adds to the journal follows this object's Frame entry.
        if (on_frame) {
            on_frame(*this);
        }
    }
    void OnAfterFrame() override { Note("After"); }
    void OnDestroyed() override { Note("Destroyed"); }
    void OnApplicationQuit() override { Note("Quit"); }
};

/// The same hooks, with a lower execution order: runs before every `Recorder` of order 0.
class EarlyRecorder : public Recorder {
    SCENE_COMPONENT(EarlyRecorder)
public:
    // The inherited `Order` is not read here, so setting it on this type does not move it.
    int ExecutionOrder() const override { return -100; }
};

// The values have gaps, so a value is not a position: Angry is 5 but the third entry below.
enum class EMood { Calm = 0, Happy = 2, Angry = 5 };

}  // namespace scene_test

// A specialization of an engine template cannot be declared inside scene_test, so that namespace
// is closed before it and reopened after.
template <>
struct engine::EnumInfo<scene_test::EMood> {
    static constexpr engine::EnumEntry kEntries[] = {{0, "Calm"}, {2, "Happy"}, {5, "Angry"}};
};

namespace scene_test {

struct SWaypoint {
    engine::Ref<engine::SceneObject> Target;
    float Weight = 1.0F;
    static void Bind(auto& b) {
        b.Field("Target", &SWaypoint::Target).Field("Weight", &SWaypoint::Weight);
    }
};

/// One field of every supported kind.
class Settings : public engine::Component {
    SCENE_COMPONENT(Settings)
public:
    bool Flag = false;
    int Count = 10;
    std::int64_t Big = 0;
    float Speed = 1.5F;
    double Precise = 0.0;
    std::string Text = "default";
    std::optional<std::string> MaybeText;
    engine::Secret Token;
    engine::Vec2 Size{0.0F};
    engine::Vec3 Offset{0.0F};
    engine::Color Tint{1.0F};
    engine::Quat Turn = engine::IdentityQuat();
    EMood Mood = EMood::Calm;
    engine::Ref<engine::SceneObject> Target;
    engine::Ref<Recorder> Listener;
    std::vector<int> Numbers;
    std::vector<SWaypoint> Waypoints;
    SWaypoint Home;

    static void Bind(auto& b) {
        // The binder learns of a field only through this chain, so a new member needs its own
        // entry here.
        b.Field("Flag", &Settings::Flag)
            .Field("Count", &Settings::Count)
            .Field("Big", &Settings::Big)
            .Field("Speed", &Settings::Speed)
            .Field("Precise", &Settings::Precise)
            .Field("Text", &Settings::Text)
            .Field("MaybeText", &Settings::MaybeText)
            .Field("Token", &Settings::Token)
            .Field("Size", &Settings::Size)
            .Field("Offset", &Settings::Offset)
            .Field("Tint", &Settings::Tint)
            .Field("Turn", &Settings::Turn)
            .Field("Mood", &Settings::Mood)
            .Field("Target", &Settings::Target)
            .Field("Listener", &Settings::Listener)
            .Field("Numbers", &Settings::Numbers)
            .Field("Waypoints", &Settings::Waypoints)
            .Field("Home", &Settings::Home);
    }
};

inline void RegisterAll(engine::ComponentRegistry& r) {
    r.Add<Recorder>();
    r.Add<EarlyRecorder>();
    r.Add<Settings>();
}

}  // namespace scene_test
