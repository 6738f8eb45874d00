/*
 * Fills bound fields from a parsed XML tree, with the field visitor driving: each `Visit` looks
 * its name up under `parent_`, so the order of elements in the file does not matter. Nested
 * records, lists and vectors get a reader of their own on the inner element. These readers share
 * one `failure_`, so the first bad value stops further parsing at every level, and the caller
 * checks it once the visit is over.
 */
#include "engine/files/XmlRecordReader.h"

#include <cstring>
#include <initializer_list>
#include <utility>

#include "engine/core/Quoted.h"
#include "engine/files/XmlValueText.h"

namespace engine {
namespace {

// The view points into the parsed document and must not outlive it; an element without text gives
// an empty view.
std::string_view TextOf(pugi::xml_node element) {
    return element.text().get();
}

bool IsNil(pugi::xml_node element) {
    return std::strcmp(element.attribute("xsi:nil").value(), "true") == 0;
}

// Appending keeps g++ 12 from a false -Wrestrict warning on "'" + string.

}  // namespace

void XmlRecordReader::ReadItems(ListAccess& list) {
    std::string_view item_name = list.ElementTypeName();
    if (failure_.failed) {
        return;
    }
    auto is_item = [item_name](pugi::xml_node n) {
        return n.type() == pugi::node_element && item_name == n.name();
    };
    // Counting first lets the list be sized once. For items named "int", the children int, note,
    // int give a count of 2, and note takes no index.
    std::size_t count = 0;
    for (pugi::xml_node child : parent_.children()) {
        count += is_item(child) ? 1 : 0;
    }
    // Through zero, so that every item starts from its default rather than an old value.
    list.Resize(0);
    list.Resize(count);
    std::size_t i = 0;
    for (pugi::xml_node child : parent_.children()) {
        // The list keeps its full size here with later items at their defaults; `FromXml` reads
        // into a temporary, so the caller's value is not touched.
        if (failure_.failed) {
            return;
        }
        if (is_item(child)) {
            // All items share one name, so a lookup by name would return the first each time.
            // `item_` hands this very child to the `Find` call made by the visit.
            item_ = child;
            list.VisitElement(i++, *this, item_name);
            item_ = pugi::xml_node();
        }
    }
}

void XmlRecordReader::Visit(std::string_view name, bool& value) {
    ReadScalar(name, value, &xml_text::ParseBool, "boolean");
}

void XmlRecordReader::Visit(std::string_view name, int& value) {
    ReadScalar(name, value, &xml_text::ParseInt, "int");
}

void XmlRecordReader::Visit(std::string_view name, std::int64_t& value) {
    ReadScalar(name, value, &xml_text::ParseInt64, "long");
}

void XmlRecordReader::Visit(std::string_view name, float& value) {
    ReadScalar(name, value, &xml_text::ParseFloat, "float");
}

void XmlRecordReader::Visit(std::string_view name, double& value) {
    ReadScalar(name, value, &xml_text::ParseDouble, "double");
}

void XmlRecordReader::Visit(std::string_view name, std::string& value) {
    if (pugi::xml_node element = Find(name)) {
        value = TextOf(element);
    }
}

void XmlRecordReader::Visit(std::string_view name, std::optional<std::string>& value) {
    if (pugi::xml_node element = Find(name)) {
        if (IsNil(element)) {
            value.reset();
        } else {
            // An empty element gives a present but empty string, unlike a nil one.
            value = std::string(TextOf(element));
        }
    }
}

void XmlRecordReader::Visit(std::string_view name, Vec2& value) {
    ReadFloats(name, {&value.x, &value.y});
}

void XmlRecordReader::Visit(std::string_view name, Vec3& value) {
    ReadFloats(name, {&value.x, &value.y, &value.z});
}

void XmlRecordReader::Visit(std::string_view name, Vec4& value) {
    ReadFloats(name, {&value.x, &value.y, &value.z, &value.w});
}

void XmlRecordReader::Visit(std::string_view name, Quat& value) {
    ReadFloats(name, {&value.x, &value.y, &value.z, &value.w});
}

void XmlRecordReader::Visit(std::string_view name, EnumAccess& value) {
    pugi::xml_node element = Find(name);
    if (!element || failure_.failed) {
        return;
    }
    std::string_view text = xml_text::TrimXmlSpace(TextOf(element));
    if (std::optional<std::int64_t> named = EnumValue(value.Entries(), text)) {
        value.Set(*named);
        return;
    }
    // Values without a name are written as numbers.
    std::int64_t number = 0;
    // Any number that parses is accepted here, whether or not an entry has it.
    if (xml_text::ParseInt64(text, number)) {
        value.Set(number);
        return;
    }
    Fail(element, Quoted(text) + " is not a value of the enumeration");
}

void XmlRecordReader::Visit(std::string_view name, ListAccess& value) {
    pugi::xml_node element = Find(name);
    // Lists without an item type name (references) are not part of XML records.
    if (!element || failure_.failed || value.ElementTypeName().empty()) {
        return;
    }
    // The new reader has its own parent but the same failure record, so an error inside the list
    // also stops the fields after it.
    XmlRecordReader items(element, failure_);
    items.ReadItems(value);
}

void XmlRecordReader::Visit(std::string_view name, RecordAccess& value) {
    pugi::xml_node element = Find(name);
    if (!element || failure_.failed) {
        return;
    }
    XmlRecordReader fields(element, failure_);
    value.VisitFields(fields);
}

pugi::xml_node XmlRecordReader::Find(std::string_view name) {
    // The pending item is used once and without comparing names; emptying it sends later lookups
    // back to the children.
    if (item_) {
        return std::exchange(item_, pugi::xml_node());
    }
    // When an element is repeated, the first one wins.
    for (pugi::xml_node child : parent_.children()) {
        if (child.type() == pugi::node_element && name == child.name()) {
            return child;
        }
    }
    return {};
}

template <class V>
void XmlRecordReader::ReadScalar(std::string_view name, V& value,
                                 bool (*parse)(std::string_view, V&), const char* kind) {
    pugi::xml_node element = Find(name);
    if (!element || failure_.failed) {
        return;
    }
    if (!parse(TextOf(element), value)) {
        Fail(element, Quoted(TextOf(element)) + " is not a valid " + kind);
    }
}

void XmlRecordReader::ReadFloats(std::string_view name, std::initializer_list<float*> xyzw) {
    pugi::xml_node element = Find(name);
    if (!element || failure_.failed) {
        return;
    }
    static constexpr const char* kAxes[] = {"x", "y", "z", "w"};
    // `axis` advances in step with the components, so a Vec2 reads x and y only, and `xyzw` may
    // hold at most four pointers. A missing axis leaves its component as it was.
    const char* const* axis = kAxes;
    XmlRecordReader axes(element, failure_);
    for (float* component : xyzw) {
        axes.ReadScalar(*axis++, *component, &xml_text::ParseFloat, "float");
    }
}

void XmlRecordReader::Fail(pugi::xml_node element, std::string message) {
    // Later failures are dropped, so the message and the element used for its position belong to
    // the same first error.
    if (!failure_.failed) {
        failure_.failed = true;
        failure_.element = element;
        failure_.message = std::move(message);
    }
}

}  // namespace engine
