#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/resources/ResourceKind.h"

namespace game {

class FAssetBundleEntry;
class FAssetLoadResultUnion;
class FQueuedAssetReqest;

/// Keeps a record, per asset path, of assets already loaded, so that asking again gives the same object while it
/// lives; and runs a queue of loads ahead of need, which a caller that needs one early can wait for. Each update
/// starts at most one queued load, the first not yet started of the front `cStartWindow`, so that loads ahead of
/// need never crowd the frame; a caller's wait gives up after `FConfigCore::JITTimeout` seconds.
class FAssetPreloader {
public:
    /// One path's record: a weak link to its asset, and a strong one for assets that are to stay loaded.
    class MultiRef {
    public:
        MultiRef(engine::Object* obj, bool keepAlive);
        bool IsAlive() const { return mWeakRef.Get() != nullptr; }
        template <class T>
        T* GetRef() const {
            return engine::Cast<T>(mWeakRef.Get());
        }
        bool KeepsAlive() const { return mDirectRef != nullptr; }
        void UpdateRef(engine::Object* obj);
        void UpgradeToDirectRef() { mDirectRef = mWeakRef.Get(); }
        void ClearDirectRef() { mDirectRef = nullptr; }

    private:
        engine::Weak<engine::Object> mWeakRef;
        engine::Ref<engine::Object> mDirectRef;
    };

    static constexpr float cWaitLogSeconds = 0.25f;
    static constexpr int cWaitStepMilliseconds = 5;
    static constexpr int cStartWindow = 2;

    /// The preloader's log switch; every line it writes waits for it.
    static inline bool Log = false;

    /// The recorded asset, else the result of the queued request for the path, waited for.
    static engine::Object* GetPreloadedAsset(std::string_view path);
    static std::shared_ptr<FAssetLoadResultUnion> GetPreloadedAssetAsync(std::string_view path);
    static void RegisterLoaded(std::string_view path, engine::Object* loaded, bool preloaded) {
        SetPreloaded(path, loaded, preloaded);
    }
    /// Records the asset; a path whose first asset is alive keeps it.
    static void SetPreloaded(std::string_view path, engine::Object* obj, bool preloaded);
    /// The recorded asset, also when it has been destroyed; null without a live record.
    static engine::Object* GetPreloaded(std::string_view path);
    /// Loads the path now, unless recorded, and keeps it alive.
    static engine::Ref<engine::Object> PreloadAsset(std::string_view path, engine::ResourceKind kind);

    static void QueuePreloadAsset(std::string_view path, engine::ResourceKind kind, bool async);
    static void QueuePreloadAssetBundle(FAssetBundleEntry* entry);
    /// One step of the queue: moves every request on, drops the ended ones, starts at most one.
    static void UpdateQueue();
    static int GetQueueLength() { return static_cast<int>(Queue().size()); }
    static std::shared_ptr<FQueuedAssetReqest> GetFromQueue(std::string_view path);
    static const std::vector<std::shared_ptr<FQueuedAssetReqest>>& Queue() { return State().queue; }

    /// Empties the queue; the record stays.
    static void ClearRecords() { State().queue.clear(); }
    /// Lets go of every asset the record kept alive.
    static void ClearMultiRefs();
    static const MultiRef* Record(std::string_view path);
    /// Forgets the record and the queue, as at launch.
    static void Reset();

    /// Whether an object has been destroyed though still referenced: callers take it for none.
    static bool IsDestroyed(const engine::Object* object);

    /// The preloader's log, written only while Log is on; `console` also writes the engine console.
    static void LogLine(std::string_view text, bool console = true);
    static void LogWarning(std::string_view text, bool console = true);
    static void LogError(std::string_view text, bool console = true);
    static std::string FrameText();

private:
    struct Preloads {
        std::map<std::string, MultiRef, std::less<>> records;
        std::vector<std::shared_ptr<FQueuedAssetReqest>> queue;
    };
    static Preloads& State();
    static engine::Object* WaitFor(std::shared_ptr<FQueuedAssetReqest> request, std::string_view path);
};

}  // namespace game
