#pragma once

#include <string>

#include "math/FPoint2.h"
#include "units/actions/FUnitActionWork.h"

namespace game {

/// One attack on a unit or a ground tile: the unit faces it and swings or shoots; the blow itself comes from the
/// animation's tags, and the unit finishes the action once its attack has been carried out. An attack the unit
/// refuses (cooldown, ammunition) or whose animation ends without a blow fails, so the queue goes on.
class FUnitActionAttack : public FUnitActionWork {
public:
    /// Aims at the unit, from the tile it stands on now.
    FUnitActionAttack(int newID, FUnit* owner, FUnit* targetUnit, bool faceTarget, std::string animToPlay);
    /// Aims at the ground tile; there is no target unit.
    FUnitActionAttack(int newID, FUnit* owner, math::FPoint2 targetPoint, bool faceTarget, std::string animToPlay);

    bool IsAttack() const override { return true; }
    math::FPoint2 TargetTile() const override { return mTargetPoint; }
    bool Start() override;
    void DoWork() override;
    /// The attack has been dealt.
    void Finish() { SetState(States::Success); }
    bool Attacked() const { return mAttacked; }

private:
    bool HandOverToCharge(FUnit& owner);
    /// The owner has made an attack since this one began; its end comes on the next frame.
    bool BlowWasDealt(const FUnit& owner) const;

    bool mFaceTarget = true;
    bool mAttacked = false;
    math::FPoint2 mTargetPoint = math::FPoint2::invalid;
    std::string mAnimToPlay;
    /// The owner's name for the animation it plays for this attack.
    std::string mPlayedAnim;
    float mStartTime = 0;
};

}  // namespace game
