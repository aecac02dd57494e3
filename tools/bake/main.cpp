// Bakes the room pictures and world-map thumbnails of every world in the catalogue.
//
//     meridian_bake_rooms ASSETS_FOLDER OUTPUT_FOLDER
//
// Reads "Data/Worlds", the maps, tile sets and tile pictures from ASSETS_FOLDER (the authored assets), and writes
// OUTPUT_FOLDER/Worlds/ and OUTPUT_FOLDER/WorldMaps/ afresh. Exits non-zero when any room could not be drawn.
#include <filesystem>
#include <iostream>

#include "RoomBaker.h"
#include "data/FTilesetManager.h"
#include "engine/Object.h"
#include "engine/resources/EngineLoaders.h"
#include "engine/resources/Resources.h"

int main(int argc, char** argv) {
    constexpr int cArguments = 3;
    if (argc != cArguments) {
        std::cerr << "usage: meridian_bake_rooms ASSETS_FOLDER OUTPUT_FOLDER\n";
        return 2;
    }
    const std::filesystem::path output = argv[2];
    engine::Resources::SetAssetsFolder(argv[1]);
    engine::RegisterEngineLoaders();
    // Rooms that a map no longer has must not linger.
    std::error_code error;
    std::filesystem::remove_all(output / "Worlds", error);
    std::filesystem::remove_all(output / "WorldMaps", error);

    bake::RoomBaker baker(output);
    const bool baked = baker.BakeCatalogue("Data/Worlds");
    std::cout << "bake: " << baker.Written().size() << " pictures\n";
    // No frame ever ends here, so what the loads left behind is freed by hand.
    game::FTilesetManager::Reset();
    engine::Resources::ClearCache();
    engine::Object::FreePending();
    return baked ? 0 : 1;
}
