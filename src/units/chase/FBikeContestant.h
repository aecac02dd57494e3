#pragma once

#include "engine/Object.h"

namespace game {

class FUnit;

/// One rider of the lane chase, the player on the velocipede or the steam wagon behind it: its unit, speed, lane
/// and the game times of its last lane decision and of the end of its shake. The chase world keeps one for each.
class FBikeContestant {
public:
    enum class ContestantStates { IDLE = 0, STUNNED = 1, CHARGING = 2, FIRING = 3 };

    ContestantStates State = ContestantStates::IDLE;

    FUnit* Unit() const;
    void SetUnit(FUnit* unit);
    float MoveSpeed = 0.0f;
    float LastLaneCheck = 0.0f;
    /// The lane index; -1 while the rider is on no lane.
    int CurrentLane = 0;
    /// Negative while not shaking.
    float ShakeUntilTime = 0.0f;
    /// Set while the running shake holds one of the unit's input disables, so that a second hit in the same
    /// shake takes no second one that the shake's end would never give back.
    bool ShakeHoldsInput = false;

    /// The unit's input; false without a unit.
    bool InputEnabled() const;
    /// One disable or enable of the unit's input, counted; nothing without a unit.
    void SetInputEnabled(bool enabled);

private:
    engine::Weak<FUnit> mUnit;
};

}  // namespace game
