/*
 * Exercises the list of save slots and the working copy that play changes. Setters alter the
 * working copy, SavePlayerState writes it into the current slot, and Reset loads the slot again,
 * so most tests change a value and then look at either side to see where it went. Rooms, worlds
 * and units come from the fixture's fakes, and game events are steered by assigning FGameHooks
 * callbacks. The last two tests feed XML text to Deserialize and check what is corrected, dropped
 * or refused.
 */
#include <gtest/gtest.h>

#include "PlayerProgressFixture.h"
#include "data/FWorldManager.h"
#include "text/FLoc.h"

using game::FApp;
using game::FGameHooks;
using game::FPlayerStats;
using testing_support::FakeRoom;

namespace {

class FPlayerStatsSlotsTest : public testing_support::PlayerProgressFixture {
protected:
    /// Three slots, whose coins tell them apart, with slot 2 current.
    void ThreeSlots() {
        // Each new slot is appended, so the last index is the one to switch to. The save at the
        // end is needed because SetCoins reaches only the working copy; without it the slot would
        // still hold 0 coins when the next switch happens.
        for (int coins : {10, 20, 30}) {
            Player->AddSaveSlot(0);
            Player->SwitchSaveSlot(static_cast<int>(Player->SavedPlayerStates().size()) - 1);
            Player->SetCoins(coins);
            Player->SavePlayerState(nullptr, false);
        }
    }
    // Reads the saved slots, not the working copy, so unsaved coins do not show up here.
    std::vector<int> SlotCoins() const {
        std::vector<int> coins;
        for (const auto& slot : Player->SavedPlayerStates()) coins.push_back(slot.Coins);
        return coins;
    }
};

TEST_F(FPlayerStatsSlotsTest, DeletingASlotKeepsTheOthersAndMakesTheFirstCurrent) {
    ThreeSlots();
    ASSERT_EQ(Player->CurrentSaveSlot(), 2);
    // Slot 2 was current and its data moves down to index 1, yet the current index goes to 0, so
    // Coins now answers 10 rather than 30.
    Player->DeleteSaveSlot(1);
    EXPECT_EQ(SlotCoins(), (std::vector<int>{10, 30}));
    EXPECT_EQ(Player->CurrentSaveSlot(), 0);
    EXPECT_EQ(Player->Coins(), 10);
    // Indices outside the list, here 5 and -1 with two slots left, are ignored by both deletion
    // and duplication.
    Player->DeleteSaveSlot(5);
    Player->DuplicateSave(-1);
    EXPECT_EQ(SlotCoins(), (std::vector<int>{10, 30}));

    // The second slot moves to index 0 after the first deletion, so deleting index 0 twice empties
    // the list.
    Player->DeleteSaveSlot(0);
    Player->DeleteSaveSlot(0);
    EXPECT_TRUE(Player->SavedPlayerStates().empty());
    // With no slots the working copy is null, so code that uses CurrentPlayerState directly must
    // check it, while the plain getters still answer.
    EXPECT_EQ(Player->CurrentPlayerState(), nullptr);
    EXPECT_EQ(Player->Coins(), 0) << "values read as a new slot's without a working copy";
}

TEST_F(FPlayerStatsSlotsTest, SwitchingPastTheEndAddsANormalSlotOnlyAtTheEnd) {
    ThreeSlots();
    // Three slots occupy indices 0 to 2. Only 3, the size of the list, appends a slot; 5 would
    // leave a gap and -1 is no index, so both are refused without a change.
    EXPECT_FALSE(Player->SwitchSaveSlot(5));
    EXPECT_FALSE(Player->SwitchSaveSlot(-1));
    EXPECT_TRUE(Player->SwitchSaveSlot(3));
    EXPECT_EQ(SlotCoins(), (std::vector<int>{10, 20, 30, 0}));
    EXPECT_EQ(Player->SaveType(), FPlayerStats::SaveTypes::NORMAL);
    Player->AddSaveSlot(1);
    // Slot 3 was added as a normal one, so the first slot of type 1 is at index 4. A type nobody
    // has returns false and leaves the current slot alone.
    EXPECT_TRUE(Player->SwitchToFirstSaveSlotOfType(1));
    EXPECT_EQ(Player->CurrentSaveSlot(), 4);
    EXPECT_FALSE(Player->SwitchToFirstSaveSlotOfType(7));
    EXPECT_EQ(Player->CurrentSaveSlot(), 4);
}

TEST_F(FPlayerStatsSlotsTest, ResetDiscardsUnsavedPlayAndRevivesALowPlayer) {
    ThreeSlots();
    // Neither value is saved, so Reset has to bring back the 30 coins and 5 health the slot was
    // saved with.
    Player->SetCoins(99);
    Player->SetHealth(1);
    Player->CurrentPlayerState()->TemporarilyDeadUnits = {"x"};
    Player->Reset();
    EXPECT_EQ(Player->Coins(), 30);
    EXPECT_EQ(Player->Health(), 5);
    // This time the low health is saved first. Reset then loads 2 but raises it to 3, so a player
    // never resumes that close to death.
    Player->SetHealth(2);
    Player->SavePlayerState(nullptr, false);
    // Copying a slot drops this list, so the units noted before the reset do not reach the saved
    // slot.
    EXPECT_TRUE(Player->SavedPlayerStates()[2].TemporarilyDeadUnits.empty());
    Player->Reset();
    EXPECT_EQ(Player->Health(), 3);

    // Play time is the exception to the working copy rule: it is written to both sides at once, so
    // a later Reset does not take back the time played.
    Player->SetTotalGameTime(12.5);
    EXPECT_EQ(Player->SavedPlayerStates()[2].TotalGameTime, 12.5) << "play time reaches the slot without a save";
    EXPECT_EQ(Player->CurrentPlayerState()->TotalGameTime, 12.5);
    Player->FullWipePlayerState();
    EXPECT_EQ(Player->TotalGameTime(), 0);
    Player->Reset();
    EXPECT_EQ(Player->Coins(), 30) << "nothing to reload from";
}

TEST_F(FPlayerStatsSlotsTest, SavingRecordsRoomsAndMovesTheResumePointByKindOfSlot) {
    FApp::PlayerData = std::make_unique<game::FPlayerData>();
    int authChecks = 0;
    // A forced check adds 100 and an unforced one adds 1, so a total of 1 proves exactly one call
    // and that it was not forced.
    FGameHooks::CheckAuth = [&](bool force) { authChecks += force ? 100 : 1; };
    // Cave and Hut share the map pack Hills while Sea has none, which gives one move inside a pack
    // and one out of it.
    WriteData("Worlds", R"(<World Name="Cave"><LoadData MapPack="Hills"/></World>
        <World Name="Hut"><LoadData MapPack="Hills"/></World><World Name="Sea"/>)");
    FApp::WorldManager = game::FWorldManager::CreateFromFile("Data/Worlds");
    FakeRoom cave("Cave", "Mouth", "");
    // The fake room owns a world of its own, separate from those in the data file, so the pack has
    // to be set on it too.
    cave.World().LoadData["MapPack"] = "Hills";
    FakeRoom hut("Hut", "Door", "");
    hut.World().LoadData["MapPack"] = "Hills";
    FakeRoom sea("Sea", "Shore");

    Player->AddSaveSlot(1);
    Player->SwitchSaveSlot(0);
    // The entrance is stored with the visited room and read back through its description below.
    cave.Entrance = 2;
    Player->SavePlayerState(&cave, true);
    EXPECT_EQ(Player->CurrentWorld(), "Cave") << "a classic slot starts where the player first saves";
    EXPECT_EQ(Player->GetRoomDesc("Cave|Mouth")->EntranceUsed, 2);
    EXPECT_TRUE(FApp::PlayerData->NeedSave);
    EXPECT_EQ(authChecks, 1);

    // Hut is in the same pack as Cave, so a classic slot keeps Cave and Mouth as the place to
    // resume, although Hut is still recorded as visited.
    Player->SavePlayerState(&hut, false);
    EXPECT_EQ(Player->CurrentWorld(), "Cave") << "same pack";
    EXPECT_EQ(Player->CurrentRoom(), "Mouth");
    EXPECT_TRUE(Player->HasVisitedRoom(hut));
    // Sea is outside the pack, so now the resume point moves as well.
    Player->SavePlayerState(&sea, false);
    EXPECT_EQ(Player->CurrentWorld(), "Sea");
    EXPECT_EQ(Player->CurrentRoom(), "Shore");
    // Cave, Hut and Sea each left one entry, whether or not the resume point followed.
    EXPECT_EQ(Player->SavedPlayerStates()[0].VisitedRooms.size(), 3u);

    Player->SetSaveType(FPlayerStats::SaveTypes::NORMAL);
    Player->SavePlayerState(&hut, false);
    EXPECT_EQ(Player->CurrentWorld(), "Hut");
}

TEST_F(FPlayerStatsSlotsTest, NoSaveWorldsAndBossEncountersSaveNothing) {
    Player->AddSaveSlot(0);
    Player->SwitchSaveSlot(0);
    FakeRoom arena("Arena", "Pit", "NoSave=\"true\"");
    FakeRoom field("Field", "Grass");
    Player->AddPendingSaveRoom(&field);
    Player->SetCoins(5);
    // The save is refused because of the room's world, so the 5 coins stay in the working copy and
    // the slot keeps 0.
    Player->SavePlayerState(&arena, false);
    EXPECT_EQ(Player->SavedPlayerStates()[0].Coins, 0);
    EXPECT_EQ(Player->PendingSaveRooms().size(), 1u) << "pending rooms stay pending";

    // The saves below pass no room, so a world that allows saving is entered first; what blocks
    // the next one is then the boss encounter alone.
    EnterWorld(field);
    FGameHooks::InBossEncounter = [] { return true; };
    Player->SavePlayerState(nullptr, false);
    EXPECT_EQ(Player->SavedPlayerStates()[0].Coins, 0);
    FGameHooks::InBossEncounter = [] { return false; };
    // The same call goes through once the encounter is over, and the 5 coins from before it are
    // still in the working copy to be written.
    Player->SavePlayerState(nullptr, false);
    EXPECT_EQ(Player->SavedPlayerStates()[0].Coins, 5);
}

TEST_F(FPlayerStatsSlotsTest, PendingRoomsGoWithTheWorldAndWithTheSlot) {
    Player->AddSaveSlot(0);
    Player->SwitchSaveSlot(0);
    FakeRoom revealed("Town", "Attic");
    FakeRoom current("Town", "Square");

    // A repeated room and a null one are both ignored, so three calls leave a single entry.
    Player->AddPendingSaveRoom(&revealed);
    Player->AddPendingSaveRoom(&revealed);
    Player->AddPendingSaveRoom(nullptr);
    EXPECT_EQ(Player->PendingSaveRooms().size(), 1u);
    Player->ClearPendingSaveRooms();  // what the world does as it ends: death, quit
    Player->SavePlayerState(&current, false);
    EXPECT_FALSE(Player->HasVisitedRoom("Town|Attic"));

    Player->AddPendingSaveRoom(&revealed);
    // Only slot 0 exists, so index 1 equals the size and this both appends a slot and switches to
    // it. The room revealed in the old slot must not count as visited in the new one.
    Player->SwitchSaveSlot(1);
    EXPECT_TRUE(Player->PendingSaveRooms().empty()) << "another slot is played from here";
    Player->SavePlayerState(&current, false);
    EXPECT_FALSE(Player->HasVisitedRoom("Town|Attic"));

    // Without a clear or a switch in between, saving the current room also marks the pending one
    // as visited and empties the list.
    Player->AddPendingSaveRoom(&revealed);
    Player->SavePlayerState(&current, false);
    EXPECT_TRUE(Player->HasVisitedRoom("Town|Attic"));
    EXPECT_TRUE(Player->PendingSaveRooms().empty());
}

TEST_F(FPlayerStatsSlotsTest, UnitStatesDecideWhoIsSpawnedAgain) {
    // Each prototype takes another path: a Crate is no enemy, a Rat is a plain enemy, a Bat is an
    // enemy marked against respawning, and a Ghost needs a quest the player does not have.
    LoadUnits(R"(<ProtoUnit Name="Crate" Prefab="P"/>
        <ProtoUnit Name="Rat" Prefab="P"><Tag Name="EnemyCharacter"/></ProtoUnit>
        <ProtoUnit Name="Bat" Prefab="P"><Tag Name="EnemyCharacter"/><Tag Name="NoRespawnInClassic"/></ProtoUnit>
        <ProtoUnit Name="Ghost" Prefab="P"><SpawnRequire Type="HasQuest" DBID="1"/></ProtoUnit>)");
    Player->AddSaveSlot(0);
    Player->SwitchSaveSlot(0);
    FakeRoom room("Town", "Square");
    const auto crate = room.AddUnit("Crate", "Crate", {4, 7});
    const auto rat = room.AddUnit("Rat", "Rat", {1, 1});
    const auto bat = room.AddUnit("Bat", "Bat", {2, 2});
    const auto ghost = room.AddUnit("Ghost", "Ghost", {3, 3});
    const auto standing = room.AddUnit("Crate", "Standing", {5, 5});
    // Only this unit is listed as standing, so the save finds the other four gone. The identifier
    // is world, room, name and position, and the position matters because two units here share the
    // Crate prototype.
    room.Standing.insert(FPlayerStats::GetUnitIdentifier(*standing, room));
    EXPECT_EQ(FPlayerStats::GetUnitIdentifier(*crate, room), "Town|Square|Crate|4, 7");

    EXPECT_TRUE(Player->IsUnitAlive(*crate, room)) << "never visited";
    // Being listed as dead is not enough: until the room has been visited, the list is not
    // consulted.
    Player->CurrentPlayerState()->DeadUnits = {"Town|Square|Crate|4, 7"};
    EXPECT_TRUE(Player->IsUnitAlive(*crate, room)) << "a room never visited keeps everyone alive";
    Player->CurrentPlayerState()->DeadUnits.clear();

    // This save marks the room as visited and sorts its missing units. The crate and the rat
    // become dead, while the ghost goes to the temporary list because its spawn conditions do not
    // hold, so it still counts as alive.
    Player->SavePlayerState(&room, false);
    EXPECT_FALSE(Player->IsUnitAlive(*crate, room));
    EXPECT_FALSE(Player->IsUnitAlive(*rat, room));
    EXPECT_TRUE(Player->IsUnitAlive(*ghost, room)) << "its spawn conditions fail: only gone for now";
    EXPECT_TRUE(Player->IsUnitAlive(*standing, room));
    EXPECT_EQ(Player->CurrentPlayerState()->TemporarilyDeadUnits, std::vector<std::string>{"Town|Square|Ghost|3, 3"});

    // In a classic slot enemies come back unless marked otherwise.
    Player->AddSaveSlot(1);
    Player->SwitchSaveSlot(1);
    Player->SavePlayerState(&room, false);
    // The crate stays gone because it is no enemy, the rat returns, and the tag keeps the bat from
    // returning.
    EXPECT_FALSE(Player->IsUnitAlive(*crate, room));
    EXPECT_TRUE(Player->IsUnitAlive(*rat, room));
    EXPECT_FALSE(Player->IsUnitAlive(*bat, room));
}

TEST_F(FPlayerStatsSlotsTest, SpawnedUnitsAndSavedValuesBelongToTheirRoom) {
    Player->AddSaveSlot(0);
    Player->SwitchSaveSlot(0);
    FakeRoom room("Town", "Square");
    auto loot = std::make_shared<game::FProtoDroppedLootStartData>();
    loot->Name = "Coin";
    loot->World = "Town";
    loot->Room = "Square";
    Player->AddSpawnedUnit(loot);
    // This is another object with equal contents, so the duplicate is recognised by value and not
    // by pointer. The query returns the first object added.
    Player->AddSpawnedUnit(std::make_shared<game::FProtoDroppedLootStartData>(*loot));
    // Copying into the base type keeps only the common fields, which is enough here since the unit
    // is told apart by its room.
    auto elsewhere = std::make_shared<game::FProtoUnitStartData>(*loot);
    elsewhere->Room = "Well";
    Player->AddSpawnedUnit(elsewhere);
    ASSERT_EQ(Player->GetSpawnedUnitsForRoom(room).size(), 1u);
    EXPECT_EQ(Player->GetSpawnedUnitsForRoom(room)[0], loot);

    const auto lever = room.AddUnit("Lever", "Lever", {1, 2});
    // The second value replaces the first under the same key, and the unit keeps a single entry
    // however often it is written.
    Player->SetSavedUnitInfo(*lever, &room, "On", "1");
    Player->SetSavedUnitInfo(*lever, &room, "On", "0");
    EXPECT_EQ(Player->GetSavedUnitInfo(*lever, &room, "On"), "0");
    EXPECT_EQ(Player->GetSavedUnitInfo(*lever, &room, "Off"), std::nullopt);
    EXPECT_EQ(Player->CurrentPlayerState()->SavedUnitInfo.size(), 1u);

    // While a boss is alive a read gives an empty text even for a stored key, and a write is
    // dropped. Callers must therefore tell that empty text apart from nullopt, which means that
    // nothing is stored.
    room.BossAlive = true;
    Player->SetSavedUnitInfo(*lever, &room, "Boss", "1");
    EXPECT_EQ(Player->GetSavedUnitInfo(*lever, &room, "On"), "");
    room.BossAlive = false;
    EXPECT_EQ(Player->GetSavedUnitInfo(*lever, &room, "Boss"), std::nullopt);

    // The stored key joins the world and the door as Town_Gate, so without a loaded world there is
    // no key to build and nothing is added. Unlocking the same door twice leaves one entry.
    Player->AddUnlockedDoor("Gate");
    EXPECT_TRUE(Player->CurrentPlayerState()->UnlockedDoors.empty()) << "no world";
    EnterWorld(room);
    Player->AddUnlockedDoor("Gate");
    Player->AddUnlockedDoor("Gate");
    EXPECT_EQ(Player->CurrentPlayerState()->UnlockedDoors, std::vector<std::string>{"Town_Gate"});
}

TEST_F(FPlayerStatsSlotsTest, ReadValuesOutOfTheirRangesAreBroughtBackIntoThem) {
    struct Case {
        const char* fields;
        // A pointer to member lets one table check different fields of the same slot.
        int game::FPlayerState::*value;
        int expected;
    };
    constexpr int cMostHealth = game::FPlayerStats::cMaximumMaxHealth;
    // Amounts are held to the maximum that was loaded with them, so health 9 under a maximum of 7
    // becomes 7 and key cards under a maximum of 0 become 0. Maximums have ranges of their own:
    // 998 coins pass, while 1000 and -1 both become the starting maximum. Rocks are the exception,
    // as 40 stay 40 above a maximum of 25.
    const Case cases[] = {
        {"<MaxHealth>7</MaxHealth><Health>9</Health>", &game::FPlayerState::Health, 7},
        {"<MaxHealth>2</MaxHealth>", &game::FPlayerState::MaxHealth, game::FPlayerState::cStartingHealth},
        {"<Coins>5000</Coins>", &game::FPlayerState::Coins, game::FPlayerState::cStartingMaxCoins},
        {"<MaxCoins>-1</MaxCoins><Coins>4</Coins>", &game::FPlayerState::MaxCoins,
         game::FPlayerState::cStartingMaxCoins},
        {"<MaxKeyCards>0</MaxKeyCards><KeyCards>4</KeyCards>", &game::FPlayerState::KeyCards, 0},
        {"<KeyCards>-1</KeyCards>", &game::FPlayerState::KeyCards, 0},
        {"<Honey>-1</Honey>", &game::FPlayerState::Honey, 0},
        {"<MaxRocks>25</MaxRocks><Rocks>40</Rocks>", &game::FPlayerState::Rocks, 40},
        {"<MaxHealth>16</MaxHealth><Health>16</Health>", &game::FPlayerState::Health, 16},
        {"<MaxHealth>30</MaxHealth><Health>30</Health>", &game::FPlayerState::MaxHealth, cMostHealth},
        {"<MaxHealth>2147483647</MaxHealth><Health>2147483647</Health>", &game::FPlayerState::Health, cMostHealth},
        {"<MaxCoins>2147483647</MaxCoins><Coins>2147483647</Coins>", &game::FPlayerState::Coins,
         game::FPlayerState::cStartingMaxCoins},
        {"<MaxCoins>1000</MaxCoins>", &game::FPlayerState::MaxCoins, game::FPlayerState::cStartingMaxCoins},
        {"<MaxCoins>998</MaxCoins><Coins>998</Coins>", &game::FPlayerState::Coins, 998},
        {"<MaxKeyCards>2147483647</MaxKeyCards><KeyCards>2147483647</KeyCards>", &game::FPlayerState::KeyCards,
         game::FPlayerState::cStartingMaxKeyCards},
    };
    for (const Case& c : cases) {
        Player->Deserialize(std::string("<ArrayOfFPlayerState><FPlayerState>") + c.fields +
                            "</FPlayerState></ArrayOfFPlayerState>");
        // Deserialize replaces the list, so each round holds just its own slot. The assertion must
        // come before index 0 is read.
        ASSERT_EQ(Player->SavedPlayerStates().size(), 1u) << c.fields;
        EXPECT_EQ(Player->SavedPlayerStates()[0].*c.value, c.expected) << c.fields;
    }
    // The log names the slot, the field, the value read and the value used instead, so a corrected
    // save can be traced.
    EXPECT_EQ(mLog->CountContaining("slot 0 MaxKeyCards was 2147483647, out of its range; loaded as 99"), 1u);

    struct Time {
        const char* read;
        double loaded;
        const char* shown;
    };
    // NaN and minus infinity load as 0, and 1E+300 is capped at the longest play time, shown as
    // 99999 hours. The half second in 3600.5 is kept in the value and dropped only from the
    // display.
    for (const Time& t : {Time{"NaN", 0.0, "00:00"}, Time{"-Infinity", 0.0, "00:00"},
                          Time{"1E+300", game::FPlayerState::cLongestPlayTimeSeconds, "99999:00:00"},
                          Time{"3600.5", 3600.5, "01:00:00"}}) {
        Player->Deserialize(std::string("<ArrayOfFPlayerState><FPlayerState><TotalGameTime>") + t.read +
                            "</TotalGameTime></FPlayerState></ArrayOfFPlayerState>");
        ASSERT_EQ(Player->SavedPlayerStates().size(), 1u) << t.read;
        EXPECT_EQ(Player->SavedPlayerStates()[0].TotalGameTime, t.loaded) << t.read;
        EXPECT_EQ(text::FLoc::GetFormattedTime(Player->SavedPlayerStates()[0].TotalGameTime), t.shown) << t.read;
    }
}

TEST_F(FPlayerStatsSlotsTest, ReadingSlotsDropsOldVersionsAndRefusesDamagedText) {
    const std::string text = R"(<ArrayOfFPlayerState>
        <FPlayerState><SaveVersion>5</SaveVersion><Coins>1</Coins></FPlayerState>
        <FPlayerState><Coins>2</Coins></FPlayerState>
        <FPlayerState><SaveVersion>6</SaveVersion><Coins>3</Coins></FPlayerState></ArrayOfFPlayerState>)";
    // The slot marked 5 is dropped, the one without a version counts as current and the one marked
    // 6 is kept, which leaves the coins 2 and 3.
    Player->Deserialize(text);
    EXPECT_EQ(SlotCoins(), (std::vector<int>{2, 3}));
    EXPECT_TRUE(Player->HadOutOfDateSaves);
    EXPECT_EQ(mLog->CountContaining("Out of date saves detected"), 1u);
    Player->Deserialize("");
    EXPECT_TRUE(Player->HadOutOfDateSaves) << "an empty text changes nothing";

    // Unfinished text, a bad number and a wrong root are each refused as a whole, and the slots
    // loaded earlier stay as they were, so a damaged text does not wipe progress already in
    // memory.
    for (const char* damaged :
         {"<ArrayOfFPlayerState><FPlayerState><Coins>many</Coins></FPlayerState>",
          "<ArrayOfFPlayerState><FPlayerState><Coins>x</Coins></FPlayerState></ArrayOfFPlayerState>", "<Other/>"}) {
        Player->Deserialize(damaged);
        EXPECT_EQ(SlotCoins(), (std::vector<int>{2, 3})) << damaged;
    }
    EXPECT_EQ(mLog->CountContaining("Serializer cannot deserialize playerstats!! Raw text: <Other/>"), 1u);
}

}  // namespace
