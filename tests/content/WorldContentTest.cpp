// The world content the build lays out, as the game reads it: every room of every world has its picture and its
// world-map thumbnail at the room's size, and the figures' animations play in every facing from sheets that exist.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include <gtest/gtest.h>

#include "content/LaidOutAssets.h"

#include "anim/defs/AnimFacing.h"
#include "anim/defs/FAnimDef.h"
#include "anim/defs/FAnimDefManager.h"
#include "anim/defs/FAnimEntry.h"
#include "anim/defs/FAnimSet.h"
#include "anim/defs/FAnimTag.h"
#include "data/FTilesetManager.h"
#include "data/FWorldManager.h"
#include "engine/render/ImageCodec.h"
#include "engine/resources/EngineLoaders.h"
#include "engine/resources/Files.h"
#include "engine/resources/Resources.h"
#include "support/DataFoldersFixture.h"

namespace content_tests {
namespace {

// World pictures are drawn at 32 pixels a tile and thumbnails at 8, so a room of 10 by 5 tiles
// needs a picture of 320 by 160 and a thumbnail of 80 by 40.
constexpr int cTilePixels = 32;
constexpr int cThumbnailTilePixels = 8;

class WorldContentTest : public testing_support::DataFoldersFixture {
protected:
    // The base sets up first, then the assets folder and the loaders, since both tests look
    // resources up through engine::Resources. The tilesets are static state, so they are reset
    // here and again in TearDown to keep one test's from reaching the next.
    void SetUp() override {
        DataFoldersFixture::SetUp();
        engine::Resources::SetAssetsFolder(LaidOutAssets());
        engine::RegisterEngineLoaders();
        game::FTilesetManager::Reset();
    }
    void TearDown() override {
        game::FTilesetManager::Reset();
        game::FAnimDefManager::Clear();
        DataFoldersFixture::TearDown();
    }

    /// The picture's size in pixels; (0, 0) when it is missing or does not decode.
    static std::pair<int, int> PictureSize(const std::string& path) {
        // Locating, reading and decoding can each fail, and each failure ends in (0, 0). The room
        // test skips rooms with a zero side, so (0, 0) never equals an expected size and a missing
        // picture shows up as a mismatch.
        const auto file = engine::Resources::Locate(path, engine::ResourceKind::Texture);
        const auto bytes = file ? engine::Files::ReadAll(*file) : std::nullopt;
        if (!bytes) return {0, 0};
        const auto image = engine::ImageCodec::Decode(
            std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()), nullptr);
        return image ? std::pair{image->width, image->height} : std::pair{0, 0};
    }
};

TEST_F(WorldContentTest, EveryRoomHasItsPictureAndThumbnailAtItsSize) {
    const auto worlds = game::FWorldManager::CreateFromFile("Data/Worlds");
    // Without this check an empty world list would pass, as the loops below would compare nothing.
    ASSERT_FALSE(worlds->ProtoWorlds().empty());
    for (const auto& [name, world] : worlds->ProtoWorlds()) {
        ASSERT_TRUE(world->Init()) << name;
        for (const game::FProtoRoom& room : world->ProtoRooms()) {
            const int width = static_cast<int>(room.Bounds().width);
            const int height = static_cast<int>(room.Bounds().height);
            if (width == 0 || height == 0) continue;
            // The picture lies in a folder named after its world, while the thumbnail's name joins
            // world and room with a comma. Both checks are EXPECTs, so one run reports every wrong
            // size and not just the first.
            EXPECT_EQ(PictureSize("Worlds/" + name + "/" + room.Name()),
                      (std::pair{width * cTilePixels, height * cTilePixels}))
                << name << " " << room.Name();
            EXPECT_EQ(PictureSize("WorldMaps/" + name + "," + room.Name()),
                      (std::pair{width * cThumbnailTilePixels, height * cThumbnailTilePixels}))
                << name << " " << room.Name();
        }
    }
}

TEST_F(WorldContentTest, TheFiguresPlayEveryAnimationInEveryFacingFromSheetsThatExist) {
    ASSERT_TRUE(game::FAnimDefManager::Init(true));
    const game::FAnimDef* garrick = game::FAnimDefManager::GetAnimDef("Garrick");
    ASSERT_NE(garrick, nullptr);
    for (const char* type : {"Idle", "Walk", "Attack", "Hit", "Death"}) {
        const game::FAnimSet* set = garrick->GetAnimSet(game::FAnimDefManager::GetAnimTypeID(type));
        ASSERT_NE(set, nullptr) << type;
        for (const game::AnimFacing facing :
             {game::AnimFacing::LEFT, game::AnimFacing::UP, game::AnimFacing::RIGHT, game::AnimFacing::DOWN}) {
            const game::FAnimEntry* entry = set->GetAnimEntryByFacing(facing);
            ASSERT_NE(entry, nullptr) << type << " " << static_cast<int>(facing);
            EXPECT_TRUE(engine::Resources::Exists("SpriteSheets/Garrick/" + entry->SpriteSheet,
                                                  engine::ResourceKind::SpriteSheet))
                << entry->SpriteSheet;
            // The std::string makes this a comparison of text; two const char pointers would be
            // compared by address. The tags are asserted non-empty first because front() on an
            // empty list is undefined.
            if (std::string(type) == "Attack") {
                ASSERT_FALSE(entry->Tags().empty());
                EXPECT_EQ(entry->Tags().front()->TagType, game::AnimTagTypes::Attack);
            }
        }
    }
}

}  // namespace
}  // namespace content_tests
