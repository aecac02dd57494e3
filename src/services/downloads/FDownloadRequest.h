#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace game {

/// One file download that a caller holds and polls: the address, the file its body goes into, and how it ended.
class FDownloadRequest : public std::enable_shared_from_this<FDownloadRequest> {
public:
    FDownloadRequest(std::string url, std::string destFilename);
    /// A new request, started.
    static std::shared_ptr<FDownloadRequest> Download(std::string url, std::string destFilename);

    void Start();
    void Abort();
    void SetError(std::optional<std::string> message);
    void SetSuccess() { IsSuccess = true; }
    bool IsDone() const { return IsError || IsSuccess; }
    /// Bytes received so far; once the request is no longer started, the last count obtained.
    int DownloadedBytes();

    std::string Url;
    std::string DestFilename;
    /// The most bytes the file may take, set before the start: a longer body fails the download and the file is
    /// removed. Negative: no bound.
    std::int64_t MaxBytes = -1;
    int InstanceID = -1;
    bool IsError = false;
    std::optional<std::string> ErrorMessage;
    bool IsSuccess = false;
    bool WasAborted = false;
    /// No road reports a response code; it stays -1.
    int ResponseCode = -1;

private:
    int mLastDownloadedBytes = 0;
};

}  // namespace game
