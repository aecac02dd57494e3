#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace game {

class FPlayerData;
class FPlayerStats;

/// What the shell asks of the player-data file and of the player statistics, one entry per call those classes
/// offer. They are those classes' own operations unless a test installs others; a call left empty is skipped.
struct FPlayerDataCalls {
    /// A new FPlayerData whose ProfileId is the profile's (none without a profile), pre-loaded:
    /// `PreLoad(false, true)` finds the newest valid copy of that profile's file.
    std::function<std::unique_ptr<FPlayerData>(std::optional<std::string> profileId)> CreateForProfile;
    /// `Load(true)`: applies the pre-loaded file (settings, volumes, save slots).
    std::function<void(FPlayerData&)> Load;
    /// `ApplyVolumes()`: pushes the profile's volumes to the sound manager.
    std::function<void(FPlayerData&)> ApplyVolumes;
    /// `NeedSave || QueuedSave`.
    std::function<bool(const FPlayerData&)> IsMarkedForSave;
    /// `RealSave(null, blockUntilDone)`: writes the profile's file; a blocking write returns once it is on disk.
    std::function<void(FPlayerData&, bool blockUntilDone)> RealSave;

    /// `FPlayerStats.Init()`: every slot cleared, a fresh working state.
    std::function<void(FPlayerStats&)> InitStats;
    /// `FPlayerStats.Reset()`: the working state becomes a fresh copy of the current slot.
    std::function<void(FPlayerStats&)> ResetStats;
    /// `FPlayerStats.ApplySpecialEffects()`.
    std::function<void(FPlayerStats&)> ApplySpecialEffects;

    static FPlayerDataCalls& Installed();
    /// Back to the player data's and the statistics' own operations.
    static void InstallReal();
};

}  // namespace game
