#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "units/FUnitAIBase.h"

namespace game {

/// The great door before a dungeon's last room: two tiles wide, it opens once enough different switches have
/// triggered it (a switch that triggers it again takes its count back), or once every switch of its fallback list
/// is saved as off. The camera visits it as it opens, a second after it became due.
class FUnitAIBossDoor : public FUnitAIBase {
public:
    static constexpr std::string_view cSavedTriggersKey = "TriggerUnits";

    /// Reads the number of switches needed, the switches counted so far and the fallback list.
    explicit FUnitAIBossDoor(FUnit* owner);

    /// Registers the "BossDoor" kind.
    static void RegisterKind();

    /// Covers the tile to the right of the door's own as well.
    void Init() override;
    /// Only while its room is the current one: starts the opening when due, else looks at the fallback switches.
    void Update(float deltaTime) override;
    /// Takes every "Trigger" in place of the unit's own counting.
    bool ProcessMessage(FUnitMessage& m) override;

    void SyncReadyToOpen();
    void Triggered(int unitID);

    int UniqueTriggersNeeded() const { return mUniqueTriggersNeeded; }
    const std::vector<int>& TriggerUnits() const { return mTriggerUnits; }
    bool ReadyToOpen() const { return mReadyToOpen; }
    bool Opened() const { return mOpened; }

private:
    static constexpr float cRevealDelaySeconds = 1.0f;

    void ReadSavedTriggers();
    bool FallbackSwitchesAllOff() const;

    int mUniqueTriggersNeeded = 0;
    std::vector<int> mTriggerUnits;
    bool mReadyToOpen = false;
    bool mOpened = false;
    std::vector<std::string> mFallbackSwitchesToTrack;
};

}  // namespace game
