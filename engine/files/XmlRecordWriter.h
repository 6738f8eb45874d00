#pragma once
/// Writes bound fields as XML elements under one pugixml node (internal to engine/files; use
/// `XmlRecord.h`). One child element per field in visiting order; see `XmlRecord.h` for the
/// form of each kind.

#include <initializer_list>

#include <pugixml.hpp>

#include "engine/core/Fields.h"

namespace engine {

class XmlRecordWriter final : public FieldVisitor {
public:
    /// Appends elements to `parent`, which must stay alive while this writer is used.
    explicit XmlRecordWriter(pugi::xml_node parent) : parent_(parent) {}

    /// Appends one element per item of `list`, each named after the item type.
    void WriteItems(ListAccess& list);

    void Visit(std::string_view name, bool& value) override;
    void Visit(std::string_view name, int& value) override;
    void Visit(std::string_view name, std::int64_t& value) override;
    void Visit(std::string_view name, float& value) override;
    void Visit(std::string_view name, double& value) override;
    void Visit(std::string_view name, std::string& value) override;
    void Visit(std::string_view name, std::optional<std::string>& value) override;
    void Visit(std::string_view name, Vec2& value) override;
    void Visit(std::string_view name, Vec3& value) override;
    void Visit(std::string_view name, Vec4& value) override;
    void Visit(std::string_view name, Quat& value) override;
    void Visit(std::string_view name, EnumAccess& value) override;
    void Visit(std::string_view name, ListAccess& value) override;
    void Visit(std::string_view name, RecordAccess& value) override;

private:
    pugi::xml_node AddElement(std::string_view name);
    void AddText(std::string_view name, const std::string& text);
    void AddFloats(std::string_view name, std::initializer_list<float> xyzw);

    pugi::xml_node parent_;
    // True while an item of a list is visited: an absent optional string must then keep its
    // place (xsi:nil) rather than vanish.
    bool writing_item_ = false;
};

}  // namespace engine
