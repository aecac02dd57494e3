#pragma once

#include "units/FUnit.h"
#include "units/FUnitMessage.h"
#include "world/FWorld.h"

namespace game {

/// The unit of the owner's world that sent the message; null for a negative sender ID, one that names no unit, or
/// an owner without a world.
inline FUnit* FindMessageSender(const FUnit* owner, const FUnitMessage& m) {
    FWorld* world = owner ? owner->World() : nullptr;
    return world && m.SenderID >= 0 ? world->GetUnitByID(m.SenderID) : nullptr;
}

}  // namespace game
