#pragma once
// A world fixture that plays the laid-out game's own data: its worlds, prototypes, weapons, loot and pictures.
#include <memory>
#include <string>

#include "content/LaidOutAssets.h"

#include "anim/actions/FDelayedDestroyQueue.h"
#include "app/FApp.h"
#include "app/FPlayerStats.h"
#include "data/FLootTableManager.h"
#include "data/FProtoCollectibleManager.h"
#include "data/FProtoWeaponManager.h"
#include "data/FProtoWorld.h"
#include "data/FTilesetManager.h"
#include "engine/resources/Resources.h"
#include "support/WorldFixture.h"
#include "ui2d/FUtil.h"
#include "units/FUnit.h"
#include "units/FUnitAIEnemy.h"
#include "units/FUnitAIPlayer.h"
#include "units/FUnitActionMakers.h"
#include "units/FWeaponObj.h"
#include "units/props/FUnitAICollectible.h"
#include "units/props/FUnitAITrigger.h"
#include "world/FRoom.h"
#include "world/FWorld.h"

namespace content_tests {

class ShippedDataFixture : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // The fixture's own templates and looks stay in its folder; the worlds, prototypes and pictures are the
        // laid-out game's.
        engine::Resources::SetAssetsFolder(LaidOutAssets());
        engine::Resources::ClearCache();
        game::FApp::PlayerStats->SetCurrentCharacter("Garrick");
        anim::FDelayedDestroyQueue::Init();
        game::FUnitActionMakers::Install();
        // Garrick plays with the player's own behaviour, so that taps work as in the game.
        game::FUnitAIPlayer::RegisterKinds();
        game::FUnitAIEnemy::RegisterKind();
        game::FUnitAITrigger::RegisterKind();
        game::FUnitAICollectible::RegisterKind();
        // The weapons' swings are made from their templates with the reach that the templates give them.
        game::FWeaponObj::RegisterFactory();
        game::FApp::ProtoWeaponManager = game::FProtoWeaponManager::CreateFromFile("Data/ProtoWeapons");
        game::FApp::ProtoCollectibleManager = game::FProtoCollectibleManager::CreateFromFile("Data/ProtoCollectibles");
        game::FApp::LootTableManager = std::make_unique<game::FLootTableManager>();
        game::FApp::LootTableManager->AddLootTables("Data/Loot");
    }
    void TearDown() override {
        // The world goes first: until its destruction takes effect it still steps, and its units read their tiles
        // and their weapons' prototypes (a blow's clean-up runs a frame after it).
        game::FApp::DestroyWorld(false);
        StepFrames(2);
        game::FApp::LootTableManager.reset();
        game::FApp::ProtoCollectibleManager.reset();
        game::FApp::ProtoWeaponManager.reset();
        game::FUnitActionMakers::Clear();
        // The foes' weapon template stays in the template cache until it is emptied.
        ui2d::FUtil::ClearPrefabCache();
        // The tile pictures of the shipped sets stay cached with the tile sets.
        game::FTilesetManager::Reset();
        anim::FDelayedDestroyQueue::Reset();
        WorldFixture::TearDown();
    }

    /// Steps a frame at a time until the condition holds or the seconds run out; whether it held.
    template <class Condition>
    bool StepUntil(Condition condition, float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60.0f) {
            if (condition()) return true;
            StepFrames(1);
        }
        return condition();
    }

    /// Taps the figurine (or any collectible) and lets each walk play out, a few times, until the player holds it;
    /// whether they do. A walk into another room stops where the camera turns to it and goes on at the next tap.
    bool TapUntilHeld(const game::FUnit& item, const std::string& collectible, float secondsPerTap = 4.0f) {
        constexpr int cTaps = 4;
        const math::FPoint2 tile = item.TilePosition();
        for (int tap = 0; tap < cTaps && !game::FApp::PlayerStats->HasCollectible(collectible); ++tap) {
            TapTile(tile);
            StepGameSeconds(secondsPerTap);
        }
        return game::FApp::PlayerStats->HasCollectible(collectible);
    }

    /// The name of the world being played, or "" when none is.
    static std::string WorldName() { return World() ? World()->ProtoWorld()->Name() : std::string(); }

    /// Taps the tile until the world being played is another one and has started, at most `taps` times with
    /// `seconds` of game time after each (the walk and the world's change); its name.
    std::string TapUntilTheWorldChanges(math::FPoint2 tile, int taps, float seconds) {
        const std::string before = WorldName();
        for (int tap = 0; tap < taps && WorldName() == before; ++tap) {
            TapTile(tile);
            StepGameSeconds(seconds);
        }
        EXPECT_TRUE(StepUntilStarted());
        return WorldName();
    }

    /// Taps the tile whenever the player stands idle until the named room is the current one, a walk over its border
    /// that saves as the game's walk does; whether it is.
    bool WalkByTapsInto(const std::string& room, math::FPoint2 tile, float seconds = 10.0f) {
        constexpr float cTapSeconds = 0.5f;
        for (float t = 0; t < seconds && World()->CurrentRoom()->Name() != room; t += cTapSeconds) {
            if (World()->InputEnabled() && Player()->AI()->Actions().empty()) TapTile(tile);
            StepGameSeconds(cTapSeconds);
        }
        return World()->CurrentRoom()->Name() == room;
    }

    /// Makes the room current with the player in it, as walking in would.
    void Enter(const std::string& room, math::FPoint2 tile) {
        Player()->SetTilePosition(tile, true);
        World()->SetCurrentRoom(Room(room), false, false);
        StepFrames(2);
    }
};

}  // namespace content_tests
