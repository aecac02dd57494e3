#pragma once

#include "units/FUnitAIBase.h"

namespace game {

/// An item lying in the world for the player to pick up: a placed find, dropped loot, goods with a price. It is
/// taken when an eligible unit comes onto its tile or it lands on the tile of one; goods charge their price first.
/// The find is recorded in the player's statistics and either held up in the world's fanfare or carried above the
/// collector's head.
class FUnitAICollectible : public FUnitAIBase {
public:
    static constexpr engine::Vector2 cCantAffordOffset{0, 50};

    explicit FUnitAICollectible(FUnit* owner);

    /// Registers the "Collectible" kind.
    static void RegisterKind();

    /// The base's step, then the collection once the item stands in place and someone is taking it.
    void Update(float deltaTime) override;
    /// Notes who came onto the tile, or, for the item's own arrival, who stands there already.
    bool ProcessMessage(FUnitMessage& m) override;
    /// Takes the item for that unit; a player who cannot pay leaves it lying.
    virtual void DoCollect(FUnit* other);
    void CompleteCollect();
    bool CanUnitCollect(const FUnit* unit) const;

    bool Collected() const { return mCollected; }
    FUnit* CollectingUnit() const { return mCollectingUnit.Get(); }

protected:
    bool mCollected = false;
    engine::Weak<FUnit> mCollectingUnit;
    /// When false, units tagged "EnemyCharacter" may take it too.
    bool mOnlyPlayerCollectable = true;
};

}  // namespace game
