#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/GameObject.h"

namespace engine {
class Texture;
class WebRequest;
}  // namespace engine

namespace game {

/// One download of the cache in flight, on a hidden object of its own: an HTTP GET, or a read of a cached file.
/// It tells its handlers how it ended, then goes.
class FDownloadEntry final : public engine::Component {
public:
    /// Answers whether the answer may be stored in the cache.
    using SuccessHandler = std::function<bool(FDownloadEntry& entry)>;
    using FailedHandler = std::function<void(FDownloadEntry& entry, const std::string& error)>;

    static constexpr const char* cObjectPrefix = "zDownloadEntry(";
    static constexpr const char* cFileScheme = "file://";

    static FDownloadEntry* Create(const std::string& url, const std::string& originalURL, bool saveToCache,
                                  float cacheTTL, bool fromCache);

    const std::string& OriginalURL() const { return mOriginalURL; }
    /// The address read: the cached file's for a cache read.
    const std::string& URL() const { return mUrl; }
    float CacheTTL = 0.0f;
    bool FromCache = false;

    /// The answer's bytes; none while there is no answer.
    std::optional<std::string> Bytes() const;
    /// The answer decoded as a picture; null without an answer or when it is none.
    engine::Ref<engine::Texture> MakeTexture2D() const;
    /// Stops waiting and goes, telling nobody.
    void Cancel();

    /// Handlers are known by their key, so that one can be taken off again; safe from any thread.
    void AddSucceeded(const void* key, SuccessHandler handler);
    void RemoveSucceeded(const void* key);
    void AddFailed(const void* key, FailedHandler handler);
    void RemoveFailed(const void* key);

private:
    engine::Task InternalWait(bool saveToCache);
    /// The error of a finished download; empty when it went well.
    std::string DownloadError() const;
    bool RaiseSucceeded();
    void RaiseFailed(const std::string& error);

    std::string mUrl;
    std::string mOriginalURL;
    std::shared_ptr<engine::WebRequest> mRequest;
    std::optional<std::string> mFileBytes;
    std::string mFileError;
    engine::TaskHandle mWait;

    mutable std::mutex mHandlersLock;
    std::vector<std::pair<const void*, SuccessHandler>> mSucceeded;
    std::vector<std::pair<const void*, FailedHandler>> mFailed;
};

}  // namespace game
