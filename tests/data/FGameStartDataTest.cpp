/*
 * Tests the start data of a game: the seeded shuffle of listed players, and the trip through the
 * binary writer and reader. The shuffle test builds the same three players anew for a seed, to see
 * that the seed alone settles the order. The binary tests save one object and load into another;
 * the first of them fills the target beforehand, which shows what the stream carries and what it
 * leaves alone. The last one damages the written bytes before loading.
 */
#include "data/FGameStartData.h"

#include <gtest/gtest.h>

#include <set>

#include "core/AssertionCapture.h"
#include "core/FBinReader.h"
#include "core/FBinWriter.h"
#include "core/FChunkException.h"

namespace {

using game::FGameStartData;
using game::FGameStartPlayerData;
using game::GameModes;

FGameStartPlayerData Player(std::string name, std::int32_t faction) {
    FGameStartPlayerData player;
    player.PlayerName = std::move(name);
    player.FactionID = faction;
    return player;
}

FGameStartData ThreePlayers(std::int32_t seed) {
    FGameStartData data;
    data.Players[1] = Player("ann", 10);
    data.Players[2] = Player("bob", 20);
    data.Players[3] = Player("cid", 30);
    // Player 2 stays off the list so that the shuffle test can see an unlisted player keep its
    // place.
    const std::int32_t listed[] = {1, 3};
    data.SetPlayersToRandomize(listed);
    data.Seed = seed;
    return data;
}

TEST(FGameStartData, ShufflingMovesOnlyTheListedPlayersAndRepeatsForASeed) {
    std::set<std::string> outcomes;
    for (std::int32_t seed = 0; seed < 20; ++seed) {
        FGameStartData data = ThreePlayers(seed);
        data.RandomizePlayers();
        EXPECT_EQ(data.GetData(2)->PlayerName, "bob");
        const std::string order = data.GetData(1)->PlayerName + data.GetData(3)->PlayerName;
        EXPECT_TRUE(order == "anncid" || order == "cidann") << order;
        outcomes.insert(order);

        FGameStartData again = ThreePlayers(seed);
        again.RandomizePlayers();
        EXPECT_EQ(again.GetData(1)->PlayerName, data.GetData(1)->PlayerName) << "seed " << seed;
    }
    // Two listed players allow two orders, kept and swapped; a size of 2 means that the seeds 0 to
    // 19 produced both.
    EXPECT_EQ(outcomes.size(), 2u) << "twenty seeds never swapped or never kept";

    FGameStartData repeats = ThreePlayers(1);
    // The repeated 3 and the 9, which is no player, are dropped from {3, 3, 9}. One listed player
    // has nobody to change places with, so the shuffle leaves cid at 3.
    const std::int32_t asked[] = {3, 3, 9};
    repeats.SetPlayersToRandomize(asked);
    EXPECT_EQ(repeats.PlayersToRandomize, std::vector<std::int32_t>{3});
    repeats.RandomizePlayers();
    EXPECT_EQ(repeats.GetData(3)->PlayerName, "cid");
}

TEST(FGameStartData, BinaryFormKeepsTheSavedFieldsOnly) {
    FGameStartData saved =
        FGameStartData::CreateGenericStartData("", "Maps/Isle", GameModes::Challenge, game::GameDifficulties::Hard);
    saved.Players[7] = Player("eve", 3);
    saved.Players[7].LocalPlayer = true;
    saved.PlayersToRandomize = {7, 1};
    saved.Seed = 42;
    saved.GameGUID = "g-1";
    saved.DifficultyModifier = math::Fix64::Half;
    saved.ChallengeIndex = 2;
    saved.ChallengeIndexMin = 1;
    saved.ChallengeIndexMax = 5;
    saved.ChallengeDropshipLevel = 4;
    saved.TrackGameRecord = false;
    saved.SkipPregame = true;
    saved.ChallengeIndexDefault = 3;
    core::FBinWriter writer;
    saved.Save(writer);

    FGameStartData loaded;
    // Load adds to the players already present: 99 stays, and 1 and 7 come from the stream, which
    // makes three.
    loaded.Players[99] = Player("kept", 0);
    loaded.GameMode = GameModes::Arena;
    core::FBinReader reader(*writer.GetBytes());
    loaded.Load(reader);
    EXPECT_EQ(loaded.CampaignName, "");
    EXPECT_EQ(loaded.MapFilename, "Maps/Isle");
    ASSERT_EQ(loaded.Players.size(), 3u);
    EXPECT_EQ(loaded.GetData(99)->PlayerName, "kept");
    EXPECT_TRUE(loaded.GetData(7)->LocalPlayer);
    EXPECT_EQ(loaded.GetData(7)->FactionID, 3);
    // The test never sets up player 1; CreateGenericStartData made it, with -1 as its faction.
    EXPECT_EQ(loaded.GetData(1)->FactionID, -1);
    EXPECT_EQ(loaded.PlayersToRandomize, (std::vector<std::int32_t>{7, 1}));
    EXPECT_EQ(loaded.Seed, 42);
    EXPECT_EQ(loaded.GameGUID, "g-1");
    EXPECT_EQ(loaded.DifficultyModifier, math::Fix64::Half);
    EXPECT_EQ(loaded.ChallengeIndex, 2);
    EXPECT_EQ(loaded.ChallengeIndexMin, 1);
    EXPECT_EQ(loaded.ChallengeIndexMax, 5);
    EXPECT_EQ(loaded.ChallengeDropshipLevel, 4);
    EXPECT_FALSE(loaded.TrackGameRecord);
    // The saved mode was Challenge and the saved difficulty Hard, so Arena and Normal show that
    // loading touches neither field.
    EXPECT_EQ(loaded.GameMode, GameModes::Arena);
    EXPECT_EQ(loaded.GameDifficulty, game::GameDifficulties::Normal);
    EXPECT_EQ(loaded.ChallengeIndexDefault, 0);
    EXPECT_FALSE(loaded.SkipPregame);
}

class FGameStartDataDamage : public AssertionCapture {};

TEST_F(FGameStartDataDamage, AChunkNotReadToItsEndFails) {
    const FGameStartData practice = FGameStartData::CreateGenericStartDataPractice("Maps/Dojo", GameModes::Practice);
    EXPECT_FALSE(practice.TrackGameRecord);
    EXPECT_EQ(practice.Players.size(), 1u);
    core::FBinWriter writer;
    practice.Save(writer);
    core::FBytes bytes = *writer.GetBytes();
    bytes[4] += 1;  // the chunk claims one byte more than it holds
    // The extra byte backs the enlarged length with real data, so the throw is about an unread
    // rest and not about a buffer that ends too soon.
    bytes.push_back(0);

    FGameStartData loaded;
    core::FBinReader reader(bytes);
    EXPECT_THROW(loaded.Load(reader), core::FChunkException);
    // The throw comes after fields were filled, so a caller that catches it holds a half-loaded
    // object.
    EXPECT_EQ(loaded.MapFilename, "Maps/Dojo") << "partly loaded";
}

}  // namespace
