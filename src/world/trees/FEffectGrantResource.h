#pragma once

#include "world/trees/FEffect.h"

namespace game {

/// An effect that would grant an amount of a resource. Nothing reads or grants it yet: loading and applying it
/// change nothing.
class FEffectGrantResource final : public FEffect {
public:
    int ResourceTypeID() const { return mResourceTypeID; }
    void SetResourceTypeID(int id) { mResourceTypeID = id; }
    int Amount() const { return mAmount; }
    void SetAmount(int amount) { mAmount = amount; }

private:
    int mResourceTypeID = 0;
    int mAmount = 0;
};

}  // namespace game
