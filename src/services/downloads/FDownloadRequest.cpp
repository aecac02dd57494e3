#include "services/downloads/FDownloadRequest.h"

#include "services/downloads/FDownloadRequestManager.h"

namespace game {

FDownloadRequest::FDownloadRequest(std::string url, std::string destFilename)
    : Url(std::move(url)), DestFilename(std::move(destFilename)) {}

std::shared_ptr<FDownloadRequest> FDownloadRequest::Download(std::string url, std::string destFilename) {
    auto request = std::make_shared<FDownloadRequest>(std::move(url), std::move(destFilename));
    request->Start();
    return request;
}

void FDownloadRequest::Start() {
    const int id = FDownloadRequestManager::StartRequest(shared_from_this());
    // A second start is refused without touching the transfer that runs, so the request keeps its number.
    if (id < 0 && InstanceID >= 0) return;
    InstanceID = id;
    if (InstanceID < 0) IsError = true;
}

void FDownloadRequest::Abort() {
    FDownloadRequestManager::AbortRequest(shared_from_this());
    InstanceID = -1;
    WasAborted = true;
}

void FDownloadRequest::SetError(std::optional<std::string> message) {
    ErrorMessage = std::move(message);
    IsError = true;
}

int FDownloadRequest::DownloadedBytes() {
    if (InstanceID < 0) return mLastDownloadedBytes;
    const int bytes = FDownloadRequestManager::GetDownloadedBytes(this);
    if (bytes >= 0) mLastDownloadedBytes = bytes;
    return mLastDownloadedBytes;
}

}  // namespace game
