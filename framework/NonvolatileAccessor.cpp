/*
 * Holds the accessor's helpers that do not depend on the record type: folder lookup, file check
 * and error logging. Without a running application both folder functions return an empty path,
 * which the accessor tests before building a file path.
 */
#include "framework/NonvolatileAccessor.h"

#include <system_error>

#include "engine/app/Runtime.h"
#include "engine/core/Log.h"

namespace nonvolatile_detail {

std::filesystem::path PersistentDataFolder() {
    engine::Runtime* runtime = engine::Runtime::Current();
    if (runtime == nullptr) {
        engine::Log::Error(
            "CNonvolatileAccessor: no application is running, no persistent-data folder");
        return {};
    }
    return runtime->Folders().PersistentData();
}

std::filesystem::path StreamingAssetsFolder() {
    engine::Runtime* runtime = engine::Runtime::Current();
    if (runtime == nullptr) {
        engine::Log::Error(
            "CNonvolatileAccessor: no application is running, no streaming-assets folder");
        return {};
    }
    return runtime->Folders().StreamingAssets();
}

bool Exists(const std::filesystem::path& path) {
    std::error_code ec;
    // The error_code overload returns false instead of throwing when the path cannot be examined.
    return std::filesystem::is_regular_file(path, ec);
}

void ReportUnreadable(const std::string& error) {
    engine::Log::Error("CNonvolatileAccessor: no record read: " + error);
}

}  // namespace nonvolatile_detail
