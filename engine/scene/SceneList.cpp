#include "engine/scene/SceneList.h"

#include <fstream>

#include <nlohmann/json.hpp>

namespace engine {

std::optional<SceneList> SceneList::Read(const std::filesystem::path& file, std::string& error) {
    const std::string label = "scene list '" + file.string() + "'";
    std::ifstream in(file);
    if (!in) {
        error = label + ": cannot be read";
        return std::nullopt;
    }
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        error = label + ": not valid JSON: " + e.what();
        return std::nullopt;
    }
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
        error = label + ": expected an object with a \"scenes\" array";
        return std::nullopt;
    }
    std::vector<SceneListEntry> entries;
    for (std::size_t i = 0; i < doc["scenes"].size(); ++i) {
        const nlohmann::json& e = doc["scenes"][i];
        if (!e.is_object() || !e.contains("name") || !e["name"].is_string() ||
            !e.contains("file") || !e["file"].is_string()) {
            error = label + ": entry " + std::to_string(i) +
                    " needs a \"name\" and a \"file\" (strings)";
            return std::nullopt;
        }
        SceneListEntry entry{e["name"].get<std::string>(), e["file"].get<std::string>()};
        for (const SceneListEntry& other : entries) {
            if (other.name == entry.name) {
                error = label + ": entry " + std::to_string(i) + ": the name '" + entry.name +
                        "' is used twice";
                return std::nullopt;
            }
        }
        entries.push_back(std::move(entry));
    }
    return SceneList(std::move(entries));
}

int SceneList::IndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const SceneListEntry* SceneList::At(int build_index) const {
    if (build_index < 0 || build_index >= Count()) {
        return nullptr;
    }
    return &entries_[static_cast<std::size_t>(build_index)];
}

}  // namespace engine
