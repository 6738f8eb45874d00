#pragma once
/// The two folders the engine reads and writes files in:
/// - the persistent-data folder: per user, writable, kept between runs (preferences database,
///   XML records, analytics logs);
/// - the streaming-assets folder: read-only data shipped with the game (`assets/`).
///
/// The main loop builds one from `--data-dir` (or `DefaultPersistentDataPath`) and the assets
/// folder; tests pass a temporary folder. Paths are kept as given (not made absolute).

#include <filesystem>
#include <string_view>

namespace engine {

class DataFolders {
public:
    /// `persistent_data` need not exist yet (see `EnsurePersistentData`).
    DataFolders(std::filesystem::path persistent_data, std::filesystem::path streaming_assets);

    /// The per-user default for the application named `app_folder` (a plain folder name):
    /// `$XDG_DATA_HOME/<app_folder>` when XDG_DATA_HOME is an absolute path, else
    /// `$HOME/.local/share/<app_folder>` when HOME is set, else `<app_folder>` under the system's
    /// temporary folder.
    static std::filesystem::path DefaultPersistentDataPath(std::string_view app_folder);

    /// The persistent-data folder. Valid as long as this object.
    const std::filesystem::path& PersistentData() const { return persistent_data_; }
    /// The read-only streaming-assets folder. Valid as long as this object.
    const std::filesystem::path& StreamingAssets() const { return streaming_assets_; }

    /// Creates the persistent-data folder and its missing parents. Returns true when it exists
    /// as a folder afterwards; logs an error naming the folder and returns false otherwise.
    bool EnsurePersistentData() const;

private:
    std::filesystem::path persistent_data_;
    std::filesystem::path streaming_assets_;
};

}  // namespace engine
