#pragma once

#include <memory>
#include <string>

#include "engine/Object.h"

namespace game {

class FAssetBundleCreateRequest;
class FAssetBundleRequest;
class FQueuedAssetReqest;
class FResourceRequest;

/// One asynchronous asset load, in progress or done: at most one of the three pending operations, and the
/// loaded asset once known. Requests of the preloader that want the same load share one holder, whose owner is
/// the request that made it.
class FAssetLoadResultUnion {
public:
    std::shared_ptr<FAssetBundleCreateRequest> mAssetBundleCreateRequest;
    std::shared_ptr<FResourceRequest> mResourceRequest;
    std::shared_ptr<FAssetBundleRequest> mAssetBundleRequest;
    engine::Ref<engine::Object> mLoadResult;
    std::weak_ptr<FQueuedAssetReqest> mOwner;
    bool mHasOwner = false;

    bool HasPendingOperation() const { return mAssetBundleCreateRequest || mResourceRequest || mAssetBundleRequest; }
    /// The request that owns the holder; null without one or once it has gone.
    std::shared_ptr<FQueuedAssetReqest> Owner() const { return mOwner.lock(); }
    void SetOwner(const std::shared_ptr<FQueuedAssetReqest>& owner) {
        mOwner = owner;
        mHasOwner = owner != nullptr;
    }
    /// "status: " and the done flag and progress of each pending operation, for logs.
    std::string GetStatusString() const;
};

}  // namespace game
