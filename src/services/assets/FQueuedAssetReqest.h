#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/resources/ResourceKind.h"

namespace game {

class FAssetBundleEntry;
class FAssetLoadResultUnion;

/// One load that the preloader runs ahead of need: an asset by path, loaded synchronously or asynchronously, or
/// the opening of a bundle. It is stepped by the preloader's queue and retried when a load yields nothing.
class FQueuedAssetReqest : public std::enable_shared_from_this<FQueuedAssetReqest> {
public:
    enum class eState {
        NotRequested = 0,
        BundleRequestWaiting = 1,
        RequestedWaiting = 2,
        Finished = 3,
        Failed = 4,
        DupeRequest = 5,
    };
    static constexpr int cAttempts = 5;

    FQueuedAssetReqest(std::string path, engine::ResourceKind kind, bool async);

    bool Async;
    std::string mPath;
    engine::ResourceKind mKind;
    std::shared_ptr<FAssetLoadResultUnion> LoadResultUnion;
    eState State = eState::NotRequested;
    int Retries = cAttempts;
    bool BundleOnly = false;
    FAssetBundleEntry* BundleEntry = nullptr;

    /// Makes this a request that only opens the entry's bundle, and starts the open unless one is pending.
    void StartBundleRequest(FAssetBundleEntry* entry);
    /// Starts the load (or, synchronously, does it).
    void MakeRequest();
    /// Looks at what is pending and moves on when it is done; `checkFizzled` retries a request with nothing
    /// pending.
    void Update(bool checkFizzled);
    /// Starts another attempt; false once the attempts are used up, which fails the request.
    bool Retry();
    bool AsyncFizzled() const;

    void StartTimer() {}
    void LogTime(std::string_view /*category*/) {}
    float GetElapsed() const { return 0.0f; }

    static std::string_view StateName(eState state);

private:
    void FinishWhenLoaded(engine::Object* result, const char* what);
};

}  // namespace game
