/*
 * Writes small pictures and JSON descriptions into a temporary assets folder, loads them as sprite
 * sheets through Resources, and checks the sprites that come out. A sheet is a pair of files with
 * the same stem, one .png and one .json, and it is asked for by that stem. The loader and the
 * assets folder are static state of Resources, so the fixture sets them before a test and clears
 * them after it.
 */
#include "engine/render/SpriteSheet.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "support/CapturedLog.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace {

using engine::SpriteSheet;

class SpriteSheetTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Resources::SetAssetsFolder(mAssets.Path());
        SpriteSheet::RegisterLoader();
        mLog.emplace();
    }
    void TearDown() override {
        mLog.reset();
        engine::Resources::ClearLoaders();
        engine::Resources::SetAssetsFolder({});
        EngineFixture::TearDown();
    }
    void WritePicture(const std::string& path, int width, int height) const {
        const auto png = engine::Texture::Create(width, height)->EncodeToPng();
        std::ofstream(mAssets.Path() / path, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    engine::Ref<SpriteSheet> Load(const std::string& path) const {
        return engine::Resources::Load<SpriteSheet>(path, engine::ResourceKind::SpriteSheet);
    }

    testing_support::TempFolder mAssets{"sheets"};
    std::optional<testing_support::CapturedLog> mLog;
};

TEST_F(SpriteSheetTest, CellsAreReadRowByRowFromTheTopLeftAndPartialCellsAreLeftOut) {
    WritePicture("Walk.png", 10, 9);
    // A 10 by 9 picture holds 10 / 4 = 2 whole columns and 9 / 4 = 2 whole rows. Rectangles count
    // y from the bottom, so the top row starts at 9 - 4 = 5 and the next at 1. The two columns on
    // the right and the bottom row of pixels belong to no cell.
    mAssets.Write("Walk.json", R"({"cellWidth": 4, "cellHeight": 4, "pivotY": 0})");
    const auto sheet = Load("Walk");
    ASSERT_NE(sheet, nullptr);
    ASSERT_EQ(sheet->Count(), 4);
    const engine::Rect expected[] = {{0, 5, 4, 4}, {4, 5, 4, 4}, {0, 1, 4, 4}, {4, 1, 4, 4}};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(sheet->Sprites()[i]->TextureRect(), expected[i]) << i;
    EXPECT_EQ(sheet->Sprites()[0]->Pivot(), engine::Vector2(0.5f, 0.0f));
}

TEST_F(SpriteSheetTest, ListedFramesKeepTheirOrderAndScale) {
    WritePicture("Hit.png", 16, 8);
    // The right-hand frame is listed first, so sorting the frames by position would swap them and
    // fail the check on x.
    mAssets.Write("Hit.json", R"({"pixelsPerUnit": 16, "frames": [{"x": 8, "y": 0, "w": 8, "h": 8},
                                  {"x": 0, "y": 0, "w": 8, "h": 8, "pivotX": 0}]})");
    const auto sheet = Load("Hit");
    ASSERT_NE(sheet, nullptr);
    ASSERT_EQ(sheet->Count(), 2);
    EXPECT_EQ(sheet->Sprites()[0]->TextureRect().x, 8.0f);
    EXPECT_EQ(sheet->Sprites()[1]->Pivot().x, 0.0f);
    EXPECT_EQ(sheet->Sprites()[1]->PixelsPerUnit(), 16.0f);
}

TEST_F(SpriteSheetTest, DamagedSheetsAndMissingPicturesGiveNullWithOneLine) {
    WritePicture("Bad.png", 8, 8);
    // Three ways to fail: Bad has its picture but a cell width of zero, Lonely has no picture, and
    // Broken has a frame without y, w and h.
    mAssets.Write("Bad.json", R"({"cellWidth": 0, "cellHeight": 4})");
    mAssets.Write("Lonely.json", R"({"cellWidth": 4, "cellHeight": 4})");
    mAssets.Write("Broken.json", R"({"frames": [{"x": 1}]})");
    WritePicture("Broken.png", 8, 8);
    for (const char* path : {"Bad", "Lonely", "Broken"}) {
        EXPECT_EQ(Load(path), nullptr) << path;
        EXPECT_EQ(mLog->Count(engine::LogLevel::Error), 1u) << path;
        // A fresh capture for the next path, so that its count starts from zero.
        mLog.emplace();
    }
}

}  // namespace
