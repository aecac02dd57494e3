#pragma once

#include "units/actions/FUnitActionWork.h"

namespace game {

/// The unit dies: it plays its death (or a puff of smoke) and has the world remove it. It never ends, and a stop
/// before its turn still kills, so a dead unit's queue stays with it.
class FUnitActionDeath : public FUnitActionWork {
public:
    FUnitActionDeath(int newID, FUnit* owner);

    void DoWork() override;
    void Stop() override { DoWork(); }
    bool Done() const { return mDed; }

private:
    bool mDed = false;
};

}  // namespace game
