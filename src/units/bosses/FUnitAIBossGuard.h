#pragma once

#include <string>
#include <string_view>

#include "engine/Math.h"
#include "engine/Object.h"
#include "units/FUnitAIBase.h"

namespace game {

class FUnit;

/// One constable of the watch-house squad. The squad's director moves it, orders its charges and counts its
/// health; the constable itself carries a shield that only Ysolde's blows break, charges the player when told to
/// in the final battle, reports touches and hits to the director, throws off its helmet for its final form and
/// picks its look by shield and form.
class FUnitAIBossGuard : public FUnitAIBase {
public:
    enum class GuardState : int { NONE = 0, CHARGE = 1, DEFEND = 2 };

    static constexpr std::string_view cShieldBreaker = "Ysolde";
    static constexpr std::string_view cShieldProp = "BossGuardShield";
    static constexpr std::string_view cHelmetProp = "BossGuardHelmet";
    static constexpr std::string_view cPoofEffect = "PoofEffect";
    static constexpr int cEffectSortingOrder = 200;
    /// The wind-up before a final-battle charge, and the pause after the blow before the guard stands guard.
    static constexpr float cWindUpSeconds = 2.0f;
    static constexpr float cDefendDelaySeconds = 1.0f;
    static constexpr float cEmoteOffsetX = -0.5f;
    static constexpr float cEmoteOffsetY = 0.5f;
    static constexpr engine::Vector2 cBlockedTextOffset{0.0f, 50.0f};

    /// Reads the guard's place in the squad, "GuardIndex".
    explicit FUnitAIBossGuard(FUnit* owner);

    /// Registers the "BossGuard" kind.
    static void RegisterKind();

    void Init() override;
    void Update(float deltaTime) override;
    /// Touching the player is reported to the director; the touch never blocks.
    bool CollidedWithUnit(FUnit* other) override;
    /// "Attacked" (refused while the shield holds) and "RegisterBrain".
    bool ProcessMessage(FUnitMessage& m) override;
    /// Walk, ChargeWindUp, Idle, Hit, Attack, Transition and Charge in the guard's four looks: "Walk01" with the
    /// shield, "Walk02" without, "Walk03" and "Walk04" in final form.
    std::string GetAnimName(std::string_view anim) const override;

    /// Starts a final-battle charge: a wind-up facing the player, then the run to where the player stood.
    void ChargePlayer();
    void DoCharge();
    void ChargeComplete();
    void StartDefend();
    /// Throws the helmet off and stands in the final form.
    void GoToFinalForm();
    /// The end-of-frame look at the guard's health after a hit.
    void CheckHP();
    /// Spawns the prop at the guard and lets it fly off and vanish (`FPropToss`).
    void BounceAwayUnit(const std::string& unitName);
    void PoofAwayUnit(FUnit* unit);

    /// No queued action.
    bool IsReady() const { return Actions().empty(); }
    bool ShieldUp() const { return mShieldHealth > 0; }
    FUnit* Brain() const { return mBrain.Get(); }

    int Index = 0;
    bool FinalForm = false;
    /// When beaten the guard reports it but stays, for the ending.
    bool Invincible = false;
    GuardState State = GuardState::NONE;

private:
    void Report(std::string_view message);

    engine::Weak<FUnit> mBrain;
    int mShieldHealth = 1;
    int mLastHP = 0;
    float mTimeTilDefend = 0;
    float mTimeTilCharge = 0;
    engine::Vector2 mChargePos{0.0f};
};

}  // namespace game
