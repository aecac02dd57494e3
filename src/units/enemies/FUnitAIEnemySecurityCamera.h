#pragma once

#include <memory>

#include "engine/Math.h"
#include "units/FUnitAIBase.h"

namespace game {

class FLightBeam;

/// A camera on the wall that watches the floor in front of it with a light beam and sends the player back to
/// the room's start when it sees them. A trigger switches it on and off; the room remembers which.
class FUnitAIEnemySecurityCamera : public FUnitAIBase {
public:
    /// How far the camera sees, in tiles.
    static constexpr float cSpotlightDist = 2.0f;
    static constexpr int cBeamSpotlightDist = 2;

    explicit FUnitAIEnemySecurityCamera(FUnit* owner);
    ~FUnitAIEnemySecurityCamera() override;

    /// Registers the "EnemySecurityCamera" kind.
    static void RegisterKind();

    void Init() override;
    void Update(float deltaTime) override;
    void ReleaseStuff() override;
    /// "Trigger" switches the camera on or off, once the world has shown it.
    bool ProcessMessage(FUnitMessage& m) override;

    void SetWatching(bool watching);
    void ReportPlayer();
    void ResetPlayer();

    bool Watching() const { return mWatchingForPlayer; }
    bool ReportedPlayer() const { return mReportedPlayer; }
    FLightBeam* Beam() const { return mBeam.get(); }

private:
    bool mReportedPlayer = false;
    engine::Vector2 mRaycastPos{0, 0};
    std::unique_ptr<FLightBeam> mBeam;
    bool mWatchingForPlayer = true;
};

}  // namespace game
