#pragma once

#include <cstdint>
#include <span>

#include "core/FEnum.h"

namespace game {

/// Which way a unit, an animation controller or one variant of an animation faces; data files write it by its
/// upper-case name.
enum class AnimFacing : std::int32_t { NONE = 0, LEFT = 1, UP = 2, RIGHT = 3, DOWN = 4 };

std::span<const core::FEnumMember<AnimFacing>> FEnumMembers(AnimFacing);

/// The facing's upper-case name ("DOWN"); the empty text for a value without a name.
const char* AnimFacingName(AnimFacing facing);

}  // namespace game
