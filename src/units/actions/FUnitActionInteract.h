#pragma once

#include "units/actions/FUnitActionWork.h"

namespace game {

/// The unit turns to another and says "Interact": talk to an NPC, read a sign, open a chest.
class FUnitActionInteract : public FUnitActionWork {
public:
    using FUnitActionWork::FUnitActionWork;
    void DoWork() override;
};

}  // namespace game
