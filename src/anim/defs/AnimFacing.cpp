/*
 * Ties each facing to its data-file name through one table, used both for the listing and for the
 * name lookup.
 */
#include "anim/defs/AnimFacing.h"

#include <array>

namespace game {

namespace {
const std::array<core::FEnumMember<AnimFacing>, 5> cFacings{{{"NONE", AnimFacing::NONE},
                                                             {"LEFT", AnimFacing::LEFT},
                                                             {"UP", AnimFacing::UP},
                                                             {"RIGHT", AnimFacing::RIGHT},
                                                             {"DOWN", AnimFacing::DOWN}}};
}  // namespace

// The parameter's value is ignored; its type alone selects this overload.
std::span<const core::FEnumMember<AnimFacing>> FEnumMembers(AnimFacing) {
    return cFacings;
}

const char* AnimFacingName(AnimFacing facing) {
    // The names come from string literals, so data() is null-terminated and the pointer stays
    // valid for the whole run.
    for (const auto& member : cFacings)
        if (member.value == facing) return member.name.data();
    return "";
}

}  // namespace game
