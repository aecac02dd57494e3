#pragma once

#include <cstdint>
#include <string>

#include "math/ChunkStreamsFwd.h"

namespace game {

/// One participant of a game session: who plays, whether on this device, for which faction and with which deck.
struct FGameStartPlayerData {
    std::string PlayerName;
    bool LocalPlayer = false;
    std::int32_t FactionID = -1;
    std::string DeckName;

    /// The chunk "FGameStartPlayerData".
    void Save(core::FBinWriter& writer) const;
    /// A chunk that does not match, or is not read to its end, raises FChunkException.
    void Load(core::FBinReader& reader);
};

}  // namespace game
