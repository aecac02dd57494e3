#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "units/FUnitAIBase.h"

namespace game {

/// An egg the tentacle boss drops round his arena: it falls from above, lands, and a second later bursts, stunning
/// the tentacles near it and hurting everyone else. Eggs of the spawning kinds hatch a tentacle or a slug instead.
class FUnitAIBossEgg : public FUnitAIBase {
public:
    enum class EggTypes : std::int32_t { EXPLOSIVE = 0, SPAWN_TENTACLE = 1, SPAWN_SLUG = 2 };

    static constexpr float cFallTime = 1.0f;
    static constexpr float cFallHeight = 8.0f;
    static constexpr float cFuseSeconds = 1.0f;
    static constexpr int cEffectSortingOrder = 200;

    explicit FUnitAIBossEgg(FUnit* owner);

    /// Registers the "BossEgg" and "AlienEgg" kinds.
    static void RegisterKinds();

    /// The drop: the egg's picture falls onto its tile while its shadow grows.
    void Init() override;
    /// The fuse has burnt down.
    void Reset() override { Explode(); }
    /// "PickEggType" from the boss makes the egg explosive; hits on the egg hurt it as usual.
    bool ProcessMessage(FUnitMessage& m) override;
    /// "Idle" shows the egg's kind: Idle03 for an explosive egg, Idle01 for the others.
    std::string GetAnimName(std::string_view anim) const override;

    void PickEggType(int bossStage);
    void DropComplete();
    void SpawnUnit(const std::string& unitName);
    void Explode();
    void DoReset();

    EggTypes EggType = EggTypes::EXPLOSIVE;

protected:
    void OnMade() override;
};

}  // namespace game
