#pragma once

#include <memory>

#include "units/FUnitAIEnemy.h"

namespace game {

class FLightBeam;

/// A guard on patrol who lights the way ahead with a lantern beam. It never chases: a player caught in the beam,
/// bumping into it or hitting it is sent back to the room's start. A stunned sentry's lantern goes dark.
class FUnitAIEnemySentry : public FUnitAIEnemy {
public:
    static constexpr int cBeamSpotlightDist = 3;
    /// The beam starts this far ahead of the sentry, along its facing.
    static constexpr float cBeamStartAhead = 0.5f;

    explicit FUnitAIEnemySentry(FUnit* owner);
    ~FUnitAIEnemySentry() override;

    /// Registers the "EnemySentry" kind.
    static void RegisterKind();

    void Init() override;
    void Update(float deltaTime) override;
    void ReleaseStuff() override;
    /// An aggroed sentry reports the player instead of idling.
    void AddIdleAction(float deltaTime) override;
    /// Hits never hurt the sentry; a hit by the player gets the player reported.
    bool ProcessMessage(FUnitMessage& m) override;

    /// Catches the player once; later calls change nothing.
    void ReportPlayer();
    void ResetPlayer();

    bool ReportedPlayer() const { return mReportedPlayer; }
    FLightBeam* Beam() const { return mBeam.get(); }

private:
    bool mReportedPlayer = false;
    std::unique_ptr<FLightBeam> mBeam;
};

}  // namespace game
