#pragma once

#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "units/FUnitAIBase.h"

namespace game {

class FPath;

/// The bear of the bear puzzle. Nothing hurts it. It charges at each bait set out for it, in the order they
/// called it, swiping aside whatever stands in its way, and eats there while the bait stays set out; when a bait
/// runs out, or the bear misses it, it poofs back home. At the final bait it eats, then walks out through its
/// exit and is gone for good.
class FUnitAIBear : public FUnitAIBase {
public:
    static constexpr std::string_view cFinalTriggerProperty = "FinalTrigger";
    static constexpr float cConfusedSeconds = 3.0f;
    static constexpr int cEffectSortingOrder = 200;
    /// A unit in the bear's way is swiped this far along its charge.
    static constexpr float cSwipeStrength = 2.0f;
    static constexpr float cImmuneTextOffsetY = 30.0f;
    static constexpr float cEmoteOffsetX = -0.5f;
    static constexpr float cEmoteOffsetY = 0.5f;
    /// The patrol point the bear leaves through.
    static constexpr std::size_t cExitPoint = 1;

    explicit FUnitAIBear(FUnit* owner);
    ~FUnitAIBear() override;

    /// Registers the "Bear", "FakeBear" and "BearTrap" kinds.
    static void RegisterKinds();
    /// The answer of a bear (real or fake) to a hit: it says it is immune, fumes and turns to the attacker.
    static void ShrugOffHit(FUnit& bear, const FUnit& attacker);

    void Init() override;
    void Update(float deltaTime) override;
    void Reset() override;
    /// Units that are not attackable, or are marked impassable for bears, stop it; others are swiped aside. The
    /// bait it charges at lets it through untouched.
    bool CollidedWithUnit(FUnit* other) override;
    /// "Attacked" is refused; "Trigger" calls the bear to a bait; "RunHomeBabyBoy" sends it out.
    bool ProcessMessage(FUnitMessage& m) override;

    void ChargeNextTarget();
    void DoCharge(engine::Vector2 direction, int distance);
    void ExitComplete(FUnit& unit);

    const FPath* Path() const { return mPath.get(); }
    std::size_t BaitCount() const { return mTriggerUnits.size(); }
    bool Eating() const { return mOnTriggerUnit; }
    bool OnFinalBait() const { return mOnFinalTriggerUnit; }

private:
    std::unique_ptr<FPath> mPath;
    std::vector<engine::Weak<FUnit>> mTriggerUnits;
    bool mOnTriggerUnit = false;
    bool mOnFinalTriggerUnit = false;
};

}  // namespace game
