// The engine's layers as the program names them at start: the game finds each of its own layers, and the town's
// walls lie on the tiles' layer.
#include <gtest/gtest.h>

#include "content/LaidOutAssets.h"

#include "engine/GameObject.h"
#include "engine/scene/Layers.h"
#include "support/EngineFixture.h"
#include "support/GameProgram.h"
#include "support/TempFolder.h"
#include "units/FUnit.h"
#include "world/FPhysicsLayers.h"
#include "world/FTile.h"
#include "world/FWorld.h"

namespace play_tests {
namespace {

using testing_support::GameProgram;

class PhysicsLayersPlayTest : public testing_support::EngineFixture {
protected:
    // Held by the fixture, so the folder outlives the program, which is a local of the test body.
    testing_support::TempFolder mData{"player"};
};

TEST_F(PhysicsLayersPlayTest, TheGamesLayersAreNamedAndTheWallsLieOnTheTilesLayer) {
    GameProgram game(content_tests::LaidOutAssets(), mData.Path());
    ASSERT_TRUE(game.WaitForTitlePage());
    // The cast relies on the enumerators running from 0 to cLayerCount - 1 without gaps; EXPECT
    // lets one run report every layer that has no index.
    for (int i = 0; i < game::FPhysicsLayers::cLayerCount; ++i) {
        const auto layer = static_cast<game::Layers>(i);
        EXPECT_GE(game::FPhysicsLayers::GetLayerIndex(layer), 0) << game::FPhysicsLayers::NameOf(layer);
    }
    // The player and the world read below exist only once a game has been entered.
    ASSERT_TRUE(game.PlayFromTitlePage());

    const int tileLayer = engine::Layers::IndexOf(game::FTile::cTileLayerName);
    ASSERT_GE(tileLayer, 0);
    EXPECT_NE(tileLayer, game::FPhysicsLayers::DefaultIndex()) << "the walls keep off the units' layer";
    // A reach of 12 scans 25 by 25 tiles centred on the player: from x = 7, columns -5 to 19, so
    // coordinates may leave the map.
    constexpr int cReach = 12;
    const math::FPoint2 around = GameProgram::Player()->TilePosition();
    int walls = 0;
    for (int y = around.y - cReach; y <= around.y + cReach; ++y)
        for (int x = around.x - cReach; x <= around.x + cReach; ++x) {
            const game::FTile* tile = GameProgram::World()->GetTile({x, y});
            // Null tiles and walkable ones are passed over; only impassable terrain must have a
            // collider.
            if (!tile || tile->TerrainPassable()) continue;
            ASSERT_NE(tile->ColliderObject(), nullptr) << x << "," << y;
            EXPECT_EQ(tile->ColliderObject()->Layer(), tileLayer) << x << "," << y;
            ++walls;
        }
    // Without a count, a scan that met no walls would pass unnoticed.
    EXPECT_GT(walls, 0);
}

}  // namespace
}  // namespace play_tests
