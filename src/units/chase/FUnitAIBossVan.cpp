/*
 * Turns an animation request into the name for the wagon's damage stage. The mapping is static and
 * takes the stage as an argument, so the intro's wagon can use it with its own index.
 */
#include "units/chase/FUnitAIBossVan.h"

#include <array>
#include <string_view>

#include "units/FUnitAIRegistry.h"

namespace game {

namespace {

constexpr std::array<std::string_view, 5> cStagedNames = {"Transition", "Idle", "Swerve", "Stun", "Hit"};

}  // namespace

void FUnitAIBossVan::RegisterKind() {
    FUnitAIRegistry::Register("FUnitAIBossVan", &FUnitAIRegistry::MakeKind<FUnitAIBossVan>);
}

std::string FUnitAIBossVan::GetAnimName(std::string_view name) const {
    return StagedAnimName(name, AnimIndex);
}

std::string FUnitAIBossVan::StagedAnimName(std::string_view name, int animIndex) {
    // Stage 2 gives "02": "Walk" becomes "Idle02", "Stun" becomes "Stun02", and "Death" stays as
    // it is.
    const std::string stage = "0" + std::to_string(animIndex);
    if (name == "Walk") return "Idle" + stage;
    for (const std::string_view staged : cStagedNames)
        if (name == staged) return std::string(name) + stage;
    return std::string(name);
}

}  // namespace game
