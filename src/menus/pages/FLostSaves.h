#pragma once

#include <memory>
#include <string>
#include <vector>

namespace game {

class FPlayerData;
class FPlayerStats;
class FPlayerState;

/// The saves of player-data files other than the current profile's: the file of the time before profiles, and
/// the shared one. The title page merges them once and offers to recover one of them after a save reset.
class FLostSaves {
public:
    using Files = std::vector<std::unique_ptr<FPlayerData>>;

    /// The slots stored in a loaded file, with its first slot current; null when the file's document was not read.
    static std::unique_ptr<FPlayerStats> ReadStats(const FPlayerData& data);
    /// The permanent unlocks stored in a loaded file, without empty names.
    static std::vector<std::string> ReadPermanentUnlocks(const FPlayerData& data);
    /// The first stored slot of that type, or null.
    static const FPlayerState* FirstSlotOfType(const FPlayerStats& stats, int saveType);
    /// Whether the first slot of either type has come any way at all.
    static bool HasProgress(const FPlayerStats& stats);
    /// How many of the files were read and hold progress.
    static int CountFilesWithProgress(const Files& files);
};

}  // namespace game
