#pragma once

#include "units/FUnitAIBase.h"

namespace game {

/// A chest that the player opens by interacting with it once its requirements are met. It plays its opening,
/// then puts its loot on the player's own tile, each piece with a fanfare, so that it is taken at once; it stays
/// open for good.
class FUnitAIChest : public FUnitAIBase {
public:
    static constexpr std::string_view cSavedOpenedKey = "ChestOpened";

    /// An opened chest in the save slot shows open from the start.
    explicit FUnitAIChest(FUnit* owner);

    /// Registers the "Chest" kind.
    static void RegisterKind();

    /// A chest runs no queue, timer or idle return.
    void Update(float /*deltaTime*/) override {}
    /// Takes "Interact" once the requirements are met; only the player's opens it.
    bool ProcessMessage(FUnitMessage& m) override;
    /// Opens once: the animation, then the loot after it.
    virtual void DoOpen(FUnit* triggeredBy, bool force);
    void DoLoot();

    bool Opened() const { return mHasDroppedLoot; }

private:
    bool mHasDroppedLoot = false;
};

}  // namespace game
