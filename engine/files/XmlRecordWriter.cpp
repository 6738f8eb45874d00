/*
 * Turns bound fields into pugixml elements. The scalar and vector overloads format their value as
 * text and append one element under the writer's parent node. Lists and records append an element
 * first and then hand it to a new writer, so writers nest the way the XML does, each with its own
 * state. List items go back through the same overloads, called with the item type's name in place
 * of a field name.
 */
#include "engine/files/XmlRecordWriter.h"

#include <cassert>
#include <initializer_list>
#include <string>

#include "engine/core/Log.h"
#include "engine/files/XmlValueText.h"

namespace engine {
namespace {

// Tells whether a list holds references, by looking at its first item.
class RefProbe final : public FieldVisitor {
public:
    // Overriding the reference overload alone is enough: the flag stays false when the item is of
    // another kind.
    void Visit(std::string_view, RefAccess&) override { saw_ref = true; }
    bool saw_ref = false;
};

// The list must have at least one item, since item 0 is visited; the caller checks the size first.
bool HoldsRefs(ListAccess& list) {
    RefProbe probe;
    list.VisitElement(0, probe, {});
    return probe.saw_ref;
}

}  // namespace

void XmlRecordWriter::WriteItems(ListAccess& list) {
    std::string_view item_name = list.ElementTypeName();
    assert(!item_name.empty());
    for (std::size_t i = 0; i < list.Size(); ++i) {
        // Nested records and lists get their own writer, where this flag is false, so an absent
        // optional string inside a record item is still left out.
        writing_item_ = true;
        list.VisitElement(i, *this, item_name);
        writing_item_ = false;
    }
}

void XmlRecordWriter::Visit(std::string_view name, bool& value) {
    AddText(name, xml_text::FormatBool(value));
}

void XmlRecordWriter::Visit(std::string_view name, int& value) {
    AddText(name, xml_text::FormatInt(value));
}

void XmlRecordWriter::Visit(std::string_view name, std::int64_t& value) {
    AddText(name, xml_text::FormatInt(value));
}

void XmlRecordWriter::Visit(std::string_view name, float& value) {
    AddText(name, xml_text::FormatFloat(value));
}

void XmlRecordWriter::Visit(std::string_view name, double& value) {
    AddText(name, xml_text::FormatDouble(value));
}

void XmlRecordWriter::Visit(std::string_view name, std::string& value) {
    AddText(name, value);
}

void XmlRecordWriter::Visit(std::string_view name, std::optional<std::string>& value) {
    if (value) {
        AddText(name, *value);
    } else if (writing_item_) {
        // The nil element holds the item's position: for "a", absent, "b", dropping it would move
        // "b" from index 2 to index 1.
        AddElement(name).append_attribute("xsi:nil") = "true";
    }
}

void XmlRecordWriter::Visit(std::string_view name, Vec2& value) {
    AddFloats(name, {value.x, value.y});
}

void XmlRecordWriter::Visit(std::string_view name, Vec3& value) {
    AddFloats(name, {value.x, value.y, value.z});
}

void XmlRecordWriter::Visit(std::string_view name, Vec4& value) {
    AddFloats(name, {value.x, value.y, value.z, value.w});
}

void XmlRecordWriter::Visit(std::string_view name, Quat& value) {
    AddFloats(name, {value.x, value.y, value.z, value.w});
}

void XmlRecordWriter::Visit(std::string_view name, EnumAccess& value) {
    std::string_view label = EnumName(value.Entries(), value.Get());
    // A value without a label is written as its number, so it isn't lost.
    AddText(name, label.empty() ? xml_text::FormatInt(value.Get()) : std::string(label));
}

void XmlRecordWriter::Visit(std::string_view name, ListAccess& value) {
    if (value.ElementTypeName().empty()) {
        // Lists of references are not part of XML records; an empty list of anything without
        // a type name is left out too, as nothing tells it from one.
        if (value.Size() == 0 || HoldsRefs(value)) {
            return;
        }
        // Nested lists and records without kRecordName have no element name to write.
        assert(false && "XML list items need a type name (kRecordName)");
        // Keeps the problem visible in builds where the assert is compiled out.
        Log::Error("XML record: the list '" + std::string(name) +
                   "' has items without a type name and was not written");
        return;
    }
    // The element is added even for an empty list. The reader keeps a field's value when its
    // element is missing, so leaving it out would not read back as empty.
    XmlRecordWriter items(AddElement(name));
    items.WriteItems(value);
}

void XmlRecordWriter::Visit(std::string_view name, RecordAccess& value) {
    XmlRecordWriter fields(AddElement(name));
    value.VisitFields(fields);
}

pugi::xml_node XmlRecordWriter::AddElement(std::string_view name) {
    // The copy supplies the terminating null that pugixml expects and a string_view need not have.
    return parent_.append_child(std::string(name).c_str());
}

void XmlRecordWriter::AddText(std::string_view name, const std::string& text) {
    pugi::xml_node element = AddElement(name);
    // No text node at all for an empty string, so that it is written as <Name />.
    if (!text.empty()) {
        element.text().set(text.c_str());
    }
}

void XmlRecordWriter::AddFloats(std::string_view name, std::initializer_list<float> xyzw) {
    static constexpr const char* kAxes[] = {"x", "y", "z", "w"};
    pugi::xml_node element = AddElement(name);
    // Steps through the axis names along with the values, so at most four values are allowed; {1,
    // 2.5} gives x with 1 and y with 2.5.
    const char* const* axis = kAxes;
    for (float v : xyzw) {
        element.append_child(*axis++).text().set(xml_text::FormatFloat(v).c_str());
    }
}

}  // namespace engine
