#pragma once
// Reads and writes one XML record type (a bound record with `kRecordName`, or a `std::vector`
// of them) as files in the persistent-data folder, at absolute paths, or in the streaming-assets
// folder. Each read and write is complete when the call returns; the accessor keeps nothing
// between calls but its request factory.
//
// A missing file reads as "not loaded" with no record. A file that exists but does not hold a
// readable record of the type (malformed XML, another root element, a bad value) also reads as
// "not loaded", with an error naming the file and the fault in the debug log.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/files/XmlRecord.h"
#include "framework/IStreamingAssetRequest.h"
#include "framework/StreamingAssetFileRequest.h"

namespace nonvolatile_detail {

/// The persistent-data folder of the running application; empty (and an error in the debug
/// log) when none runs.
std::filesystem::path PersistentDataFolder();
/// The streaming-assets folder of the running application; empty (and an error) when none runs.
std::filesystem::path StreamingAssetsFolder();
/// Whether a regular file (or a link to one) exists at `path`; false on any error.
bool Exists(const std::filesystem::path& path);
/// Logs the error of a read that found something it could not use; `error` names the file.
void ReportUnreadable(const std::string& error);

}  // namespace nonvolatile_detail

template <engine::XmlRoot T>
class CNonvolatileAccessor {
public:
    /// How `ReadOnAndroid` fetches a streaming-assets file; a file read by default. Tests put a
    /// request of their own here.
    CStreamingAssetRequestFactory RequestFactory = &CStreamingAssetFileRequest::Create;

    /// Whether a file exists at `abs_path`.
    bool IsExist(const std::filesystem::path& abs_path) const {
        return nonvolatile_detail::Exists(abs_path);
    }

    /// Whether the file persistent-data folder + "/" + `rel_path` exists. Logs
    /// "Read Attempt: " + that path first.
    bool IsExistRelative(std::string_view rel_path) const {
        const std::string path = RelativeToPersistentData(rel_path);
        if (path.empty()) {
            return false;
        }
        engine::Log::Message("Read Attempt: " + path);
        return IsExist(path);
    }

    /// `WriteAbsolute` to persistent-data folder + "/" + `file_name`.
    bool Write(const T& val, std::string_view file_name) const {
        const std::string path = RelativeToPersistentData(file_name);
        return !path.empty() && WriteAbsolute(val, path);
    }

    /// Writes `val` to `absolute_path`, replacing an existing file as a whole: a failed write
    /// leaves the previous file readable. The folder must exist. False (and an error in the
    /// debug log naming the file) on failure.
    bool WriteAbsolute(const T& val, const std::filesystem::path& absolute_path) const {
        // The XML layer takes the value by non-const reference only because its field visitors
        // do; writing never changes it.
        return engine::WriteXmlFile(absolute_path, const_cast<T&>(val));
    }

    /// `ReadAbsoulte` of the persistent-data folder joined with `file_name` (an absolute
    /// `file_name` stands for itself).
    std::optional<T> Read(std::string_view file_name, bool& is_loaded) const {
        is_loaded = false;
        const std::filesystem::path folder = nonvolatile_detail::PersistentDataFolder();
        if (folder.empty()) {
            return std::nullopt;
        }
        return ReadAbsoulte(folder / file_name, is_loaded);
    }

    /// Logs "Read Attempt: " + `absolute_path`, then reads the file. The record, with
    /// `is_loaded` true; none with `is_loaded` false when the file is missing or unreadable.
    std::optional<T> ReadAbsoulte(const std::filesystem::path& absolute_path,
                                  bool& is_loaded) const {
        is_loaded = false;
        engine::Log::Message("Read Attempt: " + absolute_path.string());
        if (!IsExist(absolute_path)) {
            return std::nullopt;
        }
        T record{};
        const engine::XmlReadResult result = engine::ReadXmlFile(absolute_path, record);
        if (!result.loaded) {
            nonvolatile_detail::ReportUnreadable(result.error);
            return std::nullopt;
        }
        is_loaded = true;
        return record;
    }

    /// A file shipped for reading: on this platform the streaming-assets folder is not needed
    /// for that, and the file is read from the persistent-data folder (`Read`).
    std::optional<T> ReadAbsoulteFromStreamingAsset(std::string_view file_name,
                                                    bool& is_loaded) const {
        return Read(file_name, is_loaded);
    }

    /// Fetches streaming-assets folder / `file_name` through a request of `RequestFactory`,
    /// blocking until the request finishes or fails, with the "Read Attempt On Android" and
    /// "XYZW ..." messages in the debug log along the way. The record with `is_loaded` true;
    /// none with `is_loaded` false when the request failed or the bytes are not a readable
    /// record.
    std::optional<T> ReadOnAndroid(std::string_view file_name, bool& is_loaded) const {
        using engine::Log;
        is_loaded = false;
        const std::filesystem::path folder = nonvolatile_detail::StreamingAssetsFolder();
        if (folder.empty()) {
            return std::nullopt;
        }
        const std::filesystem::path path = folder / file_name;
        Log::Message("Read Attempt On Android: " + path.string());
        if (!IsExist(path)) {
            // The plain check can miss files that the request still reaches: go on.
            Log::Message("Read Attempt On Android Failed, File not exist: " + path.string());
        }

        const std::unique_ptr<IStreamingAssetRequest> request =
            RequestFactory ? RequestFactory(path) : nullptr;
        if (request == nullptr) {
            nonvolatile_detail::ReportUnreadable(path.string() + ": no request could be made");
            return std::nullopt;
        }
        request->Send();
        while (request->DownloadProgress() < 1.0F) {
            if (request->IsHttpError() || request->IsNetworkError()) {
                Log::Message("XYZW Read Attempt HTTP or Network Error");
                return std::nullopt;
            }
            request->Poll();
        }

        Log::Message("XYZW Next step is load stream");
        const SDownloadBuffer* buffer = request->DownloadBuffer();
        if (request->IsHttpError() || buffer == nullptr || !buffer->IsDone) {
            Log::Message("XYZW Read Attempt downloadHandler Error");
            if (request->IsHttpError()) {
                Log::Message("XYZW Read Attempt downloadHandler Error Reason: HTTP Error");
            }
            if (buffer == nullptr) {
                Log::Message(
                    "XYZW Read Attempt downloadHandler Error Reason: downloadHandler null");
            } else if (!buffer->IsDone) {
                Log::Message(
                    "XYZW Read Attempt downloadHandler Error Reason: downloadHandler isnotdone");
            }
            return std::nullopt;
        }
        if (!buffer->Data.empty()) {
            Log::Message("XYZW Stream Data is Ok");
        }

        Log::Message("XYZW Deserialiazing Stream...");
        T record{};
        const engine::XmlReadResult result =
            engine::FromXmlString(buffer->Data, record, path.string());
        if (!result.loaded) {
            // Bytes that are no record of T are a failed read, not a record.
            nonvolatile_detail::ReportUnreadable(result.error);
            return std::nullopt;
        }
        is_loaded = true;
        Log::Message("XYZW Deserialized Stream success");
        // A read that succeeds always yields a record, so "XYZW Deserialized Stream is null"
        // has no case here.
        Log::Message("XYZW Deserialized Stream is ok");
        return record;
    }

private:
    // Persistent-data folder + "/" + `name` as plain text; empty when no application runs
    // (never "/" + `name`, which would reach the file system's root).
    static std::string RelativeToPersistentData(std::string_view name) {
        std::string path = nonvolatile_detail::PersistentDataFolder().string();
        if (path.empty()) {
            return path;
        }
        path += '/';
        path += name;
        return path;
    }
};
