/*
 * Writes binary index files and PNG pictures, loads them as dynamic atlases and checks how
 * pictures are placed in the cells of a cache texture. WriteIndex makes the files, Load opens the
 * atlas, and Redraw() on an element brings its picture into a cell, which the tests then read from
 * the cache or the atlas's entries. Redraw() returns true when it had to take in the picture and
 * false when it was already cached or could not be given a cell. Errors surface as log lines, so
 * tests that expect them create their FLogLines before loading.
 */
#include "ui2d/FDynamicAtlas.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/FBinWriter.h"
#include "core/FConfigCore.h"
#include "engine/render/ImageCodec.h"
#include "ui2d/FLogLines.h"
#include "ui2d/SpriteStageFixture.h"

namespace ui2d {
namespace {

using engine::Color32;
using testing_support::PixelNear;

/// One picture of an index: its name, the size the index gives, and the size and colour of its file (none when
/// the file is left out).
struct Icon {
    std::string name;
    int width = 8, height = 8;
    int fileWidth = 8, fileHeight = 8;
    Color32 color{255, 255, 255, 255};
    bool writeFile = true;
};

/// Dynamic atlases over index files and pictures written to the test's assets folder, on the small test display.
class FDynamicAtlasTest : public ui2d_tests::SpriteStageFixture {
protected:
    // The flag is static; resetting it here rather than in the test that sets it also covers a
    // test that ends early.
    void TearDown() override {
        core::FConfigCore::DisableDynamicIcons = false;
        SpriteStageFixture::TearDown();
    }

    /// "Icons/<set>.bytes" with the pictures beside it; the header points past a gap to the database.
    void WriteIndex(const std::string& set, int cellWidth, int cellHeight, const std::vector<Icon>& icons,
                    int version = 0) {
        core::FBinWriter writer;
        writer.BeginChunk("DynamicAtlasHeader");
        // The explicit integer types fix how many bytes each field takes, and the reader relies on
        // that layout.
        writer.Write(std::int32_t{version});
        const std::int64_t offsetAt = writer.Position();
        // The database's position is not known yet, so a placeholder holds the place until it is
        // filled in below.
        writer.Write(std::int64_t{0});
        writer.EndChunk("DynamicAtlasHeader");
        // A reader that ignored the offset and went on right after the header would meet these
        // four bytes instead of the database chunk.
        writer.Write(std::int32_t{12345});
        const std::int64_t database = writer.Position();
        writer.BeginChunk("DynamicAtlasDB");
        writer.Write(std::int32_t{cellWidth});
        writer.Write(std::int32_t{cellHeight});
        writer.Write(static_cast<std::int32_t>(icons.size()));
        for (const Icon& icon : icons) {
            writer.Write(icon.name);
            writer.Write(std::int64_t{0});
            writer.Write(std::int32_t{0});
            writer.Write(std::int32_t{icon.width});
            writer.Write(std::int32_t{icon.height});
        }
        writer.EndChunk("DynamicAtlasDB");
        const std::int64_t end = writer.Position();
        // Goes back to put the real offset over the placeholder, then returns to the end before
        // the bytes are taken.
        writer.SetPosition(offsetAt);
        writer.Write(database);
        writer.SetPosition(end);
        Save("Icons/" + set + ".bytes", *writer.GetBytes());
        for (const Icon& icon : icons) {
            if (!icon.writeFile) continue;
            std::vector<std::uint8_t> rgba;
            // The picture has the file's size, which may differ from the size the index gives; the
            // tests use that to make the two disagree.
            for (int i = 0; i < icon.fileWidth * icon.fileHeight; ++i)
                rgba.insert(rgba.end(), {icon.color.r, icon.color.g, icon.color.b, icon.color.a});
            Save("Icons/" + icon.name, engine::ImageCodec::EncodePng(icon.fileWidth, icon.fileHeight, rgba));
        }
    }
    void Save(const std::string& path, const std::vector<std::uint8_t>& bytes) {
        const std::filesystem::path file = mAssets.Path() / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Loading a name that is already loaded returns null, and the result is dereferenced here, so
    // use each set name once per test.
    FDynamicAtlas& Load(const std::string& set, int cacheWidth = 256, int cacheHeight = 256) {
        FAtlas* atlas = FAtlasManager::Shared().LoadDynamicAtlas("Icons/" + set, cacheWidth, cacheHeight,
                                                                 FAtlas::eUnloadStrategy::NeverUnload);
        return *static_cast<FDynamicAtlas*>(atlas);
    }
    static FAtlasElement& Element(FDynamicAtlas& atlas, const std::string& name) {
        FAtlasElement* element = atlas.FindElement(name);
        EXPECT_NE(element, nullptr) << name;
        return *element;
    }
    // Red is ten times the index, so Icon16 has 160; the value fits a byte up to index 25.
    static std::vector<Icon> Numbered(int count, int size = 64) {
        std::vector<Icon> icons;
        for (int i = 0; i < count; ++i)
            icons.push_back({"Icon" + std::to_string(i) + ".png", size, size, size, size,
                             Color32{static_cast<std::uint8_t>(10 * i), 100, 200, 255}});
        return icons;
    }
};

TEST_F(FDynamicAtlasTest, CellsFillRowByRowThenTheLeastRecentlyDrawnGivesWay) {
    WriteIndex("Set", 64, 64, Numbered(17));
    FDynamicAtlas& atlas = Load("Set");
    // A cache of 256 with cells of 64 has 4 by 4 cells, one fewer than the 17 pictures.
    EXPECT_EQ(atlas.NumCellsX(), 4);
    EXPECT_EQ(atlas.NumCellsY(), 4);
    EXPECT_EQ(atlas.EntryCount(), 17u);
    EXPECT_EQ(atlas.RootPath(), (mAssets.Path() / "Icons").string());
    for (int i = 0; i < 16; ++i) EXPECT_TRUE(Element(atlas, "Icon" + std::to_string(i) + ".png").Redraw());
    // The sixth picture has index 5: column 5 % 4 = 1, row 5 / 4 = 1.
    EXPECT_EQ(atlas.Entry("Icon5.png")->CacheX, 1);
    EXPECT_EQ(atlas.Entry("Icon5.png")->CacheY, 1);
    // Drawn again, the first moves to the front without loading; the second is now the oldest.
    EXPECT_FALSE(Element(atlas, "Icon0.png").Redraw());
    EXPECT_EQ(atlas.CachedNamesInMRUOrder().front(), "Icon0.png");
    // All 16 cells are taken and Icon1 is now the oldest, so Icon16 takes over its cell at column
    // 1, row 0.
    EXPECT_TRUE(Element(atlas, "Icon16.png").Redraw());
    EXPECT_FALSE(atlas.Entry("Icon1.png")->Cached());
    EXPECT_EQ(atlas.Entry("Icon16.png")->CacheX, 1);
    EXPECT_EQ(atlas.Entry("Icon16.png")->CacheY, 0);
    EXPECT_TRUE(atlas.Entry("Icon0.png")->Cached());
    EXPECT_EQ(atlas.CachedNamesInMRUOrder().size(), 16u);
}

TEST_F(FDynamicAtlasTest, ASmallPictureGetsItsCornerOfTheCellAndItsMarginsAreBlanked) {
    std::vector<Icon> icons = Numbered(9);
    icons.push_back({"Small.png", 50, 40, 50, 40, Color32{255, 0, 0, 255}});
    WriteIndex("Set", 64, 64, icons);
    FDynamicAtlas& atlas = Load("Set");
    // Nine pictures fill cells 0 to 8, so the next gets cell 9: column 1, row 2, which starts at
    // pixel (64, 128).
    for (int i = 0; i < 9; ++i) Element(atlas, "Icon" + std::to_string(i) + ".png").Redraw();
    // Cell (1, 2) holds an older picture's pixels.
    engine::Texture& cache = *atlas.CacheTexture();
    for (int y = 128; y < 192; ++y)
        for (int x = 64; x < 128; ++x) cache.SetPixel(x, y, Color32{9, 9, 9, 255});
    FAtlasElement& small = Element(atlas, "Small.png");
    ASSERT_TRUE(small.Redraw());
    // The coordinates cover the 50 by 40 picture, not the whole cell. Dividing by 256 is exact in
    // floating point, so plain equality works.
    EXPECT_EQ(small.uvRect, engine::Rect(64.0f / 256, 128.0f / 256, 50.0f / 256, 40.0f / 256));
    EXPECT_EQ(small.SourceSize, engine::Vector2(50, 40));
    // The picture covers x 64 to 113 and y 128 to 167. The strips beside it and beyond its last
    // row are cleared, while the corner past both, such as (120, 180), keeps the old pixels.
    EXPECT_EQ(cache.GetPixel(64, 128), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(cache.GetPixel(113, 167), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(cache.GetPixel(114, 128), (Color32{0, 0, 0, 0}));
    EXPECT_EQ(cache.GetPixel(127, 167), (Color32{0, 0, 0, 0}));
    EXPECT_EQ(cache.GetPixel(64, 168), (Color32{0, 0, 0, 0}));
    EXPECT_EQ(cache.GetPixel(113, 191), (Color32{0, 0, 0, 0}));
    EXPECT_EQ(cache.GetPixel(120, 180), (Color32{9, 9, 9, 255}));
    // Redraw leaves the cache marked as changed until Flush clears the mark.
    EXPECT_TRUE(atlas.Dirty());
    atlas.Flush();
    EXPECT_FALSE(atlas.Dirty());
}

TEST_F(FDynamicAtlasTest, BadIndexEntriesAreRefusedWithAnErrorAndTheRestStay) {
    // Three names lead out of the folder, one of them only after going down into Deep. Three sizes
    // don't fit a cell of 32: 40 is too wide, 0 and -3 are not positive. A subfolder is allowed,
    // so two entries remain.
    WriteIndex("Set", 32, 32,
               {{"Good.png", 16, 16},
                {"../Escape.png", 8, 8},
                {"/etc/passwd", 8, 8, 8, 8, {}, false},
                {"Deep/../../Escape.png", 8, 8},
                {"Wide.png", 40, 8},
                {"Empty.png", 0, 8},
                {"Negative.png", 8, -3},
                {"Sub/Fine.png", 8, 8}});
    FLogLines log;
    FDynamicAtlas& atlas = Load("Set");
    EXPECT_EQ(log.CountContaining("whose name leaves its folder"), 3u);
    EXPECT_EQ(log.CountContaining("which does not fit its cell of 32 x 32"), 3u);
    EXPECT_EQ(atlas.EntryCount(), 2u);
    EXPECT_NE(atlas.Entry("Good.png"), nullptr);
    EXPECT_NE(atlas.Entry("Sub/Fine.png"), nullptr);
    EXPECT_EQ(atlas.FindElement("../Escape.png"), nullptr);
    EXPECT_TRUE(Element(atlas, "Sub/Fine.png").Redraw());
}

TEST_F(FDynamicAtlasTest, APictureFileOfAnotherSizeCopiesOnlyWhatBothHave) {
    WriteIndex(
        "Set", 32, 32,
        {{"Big.png", 10, 10, 32, 32, Color32{0, 255, 0, 255}}, {"Tiny.png", 30, 30, 4, 4, Color32{0, 0, 255, 255}}});
    // A cache of 64 by 32 has two cells, so Big starts at x = 0 and Tiny at x = 32.
    FDynamicAtlas& atlas = Load("Set", 64, 32);
    ASSERT_TRUE(Element(atlas, "Big.png").Redraw());
    ASSERT_TRUE(Element(atlas, "Tiny.png").Redraw());
    engine::Texture& cache = *atlas.CacheTexture();
    // The index gives Big 10 by 10, so only that part of its 32 by 32 file is copied and pixel 10
    // stays blank.
    EXPECT_EQ(cache.GetPixel(9, 9), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(cache.GetPixel(10, 9), (Color32{0, 0, 0, 0}));
    EXPECT_EQ(cache.GetPixel(9, 10), (Color32{0, 0, 0, 0}));
    // Tiny's file is 4 by 4, so its pixels end at x = 35, y = 3. The rest of the 30 by 30 area the
    // index promises is blank.
    EXPECT_EQ(cache.GetPixel(35, 3), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(cache.GetPixel(36, 3), (Color32{0, 0, 0, 0}));
    EXPECT_EQ(cache.GetPixel(40, 20), (Color32{0, 0, 0, 0}));
}

TEST_F(FDynamicAtlasTest, CellsOfNoSizeOrLargerThanTheCacheGiveNoCells) {
    // Sizes of 0 and -8 must not be divided by, and a cell of 64 fits a cache of 32 zero times.
    for (const auto& [cell, cache] : std::vector<std::pair<int, int>>{{0, 256}, {-8, 256}, {64, 32}}) {
        const std::string set = "Set" + std::to_string(cell) + "_" + std::to_string(cache);
        WriteIndex(set, cell, cell, {{"Any.png", 8, 8}});
        FDynamicAtlas& atlas = Load(set, cache, cache);
        EXPECT_EQ(atlas.NumCellsX() * atlas.NumCellsY(), 0) << set;
        // Whether the entry is kept is left open, but if it is, Redraw has no cell to give it.
        if (FAtlasElement* element = atlas.FindElement("Any.png")) {
            EXPECT_FALSE(element->Redraw()) << set;
        }
    }
}

TEST_F(FDynamicAtlasTest, UnreadableIndexesAndPicturesAreReported) {
    FLogLines log;
    FDynamicAtlas& missing = Load("Missing");
    EXPECT_EQ(log.CountContaining("Failed to load dynamic atlas info for Icons/Missing"), 1u);
    EXPECT_EQ(missing.EntryCount(), 0u);

    WriteIndex("New", 32, 32, {{"A.png", 8, 8}}, 1);
    EXPECT_EQ(Load("New").EntryCount(), 0u);
    EXPECT_EQ(log.CountContaining("Dynamic atlas version is too new: 1"), 1u);
    // A version above the known one is refused whole, while a lower one is still read.
    WriteIndex("Old", 32, 32, {{"B.png", 8, 8}}, -1);
    EXPECT_EQ(Load("Old").EntryCount(), 1u);

    WriteIndex("Cut", 32, 32, {{"C.png", 8, 8}, {"D.png", 8, 8}});
    const std::filesystem::path cut = mAssets.Path() / "Icons/Cut.bytes";
    // Cutting the last 12 bytes makes the read fail partway. The entry read before that stays
    // listed, but the atlas gets no cells to draw into.
    std::filesystem::resize_file(cut, std::filesystem::file_size(cut) - 12);
    FDynamicAtlas& truncated = Load("Cut");
    EXPECT_EQ(log.CountContaining("Failed to parse dynamic atlas info for Icons/Cut"), 1u);
    EXPECT_EQ(truncated.EntryCount(), 1u);
    EXPECT_EQ(truncated.NumCellsX(), 0);

    WriteIndex("Gone", 32, 32, {{"Gone.png", 8, 8, 8, 8, {}, false}});
    FDynamicAtlas& gone = Load("Gone");
    // Redraw returns true although the picture cannot be loaded, so the failure shows in the log
    // and not in the result.
    EXPECT_TRUE(Element(gone, "Gone.png").Redraw());
    EXPECT_EQ(log.CountContaining("Failed to load " + (mAssets.Path() / "Icons").string() + "/Gone.png"), 1u);
    // The atlas's own whole-texture element has no entry.
    EXPECT_FALSE(Element(gone, "Icons/Gone").Redraw());
    EXPECT_EQ(log.CountContaining("No entry for element"), 1u);
    // A second load under the same name gives null, even when it asks for another cache size.
    EXPECT_EQ(FAtlasManager::Shared().LoadDynamicAtlas("Icons/Gone", 32, 32, FAtlas::eUnloadStrategy::NeverUnload),
              nullptr);
}

TEST_F(FDynamicAtlasTest, ASpriteDrawsItsPictureFromTheCacheUnlessIconsAreOff) {
    WriteIndex(
        "Set", 16, 16,
        {{"Red.png", 16, 16, 16, 16, Color32{255, 0, 0, 255}}, {"Blue.png", 8, 8, 8, 8, Color32{0, 0, 255, 255}}});
    FDynamicAtlas& atlas = Load("Set", 32, 32);
    // While icons are off, Redraw refuses and caches nothing; the flag is cleared again before the
    // sprites are made and drawn.
    core::FConfigCore::DisableDynamicIcons = true;
    EXPECT_FALSE(Element(atlas, "Red.png").Redraw());
    EXPECT_FALSE(atlas.Entry("Red.png")->Cached());
    core::FConfigCore::DisableDynamicIcons = false;
    MakeSprite("Red.png", {-10, 0});
    MakeSprite("Blue.png", {12, 0});
    const testing_support::Pixels pixels = Frame();
    const engine::Vector2Int red = PixelAt({-10, 0}), blue = PixelAt({12, 0});
    EXPECT_TRUE(PixelNear(pixels, red.x, red.y, Color32{255, 0, 0, 255}));
    EXPECT_TRUE(PixelNear(pixels, blue.x, blue.y, Color32{0, 0, 255, 255}));
    // Red spans -18 to -2 and blue 8 to 16, so the probes at -19 and 17 lie just outside them.
    // Blue is half as wide as its cell and must be drawn at its own size.
    EXPECT_TRUE(PixelNear(pixels, red.x - 9, red.y, Color32{0, 0, 0, 255}));
    EXPECT_TRUE(PixelNear(pixels, blue.x + 5, blue.y, Color32{0, 0, 0, 255}));
}

}  // namespace
}  // namespace ui2d
