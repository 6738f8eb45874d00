#pragma once
// A read of one streaming-assets file through a web request, for platforms whose
// streaming-assets folder is not a plain directory.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

/// What a request has received.
struct SDownloadBuffer {
    /// The bytes received so far.
    std::string Data;
    /// True once every byte has arrived.
    bool IsDone = false;
};

class IStreamingAssetRequest {
public:
    virtual ~IStreamingAssetRequest() = default;

    /// Starts the GET of the request's path into memory. Called once, before anything else.
    virtual void Send() = 0;
    /// Lets the request make progress; the reader calls it until `DownloadProgress` reaches 1
    /// or an error is reported. An implementation must get to one of the two: the reader blocks
    /// until then.
    virtual void Poll() = 0;
    /// 0..1; 1 when the request has finished, with or without an error.
    virtual float DownloadProgress() const = 0;
    /// The server answered with an error status (the file is missing, for a file read).
    virtual bool IsHttpError() const = 0;
    /// The transfer itself failed (no connection, the read broke off).
    virtual bool IsNetworkError() const = 0;
    /// The buffer the answer is received into, or null when the request has none. Valid as
    /// long as the request.
    virtual const SDownloadBuffer* DownloadBuffer() const = 0;
};

/// Makes the request for one absolute path.
using CStreamingAssetRequestFactory =
    std::function<std::unique_ptr<IStreamingAssetRequest>(const std::filesystem::path& path)>;
