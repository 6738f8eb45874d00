/*
 * Gives the XML tests plain structs to fill and compare, each describing itself through a static
 * Bind. Bind passes a name and a member pointer for each field to the caller's binder, so any type
 * with a chainable Field can walk a record without knowing the struct. Records nest:
 * CSceneInfoData holds a vector of entries, and CEverything holds CInner both directly and in a
 * vector. A member added to a struct but not to its Bind stays invisible to the binder.
 */
#pragma once
// Small record types shared by the XML record tests.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EnumInfo.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/scene/Ref.h"

namespace files_test {

// The values have a gap: Bonus is 5 but sits at index 2 of the name table below, so code that
// confuses an entry's position with its value gives a wrong result.
enum class ESceneType { Regular = 0, Special = 1, Bonus = 5 };
// No EnumInfo: stored by number.
enum class EPlain { First, Second, Third };

}  // namespace files_test

// The specialisation must come before anything uses EnumInfo for this enum, and it cannot be
// declared inside files_test, so that namespace is closed and reopened around it. A new enumerator
// needs an entry here to have a name.
template <>
struct engine::EnumInfo<files_test::ESceneType> {
    static constexpr engine::EnumEntry kEntries[] = {{0, "Regular"}, {1, "Special"}, {5, "Bonus"}};
};

namespace files_test {

struct CSceneConfigEntry {
    static constexpr std::string_view kRecordName = "CSceneConfigEntry";
    std::string SceneName;
    ESceneType SceneType = ESceneType::Regular;
    int MaxShowupCount = 0;
    int CurrentShowupCount = 0;
    std::string HumanReadableName;
    static void Bind(auto& b) {
        b.Field("SceneName", &CSceneConfigEntry::SceneName)
            .Field("SceneType", &CSceneConfigEntry::SceneType)
            .Field("MaxShowupCount", &CSceneConfigEntry::MaxShowupCount)
            .Field("CurrentShowupCount", &CSceneConfigEntry::CurrentShowupCount)
            .Field("HumanReadableName", &CSceneConfigEntry::HumanReadableName);
    }
};

struct CSceneInfoData {
    static constexpr std::string_view kRecordName = "CSceneInfoData";
    std::vector<CSceneConfigEntry> SceneConfigEntries;
    static void Bind(auto& b) {
        b.Field("SceneConfigEntries", &CSceneInfoData::SceneConfigEntries);
    }
};

struct CGameObjectTransform {
    static constexpr std::string_view kRecordName = "CGameObjectTransform";
    std::string Name;
    engine::Vec3 EulerAnglesDeg{0.0F};
    // One on each axis leaves size unchanged, so together with the zero angles the default is a
    // neutral transform.
    engine::Vec3 LocalScale{1.0F};
    static void Bind(auto& b) {
        b.Field("Name", &CGameObjectTransform::Name)
            .Field("EulerAnglesDeg", &CGameObjectTransform::EulerAnglesDeg)
            .Field("LocalScale", &CGameObjectTransform::LocalScale);
    }
};

struct CInner {
    static constexpr std::string_view kRecordName = "CInner";
    int Count = 0;
    std::string Label;
    static void Bind(auto& b) { b.Field("Count", &CInner::Count).Field("Label", &CInner::Label); }
};

// One field of every supported kind, with non-zero defaults where a test needs to tell a
// default from a read value.
struct CEverything {
    static constexpr std::string_view kRecordName = "CEverything";
    bool Flag = false;
    // A stored 0 can be told from a field that was never read, which stays 7.
    int Int = 7;
    std::int64_t Long = 0;
    float Float = 0.0F;
    double Double = 0.0;
    std::string Text = "default";
    // Unlike Text, this can tell a missing value from an empty string.
    std::optional<std::string> Note;
    engine::Vec2 Size{0.0F};
    engine::Vec3 Position{0.0F};
    engine::Color Tint{1.0F};
    engine::Quat Rotation = engine::IdentityQuat();
    ESceneType Type = ESceneType::Regular;
    EPlain Plain = EPlain::First;
    engine::Ref<engine::SceneObject> Target;
    CInner Inner;
    std::vector<CInner> Items;
    std::vector<int> Numbers;
    std::vector<std::string> Words;
    // The packed vector<bool> hands out proxy objects, so generic element code cannot take a bool&
    // here as it can with the other vectors.
    std::vector<bool> Bits;
    // An element can be without a value and still keep its place, so the count and order of the
    // list survive.
    std::vector<std::optional<std::string>> Notes;
    std::vector<engine::Ref<engine::SceneObject>> Targets;
    static void Bind(auto& b) {
        b.Field("Flag", &CEverything::Flag)
            .Field("Int", &CEverything::Int)
            .Field("Long", &CEverything::Long)
            .Field("Float", &CEverything::Float)
            .Field("Double", &CEverything::Double)
            .Field("Text", &CEverything::Text)
            .Field("Note", &CEverything::Note)
            .Field("Size", &CEverything::Size)
            .Field("Position", &CEverything::Position)
            .Field("Tint", &CEverything::Tint)
            .Field("Rotation", &CEverything::Rotation)
            .Field("Type", &CEverything::Type)
            .Field("Plain", &CEverything::Plain)
            .Field("Target", &CEverything::Target)
            .Field("Inner", &CEverything::Inner)
            .Field("Items", &CEverything::Items)
            .Field("Numbers", &CEverything::Numbers)
            .Field("Words", &CEverything::Words)
            .Field("Bits", &CEverything::Bits)
            .Field("Notes", &CEverything::Notes)
            .Field("Targets", &CEverything::Targets);
    }
};

}  // namespace files_test
