#pragma once
/// XML records: a bound record type (`Bind` plus `kRecordName`), or a `std::vector` of them,
/// written to and read from XML files in the layout of the system's stored files:
///
///     <?xml version="1.0" encoding="utf-8"?>
///     <CSceneInfoData xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="...">
///       <SceneConfigEntries>
///         <CSceneConfigEntry>
///           <SceneName>Level1</SceneName>
///           <HumanReadableName />
///         </CSceneConfigEntry>
///       </SceneConfigEntries>
///     </CSceneInfoData>
///
/// Writing: UTF-8 without a byte-order mark, "\n" line ends, two-space indentation, no line
/// end after the root's closing tag. The root element is the record name, or "ArrayOf" plus
/// the item type name (first letter upper case) for a vector. One element per field in
/// declaration order:
/// - bool "true"/"false"; int and int64 in decimal; float and double in their shortest exact
///   form (`std::to_chars`: 0.1F is "0.1", 90 is "90", 1e-7F is "1e-07"), INF, -INF, NaN;
/// - a string as escaped text (a carriage return as `&#13;`), an empty one as `<Name />`; an
///   absent optional string is left out (inside a list it is `<string xsi:nil="true" />` so
///   that items keep their places);
/// - Vec2/Vec3/Vec4/Color/Quat as x, y, z, w child elements;
/// - an enumeration by name, or by number when the value has no name;
/// - a nested record as an element holding its fields; a list as an element holding one
///   element per item, named after the item type (`kRecordName`, "int", "string", ...).
/// - `Ref` fields and lists of them are not part of XML records and are left out.
///
/// Reading takes any whitespace, elements in any order, skips unknown elements and leaves a
/// field whose element is missing at its default value (the target type's default, not the
/// caller's old value). A read fails as a whole on malformed XML, a wrong root element, a
/// number, boolean or enumeration value that does not parse, or a value out of range; the
/// target is then left untouched. Reads do not log: the result carries the message, and the
/// caller decides how loud a missing or broken file is. No DTD or external entity is processed.
///
/// Main thread or one thread at a time per target; the functions keep no state.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Fields.h"

namespace engine {

/// Largest XML file read: 16 MiB. The records are the scene information and hierarchy snapshots,
/// a few kilobytes each; the bound only keeps a wrong or damaged file from being taken whole.
inline constexpr std::size_t kMaxXmlFileBytes = 16U * 1024U * 1024U;

/// Result of reading an XML record.
struct XmlReadResult {
    /// True when the target now holds what was read.
    bool loaded = false;
    /// True when the file does not exist (`loaded` is false then). A first run has no files.
    bool missing = false;
    /// Why the read failed, "<source>:<line>:<column>: <what>" where a place is known; empty
    /// when `loaded`.
    std::string error;
};

/// Types that can be the root of an XML file: a bound record with a `kRecordName`, or a
/// `std::vector` of items whose type has a name.
template <class T>
concept XmlRoot = (BoundRecord<T> && !RecordName<T>().empty()) ||
                  (IsVector<T>::value && !TypeNameOf<typename T::value_type>().empty());

namespace detail {

std::string RecordToXml(RecordAccess& record);
std::string ListToXml(ListAccess& list);
XmlReadResult RecordFromXml(std::string_view text, std::string_view source, RecordAccess& record);
XmlReadResult ListFromXml(std::string_view text, std::string_view source, ListAccess& list);
bool WriteFileReplacing(const std::filesystem::path& path, std::string_view bytes);
XmlReadResult ReadFileBytes(const std::filesystem::path& path, std::string& bytes);

template <class T>
std::string ToXml(T& value) {
    if constexpr (IsVector<T>::value) {
        VectorAccess<typename T::value_type> list(value);
        return ListToXml(list);
    } else {
        RecordAccess record = AccessRecord(value);
        return RecordToXml(record);
    }
}

template <class T>
XmlReadResult FromXml(std::string_view text, std::string_view source, T& out) {
    T read{};
    XmlReadResult result;
    if constexpr (IsVector<T>::value) {
        VectorAccess<typename T::value_type> list(read);
        result = ListFromXml(text, source, list);
    } else {
        RecordAccess record = AccessRecord(read);
        result = RecordFromXml(text, source, record);
    }
    if (result.loaded) {
        out = std::move(read);
    }
    return result;
}

}  // namespace detail

/// The XML text of `value` (a record or a vector of records). Does not change `value`; it is
/// taken by non-const reference only because field visitors are.
template <XmlRoot T>
std::string ToXmlString(T& value) {
    return detail::ToXml(value);
}

/// Reads `text` (UTF-8, or any encoding pugixml detects from a byte-order mark) into `out`.
/// `source` names the text in error messages (a file name, a URL).
template <XmlRoot T>
XmlReadResult FromXmlString(std::string_view text, T& out, std::string_view source = "XML text") {
    return detail::FromXml(text, source, out);
}

/// Writes `value` to `path`, replacing the file as a whole: the text goes to `path` + ".tmp"
/// in the same folder, which is flushed to disk and then renamed over `path`, so a failed or
/// interrupted write leaves the previous file readable. The folder must exist; something other
/// than a regular file where the temporary file goes is refused, not opened. Returns false and
/// logs an error naming the file on failure.
template <XmlRoot T>
bool WriteXmlFile(const std::filesystem::path& path, T& value) {
    return detail::WriteFileReplacing(path, detail::ToXml(value));
}

/// Reads the file at `path` into `out`. A missing file gives `loaded == false`,
/// `missing == true` and an error ending in "not found"; something that is not a regular file (a
/// folder, a FIFO, a device) or a file larger than `kMaxXmlFileBytes` is refused unread, with
/// the reason (see `engine/files/CheckedFile.h`); see `XmlReadResult`.
template <XmlRoot T>
XmlReadResult ReadXmlFile(const std::filesystem::path& path, T& out) {
    std::string bytes;
    XmlReadResult result = detail::ReadFileBytes(path, bytes);
    if (!result.loaded) {
        return result;
    }
    return detail::FromXml(bytes, path.string(), out);
}

}  // namespace engine
