#include "services/JsonLinesFile.h"

#include <cmath>
#include <system_error>
#include <utility>

#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/files/CheckedFile.h"
#include "services/AnalyticsValueText.h"

CJsonLinesFile::CJsonLinesFile(std::filesystem::path relative_path)
    : relative_path_(std::move(relative_path)) {}

std::filesystem::path CJsonLinesFile::CurrentPath() const {
    engine::Runtime* runtime = engine::Runtime::Current();
    if (runtime == nullptr) {
        return {};
    }
    return runtime->Folders().PersistentData() / relative_path_;
}

bool CJsonLinesFile::Append(const nlohmann::json& object) {
    const std::filesystem::path path = CurrentPath();
    std::string why = " (no runtime)";
    bool ok = !path.empty();
    if (ok) {
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
        // A bad text must not make the recorder throw into the analytics hub.
        const std::string line =
            object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
        // Only a regular file: opening a FIFO for writing would wait for a reader for ever.
        std::string reason;
        ok = engine::WriteFile(
            path, line, engine::FileWriteSettings{.append = true, .max_bytes = kMaxFileBytes},
            reason);
        why = ": it " + reason;
    }
    if (!ok) {
        if (!failure_reported_) {
            engine::Log::Error("Analytics recorder cannot write " +
                               (path.empty() ? relative_path_.string() : path.string()) + why);
            failure_reported_ = true;
        }
        return false;
    }
    failure_reported_ = false;
    return true;
}

nlohmann::json CJsonLinesFile::Number(float value) {
    if (!std::isfinite(value)) {
        return nullptr;
    }
    // Through the shortest text, so that the double nlohmann keeps prints as the float did
    // (nlohmann's reader does not depend on the locale's decimal point).
    return nlohmann::json::parse(CAnalyticsValueText::Float(value));
}
