#pragma once

#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/resources/ResourceKind.h"
#include "services/assets/FAsyncLoad.h"

namespace game {

class FAssetBundle;

namespace detail {
struct FZipArchive;
}

/// An asynchronous open of a bundle file: the file is read and its directory parsed on a worker thread.
class FAssetBundleCreateRequest final : public FAsyncLoad {
public:
    explicit FAssetBundleCreateRequest(std::filesystem::path file);
    bool IsDone() const override;
    /// The opened bundle once done; null when the file could not be opened. Waits for the worker when asked
    /// early.
    FAssetBundle* Bundle();

private:
    std::filesystem::path mFile;
    std::shared_future<std::shared_ptr<detail::FZipArchive>> mArchive;
    engine::Ref<FAssetBundle> mBundle;
    bool mTaken = false;
};

/// An asynchronous load of one asset from an open bundle: its bytes are inflated on a worker thread.
class FAssetBundleRequest final : public FAsyncLoad {
public:
    FAssetBundleRequest(engine::Ref<FAssetBundle> bundle, std::string name, engine::ResourceKind kind);
    bool IsDone() const override;
    /// The asset once done; null when the bundle holds none of that name and kind.
    engine::Object* Asset();

private:
    engine::Ref<FAssetBundle> mBundle;
    std::string mName;
    engine::ResourceKind mKind;
    std::shared_future<bool> mRead;
    engine::Ref<engine::Object> mAsset;
    bool mTaken = false;
};

/// A downloadable archive of assets: a zip file whose entries are asset files by path ("assets/atlases/ui.png").
/// Assets are found by file name without extension and by kind, whatever the letter case. Texts, bytes,
/// pictures, fonts, sounds and sprite sheets can be read from a bundle.
class FAssetBundle final : public engine::Object {
public:
    /// The bundle in the file; null with one error line when it cannot be read as one.
    static engine::Ref<FAssetBundle> LoadFromFile(const std::filesystem::path& file);
    static std::shared_ptr<FAssetBundleCreateRequest> LoadFromFileAsync(const std::filesystem::path& file);

    /// The file's name.
    const std::string& Name() const { return mName; }
    /// Every entry's path, lower-cased, in archive order.
    std::vector<std::string> GetAllAssetNames() const;
    /// The first asset whose file name without extension is `name` and whose extension suits the kind, loaded
    /// once; null when there is none or the bundle is unloaded.
    engine::Ref<engine::Object> LoadAsset(std::string_view name, engine::ResourceKind kind);
    std::shared_ptr<FAssetBundleRequest> LoadAssetAsync(std::string_view name, engine::ResourceKind kind);
    /// Closes the archive. Assets loaded from it live on while anyone holds them; with `unloadAllLoadedObjects`
    /// the bundle also forgets them, so that its next opening loads them afresh.
    void Unload(bool unloadAllLoadedObjects);
    bool IsUnloaded() const { return mArchive == nullptr; }
    /// A bundle counts as none once unloaded.
    static bool IsOpen(const FAssetBundle* bundle) { return bundle && !bundle->IsUnloaded(); }

private:
    friend class FAssetBundleCreateRequest;
    friend class FAssetBundleRequest;
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FAssetBundle(std::string name, std::shared_ptr<detail::FZipArchive> archive);
    ~FAssetBundle() override;

    /// The entry that LoadAsset would read; -1 for none.
    int FindEntry(std::string_view name, engine::ResourceKind kind) const;
    /// Reads the entry's bytes now, unless they are cached; false when it cannot be read.
    bool ReadEntry(int entry) const;
    engine::Ref<engine::Object> Decode(int entry, engine::ResourceKind kind);

    std::string mName;
    std::shared_ptr<detail::FZipArchive> mArchive;
    std::vector<std::pair<std::string, engine::Ref<engine::Object>>> mLoaded;
};

}  // namespace game
