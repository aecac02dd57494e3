/*
 * Keeps loaded assets findable by path and moves a queue of early loads along. A queued asset
 * request does nothing until UpdateQueue, called repeatedly, starts it; later updates poll it,
 * write its asset into the record and drop it. A caller in a hurry uses GetPreloadedAsset, which
 * reads the record first and then blocks in WaitFor on the queued request. Record and queue live
 * in one static state that no lock guards.
 */
#include "services/assets/FAssetPreloader.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "core/FConfigCore.h"
#include "core/FLog.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "services/assets/FAssetBundle.h"
#include "services/assets/FAssetBundleEntry.h"
#include "services/assets/FAssetBundleManager.h"
#include "services/assets/FAssetLoadResultUnion.h"
#include "services/assets/FQueuedAssetReqest.h"
#include "services/assets/FResourceRequest.h"

namespace game {

using eState = FQueuedAssetReqest::eState;

// ---- Record ----

FAssetPreloader::MultiRef::MultiRef(engine::Object* obj, bool keepAlive) : mWeakRef(obj) {
    // Without either condition the record only watches the asset, which may go away once nobody
    // else holds it.
    if (keepAlive || core::FConfigCore::JITMaxCache) mDirectRef = obj;
}

// Leaves the record weak, so a caller that wants the new object kept calls UpgradeToDirectRef
// afterwards, as SetPreloaded does.
void FAssetPreloader::MultiRef::UpdateRef(engine::Object* obj) {
    mWeakRef = obj;
    mDirectRef = nullptr;
}

FAssetPreloader::Preloads& FAssetPreloader::State() {
    static Preloads preloads;
    return preloads;
}

void FAssetPreloader::Reset() {
    State() = Preloads{};
    Log = false;
}

std::string FAssetPreloader::FrameText() {
    return std::to_string(engine::Time::FrameCount());
}

void FAssetPreloader::LogLine(std::string_view text, bool console) {
    if (Log) core::FLog::Log(text, console);
}

void FAssetPreloader::LogWarning(std::string_view text, bool console) {
    if (Log) core::FLog::Warning(text, console);
}

void FAssetPreloader::LogError(std::string_view text, bool console) {
    if (Log) core::FLog::Error(text, console);
}

// Only game objects and components are asked; another kind of object, or null, for which both
// casts fail, counts as not destroyed.
bool FAssetPreloader::IsDestroyed(const engine::Object* object) {
    if (const auto* go = dynamic_cast<const engine::GameObject*>(object)) return go->IsDestroyed();
    if (const auto* component = dynamic_cast<const engine::Component*>(object)) return component->IsDestroyed();
    return false;
}

// The path is matched exactly, letter case included. A record whose asset has gone is still
// returned, so callers check IsAlive too.
const FAssetPreloader::MultiRef* FAssetPreloader::Record(std::string_view path) {
    const auto found = State().records.find(path);
    return found == State().records.end() ? nullptr : &found->second;
}

void FAssetPreloader::SetPreloaded(std::string_view path, engine::Object* obj, bool preloaded) {
    auto& records = State().records;
    const auto found = records.find(path);
    if (found == records.end()) {
        records.emplace(std::string(path), MultiRef(obj, preloaded));
        return;
    }
    MultiRef& record = found->second;
    // A dead record is refilled in place. A live one stays untouched whatever `preloaded` says:
    // registering again does not turn a weak record into a strong one.
    if (!record.IsAlive()) {
        record.UpdateRef(obj);
        if (preloaded) record.UpgradeToDirectRef();
    } else if (record.GetRef<engine::Object>() == obj) {
        LogLine(fmt::format("Already have same ref for: {}", path), false);
    } else {
        LogWarning(fmt::format("Duplicate loading of asset: {}", path), false);
    }
}

engine::Object* FAssetPreloader::GetPreloaded(std::string_view path) {
    const MultiRef* record = Record(path);
    if (!record) return nullptr;
    if (!record->IsAlive()) {
        LogWarning(fmt::format("GetPreloaded weak reference not alive:{} path:{}", FrameText(), path));
        return nullptr;
    }
    engine::Object* asset = record->GetRef<engine::Object>();
    if (IsDestroyed(asset))
        LogWarning(fmt::format("GetPreloaded weak reference alive but result destroyed:{} path:{}", FrameText(), path));
    return asset;
}

engine::Ref<engine::Object> FAssetPreloader::PreloadAsset(std::string_view path, engine::ResourceKind kind) {
    if (const MultiRef* record = Record(path); record && record->IsAlive()) return record->GetRef<engine::Object>();
    engine::Ref<engine::Object> asset = FAssetBundleManager::Get<engine::Object>(path, kind);
    // Only a load that succeeded is recorded, so a path that gave null is looked up again next
    // time.
    if (asset) SetPreloaded(path, asset.Get(), true);
    return asset;
}

void FAssetPreloader::ClearMultiRefs() {
    for (auto& [path, record] : State().records) record.ClearDirectRef();
}

// ---- Queue ----

std::shared_ptr<FQueuedAssetReqest> FAssetPreloader::GetFromQueue(std::string_view path) {
    for (const auto& request : State().queue)
        if (request->mPath == path) return request;
    return nullptr;
}

void FAssetPreloader::QueuePreloadAsset(std::string_view path, engine::ResourceKind kind, bool async) {
    const MultiRef* record = Record(path);
    if ((record && record->IsAlive()) || GetFromQueue(path)) return;
    LogLine(fmt::format("Queuing reqest frame:{} path:{}", FrameText(), path));
    State().queue.push_back(std::make_shared<FQueuedAssetReqest>(std::string(path), kind, async));
}

void FAssetPreloader::QueuePreloadAssetBundle(FAssetBundleEntry* entry) {
    if (!entry || entry->BundleRequest()) return;
    LogLine("Queuing reqest frame:" + FrameText());
    auto request = std::make_shared<FQueuedAssetReqest>(std::string(), engine::ResourceKind::Bytes, true);
    // The open begins here, not in UpdateQueue, so it does not count towards the one start per
    // update.
    request->StartBundleRequest(entry);
    State().queue.push_back(std::move(request));
}

void FAssetPreloader::UpdateQueue() {
    if (!core::FConfigCore::AssetJITPreload) return;
    // Set afresh on each update, which also ends the logging that WaitFor switches on.
    Log = core::FConfigCore::JITLog;
    std::vector<std::shared_ptr<FQueuedAssetReqest>> ended;
    // Iterating over a copy keeps the loop valid should a step add to or clear the queue, and
    // keeps each request alive meanwhile.
    const auto requests = State().queue;
    for (const auto& request : requests) {
        request->Update(false);
        if (request->State == eState::Finished) {
            // This also picks up a request that WaitFor brought to its end, since WaitFor itself
            // records nothing.
            if (request->LoadResultUnion && request->LoadResultUnion->mLoadResult) {
                RegisterLoaded(request->mPath, request->LoadResultUnion->mLoadResult.Get(), true);
                ended.push_back(request);
            }
            if (request->BundleOnly) {
                if (request->BundleEntry) FAssetBundleManager::RegisterAsyncBundle(request->BundleEntry);
                ended.push_back(request);
            }
        } else if (request->State == eState::Failed || request->State == eState::DupeRequest) {
            // A duplicate can go because the load belongs to the holder's owner; a failed path can
            // be queued again once its request is dropped.
            ended.push_back(request);
        }
    }
    auto& queue = State().queue;
    std::erase_if(queue, [&](const auto& request) { return std::ranges::find(ended, request) != ended.end(); });
    const int window = std::min(cStartWindow, static_cast<int>(queue.size()));
    // With five requests queued the window is 2: if the first is waiting and the second
    // NotRequested, the second starts; if both are waiting, the third stays unstarted until one of
    // them leaves the queue.
    for (int i = 0; i < window; ++i) {
        if (queue[i]->State != eState::NotRequested) continue;
        queue[i]->MakeRequest();
        break;
    }
}

// ---- Waiting ----

engine::Object* FAssetPreloader::GetPreloadedAsset(std::string_view path) {
    if (engine::Object* recorded = GetPreloaded(path)) return recorded;
    std::shared_ptr<FQueuedAssetReqest> request = GetFromQueue(path);
    if (!request) return nullptr;
    LogLine(fmt::format("Asset being requested async already:{} path:{}", FrameText(), path));
    return WaitFor(std::move(request), path);
}

// Blocks the calling thread until the request ends, fails or times out. A request still
// NotRequested is not started here: the loop is skipped and the result is null.
engine::Object* FAssetPreloader::WaitFor(std::shared_ptr<FQueuedAssetReqest> request, std::string_view path) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    // Set one second back, beyond cWaitLogSeconds, so the first pass logs at once.
    auto lastLog = start - std::chrono::seconds(1);
    const auto stateName = [&] { return std::string(FQueuedAssetReqest::StateName(request->State)); };
    while (request->State == eState::BundleRequestWaiting || request->State == eState::RequestedWaiting) {
        Log = true;
        const auto now = Clock::now();
        // The clock is not restarted when the wait moves on to another request, so JITTimeout
        // covers the whole chain.
        if (std::chrono::duration<float>(now - start).count() > core::FConfigCore::JITTimeout) {
            LogLine(fmt::format("JITTimeout:{} path:{}", FrameText(), path), false);
            LogLine(fmt::format(" reqState:{} path:{}", stateName(), path), false);
            if (request->LoadResultUnion) LogLine(request->LoadResultUnion->GetStatusString(), false);
            request->State = eState::Failed;
            return nullptr;
        }
        if (std::chrono::duration<float>(now - lastLog).count() >= cWaitLogSeconds) {
            lastLog = now;
            LogLine(fmt::format("Trying to get asset that is being async loaded:{} reqState:{} path:{}", FrameText(),
                                stateName(), path));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(cWaitStepMilliseconds));
        // A built-in load belongs to this thread, so waiting for it means doing it now.
        if (request->LoadResultUnion && request->LoadResultUnion->mResourceRequest && !FAsyncLoad::CompletionHeld())
            request->LoadResultUnion->mResourceRequest->Asset();
        // Passing true makes a request that has lost its pending operation retry now instead of
        // idling until the timeout.
        request->Update(true);
        if (request->State == eState::DupeRequest && request->LoadResultUnion) {
            LogLine(
                fmt::format("GetPreloadedAsset duperequest:{} reqState:{} path:{}", FrameText(), stateName(), path));
            std::shared_ptr<FQueuedAssetReqest> owner = request->LoadResultUnion->Owner();
            if (!owner || owner == request) return nullptr;
            // The result will arrive at the owner, so the wait goes on with that request; the loop
            // condition is tested anew, and an owner already Finished goes straight to the result
            // below.
            request = std::move(owner);
            continue;
        }
        if (request->State == eState::Failed) return nullptr;
    }
    if (request->State == eState::Finished && request->LoadResultUnion) {
        LogLine(fmt::format("GetPreloadedAsset success:{} reqState:{} path:{}", FrameText(), stateName(), path));
        return request->LoadResultUnion->mLoadResult.Get();
    }
    return nullptr;
}

std::shared_ptr<FAssetLoadResultUnion> FAssetPreloader::GetPreloadedAssetAsync(std::string_view path) {
    if (const MultiRef* record = Record(path); record && record->IsAlive()) {
        auto holder = std::make_shared<FAssetLoadResultUnion>();
        holder->mLoadResult = record->GetRef<engine::Object>();
        return holder;
    }
    std::shared_ptr<FQueuedAssetReqest> request = GetFromQueue(path);
    if (!request) return nullptr;
    if (request->State == eState::Failed) {
        LogLine(fmt::format("GetPreloadedAssetAsync  prev request failed:{} path:{}", FrameText(), path));
        return nullptr;
    }
    // The caller gets the queue's own holder and so shares its load. A request not yet started has
    // an empty holder and falls through to null.
    if (request->LoadResultUnion && request->LoadResultUnion->HasPendingOperation()) return request->LoadResultUnion;
    if (request->LoadResultUnion)
        LogLine(fmt::format("GetPreloadedAssetAsync  request ignored no asyncprogress:{} path:{}", FrameText(), path));
    return nullptr;
}

}  // namespace game
