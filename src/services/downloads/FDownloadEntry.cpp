#include "services/downloads/FDownloadEntry.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "core/FLog.h"
#include "engine/net/WebRequest.h"
#include "engine/render/Texture.h"
#include "services/downloads/FDownloadManager.h"

namespace game {
namespace {

constexpr long cHttpOk = 200;

template <class List>
void RemoveKey(List& list, const void* key) {
    std::erase_if(list, [key](const auto& handler) { return handler.first == key; });
}

}  // namespace

FDownloadEntry* FDownloadEntry::Create(const std::string& url, const std::string& originalURL, bool saveToCache,
                                       float cacheTTL, bool fromCache) {
    engine::Ref<engine::GameObject> holder = engine::GameObject::Create(cObjectPrefix + url + ")");
    holder->DontDestroyOnLoad();
    auto* entry = holder->AddComponent<FDownloadEntry>();
    entry->mUrl = url;
    entry->mOriginalURL = originalURL;
    entry->CacheTTL = cacheTTL;
    entry->FromCache = fromCache;
    if (fromCache) {
        const std::string path = url.starts_with(cFileScheme) ? url.substr(std::strlen(cFileScheme)) : url;
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        if (in.fail() && !in.eof())
            entry->mFileError = "could not read " + path + ": " + std::strerror(errno);
        else
            entry->mFileBytes = bytes.str();
    } else {
        entry->mRequest = engine::WebRequest::Get(url);
        entry->mRequest->Send();
    }
    entry->mWait = entry->StartTask(entry->InternalWait(saveToCache));
    return entry;
}

std::optional<std::string> FDownloadEntry::Bytes() const {
    if (FromCache) return mFileBytes;
    if (!mRequest || !mRequest->IsDone() || mRequest->IsNetworkError()) return std::nullopt;
    return mRequest->Body();
}

engine::Ref<engine::Texture> FDownloadEntry::MakeTexture2D() const {
    const std::optional<std::string> bytes = Bytes();
    if (!bytes) return nullptr;
    return engine::Texture::Decode({reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()}, mUrl);
}

void FDownloadEntry::Cancel() {
    mWait.Stop();
    Go().Destroy();
}

std::string FDownloadEntry::DownloadError() const {
    if (FromCache) return mFileError;
    if (mRequest->IsNetworkError()) return mRequest->Error();
    // A refused request (400 or more) reads as its bare status, as does any other answer but 200.
    const long status = mRequest->ResponseCode();
    return status == cHttpOk ? std::string() : std::to_string(status);
}

engine::Task FDownloadEntry::InternalWait(bool saveToCache) {
    // Handlers are attached after Create returns, so even a cache read answers from the next frame.
    co_await engine::NextFrame();
    while (mRequest && !mRequest->IsDone()) co_await engine::NextFrame();
    const std::string error = DownloadError();
    if (!error.empty()) {
        // The callers of the cache fail quietly; a reply cut off for its size or its time is worth a line.
        if (mRequest && mRequest->IsOverLimit()) core::FLog::Error("Download of " + mUrl + " stopped: " + error);
        RaiseFailed(error);
    } else {
        const bool store = RaiseSucceeded();
        const std::optional<std::string> bytes = Bytes();
        if (store && saveToCache && bytes)
            FDownloadManager::SaveToCache(
                mOriginalURL, {reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()}, CacheTTL);
    }
    Go().Destroy();
}

bool FDownloadEntry::RaiseSucceeded() {
    std::vector<std::pair<const void*, SuccessHandler>> handlers;
    {
        std::lock_guard guard(mHandlersLock);
        handlers = mSucceeded;
    }
    bool answer = true;
    for (auto& [key, handler] : handlers) answer = handler(*this);
    return answer;
}

void FDownloadEntry::RaiseFailed(const std::string& error) {
    std::vector<std::pair<const void*, FailedHandler>> handlers;
    {
        std::lock_guard guard(mHandlersLock);
        handlers = mFailed;
    }
    for (auto& [key, handler] : handlers) handler(*this, error);
}

void FDownloadEntry::AddSucceeded(const void* key, SuccessHandler handler) {
    std::lock_guard guard(mHandlersLock);
    RemoveKey(mSucceeded, key);
    mSucceeded.emplace_back(key, std::move(handler));
}

void FDownloadEntry::RemoveSucceeded(const void* key) {
    std::lock_guard guard(mHandlersLock);
    RemoveKey(mSucceeded, key);
}

void FDownloadEntry::AddFailed(const void* key, FailedHandler handler) {
    std::lock_guard guard(mHandlersLock);
    RemoveKey(mFailed, key);
    mFailed.emplace_back(key, std::move(handler));
}

void FDownloadEntry::RemoveFailed(const void* key) {
    std::lock_guard guard(mHandlersLock);
    RemoveKey(mFailed, key);
}

}  // namespace game
