/*
 * Turns a scene list file into an ordered table of uniquely named scenes and answers lookups on
 * it. Reading runs in stages: bounded file read, JSON parse, shape of the document, then each
 * entry in order. The first failure ends it with a message, so a caller gets a whole list or none.
 * A position in the array becomes the build index, which is why entries are appended in file order
 * and not sorted.
 */
#include "engine/scene/SceneList.h"

#include <set>

#include <nlohmann/json.hpp>

#include "engine/files/CheckedFile.h"
#include "engine/files/ConfinedPath.h"
#include "engine/files/JsonText.h"

namespace engine {

std::optional<SceneList> SceneList::Read(const std::filesystem::path& file, std::string& error) {
    const std::string label = "scene list '" + file.string() + "'";
    std::string text;
    const FileReadResult read = ReadRegularFile(file, kMaxFileBytes, text);
    if (!read.Read()) {
        error = label + ": cannot be read: " + read.reason;
        return std::nullopt;
    }
    nlohmann::json doc;
    std::string reason;
    if (!ParseJson(text, doc, reason)) {
        error = label + ": " + reason;
        return std::nullopt;
    }
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
        error = label + ": expected an object with a \"scenes\" array";
        return std::nullopt;
    }
    std::vector<SceneListEntry> entries;
    std::set<std::string> names;
    for (std::size_t i = 0; i < doc["scenes"].size(); ++i) {
        const nlohmann::json& e = doc["scenes"][i];
        if (!e.is_object() || !e.contains("name") || !e["name"].is_string() ||
            !e.contains("file") || !e["file"].is_string()) {
            error = label + ": entry " + std::to_string(i) +
                    " needs a \"name\" and a \"file\" (strings)";
            return std::nullopt;
        }
        SceneListEntry entry{e["name"].get<std::string>(), e["file"].get<std::string>()};
        if (!ConfinePath(file.parent_path(), entry.file, reason)) {
            error =
                label + ": entry " + std::to_string(i) + " (scene '" + entry.name + "'): " + reason;
            return std::nullopt;
        }
        // Purely textual and without a look at the disk, so it follows the folder check, which
        // sees the path as the file wrote it.
        entry.file = std::filesystem::path(entry.file).lexically_normal().string();
        // A set, not a scan of the entries: a list at the size bound has tens of thousands.
        if (!names.insert(entry.name).second) {
            error = label + ": entry " + std::to_string(i) + ": the name '" + entry.name +
                    "' is used twice";
            return std::nullopt;
        }
        entries.push_back(std::move(entry));
    }
    return SceneList(std::move(entries));
}

// A linear scan: the first match wins, which matters only for lists built through the constructor,
// as Read refuses duplicate names.
int SceneList::IndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The range is tested before the cast, so the -1 of IndexOf gives nullptr here.
const SceneListEntry* SceneList::At(int build_index) const {
    if (build_index < 0 || build_index >= Count()) {
        return nullptr;
    }
    return &entries_[static_cast<std::size_t>(build_index)];
}

}  // namespace engine
