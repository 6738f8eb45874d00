/*
 * Answers a request from disk in one blocking step: Send only arms it, and the first Poll after
 * that settles the flags, the buffer and the progress together, so later polls return at once.
 */
#include "framework/StreamingAssetFileRequest.h"

#include <system_error>
#include <utility>

#include "engine/files/CheckedFile.h"

CStreamingAssetFileRequest::CStreamingAssetFileRequest(std::filesystem::path path)
    : path_(std::move(path)) {}

std::unique_ptr<IStreamingAssetRequest> CStreamingAssetFileRequest::Create(
    const std::filesystem::path& path) {
    return std::make_unique<CStreamingAssetFileRequest>(path);
}

void CStreamingAssetFileRequest::Send() {
    sent_ = true;
}

void CStreamingAssetFileRequest::Poll() {
    if (!sent_ || progress_ >= 1.0F) {
        return;
    }
    // Set before the outcome is known, so both early returns below also leave the request
    // finished.
    progress_ = 1.0F;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path_, ec)) {
        // As a server's "not found": an error answer, received in full, with no bytes.
        http_error_ = true;
        buffer_.IsDone = true;
        return;
    }
    if (!engine::ReadRegularFile(path_, kMaxFileBytes, buffer_.Data).Read()) {
        network_error_ = true;
        return;
    }
    buffer_.IsDone = true;
}
