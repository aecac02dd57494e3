/*
 * Checks that the three lamps follow the player's distance to a hidden collectible, across rooms
 * and without regard to walls between them. The finder has to be collected and the stats raised
 * before the lamps join the stage. Colours are then refreshed either by calling UpdateColors
 * directly or by the node's own timed update, which stops while the world is paused.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/FPlayerStats.h"
#include "data/FProtoCollectibleManager.h"
#include "hud/world/FProximityLightsNode.h"
#include "hud/world/WorldPageFixture.h"
#include "ui2d/FSprite.h"
#include "units/FUnit.h"
#include "world/FWorld.h"

namespace game {
namespace {

using math::FPoint2;

/// Two rooms side by side, 20 tiles of floor by 9, with one hidden ruby at (16, 1) in the right-hand room.
class FProximityLightsNodeTest : public hud_world_tests::WorldPageFixture {
protected:
    FWorld* LoadSecretRooms() {
        WriteData("ProtoCollectibles", R"(<ProtoCollectible Name="Ruby" DBID="1"/>
            <ProtoCollectible Name="Finder" DBID="699"/>)");
        FApp::ProtoCollectibleManager = FProtoCollectibleManager::CreateFromFile("Data/ProtoCollectibles");
        Prototypes = R"(<ProtoUnit Name="Gem" Prefab="Unit" Visual="Unit" AI="None"/>)";
        testing_support::TestMap map;
        map.Rows.assign(9, std::string(20, '.'));
        map.Rooms = {{{0, 0}, 10, 9}, {{10, 0}, 10, 9}};
        map.Start = FPoint2(1, 1);
        map.Units = {{"Unit", "Gem", "Gem", {16, 1}, {{"Collectible", "Ruby"}}}};
        WriteMap(map);
        return LoadWorld("Tiny");
    }
    // Gives one character per lamp in index order, '-' for unlit and 'o' for lit. Only red and
    // green are compared with the unlit colour.
    std::string Lit() {
        std::string lit;
        for (int i = 0; i < FProximityLightsNode::cLightCount; ++i) {
            const engine::Color c = Page().ProximityNode()->Light(i)->Color();
            lit += c.r == FProximityLightsNode::cUnlitColor.r && c.g == FProximityLightsNode::cUnlitColor.g ? '-' : 'o';
        }
        return lit;
    }
};

TEST_F(FProximityLightsNodeTest, TheLampsLightUpAsThePlayerNearsAHiddenFindInAnyRoom) {
    FWorld* world = LoadSecretRooms();
    ASSERT_NE(world, nullptr);
    EXPECT_FALSE(Page().ProximityNode()->HasParent()) << "only the finder's holder sees them";
    ASSERT_TRUE(FApp::PlayerStats->AddCollectible("Finder"));
    FApp::PlayerStats->StatsUpdatedAction.Raise(*FApp::PlayerStats->CurrentPlayerState());
    ASSERT_TRUE(Page().ProximityNode()->OnStage());
    StepOne();

    struct Case {
        FPoint2 player;
        const char* lit;
    };
    // Distances are straight lines to (16, 1): from (9, 7) the root of 49 + 36 is 9.2, from (10,
    // 7) the root of 36 + 36 is 8.5, so the second lamp's limit lies between them.
    const Case cases[] = {{{1, 1}, "---"},    // exactly at the edge of the search, from the other room
                          {{9, 7}, "o--"},    // about 9.2 tiles
                          {{10, 7}, "oo-"},   // about 8.5 tiles
                          {{14, 1}, "ooo"},   // 2 tiles
                          {{16, 2}, "ooo"}};  // beside it
    for (const Case& c : cases) {
        Player()->SetTilePosition(c.player, false);
        Page().ProximityNode()->UpdateColors();
        EXPECT_EQ(Lit(), c.lit) << "from " << c.player.x << ", " << c.player.y;
    }

    // While the world's logic is paused the lamps keep their colours.
    Player()->SetTilePosition({1, 1}, false);
    world->Pause(true, false);
    // Longer than the one-second update, so an unpaused node would have gone dark at (1, 1).
    StepGameSeconds(1.5f);
    EXPECT_EQ(Lit(), "ooo");
    world->UnPause();
    StepGameSeconds(1.5f);
    EXPECT_EQ(Lit(), "---") << "the once-a-second update";
}

}  // namespace
}  // namespace game
