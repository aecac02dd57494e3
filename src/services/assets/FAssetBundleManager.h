#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/Task.h"
#include "engine/resources/ResourceKind.h"
#include "engine/scene/Scene.h"
#include "services/assets/FAssetBundleEntry.h"

namespace game {

class FAssetBundle;
class FAssetLoadResultUnion;
class FDownloadRequest;

/// The door through which the interface loads its packaged assets by path: atlases, fonts and their texts. An
/// asset comes from the preloader's record of assets already loaded, else from the built-in resources, else from
/// the downloadable bundles that this catalogue maps by asset path.
class FAssetBundleManager {
public:
    enum class States { NeedToDownload = 0, Downloading = 1, ErrorDownloading = 2, DownloadComplete = 3 };
    /// Whether an object is of the type a caller asked for.
    using TypeCheck = bool (*)(const engine::Object*);
    using ObjectList = std::vector<engine::Ref<engine::Object>>;

    static constexpr const char* cPlatform = "Android";
    /// Where bundles come from when neither the root asset nor the configuration names a server: nobody.
    static constexpr const char* cDefaultRootURL = "https://bundles.example.invalid/";
    static constexpr const char* cRootURLAsset = "Data/AssetBundleRootURL";
    static constexpr const char* cSceneExtension = ".scene";
    static constexpr float cMaxRetryTimeout = 30.0f;
    static constexpr float cPhasePercentCap = 0.99f;

    /// One step of the content delivery, for whoever reports them; absent fields are those the step has not.
    struct FAssetBundleEvent {
        std::string clientActionName;
        std::optional<int> phase;
        std::optional<bool> isBackground;
        std::optional<std::int64_t> phaseBytes;
        std::optional<double> elapsedSec;
        std::optional<std::int64_t> bytesDownloaded;
        std::optional<double> transferRate;
        std::string bundleName;
        std::string bundleSha1String;
        std::optional<std::int64_t> bundleBytes;
        std::optional<float> phasePercentComplete;
        std::string requestURL;
        std::optional<int> requestResponseCode;
        std::string requestErrorMessage;
    };
    using LogAssetBundleEventDelegate = std::function<void(const FAssetBundleEvent&)>;

    /// Makes the hidden object and starts Init on it: reads the bundle list, downloads phase 0, then the rest in
    /// the background.
    static engine::TaskHandle StartInit(std::string filename, LogAssetBundleEventDelegate onLogAssetBundleEvent);
    static engine::Task Init(std::string filename, LogAssetBundleEventDelegate onLogAssetBundleEvent);
    static engine::Task BackgroundDownload();
    static void RetryDownload() { State().retryDownload = true; }
    static bool CanStartMap(std::string_view mapName);
    /// The cache check of a phase: opens what is cached with the right SHA-1, counts what is not.
    static engine::Task Preload(int phase);
    static engine::Task GetExistingHashes(int phase);
    /// Downloads, verifies and opens the phase's missing bundles, one at a time.
    static engine::Task Load(int phase);

    static bool IsDownloading();
    static bool IsBackgroundDownloading();
    static bool IsFinishedDownloading();
    static bool IsDownloadError() { return State().state == States::ErrorDownloading; }
    static bool IntrospectingBundles() { return State().introspectingBundles; }
    static std::int64_t BytesToDownload() { return State().bytesToDownload; }
    static std::int64_t BytesDownloaded();
    static std::int64_t CurrentDownloadSize() { return State().currentDownloadSize; }
    static float DownloadPercent();
    static float BackgroundDownloadPercent();
    static std::int64_t GetPhaseBytesToDownload(int phase);
    static float GetPhaseDownloadedPercent(int phase);
    static engine::Object* Instance();

    /// The asset of type T at the path (without extension, any letter case), or null; logs nothing of its own.
    template <class T>
    static engine::Ref<T> Get(std::string_view assetPath, engine::ResourceKind kind) {
        engine::Ref<engine::Object> found = Get(assetPath, kind, &IsA<T>);
        return engine::Ref<T>(engine::Cast<T>(found.Get()));
    }
    static engine::Ref<engine::Object> Get(std::string_view assetPath, engine::ResourceKind kind, TypeCheck isT);
    /// An asynchronous load of the asset; null when nothing can load it.
    static std::shared_ptr<FAssetLoadResultUnion> GetAsync(std::string_view assetPath, engine::ResourceKind kind);
    /// Every built-in asset of the kind below the path, then every bundle asset whose key begins with it.
    static ObjectList GetAll(std::string_view assetPath, engine::ResourceKind kind);

    static engine::Ref<engine::Object> GetAssetFromBundleOnly(std::string_view assetPath, engine::ResourceKind kind);
    static std::shared_ptr<FAssetLoadResultUnion> GetAssetFromBundleOnlyAsync(std::string_view assetPath,
                                                                              engine::ResourceKind kind);
    static void GetAllFromBundleOnly(std::string_view assetPathLower, engine::ResourceKind kind, ObjectList& results);

    /// Unloads the bundle that holds the asset and has garbage collected after it; an unknown path or a bundle
    /// already unloaded changes nothing.
    static void UnloadBundleByPath(std::string_view assetPath, bool unloadRelated);
    static void UnloadAssetBundle(FAssetBundleEntry* entry, bool unloadRelated);
    /// Unloads every open bundle whose name contains `search` ("" all), keeping what was loaded from them.
    static void UnloadAssetBundles(std::string_view search);
    static void UpdatePathToBundleMap();
    /// Opens the bundles kept for later, except those whose names contain a text of `excludeList`.
    static void LoadDelayLoadingAssetBundles(const std::vector<std::string>& excludeList);
    /// Takes over a bundle whose asynchronous open has finished.
    static void RegisterAsyncBundle(FAssetBundleEntry* entry);

    /// The open bundle of that name; null for an unknown name or a closed bundle.
    static FAssetBundle* GetBundle(std::string_view bundleName);
    static bool IsAssetDownloaded(std::string_view assetPath);
    static std::string GetPlatformString() { return cPlatform; }
    /// Logs each open bundle whose name contains `search`.
    static void BundleStatus(std::string_view search);

    static std::string GetCanonicalSceneName(std::string_view sceneName);
    static FAssetBundleEntry* GetBundleForScene(std::string_view sceneName);
    static bool LoadScene(std::string_view sceneName, engine::SceneLoadMode mode);
    /// The engine loads scenes whole, so the load is done when this returns; true when the scene loaded.
    static bool LoadSceneAsync(std::string_view sceneName, engine::SceneLoadMode mode);

    /// The key of the bundle maps: lower-cased, without a leading "assets/" and without extension.
    static std::string NormaliseKey(std::string_view assetPath);
    static std::string Lower(std::string_view text);

    /// The bundle list, in list order; entries are never removed. The list loader fills it.
    static std::vector<std::shared_ptr<FAssetBundleEntry>>& BundleEntries() { return State().bundleEntries; }
    /// Lower-cased scene path or name to canonical scene name, and canonical name to bundle; the list loader
    /// fills both.
    static FAssetBundleEntry::SceneNameMap& SceneNameMap() { return State().sceneNameMap; }
    static std::map<std::string, FAssetBundleEntry*, std::less<>>& CanonicalSceneToBundle() {
        return State().canonicalSceneToBundle;
    }
    static const FAssetBundleEntry::PathToBundleMap& AssetPathToBundleMap() { return State().assetPathToBundle; }
    static States DownloadState() { return State().state; }
    /// Makes this catalogue the interface's asset door (ui2d::FAssetDoor); start-up calls it once.
    static void InstallAssetDoor();
    /// Forgets the catalogue, as at launch.
    static void Reset();

    /// What the download phases share (the list, the cache check and the downloads use these).
    struct Catalogue {
        std::vector<std::shared_ptr<FAssetBundleEntry>> bundleEntries;
        FAssetBundleEntry::PathToBundleMap assetPathToBundle;
        std::map<std::string, FAssetBundleEntry*, std::less<>> assetPathToBundleEntry;
        FAssetBundleEntry::SceneNameMap sceneNameMap;
        std::map<std::string, FAssetBundleEntry*, std::less<>> canonicalSceneToBundle;
        std::string filename;
        std::string rootURL;
        bool retryDownload = false;
        bool useStreamingAssets = false;
        bool backgroundDownloadMode = false;
        bool introspectingBundles = false;
        std::shared_ptr<FDownloadRequest> currentDownload;
        std::int64_t currentDownloadSize = 0;
        std::vector<std::string> assetsToNotPreload;
        std::vector<std::string> ftueMaps{"MapStoryFTUE001", "MapStoryFTUE002"};
        float backgroundDownloadBaseProgress = 0.0f;
        float downloadRetryTimeout = 0.0f;
        int loadPhase = 0;
        std::map<int, std::int64_t> bytesToDownloadPerPhase;
        std::int64_t bytesToDownload = 0;
        std::int64_t bytesDownloaded = 0;
        States state = States::NeedToDownload;
        std::function<void(int)> onDownloadPhaseComplete;
        LogAssetBundleEventDelegate onLogAssetBundleEvent;
        engine::Weak<engine::Object> instance;
    };
    static Catalogue& State();

private:
    template <class T>
    static bool IsA(const engine::Object* object) {
        return dynamic_cast<const T*>(object) != nullptr;
    }
    /// The entry for a lower-cased key that is unloaded but on disk, reopened; false when it stays closed.
    static bool ReopenUnloaded(const std::string& key);
    static void CollectAfterUnload();
    /// Reads the bundle list into the catalogue; false when there is no list or it is not XML.
    static bool ReadBundleList(const std::string& filename);
    static void RaiseEvent(FAssetBundleEvent event);
    /// An event with the phase and the background flag; BundleEvent adds `GetPhaseBytesToDownload`.
    static FAssetBundleEvent PhaseEvent(const char* name, int phase);
    static FAssetBundleEvent BundleEvent(const char* name, int phase);
    /// The bytes the phase's cache check found to download, 0 before it ran.
    static std::int64_t RecordedPhaseBytes(int phase);
    /// Opens a cached bundle at the check, as the switches say; waits while the preloader opens it.
    static engine::Task OpenCached(FAssetBundleEntry* entry, int phase);
    /// One bundle's download, verification and opening; false when the phase has to stop.
    static engine::Task LoadOne(FAssetBundleEntry* entry, int phase, std::shared_ptr<bool> succeeded);
};

}  // namespace game
