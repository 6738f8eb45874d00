/*
 * Serves graphs by name from one static store that parses a file at the first request for it and
 * also remembers names with no usable file, so the disk is not asked again for them until the
 * assets folder changes.
 */
#include "engine/anim/AnimGraphLibrary.h"

#include <map>
#include <optional>
#include <string>

#include "engine/anim/AnimGraphFile.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

struct Store {
    std::filesystem::path folder;
    // nullopt: the file was missing or broken (reported once).
    std::map<std::string, std::optional<AnimGraph>, std::less<>> graphs;
};

}  // namespace

const AnimGraph* AnimGraphLibrary::Find(const std::filesystem::path& assets_dir,
                                        std::string_view name) {
    static Store store;
    if (name.empty()) {
        return nullptr;
    }
    if (store.folder != assets_dir) {
        store.graphs.clear();
        store.folder = assets_dir;
    }
    auto it = store.graphs.find(name);
    if (it == store.graphs.end()) {
        const std::filesystem::path file = assets_dir / "anim" / (std::string(name) + ".json");
        std::error_code ec;
        std::optional<AnimGraph> graph;
        if (std::filesystem::exists(file, ec)) {
            std::string error;
            graph = AnimGraphFile::Load(file, error);
            if (!graph) {
                Log::Error(error);
            }
        }
        it = store.graphs.emplace(std::string(name), std::move(graph)).first;
    }
    // Map nodes do not move when other names are added, so this address holds until the store is
    // cleared.
    return it->second ? &*it->second : nullptr;
}

}  // namespace engine
