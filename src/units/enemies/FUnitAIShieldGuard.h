#pragma once

#include <string>
#include <string_view>

#include "units/FUnitAIEnemy.h"

namespace game {

/// A guard behind a shield that blocks every hit. Only Ysolde's blows wear the shield down; once it breaks it
/// bounces away and the guard takes full damage, in its unshielded look.
class FUnitAIShieldGuard : public FUnitAIEnemy {
public:
    static constexpr std::string_view cShieldBreaker = "Ysolde";
    static constexpr std::string_view cShieldUnit = "ShieldGuardShield";
    static constexpr std::string_view cPoofEffect = "PoofEffect";
    static constexpr int cEffectSortingOrder = 200;
    static constexpr float cBlockedTextOffsetX = 0.0f;
    static constexpr float cBlockedTextOffsetY = 50.0f;

    using FUnitAIEnemy::FUnitAIEnemy;

    /// Registers the "ShieldGuard" kind.
    static void RegisterKind();

    /// Hits are blocked while the shield holds; the answer is always false, so the unit's damage cap decides.
    bool ProcessMessage(FUnitMessage& m) override;
    /// The shielded and unshielded looks of the guard's own animations: "Walk01", "Walk02".
    std::string GetAnimName(std::string_view name) const override;

    /// The broken shield flies off and vanishes (`FPropToss`).
    void BounceAwayUnit(const std::string& unitName);
    void PoofAwayUnit(FUnit* unit);

    int ShieldHealth() const { return mShieldHealth; }

private:
    int mShieldHealth = 1;
};

}  // namespace game
