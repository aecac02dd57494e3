/*
 * Opens zip files as asset bundles and turns their entries into engine objects. A load finds an
 * entry by name and kind, inflates its bytes into the archive's cache, then decodes them into an
 * object that the bundle remembers. The asynchronous requests do the file reading and inflating on
 * a worker, while the bundle object is made and assets are decoded on the thread that asks for the
 * result. The archive is shared by pointer, so a worker can finish with it after the bundle has
 * let it go.
 */
#include "services/assets/FAssetBundle.h"

#include <zip.h>

#include <algorithm>
#include <map>
#include <mutex>

#include "core/FLog.h"
#include "engine/audio/AudioClip.h"
#include "engine/font/Font.h"
#include "engine/render/SpriteSheet.h"
#include "engine/render/Texture.h"
#include "engine/resources/Files.h"
#include "engine/resources/TextAsset.h"
#include "services/assets/FAssetBundleManager.h"

namespace game {

namespace detail {

/// The archive of an open bundle, plain data that a worker may read: the file's bytes, the zip reader over them
/// and the entries read so far. Every use takes the lock, since the reader is not shared safely otherwise.
struct FZipArchive {
    // Guards the zip reader and the cache of read entries. The names and indices are filled in
    // Open, before anyone else has the archive, and do not change afterwards, so FindEntry goes
    // through them without the lock.
    std::mutex lock;
    // The zip source reads straight from this buffer without owning it, so it must stay unchanged
    // for as long as the archive is open.
    std::string bytes;
    zip_t* archive = nullptr;
    /// Entry paths as stored, and their zip indices; folders are left out.
    std::vector<std::string> names;
    // Parallel to the names. With a folder "a/" first, then "a/x.txt" and "b.png", the names hold
    // two paths and the indices hold 1 and 2.
    std::vector<zip_uint64_t> indices;
    // Keyed by position in the names, not by zip index.
    std::map<int, std::vector<std::uint8_t>> read;

    // The destructor's body runs before the members go, so the reader is closed while its buffer
    // still exists.
    ~FZipArchive() {
        if (archive) zip_discard(archive);
    }

    static std::shared_ptr<FZipArchive> Open(const std::filesystem::path& file) {
        auto bytes = engine::Files::ReadAll(file);
        if (!bytes) return nullptr;
        auto opened = std::make_shared<FZipArchive>();
        opened->bytes = std::move(*bytes);
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t* source = zip_source_buffer_create(opened->bytes.data(), opened->bytes.size(), 0, &error);
        if (source) opened->archive = zip_open_from_source(source, ZIP_RDONLY, &error);
        // An opened archive owns its source; when the opening fails the source still belongs to
        // the caller and must be freed here.
        if (source && !opened->archive) zip_source_free(source);
        zip_error_fini(&error);
        if (!opened->archive) return nullptr;
        const zip_int64_t count = zip_get_num_entries(opened->archive, 0);
        for (zip_int64_t i = 0; i < count; ++i) {
            const char* name = zip_get_name(opened->archive, static_cast<zip_uint64_t>(i), 0);
            if (!name || std::string_view(name).ends_with('/')) continue;
            opened->names.emplace_back(name);
            opened->indices.push_back(static_cast<zip_uint64_t>(i));
        }
        return opened;
    }

    bool Read(int entry) {
        std::lock_guard guard(lock);
        if (read.contains(entry)) return true;
        zip_stat_t stat;
        // The size must be known, since the buffer below is made to fit it exactly.
        if (zip_stat_index(archive, indices[entry], 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) return false;
        zip_file_t* file = zip_fopen_index(archive, indices[entry], 0);
        if (!file) return false;
        std::vector<std::uint8_t> data(stat.size);
        const zip_int64_t got = zip_fread(file, data.data(), data.size());
        zip_fclose(file);
        // A short read counts as a failure, so no cut entry enters the cache.
        if (got < 0 || static_cast<zip_uint64_t>(got) != stat.size) return false;
        read.emplace(entry, std::move(data));
        return true;
    }

    /// The bytes of an entry already read; elements of the map stay where they are while others are added.
    const std::vector<std::uint8_t>& BytesOf(int entry) {
        std::lock_guard guard(lock);
        return read.at(entry);
    }
};

}  // namespace detail

// ---- Opening ----

FAssetBundleCreateRequest::FAssetBundleCreateRequest(std::filesystem::path file)
    : mFile(std::move(file)),
      mArchive(std::async(std::launch::async, [path = mFile] { return detail::FZipArchive::Open(path); }).share()) {}

bool FAssetBundleCreateRequest::IsDone() const {
    if (CompletionHeld()) return false;
    // Once the result is taken the future no longer matters; until then a zero wait polls it
    // without blocking.
    return mTaken || mArchive.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

FAssetBundle* FAssetBundleCreateRequest::Bundle() {
    if (!mTaken) {
        // Set before the result is looked at, so a failed opening is logged once and later calls
        // just return null.
        mTaken = true;
        if (auto archive = mArchive.get())
            mBundle = engine::Make<FAssetBundle>(mFile.filename().string(), std::move(archive));
        else
            core::FLog::Error("Could not open asset bundle " + mFile.string());
    }
    return mBundle.Get();
}

// Runs the asynchronous path and waits for it at once. The returned reference is made before the
// local request, which also holds the bundle, is destroyed.
engine::Ref<FAssetBundle> FAssetBundle::LoadFromFile(const std::filesystem::path& file) {
    FAssetBundleCreateRequest request(file);
    return request.Bundle();
}

std::shared_ptr<FAssetBundleCreateRequest> FAssetBundle::LoadFromFileAsync(const std::filesystem::path& file) {
    return std::make_shared<FAssetBundleCreateRequest>(file);
}

FAssetBundle::FAssetBundle(std::string name, std::shared_ptr<detail::FZipArchive> archive)
    : mName(std::move(name)), mArchive(std::move(archive)) {}

FAssetBundle::~FAssetBundle() = default;

void FAssetBundle::Unload(bool unloadAllLoadedObjects) {
    // Drops only the bundle's own share. A worker still inflating an entry keeps the archive open
    // until it ends, but a request collected after this gives null, as FindEntry then finds
    // nothing.
    mArchive = nullptr;
    if (unloadAllLoadedObjects) mLoaded.clear();
}

std::vector<std::string> FAssetBundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    if (!mArchive) return names;
    for (const std::string& name : mArchive->names) names.push_back(FAssetBundleManager::Lower(name));
    return names;
}

// ---- Loading ----

int FAssetBundle::FindEntry(std::string_view name, engine::ResourceKind kind) const {
    if (!mArchive) return -1;
    const std::string wanted = FAssetBundleManager::Lower(name);
    // The kind's extension order outranks archive order: if a kind lists ".png" before ".jpg",
    // "ui.png" at index 5 wins over "ui.jpg" at index 0. Folders play no part in the match.
    for (std::string_view extension : engine::ResourceExtensions(kind))
        for (std::size_t i = 0; i < mArchive->names.size(); ++i) {
            const std::filesystem::path path(FAssetBundleManager::Lower(mArchive->names[i]));
            if (path.stem().string() == wanted && path.extension().string() == extension) return static_cast<int>(i);
        }
    return -1;
}

bool FAssetBundle::ReadEntry(int entry) const {
    return mArchive && entry >= 0 && mArchive->Read(entry);
}

engine::Ref<engine::Object> FAssetBundle::LoadAsset(std::string_view name, engine::ResourceKind kind) {
    const int entry = FindEntry(name, kind);
    if (entry < 0 || !ReadEntry(entry)) return nullptr;
    return Decode(entry, kind);
}

std::shared_ptr<FAssetBundleRequest> FAssetBundle::LoadAssetAsync(std::string_view name, engine::ResourceKind kind) {
    return std::make_shared<FAssetBundleRequest>(this, std::string(name), kind);
}

// Needs an open archive and an entry that has already been read, because BytesOf throws for one
// that is not in the cache.
engine::Ref<engine::Object> FAssetBundle::Decode(int entry, engine::ResourceKind kind) {
    using engine::ResourceKind;
    const std::string& path = mArchive->names[entry];
    // The kind is part of the key, so one entry asked for as text and as bytes gives two separate
    // objects.
    const std::string key = FAssetBundleManager::Lower(path) + "#" + std::string(engine::ResourceKindName(kind));
    for (const auto& [loadedKey, loaded] : mLoaded)
        if (loadedKey == key) return loaded;
    // The lock is free again once BytesOf returns, so the nested load of a sprite sheet's picture
    // can take it, and the reference outlives whatever that load adds to the cache.
    const std::vector<std::uint8_t>& bytes = mArchive->BytesOf(entry);
    const std::string stem = std::filesystem::path(path).stem().string();
    engine::Ref<engine::Object> asset;
    switch (kind) {
        case ResourceKind::Text:
        case ResourceKind::Bytes:
            asset = engine::TextAsset::Create(std::string(bytes.begin(), bytes.end())).Get();
            break;
        case ResourceKind::Texture:
            if (auto texture = engine::Texture::Decode(bytes, path)) {
                texture->SetName(stem);
                asset = texture.Get();
            }
            break;
        case ResourceKind::Font: asset = engine::Font::LoadBytes(stem, bytes).Get(); break;
        case ResourceKind::AudioClip:
            asset = engine::AudioClip::LoadBytes(std::as_bytes(std::span(bytes)), stem).Get();
            break;
        case ResourceKind::SpriteSheet: {
            // A sheet's picture is the texture with the same file name, so "ui" looks for a
            // picture "ui". Without one the sheet is parsed with a null texture.
            const int picture = FindEntry(stem, ResourceKind::Texture);
            engine::Ref<engine::Object> texture = picture >= 0 ? LoadAsset(stem, ResourceKind::Texture) : nullptr;
            asset =
                engine::SpriteSheet::Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                                           engine::Cast<engine::Texture>(texture.Get()), path)
                    .Get();
            break;
        }
        default:
            core::FLog::Error(fmt::format("Asset bundle {}: a {} cannot be read from a bundle ({})", mName,
                                          engine::ResourceKindName(kind), path));
            break;
    }
    // Failures are not remembered, so a later call decodes the entry again.
    if (asset) mLoaded.emplace_back(key, asset);
    return asset;
}

FAssetBundleRequest::FAssetBundleRequest(engine::Ref<FAssetBundle> bundle, std::string name, engine::ResourceKind kind)
    : mBundle(std::move(bundle)), mName(std::move(name)), mKind(kind) {
    // The lookup is done here and the worker gets only the archive and the index, so it touches
    // neither this request nor the bundle. An index of -1 makes the future yield false.
    const int entry = mBundle->FindEntry(mName, mKind);
    std::shared_ptr<detail::FZipArchive> archive = mBundle->mArchive;
    mRead = std::async(std::launch::async, [archive, entry] {
                return archive && entry >= 0 && archive->Read(entry);
            }).share();
}

bool FAssetBundleRequest::IsDone() const {
    if (CompletionHeld()) return false;
    return mTaken || mRead.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

engine::Object* FAssetBundleRequest::Asset() {
    if (!mTaken) {
        mTaken = true;
        // The worker has already cached the bytes, so this load finds them there and only has to
        // decode.
        if (mRead.get()) mAsset = mBundle->LoadAsset(mName, mKind);
    }
    return mAsset.Get();
}

}  // namespace game
