#pragma once
// A streaming-assets request served from the local file system: the whole file is read on the
// first `Poll`.

#include <cstddef>
#include <filesystem>
#include <memory>

#include "framework/IStreamingAssetRequest.h"

class CStreamingAssetFileRequest final : public IStreamingAssetRequest {
public:
    /// A request for the file at `path`; nothing is read before `Send` and `Poll`.
    explicit CStreamingAssetFileRequest(std::filesystem::path path);

    /// A new request for `path`; fits `CStreamingAssetRequestFactory`.
    static std::unique_ptr<IStreamingAssetRequest> Create(const std::filesystem::path& path);

    void Send() override;
    /// Largest file served: 64 MiB, far above the records read this way (kilobytes).
    static constexpr std::size_t kMaxFileBytes = 64U * 1024U * 1024U;

    /// Reads the file. A missing file (or anything but a regular file: a folder, a FIFO) is an
    /// HTTP error with a complete, empty buffer, as a web server answers "not found"; a file
    /// that exists but cannot be read to its end, or is larger than `kMaxFileBytes`, is a
    /// network error with an incomplete, empty buffer. Either way the request is finished
    /// afterwards (progress 1).
    void Poll() override;
    float DownloadProgress() const override { return progress_; }
    bool IsHttpError() const override { return http_error_; }
    bool IsNetworkError() const override { return network_error_; }
    const SDownloadBuffer* DownloadBuffer() const override { return sent_ ? &buffer_ : nullptr; }

private:
    std::filesystem::path path_;
    SDownloadBuffer buffer_;
    float progress_ = 0.0F;
    bool sent_ = false;
    bool http_error_ = false;
    bool network_error_ = false;
};
