#pragma once
/// Reads bound fields from the child elements of one pugixml node (internal to engine/files;
/// use `XmlRecord.h`). Fields are found by element name in any order; unknown elements are
/// skipped; a field without an element keeps its value. The first bad value stops the read and
/// is reported through `XmlReadFailure`.

#include <initializer_list>
#include <string>

#include <pugixml.hpp>

#include "engine/core/Fields.h"

namespace engine {

/// The first problem met while reading values, with the element it was found in.
struct XmlReadFailure {
    bool failed = false;
    pugi::xml_node element;
    std::string message;
};

class XmlRecordReader final : public FieldVisitor {
public:
    /// Reads from the children of `parent`; both arguments must outlive this reader.
    XmlRecordReader(pugi::xml_node parent, XmlReadFailure& failure)
        : parent_(parent), failure_(failure) {}

    /// Replaces the items of `list` by one default item per child element named after the
    /// item type, each then read from its element.
    void ReadItems(ListAccess& list);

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
    pugi::xml_node Find(std::string_view name);
    template <class V>
    void ReadScalar(std::string_view name, V& value, bool (*parse)(std::string_view, V&),
                    const char* kind);
    void ReadFloats(std::string_view name, std::initializer_list<float*> xyzw);
    void Fail(pugi::xml_node element, std::string message);

    pugi::xml_node parent_;
    XmlReadFailure& failure_;
    // The element of the list item being visited; it stands in for the lookup by name.
    pugi::xml_node item_;
};

}  // namespace engine
