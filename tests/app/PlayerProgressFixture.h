#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "app/FApp.h"
#include "app/FGameHooks.h"
#include "app/FPersistentRoom.h"
#include "app/FPlayerData.h"
#include "app/FPlayerStats.h"
#include "app/OutfitHandler.h"
#include "core/FCoreServices.h"
#include "core/FCoreUtil.h"
#include "data/FProtoWorld.h"
#include "engine/resources/Resources.h"
#include "support/GameDataFixture.h"

namespace testing_support {

/// A room of a world for the statistics to record: its world prototype (name, map pack, save settings) and map
/// room are real, the units standing in it are a set of identifiers.
class FakeRoom final : public game::FPersistentRoom {
public:
    FakeRoom(std::string world, std::string room, std::string worldSettings = "")
        : mRoom(std::move(room), engine::Rect{}) {
        mWorld.LoadXml(core::FCoreUtil::LoadXmlString("<World Name=\"" + world + "\" " + worldSettings + "/>"), 0);
    }

    const game::FProtoWorld& ProtoWorld() const override { return mWorld; }
    const game::FProtoRoom& ProtoRoom() const override { return mRoom; }
    int CurrentEntranceIndex() const override { return Entrance; }
    bool HasUnitAliveAndWell(std::string_view id) const override { return Standing.contains(std::string(id)); }
    bool IsBossRoomWithLivingBoss() const override { return BossAlive; }

    game::FProtoWorld& World() { return mWorld; }
    game::FProtoRoom& Room() { return mRoom; }
    /// Places start data in the map room and returns it.
    std::shared_ptr<game::FProtoUnitStartData> AddUnit(std::string proto, std::string name, math::FPoint2 at) {
        auto unit = std::make_shared<game::FProtoUnitStartData>();
        unit->ProtoUnit = std::move(proto);
        unit->Name = std::move(name);
        unit->Position = at;
        mRoom.ProtoUnitStartDatas().push_back(unit);
        return unit;
    }

    int Entrance = 0;
    std::set<std::string, std::less<>> Standing;
    bool BossAlive = false;

private:
    game::FProtoWorld mWorld;
    game::FProtoRoom mRoom;
};

/// The game data fixture with the real player statistics as the application's, a player-data folder for the
/// save files, and the world hooks and outfits empty before and after.
class PlayerProgressFixture : public GameDataFixture {
protected:
    void SetUp() override {
        GameDataFixture::SetUp();
        core::FCoreServices::PersistentDataPath = [folder = DataFolder().string()] { return folder; };
        game::FGameHooks::Reset();
        game::OutfitHandler::Reset();
        Stats = nullptr;
        game::FApp::PlayerStats = std::make_unique<game::FPlayerStats>();
        Player = game::FApp::PlayerStats.get();
        Player->Init();
    }
    void TearDown() override {
        Player = nullptr;
        game::FGameHooks::Reset();
        game::OutfitHandler::Reset();
        core::FCoreServices::PersistentDataPath = nullptr;
        GameDataFixture::TearDown();
    }

    /// Each load reads the file again, also within one test.
    void LoadCollectibles(std::string_view body) {
        engine::Resources::ClearCache();
        WriteData("ProtoCollectibles", body);
        game::FApp::ProtoCollectibleManager = game::FProtoCollectibleManager::CreateFromFile("Data/ProtoCollectibles");
    }
    void LoadUnits(std::string_view body) {
        WriteData("ProtoUnits", body);
        game::FApp::ProtoUnitManager = game::FProtoUnitManager::CreateFromFile("Data/ProtoUnits");
    }
    /// Makes the room's world the loaded one for the hooks.
    void EnterWorld(const FakeRoom& room) {
        const game::FProtoWorld* world = &room.ProtoWorld();
        game::FGameHooks::LoadedWorld = [world] { return world; };
    }

    game::FPlayerStats* Player = nullptr;
};

}  // namespace testing_support
