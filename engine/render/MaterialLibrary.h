#pragma once
/// Materials shared by name. The library of a run is read from `materials.json` in the assets
/// folder on first use:
///
///     {"Street": [0.35, 0.36, 0.4, 1], "Glass": {"color": [0.6, 0.8, 1, 0.4]},
///      "Ghost": {"color": [1, 1, 1, 1], "transparent": true}}
///
/// A missing file gives an empty library (no message: a game may make its materials in code);
/// a broken file or entry gives an error naming it. An unknown name gives a warning (once per
/// name) and the grey fallback material, so that a typo in a scene file shows on screen.

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/render/Material.h"

namespace engine {

class MaterialLibrary {
public:
    /// The library of the live runtime's assets folder (loaded again when the folder changes,
    /// as between tests). Without a runtime, an empty library.
    static MaterialLibrary& Shared();

    /// Largest materials file read: 1 MiB, where the game's file is a few kilobytes.
    static constexpr std::size_t kMaxFileBytes = 1024U * 1024U;

    /// Replaces the contents with `path`'s materials. False (and an error) on a broken file, or
    /// one that is not a regular file or is larger than `kMaxFileBytes`; true and an empty
    /// library when there is no file.
    bool LoadFile(const std::filesystem::path& path);
    /// Adds or replaces a material under its name.
    void Add(std::shared_ptr<Material> material);
    /// The material called `name`, or nullptr.
    std::shared_ptr<Material> Find(std::string_view name) const;
    /// The material called `name`, or the fallback (with a warning the first time).
    std::shared_ptr<Material> Get(std::string_view name);
    /// The grey material used for unknown names and empty slots.
    static std::shared_ptr<Material> Fallback();
    void Clear();

private:
    std::map<std::string, std::shared_ptr<Material>, std::less<>> materials_;
    std::set<std::string, std::less<>> warned_;
    std::filesystem::path source_;
};

}  // namespace engine
