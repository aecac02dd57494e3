/*
 * Takes one queued load from request to result. MakeRequest asks the catalogue for a load and sets
 * the state from the holder it gets; Update polls that holder, and an asset whose bundle must open
 * first goes through MakeRequest a second time once it is open. Retry begins again with a fresh
 * holder while tries remain. Requests may share a holder, which belongs to the one that claimed it
 * first.
 */
#include "services/assets/FQueuedAssetReqest.h"

#include <fmt/format.h>

#include "services/assets/FAssetBundle.h"
#include "services/assets/FAssetBundleEntry.h"
#include "services/assets/FAssetBundleManager.h"
#include "services/assets/FAssetLoadResultUnion.h"
#include "services/assets/FAssetPreloader.h"
#include "services/assets/FResourceRequest.h"

namespace game {

namespace {
std::string Frame() {
    return FAssetPreloader::FrameText();
}
}  // namespace

FQueuedAssetReqest::FQueuedAssetReqest(std::string path, engine::ResourceKind kind, bool async)
    : Async(async), mPath(std::move(path)), mKind(kind), LoadResultUnion(std::make_shared<FAssetLoadResultUnion>()) {}

std::string_view FQueuedAssetReqest::StateName(eState state) {
    switch (state) {
        case eState::NotRequested: return "NotRequested";
        case eState::BundleRequestWaiting: return "BundleRequestWaiting";
        case eState::RequestedWaiting: return "RequestedWaiting";
        case eState::Finished: return "Finished";
        case eState::Failed: return "Failed";
        case eState::DupeRequest: return "DupeRequest";
    }
    return "";
}

void FQueuedAssetReqest::StartBundleRequest(FAssetBundleEntry* entry) {
    BundleEntry = entry;
    // Makes Update end at the open bundle instead of going on to ask for an asset.
    BundleOnly = true;
    if (!entry || entry->BundleRequest()) return;
    LoadResultUnion = std::make_shared<FAssetLoadResultUnion>();
    LoadResultUnion->mAssetBundleCreateRequest = entry->PreLoadBundleFromLocalFileAsync();
    State = eState::BundleRequestWaiting;
}

void FQueuedAssetReqest::MakeRequest() {
    FAssetPreloader::LogLine(fmt::format("Making reqest frame:{} path:{}", Frame(), mPath));
    const auto logState = [&](const char* label) {
        FAssetPreloader::LogLine(fmt::format("{}{} path:{}", label, Frame(), mPath));
    };
    if (!Async) {
        engine::Ref<engine::Object> asset = FAssetBundleManager::Get<engine::Object>(mPath, mKind);
        if (!asset) return;
        LoadResultUnion->mLoadResult = asset;
        State = eState::Finished;
        return;
    }
    std::shared_ptr<FAssetLoadResultUnion> holder = FAssetBundleManager::GetAsync(mPath, mKind);
    if (!holder) {
        // The state is otherwise left alone, so a request still NotRequested is tried again by a
        // later UpdateQueue.
        if (--Retries <= 0) State = eState::Failed;
        return;
    }
    LoadResultUnion = holder;
    // The first request to arrive claims the holder. mHasOwner stays set after that request has
    // gone, so a latecomer becomes a duplicate rather than taking over. shared_from_this needs the
    // request to be held by a shared_ptr already.
    if (!holder->mHasOwner) holder->SetOwner(shared_from_this());
    if (holder->Owner().get() != this) {
        State = eState::DupeRequest;
        logState("this is a dupe request frame:");
    } else if (holder->mLoadResult) {
        State = eState::Finished;
        logState("eState.Finished frame:");
    } else if (holder->mAssetBundleCreateRequest) {
        State = eState::BundleRequestWaiting;
        logState("eState.BundleRequestWaiting frame:");
    } else if (holder->mResourceRequest || holder->mAssetBundleRequest) {
        State = eState::RequestedWaiting;
        logState("eState.RequestedWaiting frame:");
    }
}

// A loaded result does not count as pending, so Update(true) suits only requests that are still
// waiting.
bool FQueuedAssetReqest::AsyncFizzled() const {
    return !LoadResultUnion || !LoadResultUnion->HasPendingOperation();
}

void FQueuedAssetReqest::Update(bool checkFizzled) {
    if (State == eState::Failed) return;
    if (checkFizzled && AsyncFizzled()) {
        FAssetPreloader::LogError(fmt::format("Update:AsyncFizzled:{} path:{}", Frame(), mPath));
        Retry();
        return;
    }
    if (!LoadResultUnion) return;
    if (State == eState::BundleRequestWaiting) {
        // The copy keeps the operation alive while MakeRequest or Retry replaces the holder it
        // came from.
        const auto open = LoadResultUnion->mAssetBundleCreateRequest;
        if (open && open->IsDone()) {
            if (open->Bundle()) {
                FAssetPreloader::LogLine(
                    fmt::format("Finished mAssetBundleCreateRequest frame:{} path:{}", Frame(), mPath));
                if (BundleOnly) {
                    State = eState::Finished;
                } else {
                    // The bundle is open: now the asset itself.
                    LoadResultUnion = std::make_shared<FAssetLoadResultUnion>();
                    MakeRequest();
                }
            } else {
                Retry();
            }
        }
    }
    // Not chained to the step above: MakeRequest may just have moved the request to
    // RequestedWaiting with a load that is already done.
    if (State != eState::RequestedWaiting) return;
    if (const auto load = LoadResultUnion->mResourceRequest; load && load->IsDone())
        FinishWhenLoaded(load->Asset(), "Finished asyncResourceRequest frame:");
    // The first check may have finished the request or, through Retry, given it another holder, so
    // both are read again.
    if (State != eState::RequestedWaiting) return;
    if (const auto load = LoadResultUnion->mAssetBundleRequest; load && load->IsDone())
        FinishWhenLoaded(load->Asset(), "Finished asyncAssetBundleRequest frame:");
}

void FQueuedAssetReqest::FinishWhenLoaded(engine::Object* result, const char* what) {
    // Written into the holder rather than the request, so whoever shares the holder sees it.
    LoadResultUnion->mLoadResult = result;
    if (!result) {
        Retry();
        return;
    }
    State = eState::Finished;
    FAssetPreloader::LogLine(fmt::format("{}{} path:{}", what, Frame(), mPath));
}

bool FQueuedAssetReqest::Retry() {
    FAssetPreloader::LogError(fmt::format("FQueuedAssetReqest:Retry:{} path:{} count: {} state: {}", Frame(), mPath,
                                          Retries, StateName(State)));
    LoadResultUnion = std::make_shared<FAssetLoadResultUnion>();
    MakeRequest();
    // With Retries at 2 and a holder found each time, the first call leaves 1 and returns true,
    // the second reaches 0 and sets Failed.
    if (--Retries == 0) {
        State = eState::Failed;
        return false;
    }
    return true;
}

}  // namespace game
