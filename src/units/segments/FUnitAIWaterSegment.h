#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "anim/defs/AnimFacing.h"
#include "engine/Object.h"
#include "engine/Signal.h"
#include "math/FPoint2.h"
#include "units/FUnitAIBase.h"

namespace game {

/// One tile of flowing sewer water. A segment lies along one axis and flows one way along it or stands still;
/// it carries every obstructing unit that steps in one tile on with the stream, so a unit rides from tile to tile
/// until still water, dry ground or a waterfall. Switches set its flow with "1" (as at start), "-1" (reversed)
/// and "0" (still); the last one is kept in the save slot. A horizontal segment beside a perpendicular or
/// differently flowing one hands the flow around the corner; one at a room's edge with no water beyond is where
/// the water comes in or falls away, and what falls with it dies.
class FUnitAIWaterSegment : public FUnitAIBase {
public:
    enum class SewerWaterState : std::int32_t { NORMAL = 0, ENTRANCE = 1, EXIT = 2, CORNER = 3 };

    static constexpr std::string_view cSavedDirectionKey = "WaterDirection";

    /// Reads the axis and start flow from the map and the saved flow from the slot.
    explicit FUnitAIWaterSegment(FUnit* owner);

    /// Registers the "WaterSegment" kind.
    static void RegisterKind();

    /// Finds the corner's partner, or looks for the room's edge on the next frame.
    void Init() override;
    bool ProcessMessage(FUnitMessage& m) override;

    /// The flow becomes `dir` times the start direction.
    void SetFlowDir(int dir);
    void SyncAnimation();
    void SyncPathingCost();
    void CheckIfTurn();
    void CheckIfSpecialEdgeTile();
    math::FPoint2 GetStartFlowDir() const;
    /// Where a unit in the water is carried: round the corner when this segment leads into its partner.
    math::FPoint2 GetFlowDir() const;
    void DoHitUnit(FUnit* unit);
    /// The waterfall: the unit shrinks, slides over the edge, goes dark and is removed.
    void KillUnit(FUnit* unit);
    void MoveComplete(FUnit& unit);
    FUnit* GetUnitOnTileThatIsntMe() const;
    bool CanHitUnit(const FUnit* unit) const;
    void SetFacingFromDir(int dir);

    /// Raised after every change of the flow. A corner follows its partner's flow through it; a handler added
    /// twice is added once.
    engine::Signal<>& FlowDirUpdatedAction() { return mFlowDirUpdated; }

    int FlowDirection() const { return mFlowDirection; }
    bool IsVert() const { return mIsVert; }
    int StartFlowDirection() const { return mStartFlowDirection; }
    SewerWaterState State() const { return mState; }
    FUnitAIWaterSegment* ConnectedSegment() const { return mConnectedSegment.Get(); }
    bool LeadsToSegment() const { return mLeadsToSegment; }
    AnimFacing FlowFacing() const { return mFlowFacing; }

private:
    AnimFacing FacingForFlow(int dir) const;
    /// Whether the tile is outside the room and holds no water.
    bool IsDryBeyondEdge(math::FPoint2 tile) const;

    int mFlowDirection = 0;
    bool mIsVert = false;
    int mStartFlowDirection = 0;
    engine::Weak<FUnitAIWaterSegment> mConnectedSegment;
    bool mLeadsToSegment = false;
    AnimFacing mFlowFacing = AnimFacing::DOWN;
    std::optional<std::string> mHackFlowAnimOverride;
    SewerWaterState mState = SewerWaterState::NORMAL;
    engine::Signal<> mFlowDirUpdated;
};

}  // namespace game
