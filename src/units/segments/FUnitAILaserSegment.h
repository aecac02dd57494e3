#pragma once

#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "units/FUnitAIBase.h"

namespace game {

class FTile;

/// One tile of a laser beam. The emitter places the first on its own tile; each segment whose way is clear places
/// the next one ahead, so a beam runs until a wall or a blocking unit. A segment hurts and pushes aside what steps
/// into it; a unit tagged "BlocksLaser" cuts the beam behind it, and the beam grows back once it is gone. The
/// segment owns the rest of the beam: removing it removes every segment after it.
class FUnitAILaserSegment : public FUnitAIBase {
public:
    static constexpr std::string_view cBlocksLaserTag = "BlocksLaser";

    explicit FUnitAILaserSegment(FUnit* owner);

    /// Registers the "LaserSegment" kind.
    static void RegisterKind();

    /// Decides whether the beam goes on past this tile, and places the next segment when it does.
    void Init() override;
    void Update(float deltaTime) override;
    void ReleaseStuff() override;
    bool ProcessMessage(FUnitMessage& m) override;

    void SpawnChild();
    void DoHitUnit(FUnit* unit);
    /// Cuts the beam behind a blocker, then decides again.
    void SyncObstructions();
    /// The owner's left or right, whichever points more toward the point; right on a tie.
    engine::Vector2 GetNormalInDirToPoint(engine::Vector2 pos) const;
    /// The unit a tile message is about: the sender, or for the segment's own arrival the unit already there.
    FUnit* GetUnitForMessage(const FUnitMessage& m) const;
    void ForwardToChild(const FUnitMessage& m);

    FUnitAILaserSegment* Child() const { return mChild.Get(); }
    int ObstructingUnits() const { return mObstructingUnits; }
    bool FirstBorn() const { return mFirstBorn; }

private:
    /// Counts the blockers on the tile from what stands there now, so a beam switched off and on again never
    /// carries a count from before.
    void CountObstructionsAfresh();
    bool AheadStopsBeam(const FTile* ahead) const;

    std::vector<engine::Weak<FUnit>> mUnitsToHit;
    engine::Weak<FUnitAILaserSegment> mChild;
    int mObstructingUnits = 0;
    bool mFirstBorn = false;
};

}  // namespace game
