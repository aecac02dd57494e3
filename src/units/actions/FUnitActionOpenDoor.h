#pragma once

#include "units/actions/FUnitActionWork.h"

namespace game {

/// The unit turns to a door and opens or closes it; a door that will not move sounds a failure.
class FUnitActionOpenDoor : public FUnitActionWork {
public:
    using FUnitActionWork::FUnitActionWork;
    void DoWork() override;
};

}  // namespace game
