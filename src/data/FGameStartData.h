#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/FCoreUtil.h"
#include "core/FXmlElementExtensions.h"
#include "data/FGameStartPlayerData.h"
#include "math/ChunkStreamsFwd.h"
#include "math/Fix64.h"

namespace game {

enum class MultiplayerMode { None, Arranged, MatchMade };
enum class GameModes {
    None = 0,
    Campaign = 1,
    Challenge = 2,
    SoloSkirmish = 3,
    Practice = 4,
    Multiplayer = 5,
    Arena = 6,
    ManualServer = 7
};
enum class GameDifficulties { None = 0, Normal = 1, Hard = 2 };
enum class GameTypes { None, CoOp, PVP, Campaign, Challenge };

/// The parameters of a game session as a session-based game starts one: campaign and map, mode, difficulty and
/// type, the participants by player ID, whose places are shuffled and with which seed, challenge settings and
/// whether the game is recorded. Only some fields travel in its binary form; the others keep the loading record's
/// values.
class FGameStartData {
public:
    /// Participants in the order they were added.
    using PlayerMap = core::FOrderedDict<std::int32_t, FGameStartPlayerData>;
    static constexpr std::int32_t cDefaultPlayerID = 1;

    core::FGuid GameStateID{};
    std::string CampaignName;
    std::string MapFilename;
    PlayerMap Players;
    std::vector<std::int32_t> PlayersToRandomize;
    /// Negative: shuffle with the shared random source.
    std::int32_t Seed = -1;
    std::string GameGUID;
    game::MultiplayerMode MultiplayerMode = game::MultiplayerMode::None;
    GameModes GameMode = GameModes::None;
    GameDifficulties GameDifficulty = GameDifficulties::Normal;
    math::Fix64 DifficultyModifier = math::Fix64::One;
    GameTypes GameType = GameTypes::None;
    std::int32_t ChallengeIndex = 0;
    std::int32_t ChallengeIndexDefault = 0;
    std::int32_t ChallengeIndexMin = 0;
    std::int32_t ChallengeIndexMax = 0;
    std::int32_t ChallengeDropshipLevel = 0;
    bool TrackGameRecord = true;
    bool SkipPregame = false;
    /// The saved game this session continues, if any.
    std::shared_ptr<core::FBinReader> SavegameReader;

    FGameStartData() = default;
    FGameStartData(std::string campaignName, std::string filename, GameModes mode, GameDifficulties difficulty);

    /// A record with one default participant under player ID 1.
    static FGameStartData CreateGenericStartData(std::string campaignName, std::string filename, GameModes mode,
                                                 GameDifficulties difficulty);
    /// No campaign, normal difficulty, one default participant and no game record.
    static FGameStartData CreateGenericStartDataPractice(std::string filename, GameModes mode);

    bool IsSavegame() const { return SavegameReader != nullptr; }
    bool GetIsMultiplayer() const { return GameMode == GameModes::Multiplayer; }

    /// Null when no participant has the ID.
    const FGameStartPlayerData* GetData(std::int32_t playerID) const;
    /// The given IDs in order, less repeats and IDs without a participant.
    void SetPlayersToRandomize(std::span<const std::int32_t> playerIDs);
    /// Shuffles the places of the listed participants among themselves; a fixed Seed shuffles the same way every
    /// time. Fewer than two listed changes nothing.
    void RandomizePlayers();

    /// The chunk "FGameStartData".
    void Save(core::FBinWriter& writer) const;
    /// Loaded participants are set under their IDs, others stay. A chunk that does not match, or is not read to
    /// its exact end, raises FChunkException, and the record is then partly loaded.
    void Load(core::FBinReader& reader);
};

}  // namespace game
