#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/FCoreUtil.h"
#include "engine/Object.h"

namespace game {

class FAssetBundle;
class FAssetBundleCreateRequest;

/// One downloadable bundle of the bundle list: where it comes from, where its file lies, how it is checked, and
/// whether it is open now.
class FAssetBundleEntry {
public:
    using PathToBundleMap = std::map<std::string, engine::Ref<FAssetBundle>, std::less<>>;
    using SceneNameMap = std::map<std::string, std::string, std::less<>>;

    static constexpr const char* cCacheFolder = "/AssetBundleCache/";
    static constexpr const char* cHashSuffix = ".hash";

    std::string Name;
    std::string Url;
    std::string LocalFilename;
    core::FBytes Sha1;
    std::optional<core::FBytes> ExistingFileSha1;
    std::int64_t FileSize = 0;
    int Phase = -1;
    bool AlwaysStream = false;
    bool DontPreload = false;
    bool DelayLoading = false;
    engine::Ref<FAssetBundle> Bundle;
    bool Unloaded = true;
    bool FileDownloaded = false;
    bool BundleKnownGood = false;
    bool ExistingHashFoundThisSession = false;

    /// The file beside the bundle's that holds the 20 bytes of its SHA-1.
    std::string HashFilename() const { return LocalFilename + cHashSuffix; }
    std::string Sha1String() const { return core::FCoreUtil::HexString(Sha1); }
    /// The normalised keys of the bundle's assets, as of its last opening.
    const std::vector<std::string>& StrippedNames() const { return mStrippedNames; }
    /// The list names the bundle's assets before it is ever opened.
    void AddStrippedName(std::string key) { mStrippedNames.push_back(std::move(key)); }
    const std::shared_ptr<FAssetBundleCreateRequest>& BundleRequest() const { return mBundleRequest; }

    /// Opens the bundle (unless it is kept closed) and maps each of its asset keys to it in `assetPathToBundle`,
    /// the later bundle winning a key. `sceneNames` is accepted for callers that keep it and is not read.
    /// False, with an error line unless `quiet`, when the file cannot be opened.
    bool LoadBundleFromLocalFile(PathToBundleMap& assetPathToBundle, const SceneNameMap& sceneNames, bool quiet,
                                 bool forceLoad, std::string_view otherPath);
    /// Starts an asynchronous open of the local file unless one is pending; the pending open.
    std::shared_ptr<FAssetBundleCreateRequest> PreLoadBundleFromLocalFileAsync();

private:
    std::vector<std::string> mStrippedNames;
    std::shared_ptr<FAssetBundleCreateRequest> mBundleRequest;
};

}  // namespace game
