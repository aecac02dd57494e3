/*
 * Bakes the rooms of a tiny made-up world into PNG files and reads them back to check size, pixels
 * and reports. Each test writes a world list and a map into a temporary assets folder, lets the
 * baker run over the catalogue, and looks at the second temporary folder where the pictures land.
 * The tile set and its three one-colour tile pictures are written before each test, so a test
 * changes only what it is about. The engine's assets folder, its resource cache and the tile set
 * manager are shared by the whole process, so the fixture resets them on both sides of a test.
 */
#include "RoomBaker.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include <gtest/gtest.h>

#include "app/FApp.h"
#include "data/FProtoUnitManager.h"
#include "data/FTilesetManager.h"
#include "engine/Object.h"
#include "engine/render/ImageCodec.h"
#include "engine/resources/EngineLoaders.h"
#include "engine/resources/Files.h"
#include "engine/resources/Resources.h"
#include "support/CapturedLog.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Colour = std::array<std::uint8_t, 4>;

constexpr Colour cRed{200, 0, 0, 255};
constexpr Colour cBlue{0, 0, 200, 255};
// Alpha 128 is about half, so this colour shows whether layers are blended or simply overwritten.
constexpr Colour cClearGreen{0, 200, 0, 128};

// Two rooms side by side on a map five tiles wide and three high: Room_0 is columns 0-1, Room_1 columns 2-4. Rows
// are written from the top. Tile 0 is red, 1 blue; the overlay layer lays half-clear green (tile 2) on the map's
// top-left tile. The bottom-right cell is empty.
constexpr std::string_view cMap = R"({"width": 5, "height": 3, "tilewidth": 32, "tileheight": 32,
  "tilesets": [{"firstgid": 1, "source": "../Tilesets/Sample.json"}],
  "layers": [
    {"name": "Tiles", "type": "tilelayer", "width": 5, "height": 3,
     "data": [1, 1, 2, 2, 2,  1, 2, 2, 2, 1,  2, 1, 1, 2, 0]},
    {"name": "Overlay", "type": "tilelayer", "width": 5, "height": 3,
     "data": [3, 0, 0, 0, 0,  0, 0, 0, 0, 0,  0, 0, 0, 0, 0]},
    {"name": "Rooms", "type": "objectgroup", "objects": [
      {"name": "", "type": "", "x": 0, "y": 0, "width": 64, "height": 96},
      {"name": "", "type": "", "x": 64, "y": 0, "width": 96, "height": 96}]}]})";

// Keys here are tile numbers within the set, while map cells add the firstgid of 1: cell 1 is tile
// 0, cell 3 is tile 2, and cell 0 means empty. Picture paths are relative to the tile set's own
// folder, hence the two steps up to reach Art.
constexpr std::string_view cTileset = R"({"name": "Sample", "tilewidth": 32, "tileheight": 32,
  "tiles": {"0": {"image": "../../Art/Tiles/Sample/Red.png"}, "1": {"image": "../../Art/Tiles/Sample/Blue.png"},
            "2": {"image": "../../Art/Tiles/Sample/Green.png"}},
  "tileproperties": {"0": {"Passable": true}, "1": {"Passable": false}, "2": {"Passable": true}}})";

class RoomBakerTest : public testing::Test {
protected:
    void SetUp() override {
        // Taken before the folder is switched, so that TearDown can put it back.
        mOldAssets = engine::Resources::AssetsFolder();
        engine::Resources::SetAssetsFolder(mAssets.Path());
        // Resources cached from another folder under the same names would otherwise be used
        // instead of the files written below.
        engine::Resources::ClearCache();
        engine::RegisterEngineLoaders();
        game::FTilesetManager::Reset();
        mAssets.Write("Data/Tilesets/Sample.json", cTileset);
        WriteTile("Art/Tiles/Sample/Red.png", cRed);
        WriteTile("Art/Tiles/Sample/Blue.png", cBlue);
        WriteTile("Art/Tiles/Sample/Green.png", cClearGreen);
    }
    void TearDown() override {
        game::FTilesetManager::Reset();
        engine::Resources::ClearCache();
        // No frame ends in these tests, so the text assets the maps were read from are freed here.
        engine::Object::FreePending();
        engine::Resources::SetAssetsFolder(mOldAssets);
    }

    // Writes a square picture of one colour. A size other than the default gives a tile that does
    // not fit the grid, which the report test uses.
    void WriteTile(std::string_view path, Colour colour, int size = bake::RoomBaker::cTilePixels) {
        std::string rgba;
        for (int i = 0; i < size * size; ++i) rgba.append(reinterpret_cast<const char*>(colour.data()), colour.size());
        const auto png = engine::ImageCodec::EncodePng(
            size, size, std::span(reinterpret_cast<const std::uint8_t*>(rgba.data()), rgba.size()));
        mAssets.Write(path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
    }

    engine::DecodedImage Read(const std::string& relativePath) {
        const auto bytes = engine::Files::ReadAll(mOutput.Path() / relativePath);
        // EXPECT rather than ASSERT, since ASSERT can only be used in functions that return void.
        // After a failure the caller gets an empty image, so tests assert the width before they
        // look at pixels.
        EXPECT_TRUE(bytes) << relativePath;
        if (!bytes) return {};
        std::string error;
        auto image = engine::ImageCodec::DecodePng(
            std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()), &error);
        EXPECT_TRUE(image) << error;
        return image ? *image : engine::DecodedImage{};
    }

    /// The pixel at x from the left and y from the top, as a viewer shows the picture.
    static Colour PixelSeen(const engine::DecodedImage& image, int x, int y) {
        // Decoded rows run from the bottom up, so y is flipped: in a picture 64 wide and 96 high,
        // pixel (5, 5) is in stored row 90 and starts at byte (90 * 64 + 5) * 4 = 23060. Both x
        // and y must lie inside the picture.
        const std::size_t at = (static_cast<std::size_t>(image.height - 1 - y) * image.width + x) * 4;
        return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2], image.rgba[at + 3]};
    }

    testing_support::TempFolder mAssets{"bake-assets"};
    testing_support::TempFolder mOutput{"bake-output"};
    fs::path mOldAssets;
};

TEST_F(RoomBakerTest, CutsEachRoomAsTheGameReadsItAndDrawsItsLayers) {
    mAssets.Write("Data/Worlds.xml", R"(<Worlds><World Name="Harbour"><MapFile Name="Sample"/>
        <TileSet Name="Sample"/></World></Worlds>)");
    mAssets.Write("Data/Maps/Sample.json", cMap);

    bake::RoomBaker baker(mOutput.Path());
    ASSERT_TRUE(baker.BakeCatalogue("Data/Worlds"));
    // Each room gives its full picture and then its thumbnail, in the order of the map's room
    // objects. Those objects have no names here, so the numbers come from their order.
    EXPECT_EQ(baker.Written(), (std::vector<std::string>{"Worlds/Harbour/Room_0.png", "WorldMaps/Harbour,Room_0.png",
                                                         "Worlds/Harbour/Room_1.png", "WorldMaps/Harbour,Room_1.png"}));

    const engine::DecodedImage first = Read("Worlds/Harbour/Room_0.png");
    const engine::DecodedImage second = Read("Worlds/Harbour/Room_1.png");
    // Two columns of 32 pixels make 64, three rows make 96; the second room has three columns.
    ASSERT_EQ(first.width, 64);
    EXPECT_EQ(first.height, 96);
    ASSERT_EQ(second.width, 96);
    EXPECT_EQ(second.height, 96);

    constexpr int cTile = bake::RoomBaker::cTilePixels;
    // The overlay's green over the red of the top-left tile.
    const Colour mixed = PixelSeen(first, 5, 5);
    EXPECT_EQ(mixed[3], 255);
    // Green is about 200 * 128 / 255 = 100 and red keeps about 200 * 127 / 255 = 100. The bound of
    // 90 leaves room for rounding but fails if either layer is missing.
    EXPECT_GT(mixed[1], 90);
    EXPECT_GT(mixed[0], 90);
    EXPECT_EQ(mixed[2], 0);
    // Pixel 32 + 31 = 63 of row 0 is the room's top-right corner, so a picture that is flipped or
    // one pixel off shows here.
    EXPECT_EQ(PixelSeen(first, cTile + 31, 0), cRed) << "top row, second column";
    EXPECT_EQ(PixelSeen(first, 0, 2 * cTile), cBlue) << "bottom row, first column";
    EXPECT_EQ(PixelSeen(second, 0, 0), cBlue) << "the second room starts at the map's third column";
    // Column 2 of this room is column 4 of the map, whose middle row ends in cell 1, the red tile.
    EXPECT_EQ(PixelSeen(second, 2 * cTile, cTile), cRed) << "middle row, last column";
    EXPECT_EQ(PixelSeen(second, 2 * cTile + 16, 2 * cTile + 16)[3], 0) << "an empty cell stays clear";

    const engine::DecodedImage thumbnail = Read("WorldMaps/Harbour,Room_1.png");
    ASSERT_EQ(thumbnail.width, 24);
    // Three tiles of eight pixels each way.
    ASSERT_EQ(thumbnail.height, 24);
    EXPECT_EQ(PixelSeen(thumbnail, 3, 3), cBlue) << "a tile is eight pixels";
    EXPECT_LT(PixelSeen(thumbnail, 0, 3)[2], cBlue[2]) << "the rim is darker";
    // Pixel 20 / 8 falls in tile 2 both ways, the empty cell, which must stay clear in the
    // thumbnail as well.
    EXPECT_EQ(PixelSeen(thumbnail, 20, 20)[3], 0);
}

TEST_F(RoomBakerTest, ReadsMapsWithoutTheirPrototypesAndWarnsOfNothingItCannotKnow) {
    // The baker loads no prototypes, so it can tell no door or unit good or bad: a map that places both is
    // baked without a word about them.
    ASSERT_EQ(game::FApp::ProtoUnitManager, nullptr);
    std::string map(cMap);
    // The new layer goes in just before the Rooms layer and ends with a comma, which keeps the
    // JSON valid. The door stands in the first room (x 32) and the unit in the second (x 96), so
    // both rooms have something to warn about.
    map.insert(map.find(R"({"name": "Rooms")"), R"({"name": "Units", "type": "objectgroup", "objects": [
      {"name": "", "type": "Start", "x": 0, "y": 0, "width": 32, "height": 32},
      {"name": "Gate", "type": "Door", "x": 32, "y": 0, "width": 32, "height": 32,
       "properties": {"Proto": "CisternDoor", "Facing": "DOWN", "Locked": true}},
      {"name": "Rat", "type": "Unit", "x": 96, "y": 32, "width": 32, "height": 32,
       "properties": {"Proto": "Gearrat"}}]},
    )");
    mAssets.Write("Data/Maps/Sample.json", map);
    mAssets.Write("Data/Worlds.xml", R"(<Worlds><World Name="Cistern"><MapFile Name="Sample"/>
        <TileSet Name="Sample"/></World></Worlds>)");

    // Must exist before the baker runs, or messages from the bake would be missed.
    testing_support::CapturedLog log;
    bake::RoomBaker baker(mOutput.Path());
    ASSERT_TRUE(baker.BakeCatalogue("Data/Worlds"));
    // Two rooms with two pictures each: the extra objects neither add a room nor stop one.
    EXPECT_EQ(baker.Written().size(), 4u);
    EXPECT_EQ(log.CountContaining("Invalid door"), 0u);
    EXPECT_EQ(log.CountContaining("No Units defined"), 0u);
    EXPECT_EQ(log.Problems(), 0u);
}

TEST_F(RoomBakerTest, ReportsWhatItCannotDraw) {
    // A tile the tile set lacks, a tile picture of the wrong size, and a world name that would leave the folder.
    std::string map(cMap);
    // Swaps the overlay's first cell, the only place where this text occurs. Cell 9 less the
    // firstgid of 1 is tile 8, the number the report names.
    map.replace(map.find("[3, 0"), 5, "[9, 0");
    mAssets.Write("Data/Maps/Sample.json", map);
    // Replaces the good blue tile from SetUp; the red one stays as it was, which the last check
    // depends on.
    WriteTile("Art/Tiles/Sample/Blue.png", cBlue, 16);
    // Each world fails in its own way, and all the messages are expected from one run, so the
    // baker has to carry on after a world it cannot bake.
    mAssets.Write("Data/Worlds.xml", R"(<Worlds>
        <World Name="Harbour"><MapFile Name="Sample"/><TileSet Name="Sample"/></World>
        <World Name="../Away"><MapFile Name="Sample"/><TileSet Name="Sample"/></World>
        <World Name="Void"><MapFile Name="Sample"/><TileSet Name="Missing"/></World></Worlds>)");

    bake::RoomBaker baker(mOutput.Path());
    // The reports go to standard error, so capturing starts before the bake and ends before the
    // text is searched.
    testing::internal::CaptureStderr();
    // One fault anywhere makes the result false, even though pictures were written.
    EXPECT_FALSE(baker.BakeCatalogue("Data/Worlds"));
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find("no picture for tile 8"), std::string::npos) << report;
    EXPECT_NE(report.find("16 x 16 pixels instead of 32 x 32"), std::string::npos) << report;
    EXPECT_NE(report.find("'../Away' has a name that is no file name"), std::string::npos) << report;
    EXPECT_NE(report.find("tile set 'Missing'"), std::string::npos) << report;
    EXPECT_FALSE(fs::exists(mOutput.Path().parent_path() / "Away"));
    // What could be drawn still is: the room keeps its other tiles.
    EXPECT_EQ(PixelSeen(Read("Worlds/Harbour/Room_0.png"), bake::RoomBaker::cTilePixels + 31, 0), cRed);
}

}  // namespace
