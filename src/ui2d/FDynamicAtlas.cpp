/*
 * Holds an atlas whose pictures are loaded one at a time, when they are drawn, into equal cells of
 * one cache texture. Create makes the texture and reads an index that registers an entry and an
 * element for each accepted picture, with sizes but no pixels. Redraw gives a requested entry the
 * next empty cell, or the cell of the entry unused for longest, and LoadEntryIntoCache writes the
 * pixels there and points the element at them. Flush must follow the redraws, because only it
 * applies the written pixels to the texture.
 */
#include "ui2d/FDynamicAtlas.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "core/FAssert.h"
#include "core/FBinReader.h"
#include "core/FConfigCore.h"
#include "core/FLog.h"
#include "engine/render/ImageCodec.h"
#include "engine/resources/DataFolders.h"
#include "ui2d/Tessera.h"

namespace ui2d {

using engine::Color32;
using engine::Ref;

namespace {

constexpr std::string_view cIndexExtension = ".bytes";
constexpr std::string_view cHeaderTag = "DynamicAtlasHeader";
constexpr std::string_view cDatabaseTag = "DynamicAtlasDB";
constexpr std::string_view cAddressMark = "://";
constexpr int cPlaceholderSize = 4;
const Color32 cTransparent{0, 0, 0, 0};

// Throws when the file cannot be opened; PicturePixels catches that and uses its placeholder. An
// empty file gives an empty vector.
std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("the file cannot be opened");
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

/// Only plain relative names stay inside the picture folder.
bool StaysInsideFolder(const std::string& name) {
    // Backslashes are refused outright because on some platforms they are ordinary characters, and
    // "..\x" would then pass the check below as a single harmless-looking part.
    if (name.empty() || name.find('\\') != std::string::npos || name.find(cAddressMark) != std::string::npos)
        return false;
    const std::filesystem::path path(name);
    if (path.has_root_name() || path.has_root_directory()) return false;
    // Whole path parts are compared, so "a..b.png" passes while "a/../b.png" is refused, even
    // though it would end up inside the folder.
    return std::none_of(path.begin(), path.end(), [](const std::filesystem::path& part) { return part == ".."; });
}

}  // namespace

// ---- Entries ----

void FDynamicAtlas::FDynamicAtlasEntry::Read(core::FBinReader& reader) {
    // The fields have no tags, so the order and widths of these reads are the index format itself;
    // one read out of place shifts every entry after it.
    Name = reader.ReadString();
    FileOffset = reader.ReadLong();
    CompressedSize = reader.ReadInt();
    Width = reader.ReadInt();
    Height = reader.ReadInt();
}

std::unique_ptr<FDynamicAtlas::FDynamicAtlasEntry> FDynamicAtlas::FDynamicAtlasEntry::CreateFromReader(
    core::FBinReader& reader) {
    auto entry = std::make_unique<FDynamicAtlasEntry>();
    entry->Read(reader);
    return entry;
}

// ---- Construction ----

FDynamicAtlas::FDynamicAtlas(std::string name, int index, int cacheWidth, int cacheHeight)
    : FAtlas(std::move(name), std::string(), std::string(), std::string(), index, eUnloadStrategy::UnloadAnytime,
             engine::FilterMode::Point),
      mCacheWidth(cacheWidth),
      mCacheHeight(cacheHeight),
      mCacheWidthInverse(cacheWidth > 0 ? 1.0f / static_cast<float>(cacheWidth) : 0.0f),
      mCacheHeightInverse(cacheHeight > 0 ? 1.0f / static_cast<float>(cacheHeight) : 0.0f) {}

Ref<FDynamicAtlas> FDynamicAtlas::Create(std::string name, int index, int cacheWidth, int cacheHeight) {
    Ref<FDynamicAtlas> atlas = engine::Make<FDynamicAtlas>(std::move(name), index, cacheWidth, cacheHeight);
    // The whole-texture element of a plain atlas, of no size, as there is no picture behind it.
    atlas->CreateAtlasFromSingleImage();
    // At least one pixel each way, so a texture exists even for a cache of no size. It must be
    // there before ReadIndex, whose MakeCells fills it.
    atlas->mCacheTexture = engine::Texture::Create(std::max(cacheWidth, 1), std::max(cacheHeight, 1),
                                                   engine::TextureFormat::RGBA32, atlas->Name());
    atlas->mCacheTexture->SetFilter(engine::FilterMode::Point);
    atlas->SetTexture(atlas->mCacheTexture.Get());
    atlas->ReadIndex();
    return atlas;
}

void FDynamicAtlas::ReadIndex() {
    const std::string indexPath =
        (engine::DataFolders::ReadOnlyData() / (Name() + std::string(cIndexExtension))).string();
    try {
        // The engine has no web loader here, so an index is read from files only.
        if (indexPath.find(cAddressMark) != std::string::npos)
            throw std::runtime_error("addresses are not supported, only files");
        mReader = std::make_unique<core::FBinReader>(core::FBinReader::CreateForFile(indexPath));
    } catch (const std::exception& error) {
        core::FLog::KilnError(fmt::format("Failed to load dynamic atlas info for {}: {}", Name(), error.what()));
        mReader.reset();
        return;
    }
    // Picture names are relative to the folder of the index, not to the data folder: an atlas
    // named "icons/items" looks for its pictures under "icons".
    mRootPath = (engine::DataFolders::ReadOnlyData() / std::filesystem::path(Name()).parent_path()).string();
    // A name without a folder joins an empty path, which leaves a trailing slash; PicturePixels
    // adds its own.
    if (!mRootPath.empty() && mRootPath.back() == '/') mRootPath.pop_back();
    core::FLog::KilnLog(fmt::format("Root path for dynamic atlas {}: {}", Name(), mRootPath));
    try {
        mReader->BeginChunk(cHeaderTag);
        const std::int32_t version = mReader->ReadInt();
        if (version > cMaxSupportedVersion) {
            core::FLog::KilnError(fmt::format("Dynamic atlas version is too new: {}", version));
            mReader->Dispose();
            mReader.reset();
            return;
        }
        const std::int64_t databaseOffset = mReader->ReadLong();
        mReader->EndChunk(cHeaderTag);
        // The database is found by the offset in the header, so it need not follow the header
        // directly.
        mReader->SetPosition(databaseOffset);
        mReader->BeginChunk(cDatabaseTag);
        ReadEntries(*mReader);
        mReader->EndChunk(cDatabaseTag);
    } catch (const std::exception& error) {
        core::FLog::KilnError(fmt::format("Failed to parse dynamic atlas info for {}: {}", Name(), error.what()));
        mReader->Dispose();
        mReader.reset();
        return;
    }
    // Reached only after the whole index was read; each failure above returns first and leaves the
    // atlas without new cells.
    MakeCells();
    mReader->Dispose();
    mReader.reset();
}

void FDynamicAtlas::ReadEntries(core::FBinReader& reader) {
    // The cell size comes before the entries because AcceptEntry measures each one against it.
    mCellWidth = reader.ReadInt();
    mCellHeight = reader.ReadInt();
    const std::int32_t count = reader.ReadInt();
    for (std::int32_t i = 0; i < count; ++i) {
        std::unique_ptr<FDynamicAtlasEntry> entry = FDynamicAtlasEntry::CreateFromReader(reader);
        // A refused entry still uses up its number: if entry 1 of three is refused, the elements
        // carry the indices 0 and 2.
        if (AcceptEntry(*entry)) AddEntry(std::move(entry), i);
    }
}

bool FDynamicAtlas::AcceptEntry(const FDynamicAtlasEntry& entry) const {
    if (!StaysInsideFolder(entry.Name)) {
        core::FLog::KilnError(
            fmt::format("Dynamic atlas {}: refused the entry '{}', whose name leaves its folder", Name(), entry.Name));
        return false;
    }
    // If the cell size is zero or negative, no entry can pass, since its own size must be above
    // zero and within the cell.
    const bool fits = entry.Width > 0 && entry.Height > 0 && entry.Width <= mCellWidth && entry.Height <= mCellHeight;
    if (!fits) {
        core::FLog::KilnError(
            fmt::format("Dynamic atlas {}: refused the entry '{}' of {} x {}, which does not fit its "
                        "cell of {} x {}",
                        Name(), entry.Name, entry.Width, entry.Height, mCellWidth, mCellHeight));
        return false;
    }
    return true;
}

void FDynamicAtlas::AddEntry(std::unique_ptr<FDynamicAtlasEntry> entry, int indexInAtlas) {
    // The element's size is scaled for layout, while the entry keeps file pixels for copying into
    // the cache. With an inverse scale of 0.5, a picture of 64 x 32 becomes an element of 32 x 16.
    const engine::Vector2 size = engine::Vector2(static_cast<float>(entry->Width), static_cast<float>(entry->Height)) *
                                 Tessera::ResourceScaleInverse;
    auto existing = mEntries.find(entry->Name);
    if (existing != mEntries.end()) {
        // A later entry of the same name replaces the earlier one, and its element takes the new size.
        FDynamicAtlasEntry& kept = *existing->second;
        kept.FileOffset = entry->FileOffset;
        kept.CompressedSize = entry->CompressedSize;
        kept.Width = entry->Width;
        kept.Height = entry->Height;
        // The element object stays the same, so whoever already refers to it sees the new size.
        if (FAtlasElement* element = kept.AtlasElement.Get()) {
            element->SourceSize = size;
            element->SourceRect = {0.0f, 0.0f, size.x, size.y};
        }
        return;
    }
    Ref<FAtlasElement> element = FAtlasElement::Create();
    element->Name = entry->Name;
    element->IndexInAtlas = indexInAtlas;
    element->SourceSize = size;
    element->SourceRect = {0.0f, 0.0f, size.x, size.y};
    element->BorderSize = {0.0f, 0.0f, 0.0f, 0.0f};
    element->IsTrimmed = false;
    element->IsRotated = false;
    element->ShowSlicedInterior = true;
    // The element keeps a plain pointer to the entry and the entry points back. Moving the
    // unique_ptr into mEntries below does not move the entry itself, so both stay valid. Redraw
    // casts to exactly this pointer type.
    element->AtlasData = entry.get();
    entry->AtlasElement = element.Get();
    AddElement(std::move(element));
    mEntries.emplace(entry->Name, std::move(entry));
}

void FDynamicAtlas::MakeCells() {
    // A cell that is not positive, or a cache smaller than one cell, gives no cells.
    if (mCellWidth > 0 && mCellHeight > 0) {
        // Whole cells only: a cache of 1024 x 512 with cells of 100 x 100 has 10 x 5 cells, and
        // the strips of 24 and 12 pixels left over are never used.
        mNumCellsX = mCacheWidth / mCellWidth;
        mNumCellsY = mCacheHeight / mCellHeight;
    }
    if (mNumCellsX <= 0 || mNumCellsY <= 0) {
        mNumCellsX = mNumCellsY = 0;
    } else {
        // Filling starts at cell 0, 0; GetLRUCacheLocation sets both to -1 once no empty cell is
        // left.
        mNextEmptyCacheX = mNextEmptyCacheY = 0;
        mCellTexture = engine::Texture::Create(mCellWidth, mCellHeight);
        // One cell of transparent pixels is enough for any margin that LoadEntryIntoCache clears.
        mClearBuffer.assign(static_cast<std::size_t>(mCellWidth) * static_cast<std::size_t>(mCellHeight), cTransparent);
    }
    mCacheTexture->Fill(cTransparent);
}

void FDynamicAtlas::OnDestroy() {
    // ReadIndex drops the reader itself when it returns, so there is usually nothing left to close
    // here.
    if (mReader) mReader->Dispose();
    mReader.reset();
}

// ---- Drawing ----

bool FDynamicAtlas::Redraw(FAtlasElement& element) {
    // The result tells whether a picture was newly written into the cache. False covers several
    // cases: icons are switched off, the element is unknown, the picture is already cached, or
    // there is no cell to give.
    if (core::FConfigCore::DisableDynamicIcons) return false;
    // The pointer form of any_cast gives null instead of throwing when the element carries data of
    // another type or none.
    auto* const* data = std::any_cast<FDynamicAtlasEntry*>(&element.AtlasData);
    FDynamicAtlasEntry* entry = data ? *data : nullptr;
    const auto found = entry ? mEntries.find(entry->Name) : mEntries.end();
    // The address is compared as well as the name, so an element of another atlas that has a
    // picture of the same name is refused.
    if (found == mEntries.end() || found->second.get() != entry) {
        core::FAssert::Fail("No entry for element: " + element.ToString());
        return false;
    }
    if (entry->Cached()) {
        // A hit must still move the entry to the front, or a picture drawn all the time would be
        // evicted as if it were old.
        MarkUsed(*entry);
        return false;
    }
    int x = 0, y = 0;
    if (!GetLRUCacheLocation(x, y)) return false;
    LoadEntryIntoCache(*entry, x, y);
    return true;
}

bool FDynamicAtlas::GetLRUCacheLocation(int& x, int& y) {
    // Empty cells go out row by row. With 3 x 2 cells the order is (0,0), (1,0), (2,0), (0,1),
    // (1,1), (2,1); the sixth call sets the marker to -1, and the seventh evicts.
    if (mNextEmptyCacheX >= 0) {
        x = mNextEmptyCacheX;
        y = mNextEmptyCacheY;
        if (++mNextEmptyCacheX >= mNumCellsX) {
            mNextEmptyCacheX = 0;
            if (++mNextEmptyCacheY >= mNumCellsY) mNextEmptyCacheX = mNextEmptyCacheY = -1;
        }
        return true;
    }
    // No empty cell and nothing cached means there are no cells at all to hand out.
    if (mCachedEntriesInMRUOrder.empty()) return false;
    FDynamicAtlasEntry* evicted = mCachedEntriesInMRUOrder.back();
    mCachedEntriesInMRUOrder.pop_back();
    x = evicted->CacheX;
    y = evicted->CacheY;
    // Marks the evicted entry as uncached, so its next Redraw loads it again instead of relying on
    // a cell that now holds another picture.
    evicted->CacheX = evicted->CacheY = -1;
    return true;
}

void FDynamicAtlas::MarkUsed(FDynamicAtlasEntry& entry) {
    // Splicing moves the list node without copying it, so the stored iterator stays valid and the
    // cost does not grow with the list.
    mCachedEntriesInMRUOrder.splice(mCachedEntriesInMRUOrder.begin(), mCachedEntriesInMRUOrder, entry.mMRUNode);
}

std::vector<Color32> FDynamicAtlas::PicturePixels(const FDynamicAtlasEntry& entry) {
    const std::string path = mRootPath + "/" + entry.Name;
    std::string error;
    std::optional<engine::DecodedImage> image;
    try {
        if (path.find(cAddressMark) != std::string::npos) throw std::runtime_error("addresses are not supported");
        const std::vector<std::uint8_t> bytes = ReadFileBytes(path);
        image = engine::ImageCodec::Decode(bytes, &error);
        if (!image) throw std::runtime_error(error);
    } catch (const std::exception& failure) {
        core::FAssert::Fail("Failed to load " + path + ": " + failure.what());
        // A picture that cannot be loaded becomes a transparent one, which is cached like any
        // other; the file is therefore not tried again until the entry is evicted.
        image = engine::DecodedImage{cPlaceholderSize, cPlaceholderSize,
                                     std::vector<std::uint8_t>(cPlaceholderSize * cPlaceholderSize * 4, 0)};
    }
    // The cell texture serves as a work area that takes the size of each file, and turns its raw
    // bytes into Color32 pixels.
    mCellTexture->Reinitialize(image->width, image->height, engine::TextureFormat::RGBA32);
    mCellTexture->SetRawData({0, 0, image->width, image->height}, image->rgba);
    mCellBuffer = mCellTexture->GetPixels32();
    // Only as much of the picture as it has: a smaller file leaves the rest of the entry transparent, a larger one
    // is cut to the entry.
    std::vector<Color32> pixels(static_cast<std::size_t>(entry.Width) * static_cast<std::size_t>(entry.Height),
                                cTransparent);
    // Source rows are image->width apart and target rows entry.Width apart. For an entry of 64 x
    // 64 and a file of 80 x 32, 64 pixels are copied from each of 32 rows, stepping 80 in the file
    // and 64 in the result.
    const int rows = std::min(entry.Height, image->height), columns = std::min(entry.Width, image->width);
    for (int y = 0; y < rows; ++y)
        std::copy_n(mCellBuffer.begin() + static_cast<std::ptrdiff_t>(y) * image->width, columns,
                    pixels.begin() + static_cast<std::ptrdiff_t>(y) * entry.Width);
    return pixels;
}

void FDynamicAtlas::LoadEntryIntoCache(FDynamicAtlasEntry& entry, int cacheX, int cacheY) {
    // Checked before PicturePixels, which needs the cell texture that MakeCells creates only when
    // there are cells.
    if (cacheX < 0 || cacheY < 0 || cacheX >= mNumCellsX || cacheY >= mNumCellsY) {
        core::FAssert::Fail(fmt::format("Cache index out of range: {}, {} -- cache size is {} x {}", cacheX, cacheY,
                                        mNumCellsX, mNumCellsY));
        return;
    }
    const int left = cacheX * mCellWidth, bottom = cacheY * mCellHeight;
    const std::vector<Color32> pixels = PicturePixels(entry);
    mCacheTexture->SetPixels32({left, bottom, entry.Width, entry.Height}, pixels);
    // The margins of the cell that the picture does not cover lose the last picture's pixels.
    if (entry.Width < mCellWidth)
        mCacheTexture->SetPixels32(
            {left + entry.Width, bottom, mCellWidth - entry.Width, entry.Height},
            std::span(mClearBuffer)
                .first(static_cast<std::size_t>(mCellWidth - entry.Width) * static_cast<std::size_t>(entry.Height)));
    if (entry.Height < mCellHeight)
        mCacheTexture->SetPixels32(
            {left, bottom + entry.Height, entry.Width, mCellHeight - entry.Height},
            std::span(mClearBuffer)
                .first(static_cast<std::size_t>(entry.Width) * static_cast<std::size_t>(mCellHeight - entry.Height)));
    mDirty = true;

    if (FAtlasElement* element = entry.AtlasElement.Get()) {
        // Texture coordinates are fractions of the whole cache. In a cache of 1024 x 1024 with
        // cells of 64 x 64, a picture of 48 x 32 in cell (2, 1) starts at pixel (128, 64), so its
        // rectangle is 0.125, 0.0625, 0.046875, 0.03125.
        element->uvRect = {static_cast<float>(left) * mCacheWidthInverse,
                           static_cast<float>(bottom) * mCacheHeightInverse,
                           static_cast<float>(entry.Width) * mCacheWidthInverse,
                           static_cast<float>(entry.Height) * mCacheHeightInverse};
        element->SetCornersFromRect(false);
    }
    entry.CacheX = cacheX;
    entry.CacheY = cacheY;
    // The list holds plain pointers to entries owned by mEntries. The entry must not be in the
    // list already, and the iterator is stored for MarkUsed.
    mCachedEntriesInMRUOrder.push_front(&entry);
    entry.mMRUNode = mCachedEntriesInMRUOrder.begin();
}

void FDynamicAtlas::Flush() {
    // However many pictures were loaded since the last call, they share one Apply; without new
    // ones the call does nothing.
    if (!mDirty) return;
    mCacheTexture->Apply();
    mDirty = false;
}

// Null for an unknown name; the atlas keeps ownership of the entry.
const FDynamicAtlas::FDynamicAtlasEntry* FDynamicAtlas::Entry(const std::string& name) const {
    auto found = mEntries.find(name);
    return found == mEntries.end() ? nullptr : found->second.get();
}

// The last name is the next to be evicted once the empty cells are used up.
std::vector<std::string> FDynamicAtlas::CachedNamesInMRUOrder() const {
    std::vector<std::string> names;
    for (const FDynamicAtlasEntry* entry : mCachedEntriesInMRUOrder) names.push_back(entry->Name);
    return names;
}

}  // namespace ui2d
