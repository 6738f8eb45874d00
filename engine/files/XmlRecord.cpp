#include "engine/files/XmlRecord.h"

#include <cctype>
#include <system_error>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/Log.h"
#include "engine/files/CheckedFile.h"
#include "engine/files/PersistentWrites.h"
#include "engine/files/XmlRecordReader.h"
#include "engine/files/XmlRecordWriter.h"

namespace engine::detail {
namespace {

constexpr const char* kXsiNamespace = "http://www.w3.org/2001/XMLSchema-instance";
constexpr const char* kXsdNamespace = "http://www.w3.org/2001/XMLSchema";

// Whitespace-only text is kept when it is an element's only content, so a string of spaces
// reads back as written. DOCTYPE is not in the flags: no DTD is processed, ever.
constexpr unsigned kParseFlags = pugi::parse_default | pugi::parse_ws_pcdata_single;

std::string ArrayRootName(std::string_view item_name) {
    std::string name = "ArrayOf";
    name += item_name;
    name[7] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[7])));
    return name;
}

class StringSink final : public pugi::xml_writer {
public:
    void write(const void* data, size_t size) override {
        // pugixml writes a carriage return in a text as it is, and an XML reader turns it into
        // a line feed; as a character reference it reads back. Nothing else of the output holds
        // one: line ends are "\n" and attribute values escape theirs.
        for (const char c : std::string_view(static_cast<const char*>(data), size)) {
            if (c == '\r') {
                text += "&#13;";
            } else {
                text += c;
            }
        }
    }
    std::string text;
};

pugi::xml_node AddRoot(pugi::xml_document& doc, const std::string& root_name) {
    pugi::xml_node declaration = doc.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
    pugi::xml_node root = doc.append_child(root_name.c_str());
    root.append_attribute("xmlns:xsi") = kXsiNamespace;
    root.append_attribute("xmlns:xsd") = kXsdNamespace;
    return root;
}

std::string Save(const pugi::xml_document& doc) {
    StringSink sink;
    doc.save(sink, "  ", pugi::format_indent, pugi::encoding_utf8);
    // The stored files end with the root's closing tag.
    if (!sink.text.empty() && sink.text.back() == '\n') {
        sink.text.pop_back();
    }
    return std::move(sink.text);
}

// "source:line:column" of a byte offset into `text`; just "source" when the offset is unknown.
std::string Place(std::string_view source, std::string_view text, std::ptrdiff_t offset) {
    std::string place(source);
    if (offset < 0 || static_cast<std::size_t>(offset) > text.size()) {
        return place;
    }
    std::size_t line = 1;
    std::size_t line_start = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(offset); ++i) {
        if (text[i] == '\n') {
            ++line;
            line_start = i + 1;
        }
    }
    // Appending piece by piece keeps g++ 12 from a false -Wrestrict warning on ":" + string.
    place += ':';
    place += std::to_string(line);
    place += ':';
    place += std::to_string(static_cast<std::size_t>(offset) - line_start + 1);
    return place;
}

// Root/child/grandchild names down to `element`, to tell the reader which value was wrong.
std::string ElementPath(pugi::xml_node element) {
    std::vector<const char*> names;
    for (pugi::xml_node n = element; n && n.type() == pugi::node_element; n = n.parent()) {
        names.push_back(n.name());
    }
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        path += path.empty() ? "" : "/";
        path += *it;
    }
    return path;
}

XmlReadResult Failed(std::string message) {
    XmlReadResult result;
    result.error = std::move(message);
    return result;
}

// Parses `text` and checks the root's name; on success `root` is the root element.
XmlReadResult ParseRoot(std::string_view text, std::string_view source,
                        const std::string& root_name, pugi::xml_document& doc,
                        pugi::xml_node& root) {
    pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size(), kParseFlags);
    if (!parsed) {
        return Failed(Place(source, text, parsed.offset) +
                      ": malformed XML: " + parsed.description());
    }
    root = doc.document_element();
    if (root_name != root.name()) {
        return Failed(Place(source, text, root.offset_debug()) + ": the root element is <" +
                      root.name() + ">, expected <" + root_name + ">");
    }
    XmlReadResult result;
    result.loaded = true;
    return result;
}

XmlReadResult Finish(std::string_view text, std::string_view source,
                     const XmlReadFailure& failure) {
    if (failure.failed) {
        return Failed(Place(source, text, failure.element.offset_debug()) + ": " + failure.message +
                      " in " + ElementPath(failure.element));
    }
    XmlReadResult result;
    result.loaded = true;
    return result;
}

}  // namespace

std::string RecordToXml(RecordAccess& record) {
    pugi::xml_document doc;
    XmlRecordWriter writer(AddRoot(doc, std::string(record.TypeName())));
    record.VisitFields(writer);
    return Save(doc);
}

std::string ListToXml(ListAccess& list) {
    pugi::xml_document doc;
    XmlRecordWriter writer(AddRoot(doc, ArrayRootName(list.ElementTypeName())));
    writer.WriteItems(list);
    return Save(doc);
}

XmlReadResult RecordFromXml(std::string_view text, std::string_view source, RecordAccess& record) {
    pugi::xml_document doc;
    pugi::xml_node root;
    XmlReadResult parsed = ParseRoot(text, source, std::string(record.TypeName()), doc, root);
    if (!parsed.loaded) {
        return parsed;
    }
    XmlReadFailure failure;
    XmlRecordReader reader(root, failure);
    record.VisitFields(reader);
    return Finish(text, source, failure);
}

XmlReadResult ListFromXml(std::string_view text, std::string_view source, ListAccess& list) {
    pugi::xml_document doc;
    pugi::xml_node root;
    XmlReadResult parsed =
        ParseRoot(text, source, ArrayRootName(list.ElementTypeName()), doc, root);
    if (!parsed.loaded) {
        return parsed;
    }
    XmlReadFailure failure;
    XmlRecordReader reader(root, failure);
    reader.ReadItems(list);
    return Finish(text, source, failure);
}

bool WriteFileReplacing(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::path temp = path;
    temp += ".tmp";
    auto fail = [&](const std::string& why) {
        Log::Error("Could not write the XML file '" + path.string() + "': " + why);
        return false;
    };

    std::string reason;
    if (!WriteFile(temp, bytes, FileWriteSettings{.sync = true}, reason)) {
        // A half-written temporary file is ours to remove; anything else there is not.
        std::error_code ec;
        if (std::filesystem::is_regular_file(std::filesystem::symlink_status(temp, ec))) {
            std::filesystem::remove(temp, ec);
        }
        std::string why = "'";
        why += temp.string();
        why += "' ";
        why += reason;
        return fail(why);
    }

    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        return fail("cannot replace it with '" + temp.string() + "': " + ec.message());
    }
    NotePersistentWrite();
    return true;
}

XmlReadResult ReadFileBytes(const std::filesystem::path& path, std::string& bytes) {
    const FileReadResult read = ReadRegularFile(path, kMaxXmlFileBytes, bytes);
    if (!read.Read()) {
        XmlReadResult result = Failed(path.string() + ": " + read.reason);
        result.missing = read.Missing();
        return result;
    }
    XmlReadResult result;
    result.loaded = true;
    return result;
}

}  // namespace engine::detail
