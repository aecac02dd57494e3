/*
 * Writes and reads one participant as a chunk of its own, which FGameStartData nests inside its
 * chunk; both methods must keep the same field order.
 */
#include "data/FGameStartPlayerData.h"

#include "core/FBinReader.h"
#include "core/FBinWriter.h"

namespace game {
namespace {

constexpr std::string_view cChunkTag = "FGameStartPlayerData";

}  // namespace

void FGameStartPlayerData::Save(core::FBinWriter& writer) const {
    writer.BeginChunk(cChunkTag);
    writer.Write(PlayerName);
    writer.Write(LocalPlayer);
    writer.Write(FactionID);
    writer.Write(DeckName);
    writer.EndChunk(cChunkTag);
}

// Fields are overwritten one by one, so an exception midway leaves the earlier ones changed.
void FGameStartPlayerData::Load(core::FBinReader& reader) {
    reader.BeginChunk(cChunkTag, true);
    PlayerName = reader.ReadString();
    LocalPlayer = reader.ReadBool();
    FactionID = reader.ReadInt();
    DeckName = reader.ReadString();
    reader.EndChunk(cChunkTag, true);
}

}  // namespace game
