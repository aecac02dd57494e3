#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui2d/FAtlas.h"

namespace core {
class FBinReader;
}

namespace ui2d {

/// An atlas for many small pictures, such as icons, that are too many to hold at once: one cache texture cut
/// into equal cells, an index of the pictures and their sizes, and each picture read from its own file into a
/// free cell the first time it is drawn. Once every cell has been used, a new picture takes the cell of the one
/// drawn least recently.
class FDynamicAtlas final : public FAtlas {
public:
    /// The newest index version understood.
    static constexpr int cMaxSupportedVersion = 0;

    /// One picture of the index.
    class FDynamicAtlasEntry {
    public:
        std::string Name;
        /// Kept from the index; the picture is found by its name.
        std::int64_t FileOffset = 0;
        std::int32_t CompressedSize = 0;
        std::int32_t Width = 0;
        std::int32_t Height = 0;
        engine::Weak<FAtlasElement> AtlasElement;
        /// The cell holding the picture; -1 while it is not cached.
        int CacheX = -1;
        int CacheY = -1;

        void Read(core::FBinReader& reader);
        static std::unique_ptr<FDynamicAtlasEntry> CreateFromReader(core::FBinReader& reader);
        bool Cached() const { return CacheX >= 0; }

    private:
        friend class FDynamicAtlas;
        std::list<FDynamicAtlasEntry*>::iterator mMRUNode;
    };

    /// Reads the index at the read-only data folder + "/" + name + ".bytes"; a missing, malformed or too new
    /// index is logged and leaves an atlas without cells.
    static engine::Ref<FDynamicAtlas> Create(std::string name, int index, int cacheWidth, int cacheHeight);

    bool Redraw(FAtlasElement& element) override;
    void Flush() override;
    /// The cache is never let go.
    bool UnloadTexture() override { return false; }
    void OnDestroy() override;

    const FDynamicAtlasEntry* Entry(const std::string& name) const;
    std::size_t EntryCount() const { return mEntries.size(); }
    int CellWidth() const { return mCellWidth; }
    int CellHeight() const { return mCellHeight; }
    int NumCellsX() const { return mNumCellsX; }
    int NumCellsY() const { return mNumCellsY; }
    const std::string& RootPath() const { return mRootPath; }
    engine::Texture* CacheTexture() const { return mCacheTexture.Get(); }
    /// Names of the cached pictures, the most recently drawn first.
    std::vector<std::string> CachedNamesInMRUOrder() const;
    bool Dirty() const { return mDirty; }

protected:
    /// A cell for a new picture: a never-used one while any is left, else the least recently drawn one's. False
    /// when the atlas has no cells.
    bool GetLRUCacheLocation(int& x, int& y);
    void LoadEntryIntoCache(FDynamicAtlasEntry& entry, int cacheX, int cacheY);

private:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    FDynamicAtlas(std::string name, int index, int cacheWidth, int cacheHeight);

    void ReadIndex();
    void ReadEntries(core::FBinReader& reader);
    /// An entry whose name would leave the picture folder or whose size does not fit a cell is refused.
    bool AcceptEntry(const FDynamicAtlasEntry& entry) const;
    void AddEntry(std::unique_ptr<FDynamicAtlasEntry> entry, int indexInAtlas);
    void MakeCells();
    /// The picture's pixels, rows from the bottom, exactly the entry's size: what the file lacks is transparent.
    std::vector<engine::Color32> PicturePixels(const FDynamicAtlasEntry& entry);
    void MarkUsed(FDynamicAtlasEntry& entry);

    std::unique_ptr<core::FBinReader> mReader;
    std::map<std::string, std::unique_ptr<FDynamicAtlasEntry>, std::less<>> mEntries;
    int mCacheWidth = 0, mCacheHeight = 0;
    float mCacheWidthInverse = 0.0f, mCacheHeightInverse = 0.0f;
    int mCellWidth = 0, mCellHeight = 0;
    int mNumCellsX = 0, mNumCellsY = 0;
    std::vector<engine::Color32> mCellBuffer;
    std::vector<engine::Color32> mClearBuffer;
    engine::Ref<engine::Texture> mCacheTexture;
    engine::Ref<engine::Texture> mCellTexture;
    bool mDirty = false;
    int mNextEmptyCacheX = -1, mNextEmptyCacheY = -1;
    std::list<FDynamicAtlasEntry*> mCachedEntriesInMRUOrder;
    std::string mRootPath;
};

}  // namespace ui2d
