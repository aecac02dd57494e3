/*
 * Builds, shuffles and serialises the parameters of a game session. Participants are held by ID,
 * and shuffling moves their data between IDs instead of changing the data itself. Save and Load
 * form a pair: the stream carries no field names, so both must handle the same fields in the same
 * order. Mode, difficulty and type are not written, so whoever loads a record has to set them
 * separately.
 */
#include "data/FGameStartData.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "core/FBinReader.h"
#include "core/FBinWriter.h"
#include "core/FListExtensions.h"
#include "math/FRandom.h"

namespace game {
namespace {

constexpr std::string_view cChunkTag = "FGameStartData";
/// The least a saved participant takes: its ID and the header of its chunk.
constexpr std::size_t cMinPlayerBytes = sizeof(std::int32_t) + 2 * sizeof(std::uint32_t);

}  // namespace

FGameStartData::FGameStartData(std::string campaignName, std::string filename, GameModes mode,
                               GameDifficulties difficulty)
    : CampaignName(std::move(campaignName)),
      MapFilename(std::move(filename)),
      GameMode(mode),
      GameDifficulty(difficulty) {}

FGameStartData FGameStartData::CreateGenericStartData(std::string campaignName, std::string filename, GameModes mode,
                                                      GameDifficulties difficulty) {
    FGameStartData data(std::move(campaignName), std::move(filename), mode, difficulty);
    data.Players.emplace(cDefaultPlayerID, FGameStartPlayerData());
    return data;
}

FGameStartData FGameStartData::CreateGenericStartDataPractice(std::string filename, GameModes mode) {
    // Starts from the generic record, so a practice game has the same default participant; only
    // the recording flag differs afterwards.
    FGameStartData data = CreateGenericStartData("", std::move(filename), mode, GameDifficulties::Normal);
    data.TrackGameRecord = false;
    return data;
}

const FGameStartPlayerData* FGameStartData::GetData(std::int32_t playerID) const {
    const auto found = Players.find(playerID);
    return found == Players.end() ? nullptr : &found->second;
}

void FGameStartData::SetPlayersToRandomize(std::span<const std::int32_t> playerIDs) {
    PlayersToRandomize.clear();
    for (const std::int32_t id : playerIDs) {
        const bool listed =
            std::find(PlayersToRandomize.begin(), PlayersToRandomize.end(), id) != PlayersToRandomize.end();
        // Keeping the IDs distinct and present is what lets RandomizePlayers treat the list as a
        // plain permutation.
        if (!listed && Players.find(id) != Players.end()) PlayersToRandomize.push_back(id);
    }
}

void FGameStartData::RandomizePlayers() {
    if (PlayersToRandomize.size() < 2) return;
    std::optional<math::FRandom> seeded;
    // A fixed seed gets its own generator, so the result does not depend on earlier rolls and the
    // shared source is not advanced.
    if (Seed >= 0) seeded.emplace(Seed);
    math::FRandom& random = seeded ? *seeded : math::FRandom::Generic();

    std::vector<std::int32_t> shuffled = PlayersToRandomize;
    core::FListExtensions::Shuffle(shuffled, random);
    std::unordered_map<std::int32_t, std::int32_t> newPlace;
    // Maps each old ID to its new one. If 1, 2, 3 shuffle to 3, 1, 2, participant 1 moves to ID 3,
    // participant 2 to ID 1 and participant 3 to ID 2.
    for (std::size_t i = 0; i < shuffled.size(); ++i) newPlace[PlayersToRandomize[i]] = shuffled[i];

    // Filled as a second map because writing into Players directly would overwrite participants
    // that have not moved yet. Unlisted participants keep their ID.
    PlayerMap placed;
    for (const auto& [id, player] : Players) {
        const auto moved = newPlace.find(id);
        placed[moved != newPlace.end() ? moved->second : id] = player;
    }
    Players = std::move(placed);
}

void FGameStartData::Save(core::FBinWriter& writer) const {
    writer.BeginChunk(cChunkTag);
    writer.Write(CampaignName);
    writer.Write(MapFilename);
    // The count comes first because Load needs it to know how many ID and participant pairs
    // follow.
    writer.WriteCount(Players.size());
    for (const auto& [id, player] : Players) {
        writer.Write(id);
        player.Save(writer);
    }
    writer.Write(std::span<const std::int32_t>(PlayersToRandomize));
    writer.Write(Seed);
    writer.Write(GameGUID);
    writer.Write(DifficultyModifier);
    writer.Write(ChallengeIndex);
    writer.Write(ChallengeIndexMin);
    writer.Write(ChallengeIndexMax);
    writer.Write(ChallengeDropshipLevel);
    writer.Write(TrackGameRecord);
    writer.EndChunk(cChunkTag);
}

void FGameStartData::Load(core::FBinReader& reader) {
    reader.BeginChunk(cChunkTag, true);
    CampaignName = reader.ReadString();
    MapFilename = reader.ReadString();
    const std::int32_t playerCount = reader.ReadInt();
    // Checks the count against the data left before the loop trusts it. Each participant takes at
    // least 12 bytes, 4 for the ID and 8 for the chunk header, so 10 participants need 120. The
    // cast to 64 bits comes before the multiplication so that the product cannot overflow. A
    // negative count skips both this check and the loop.
    if (playerCount > 0) reader.RequireAvailable(static_cast<std::uint64_t>(playerCount) * cMinPlayerBytes);
    for (std::int32_t i = 0; i < playerCount; ++i) {
        const std::int32_t id = reader.ReadInt();
        FGameStartPlayerData player;
        player.Load(reader);
        Players[id] = std::move(player);
    }
    // A list that reads as absent becomes an empty one.
    PlayersToRandomize = reader.ReadIntList(false).value_or(std::vector<std::int32_t>());
    Seed = reader.ReadInt();
    GameGUID = reader.ReadString();
    DifficultyModifier = reader.ReadFix64();
    ChallengeIndex = reader.ReadInt();
    ChallengeIndexMin = reader.ReadInt();
    ChallengeIndexMax = reader.ReadInt();
    ChallengeDropshipLevel = reader.ReadInt();
    TrackGameRecord = reader.ReadBool();
    reader.EndChunk(cChunkTag, true);
}

}  // namespace game
