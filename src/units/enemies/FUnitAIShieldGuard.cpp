/*
 * The shield works through the owner's MaxDamageTakenPerHit: ProcessMessage sets the cap for the
 * hit at hand and returns false, which leaves the damage itself to the unit. mShieldHealth decides
 * both the cap and the look that GetAnimName picks.
 */
#include "units/enemies/FUnitAIShieldGuard.h"

#include <array>

#include "app/FApp.h"
#include "app/FPlayerStats.h"
#include "text/FLoc.h"
#include "units/FPropToss.h"
#include "units/FUnit.h"
#include "units/FUnitAIRegistry.h"
#include "world/FWorld.h"

namespace game {

namespace {

constexpr int cNoDamage = 0;
// Differs from a cap of 0, which lets no damage through.
constexpr int cNoDamageCap = -1;
constexpr int cShieldedLook = 1;
constexpr int cUnshieldedLook = 2;
// A name missing here gets no suffix, so an animation drawn in both looks must be listed.
constexpr std::array<std::string_view, 8> cShieldedAnims{"Walk", "ChargeWindUp", "Idle",       "Stun",
                                                         "Hit",  "Attack",       "Transition", "Charge"};

}  // namespace

void FUnitAIShieldGuard::RegisterKind() {
    FUnitAIRegistry::Register("FUnitAIShieldGuard", &FUnitAIRegistry::MakeKind<FUnitAIShieldGuard>);
}

bool FUnitAIShieldGuard::ProcessMessage(FUnitMessage& m) {
    FUnitAIEnemy::ProcessMessage(m);
    FUnit* owner = Owner();
    FWorld* world = owner ? owner->World() : nullptr;
    if (m.Message != "Attacked" || m.SenderID < 0 || !world || !world->GetUnitByID(m.SenderID)) return false;
    if (mShieldHealth <= 0) {
        owner->MaxDamageTakenPerHit = cNoDamageCap;
        return false;
    }
    // Set before the shield wears down, so the breaking blow is blocked too; with a health of 1,
    // only the hit after it does damage.
    owner->MaxDamageTakenPerHit = cNoDamage;
    world->SpawnFlyOffText(text::FLoc::GetString("Blocked"), owner->Position(),
                           {cBlockedTextOffsetX, cBlockedTextOffsetY});
    if (FApp::PlayerStats && FApp::PlayerStats->CurrentCharacter() == cShieldBreaker) --mShieldHealth;
    // The check at the top has already returned for a broken shield, so this runs only on the hit
    // that breaks it.
    if (mShieldHealth <= 0) {
        world->SpawnEffect(std::string(cPoofEffect), owner, {0, 0}, cEffectSortingOrder);
        owner->PlayAnim("Hit", false);
        BounceAwayUnit(std::string(cShieldUnit));
    }
    return false;
}

void FUnitAIShieldGuard::BounceAwayUnit(const std::string& unitName) {
    if (FUnit* owner = Owner()) FPropToss::Toss(*owner, unitName, true);
}

void FUnitAIShieldGuard::PoofAwayUnit(FUnit* unit) {
    FPropToss::PoofAway(unit);
}

std::string FUnitAIShieldGuard::GetAnimName(std::string_view name) const {
    // "Walk" becomes "Walk01" at a health of 1 and "Walk02" at 0; an unlisted "Alert" stays as it
    // is.
    for (const std::string_view shielded : cShieldedAnims)
        if (name == shielded)
            return std::string(name) + "0" + std::to_string(mShieldHealth > 0 ? cShieldedLook : cUnshieldedLook);
    return std::string(name);
}

}  // namespace game
