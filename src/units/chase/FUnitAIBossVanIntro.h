#pragma once

#include <string>
#include <string_view>

#include "engine/Task.h"
#include "units/FUnitAIBase.h"

namespace game {

class FWorld;

/// The steam wagon of the scene before the chase: it drives in, honks, the player starts, two dialogues run, the
/// player mounts the velocipede and both ride off; then the world changes to the map its load data names as
/// "LeadsTo", or loads the player's world anew.
class FUnitAIBossVanIntro : public FUnitAIBase {
public:
    using FUnitAIBase::FUnitAIBase;

    /// Registers the "BossVanIntro" kind.
    static void RegisterKind();

    /// On the first update: starts the scene on the world, so that it ends with it.
    void Init() override;
    std::string GetAnimName(std::string_view name) const override;
    int AnimIndex = 1;

    static constexpr std::string_view cOnFootCharacter = "Orrin";
    static constexpr std::string_view cRidingCharacter = "OrrinOnABike";

private:
    /// The wagon's start off-stage, to the left.
    static constexpr float cOffStage = 3.0f;
    static constexpr float cFirstPause = 2.0f;
    static constexpr float cAfterDialogue = 0.5f;
    static constexpr float cDriveInSeconds = 0.5f;
    static constexpr float cAfterRev = 0.2f;
    static constexpr float cAfterHorn = 0.3f;
    static constexpr float cStartledSeconds = 1.0f;
    static constexpr float cMountedPause = 0.5f;
    /// The ride off: tiles to the right, the player's speed, and the waits for each rider.
    static constexpr int cRideOffTiles = 9;
    static constexpr float cRideOffSpeed = 4.0f;
    static constexpr float cPlayerHeadStart = 1.0f;
    static constexpr float cRideOffSeconds = 3.0f;

    engine::Task DoAnimation();
    /// Whether the scene's world is still the one being played; a world quit or reloaded meanwhile ends it.
    bool StillPlaying(const engine::Weak<FWorld>& world) const;
    engine::Task WaitForDialogue(engine::Weak<FWorld> world);
    void SetAnimSpeed(float speed) const;
    /// The last step: the world change the load data names, or the player's world loaded anew.
    static void LeaveScene(FWorld& world);
};

}  // namespace game
