#pragma once

#include <string>
#include <string_view>

#include "units/FUnitAIBase.h"

namespace game {

/// The behaviour of the player unit: taps on the world become work. A tap on a unit of the current room walks the
/// player into range and opens, pushes, attacks or talks to it; a tap on the ground walks there (or shoots the
/// ground with a weapon that can), a wall sends it to the closest open tile and a point beyond the room toward the
/// room's closest entrance. It also lets the player shrug off hits while the world holds its input or while it
/// stands at the unit it is working on, and dresses the default character for the suited worlds.
class FUnitAIPlayer : public FUnitAIBase {
public:
    using FUnitAIBase::FUnitAIBase;

    /// Registers the "Player" kind and the passages that take the player to other maps.
    static void RegisterKinds();

    InputResult HandleWorldTap(engine::Vector3 screenPos, bool considerUnits, bool force) override;
    InputResult HandleUnitTap(FUnit* target, bool force) override;
    InputResult HandleTileTap(math::FPoint2 tile, bool force) override;
    /// Marks as handled, so that they do no damage, the hits the player is spared.
    bool ProcessMessage(FUnitMessage& m) override;
    std::string GetAnimName(std::string_view anim) const override;

private:
    /// The unit tap on a candidate under the pointer, and the flash that marks a tap it took.
    InputResult TryUnitTap(FUnit* unit, bool force);
};

}  // namespace game
