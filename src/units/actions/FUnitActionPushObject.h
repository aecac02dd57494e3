#pragma once

#include "units/actions/FUnitActionWork.h"

namespace game {

/// The work of pushing a pushable object (a block, a crate) some tiles on in the pusher's facing. A block that is
/// stuck against something and puts itself back on death returns to where it started instead.
class FUnitActionPushObject : public FUnitActionWork {
public:
    FUnitActionPushObject(int newID, FUnit* owner, FUnit* targetUnit);

    void DoWork() override;
    int Distance() const { return mDistance; }

private:
    int mDistance = 1;
};

}  // namespace game
