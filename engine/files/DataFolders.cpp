/*
 * Derives a per-user data folder from the environment and creates it on request. The constructor
 * and the path lookup only handle path values; folders are made in `EnsurePersistentData` alone,
 * so a caller runs that before writing there.
 */
#include "engine/files/DataFolders.h"

#include <cstdlib>
#include <string>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

// An unset and an empty variable mean the same to the XDG rules.
const char* Env(const char* name) {
    const char* value = std::getenv(name);
    return (value != nullptr && *value != '\0') ? value : nullptr;
}

}  // namespace

DataFolders::DataFolders(std::filesystem::path persistent_data,
                         std::filesystem::path streaming_assets)
    : persistent_data_(std::move(persistent_data)),
      streaming_assets_(std::move(streaming_assets)) {}

std::filesystem::path DataFolders::DefaultPersistentDataPath(std::string_view app_folder) {
    const std::filesystem::path folder(app_folder);
    // The XDG base-directory rules say a relative XDG_DATA_HOME is invalid and to be ignored.
    if (const char* xdg = Env("XDG_DATA_HOME")) {
        std::filesystem::path base(xdg);
        // A relative value such as "data" falls through to HOME instead of being joined to the
        // working directory.
        if (base.is_absolute()) {
            return base / folder;
        }
    }
    if (const char* home = Env("HOME")) {
        return std::filesystem::path(home) / ".local" / "share" / folder;
    }
    // With an error code the lookup does not throw when the system names no usable temporary
    // folder.
    std::error_code ec;
    std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    if (ec) {
        temp = "/tmp";
    }
    return temp / folder;
}

bool DataFolders::EnsurePersistentData() const {
    std::error_code ec;
    std::filesystem::create_directories(persistent_data_, ec);
    // The check reuses `ec`, so its own failure also supplies the reason logged below.
    if (!ec && std::filesystem::is_directory(persistent_data_, ec)) {
        return true;
    }
    std::string reason = ec ? ec.message() : std::string("a file of that name is in the way");
    Log::Error("Could not create the persistent-data folder '" + persistent_data_.string() +
               "': " + reason);
    return false;
}

}  // namespace engine
