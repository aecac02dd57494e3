/*
 * Opens one bundle's local file, either directly or by taking over a pending asynchronous open,
 * and records the outcome in the entry's flags. A successful open publishes the bundle's
 * normalised asset keys in the caller's path map. With bundle unloading enabled the entry also
 * remembers those keys, so it can be found again once its bundle has been closed.
 */
#include "services/assets/FAssetBundleEntry.h"

#include <fmt/format.h>

#include <filesystem>

#include "core/FAssert.h"
#include "core/FConfigCore.h"
#include "core/FLog.h"
#include "engine/Time.h"
#include "services/assets/FAssetBundle.h"
#include "services/assets/FAssetBundleManager.h"

namespace game {

bool FAssetBundleEntry::LoadBundleFromLocalFile(PathToBundleMap& assetPathToBundle, const SceneNameMap& /*sceneNames*/,
                                                bool quiet, bool forceLoad, std::string_view otherPath) {
    core::FLog::Warning(fmt::format("LoadBundleFromLocalFile {} {}", Name, engine::Time::RealSeconds()));
    // True does not promise an open bundle: an entry kept closed leaves here with Bundle null and
    // the path map untouched.
    if (DontPreload && !forceLoad) {
        if (!otherPath.empty() || std::filesystem::exists(LocalFilename)) FileDownloaded = true;
        Bundle = nullptr;
        return true;
    }
    if (mBundleRequest) {
        // A request that has not finished is dropped, and the file is then opened synchronously
        // below.
        if (mBundleRequest->IsDone()) Bundle = mBundleRequest->Bundle();
        mBundleRequest = nullptr;
    }
    if (!FAssetBundle::IsOpen(Bundle.Get())) {
        Bundle = FAssetBundle::LoadFromFile(LocalFilename);
        if (!Bundle) {
            if (!quiet) core::FLog::Error("Failed to load: " + Name, true);
            return false;
        }
    }
    FileDownloaded = true;
    BundleKnownGood = true;
    core::FLog::Log("Loaded bundle: " + Name, true);
    mStrippedNames.clear();
    for (const std::string& assetName : Bundle->GetAllAssetNames()) {
        const std::string key = FAssetBundleManager::NormaliseKey(assetName);
        auto claimed = assetPathToBundle.find(key);
        // A key may still point at a bundle that was unloaded, so only a different bundle that is
        // open counts as a clash.
        if (claimed != assetPathToBundle.end() && claimed->second != Bundle &&
            FAssetBundle::IsOpen(claimed->second.Get()))
            core::FAssert::Fail(fmt::format("Asset '{}' for bundle '{}' already found in '{}'", assetName, Name,
                                            claimed->second->Name()));
        assetPathToBundle.insert_or_assign(key, Bundle);
        if (core::FConfigCore::AssetBundleUnloading) mStrippedNames.push_back(key);
    }
    Unloaded = false;
    return true;
}

std::shared_ptr<FAssetBundleCreateRequest> FAssetBundleEntry::PreLoadBundleFromLocalFileAsync() {
    if (!mBundleRequest) mBundleRequest = FAssetBundle::LoadFromFileAsync(LocalFilename);
    return mBundleRequest;
}

}  // namespace game
