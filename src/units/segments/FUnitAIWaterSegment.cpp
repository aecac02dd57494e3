/*
 * Runs one tile of a water channel that can stand still or carry units along. Messages "-1", "0"
 * and "1" reach SetFlowDir, which updates the animation, picks up a unit already standing there,
 * sets the pathing cost and tells listening segments. Arriving units go through DoHitUnit, which
 * walks them one tile on or, at an exit, drops them through KillUnit. SyncAnimation must run
 * before units are carried, because it works out mLeadsToSegment, on which GetFlowDir depends at a
 * turn.
 */
#include "units/segments/FUnitAIWaterSegment.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include <fmt/format.h>

#include "app/FGameUtil.h"
#include "data/FProtoUnitStartData.h"
#include "engine/tween/TweenEngine.h"
#include "units/FUnit.h"
#include "units/FUnitAIRegistry.h"
#include "units/actions/FUnitActionKnockback.h"
#include "units/actions/FUnitActionWait.h"
#include "units/props/FMessageSender.h"
#include "units/segments/FSegmentTiles.h"

namespace game {

namespace {

constexpr std::string_view cSplashDef = "SewerWaterSplash";
constexpr std::string_view cSplashAnim = "Play";
constexpr std::string_view cEnterSound = "Water_Enter";
constexpr std::string_view cFallSound = "Waterfall_Death";
constexpr std::string_view cEmittedTag = "Emitted";
constexpr std::string_view cNoReveal = "NoReveal";
/// A walk animation no unit has, so that the carried unit keeps its hit pose.
constexpr std::string_view cNoWalkAnim = "FAKE ANIMATION";
constexpr float cCarrySpeed = 3.5f;
/// A unit knocked back at least this much against the stream keeps its knockback.
constexpr float cUpstreamDot = 0.75f;
constexpr float cFallScale = 0.25f;
constexpr float cFallShrinkSeconds = 1.0f;
constexpr float cFallSlideSeconds = 0.75f;
constexpr float cFallWaitSeconds = 2.0f;
constexpr float cFallDarkenSeconds = 1.0f;
constexpr float cFallRemoveSeconds = 1.2f;
/// -1, 0 or 1 spelled as a whole number; nothing for any other text.
std::optional<int> FlowText(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "2" and "1x" give nothing, and so does "+1", because from_chars takes no plus sign. "01"
    // still reads as 1.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < -1 || value > 1)
        return std::nullopt;
    return value;
}

/// The carried unit's walk ended, however it ended: it stands again, and leaves the room when it is outside it.
void FinishCarry(FUnit& unit) {
    // Undoes what DoHitUnit set for the carry: the hit pose and the disabled input. It serves as
    // both callbacks of the walk, so the unit gets its input back whichever one runs.
    unit.SetIdle(unit.IdleAnim(), true, true);
    unit.EnableInput(true);
    FWorld* world = unit.World();
    if (!world) return;
    // The player is handed to the world's own move handling and is never removed here, even
    // outside the room.
    if (unit.IsPlayer) {
        world->PlayerMoveComplete(false);
        return;
    }
    FRoom* room = unit.Room();
    if (room && !room->ContainsFPoint(unit.TilePosition())) world->RemoveUnit(&unit, 0);
}

}  // namespace

FUnitAIWaterSegment::FUnitAIWaterSegment(FUnit* owner) : FUnitAIBase(owner) {
    if (!owner) return;
    const FProtoUnitStartData* pusd = owner->StartData().get();
    const std::optional<std::string> axis = pusd ? pusd->GetObjectProperty<std::string>("FlowDirection") : std::nullopt;
    if (!axis) {
        owner->Log("water segment has no FlowDirection; it lies horizontally");
    } else {
        std::string lower = *axis;
        // Taking unsigned char matters: tolower is undefined for negative char values. Only
        // "vert", in any case, makes the segment vertical; "vertical" leaves it horizontal.
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        mIsVert = lower == "vert";
    }
    if (const auto start = pusd ? pusd->GetObjectProperty<std::string>("StartFlow") : std::nullopt) {
        if (const std::optional<int> flow = FlowText(*start))
            mStartFlowDirection = *flow;
        else
            owner->Log(fmt::format("water segment's StartFlow '{}' is not 1, 0 or -1; it never flows", *start));
    }
    if (auto anim = pusd ? pusd->GetObjectProperty<std::string>("FlowAnimOverride") : std::nullopt;
        anim && !anim->empty())
        mHackFlowAnimOverride = std::move(*anim);
    mFlowDirection = mStartFlowDirection;
    // The saved value is the message last received, not the resulting flow, so it has to go
    // through SetFlowDir to be multiplied by the start direction.
    if (const std::string saved = owner->GetSavedUnitInfo(cSavedDirectionKey); !saved.empty()) {
        if (const std::optional<int> dir = FlowText(saved))
            SetFlowDir(*dir);
        else
            owner->Log(fmt::format("saved value {}='{}' is not 1, 0 or -1; it is ignored", cSavedDirectionKey, saved));
    }
    SyncPathingCost();
}

void FUnitAIWaterSegment::RegisterKind() {
    FUnitAIRegistry::Register("FUnitAIWaterSegment", &FUnitAIRegistry::MakeKind<FUnitAIWaterSegment>);
}

// The argument is relative to the start direction: 1 flows as at the start, -1 the other way, 0
// stops. With a start of -1, a dir of -1 gives a flow of 1; with a start of 0 the segment never
// flows.
void FUnitAIWaterSegment::SetFlowDir(int dir) {
    const int oldFlow = mFlowDirection;
    mFlowDirection = dir * mStartFlowDirection;
    // Comes before the hit below, which relies on the facing and on mLeadsToSegment being up to
    // date.
    SyncAnimation();
    // A unit that was standing in still water sends no new arrival message when the flow starts,
    // so it is picked up here. A mere reversal does not do this.
    if (oldFlow == 0 && mFlowDirection != 0)
        if (FUnit* unit = GetUnitOnTileThatIsntMe(); CanHitUnit(unit)) DoHitUnit(unit);
    SyncPathingCost();
    mFlowDirUpdated.Raise();
}

void FUnitAIWaterSegment::SyncPathingCost() {
    FUnit* owner = Owner();
    if (FTile* tile = owner ? OwnTile(*owner) : nullptr) tile->SetUnitAffectsPathingCost(owner, mFlowDirection != 0);
}

void FUnitAIWaterSegment::Init() {
    FUnitAIBase::Init();
    SyncPathingCost();
    CheckIfTurn();
    // The look of a turn depends on the neighbour's direction, so it is worked out again each time
    // the neighbour's flow changes.
    if (FUnitAIWaterSegment* connected = mConnectedSegment.Get()) {
        connected->FlowDirUpdatedAction().Add(this, &FUnitAIWaterSegment::SyncAnimation);
    } else {
        // Only a segment without a turn neighbour is checked for lying at the room's edge. The
        // check runs a frame later, and the weak reference covers a segment removed before then.
        engine::Weak<FUnitAIWaterSegment> self(this);
        FGameUtil::ExecuteNextFrame([self] {
            FUnitAIWaterSegment* segment = self.Get();
            if (!segment) return;
            segment->CheckIfSpecialEdgeTile();
            if (segment->State() != SewerWaterState::NORMAL) segment->SyncAnimation();
        });
    }
    SyncAnimation();
}

void FUnitAIWaterSegment::CheckIfTurn() {
    FUnit* owner = Owner();
    FWorld* world = owner ? owner->World() : nullptr;
    // Only horizontal segments look for a neighbour, so at a corner the horizontal one draws the
    // turn and the vertical one stays plain.
    if (!world || mIsVert) return;
    // Below first, then above, so that above wins when both would do.
    for (const math::FPoint2 step : {math::FPoint2{0, -1}, math::FPoint2{0, 1}}) {
        const FTile* tile = world->GetTile(owner->TilePosition() + step);
        if (!tile) continue;
        for (const auto& unit : tile->Units()) {
            // The first unit of the same prototype on the tile settles the matter. A vertical
            // neighbour always counts as a turn; a horizontal one counts only if it flows
            // differently at this moment. SetFlowDir does not look the neighbour up again.
            if (!unit || unit->ProtoUnit != owner->ProtoUnit) continue;
            auto* other = dynamic_cast<FUnitAIWaterSegment*>(unit->AI());
            if (other && (other->IsVert() != mIsVert || other->FlowDirection() != mFlowDirection))
                mConnectedSegment = other;
            break;
        }
    }
}

bool FUnitAIWaterSegment::IsDryBeyondEdge(math::FPoint2 point) const {
    FUnit* owner = Owner();
    FRoom* room = owner ? owner->Room() : nullptr;
    FWorld* world = owner ? owner->World() : nullptr;
    // A point inside the room is never beyond the edge. Outside it, a missing tile is dry, while a
    // tile holding another water segment is not, so a channel running on into the next room has no
    // exit here.
    if (!room || !world || room->ContainsFPoint(point)) return false;
    const FTile* tile = world->GetTile(point);
    if (!tile) return true;
    return std::none_of(tile->Units().begin(), tile->Units().end(),
                        [](const auto& unit) { return unit && dynamic_cast<FUnitAIWaterSegment*>(unit->AI()); });
}

void FUnitAIWaterSegment::CheckIfSpecialEdgeTile() {
    FUnit* owner = Owner();
    if (!owner) return;
    // Uses the start direction, so a segment that is stopped or reversed at this moment still
    // finds the same ends. In a room whose last column is 9, a segment at (9,2) with start
    // direction 1 looks at (10,2) and becomes the exit if that is dry. The exit is tested first
    // and wins when both ends are dry. With a start direction of 0 the step stays on its own tile
    // and neither applies.
    const math::FPoint2 step = GetStartFlowDir();
    const SewerWaterState before = mState;
    mState = SewerWaterState::EXIT;
    if (IsDryBeyondEdge(owner->TilePosition() + step)) return;
    mState = SewerWaterState::ENTRANCE;
    if (IsDryBeyondEdge(owner->TilePosition() - step)) return;
    mState = before;
}

math::FPoint2 FUnitAIWaterSegment::GetStartFlowDir() const {
    return mIsVert ? math::FPoint2{0, mStartFlowDirection} : math::FPoint2{mStartFlowDirection, 0};
}

math::FPoint2 FUnitAIWaterSegment::GetFlowDir() const {
    // At a turn that feeds the neighbour, a unit is carried the neighbour's way: a horizontal
    // segment leading into a vertical one that flows 1 returns (0,1).
    if (const FUnitAIWaterSegment* connected = mConnectedSegment.Get(); connected && mLeadsToSegment)
        return connected->IsVert() ? math::FPoint2{0, connected->FlowDirection()}
                                   : math::FPoint2{connected->FlowDirection(), 0};
    return mIsVert ? math::FPoint2{0, mFlowDirection} : math::FPoint2{mFlowDirection, 0};
}

AnimFacing FUnitAIWaterSegment::FacingForFlow(int dir) const {
    // Each value other than 1 faces down or left, including 0, so a segment that never flows has a
    // facing too.
    if (dir == 1) return mIsVert ? AnimFacing::UP : AnimFacing::RIGHT;
    return mIsVert ? AnimFacing::DOWN : AnimFacing::LEFT;
}

void FUnitAIWaterSegment::SetFacingFromDir(int dir) {
    mFlowFacing = FacingForFlow(dir);
}

void FUnitAIWaterSegment::SyncAnimation() {
    FUnit* owner = Owner();
    if (!owner) return;
    std::string text;
    if (mState == SewerWaterState::ENTRANCE)
        text = mFlowDirection != 0 ? "Entrance" : "Idle_Entrance";
    else if (mState == SewerWaterState::EXIT)
        text = "Exit";
    // Still water faces the way it started, whichever way it flowed last.
    if (mFlowDirection == 0) {
        mFlowFacing = FacingForFlow(mStartFlowDirection);
        owner->SetFacing(mFlowFacing, false);
        owner->SetIdle(text.empty() ? "Idle" : text, true, true);
        return;
    }
    mFlowFacing = FacingForFlow(mFlowDirection);
    owner->SetFacing(mFlowFacing, false);
    FUnitAIWaterSegment* connected = mConnectedSegment.Get();
    if (FUnit* other = connected ? connected->Owner() : nullptr) {
        const bool alongY = connected->IsVert();
        const int mine = alongY ? owner->TilePosition().y : owner->TilePosition().x;
        const int theirs = alongY ? other->TilePosition().y : other->TilePosition().x;
        // Compares positions along the neighbour's axis to tell whether it lies downstream. For a
        // neighbour above at y 3 and this segment at y 2, a flow of 1 leads into it (3 > 2), while
        // a flow of -1 comes from it.
        mLeadsToSegment = connected->FlowDirection() <= 0 ? theirs < mine : theirs > mine;
        if (mLeadsToSegment) {
            // Water flowing right into a neighbour that flows up turns left, because the left of a
            // segment facing right is up.
            text = SameDirection(owner->Left(), other->Forward()) ? "Turn_Left" : "Turn_Right";
        } else {
            text = SameDirection(other->Left(), owner->Forward()) ? "Turn_Left" : "Turn_Right";
            // Set only after the comparison above, which needs this segment's own facing. A turn
            // fed by the neighbour is drawn from the side where the water enters.
            owner->SetFacing(other->Facing, false);
        }
    }
    // The override replaces each flowing animation, turns and edges included, but not the idle
    // ones set above.
    const std::string anim = mHackFlowAnimOverride ? *mHackFlowAnimOverride : text.empty() ? "Flow" : text;
    owner->PlayAnim(anim, true, 0, true);
}

FUnit* FUnitAIWaterSegment::GetUnitOnTileThatIsntMe() const {
    FUnit* owner = Owner();
    return owner ? LastObstructingOtherUnit(*owner) : nullptr;
}

bool FUnitAIWaterSegment::CanHitUnit(const FUnit* unit) const {
    // Emitted units, such as a beam lying across the water, are neither splashed nor carried.
    return unit && !unit->IsTag(cEmittedTag);
}

bool FUnitAIWaterSegment::ProcessMessage(FUnitMessage& m) {
    if (FUnitAIBase::ProcessMessage(m)) return true;
    FUnit* owner = Owner();
    const std::string& msg = m.Message;
    if (!owner || msg.empty()) return false;
    if (msg == "UnitAddedToTile" || msg == "UnitRemovedFromTile") {
        if (!owner->Visible() || m.SenderID < 0) return false;
        FUnit* unit = FindMessageSender(owner, m);
        // When the segment itself arrives, the message is taken to concern the obstructing unit
        // already on its tile.
        if (unit == owner) unit = GetUnitOnTileThatIsntMe();
        if (!CanHitUnit(unit)) return false;
        if (msg == "UnitRemovedFromTile") {
            unit->RemoveAnimationLayer(cSplashDef, cSplashAnim);
            return false;
        }
        if (!unit->HasAnimationLayer(cSplashDef, cSplashAnim)) {
            unit->AddAnimationLayer(cSplashDef, cSplashAnim, true, engine::Vector2{0, 0}, 1.0f, true);
            // Flowing water leaves this sound to DoHitUnit, so it is not played twice for one
            // arrival.
            if (mFlowDirection == 0) owner->PlaySoundSet(cEnterSound);
        }
        engine::Weak<FUnitAIWaterSegment> self(this);
        engine::Weak<FUnit> hit(unit);
        // The hit waits for the end of the frame, and both sides are held weakly because either
        // may be gone by then.
        FGameUtil::ExecuteAtEndOfFrame([self, hit] {
            if (FUnitAIWaterSegment* segment = self.Get())
                if (FUnit* target = hit.Get()) segment->DoHitUnit(target);
        });
        return true;
    }
    // The exact comparison shuts out other spellings that FlowText accepts, such as "01".
    if (const std::optional<int> dir = FlowText(msg); dir && (msg == "-1" || msg == "0" || msg == "1")) {
        FWorld* world = owner->World();
        // The flow changes at once in the current room or when the message data contains
        // "NoReveal"; otherwise the same message is handed to the world's reveal.
        if ((world && owner->Room() == world->CurrentRoom()) || m.Data.find(cNoReveal) != std::string::npos)
            SetFlowDir(*dir);
        else if (world)
            world->TryTriggerReveal(owner, msg);
        // Saved in either case, and as the message itself. With a start of -1, message "1" gives a
        // flow of -1; saving that -1 would load as (-1) * (-1) = 1 and reverse the stream.
        owner->SetSavedUnitInfo(cSavedDirectionKey, std::string_view(msg));
        return true;
    }
    return false;
}

void FUnitAIWaterSegment::DoHitUnit(FUnit* unit) {
    FUnit* owner = Owner();
    if (!owner || !unit) return;
    // Stands before the flow test, so a unit arriving at an exit falls even when the water is
    // still.
    if (mState == SewerWaterState::EXIT) {
        KillUnit(unit);
        return;
    }
    if (mFlowDirection == 0 || !unit->AliveAndWell()) return;
    FUnitAIBase* ai = unit->AI();
    if (!ai) return;
    const math::FPoint2 d = GetFlowDir();
    // Input is off during a carry, so a unit taken over in the middle of one makes no second
    // sound.
    if (unit->InputEnabled()) unit->PlaySoundSet(cEnterSound);
    // A unit knocked back against the stream finishes its knockback; the stream takes it after that.
    const auto* knockback = dynamic_cast<const FUnitActionKnockback*>(ai->GetCurrentAction());
    const engine::Vector2 push = knockback ? knockback->Direction() : engine::Vector2{0, 0};
    // The first test keeps a zero vector out of normalize. A push straight against the stream
    // gives 1 and is left to finish; a diagonal one gives about 0.71, below 0.75, and is stopped.
    const bool upstream = glm::dot(push, push) > 0 && glm::dot(glm::normalize(push), owner->Back()) >= cUpstreamDot;
    if (!upstream) ai->StopActions();
    ai->DoMoveToPoint(owner->TilePosition() + d, 0, true, false, false, std::string(cNoWalkAnim), cCarrySpeed, {},
                      &FinishCarry, &FinishCarry);
    unit->PlayAnim("Hit", true, std::nullopt, false);
    // Comes after StopActions and the new walk: should an earlier carry end there, its FinishCarry
    // would turn input on again.
    unit->EnableInput(false);
}

void FUnitAIWaterSegment::MoveComplete(FUnit& unit) {
    FinishCarry(unit);
}

void FUnitAIWaterSegment::KillUnit(FUnit* unit) {
    FUnit* owner = Owner();
    FWorld* world = unit ? unit->World() : nullptr;
    if (!owner || !world) return;
    // From here on the lookup of obstructing units on the tile passes this one over.
    unit->SetObstructs(false);
    unit->RemoveAnimationLayer(cSplashDef, cSplashAnim);
    if (engine::GameObject* go = unit->GO()) {
        // Still water has no direction of its own, so the fall then slides along the start
        // direction.
        const math::FPoint2 flow = mFlowDirection != 0 ? GetFlowDir() : GetStartFlowDir();
        const engine::Vector3 slide = mIsVert ? engine::Vector3{0, static_cast<float>(flow.y), 0}
                                              : engine::Vector3{static_cast<float>(flow.x), 0, 0};
        engine::TweenEngine::To(go, "LocalScale", engine::Vector3{cFallScale}, cFallShrinkSeconds)
            ->SetUpdate(engine::TweenUpdate::Manual);
        engine::TweenEngine::By(go, "LocalPosition", slide, cFallSlideSeconds)->SetUpdate(engine::TweenUpdate::Manual);
    }
    if (FUnitAIBase* ai = unit->AI()) {
        ai->StopActions();
        // The wait of 2 seconds outlasts the removal at 1.2, so the unit is still waiting when it
        // is taken away.
        ai->AddAction(engine::Make<FUnitActionWait>(world->GetNextActionID(), unit, cFallWaitSeconds));
    }
    unit->PlayAnim("Hit", true, std::nullopt, false);
    unit->SetColor(engine::Vector4{0, 0, 0, 1}, true, true, cFallDarkenSeconds);
    // Shrinking and darkening take 1 second and the slide 0.75, so the fall is fully shown before
    // the removal at 1.2 seconds.
    world->RemoveUnit(unit, cFallRemoveSeconds);
    owner->PlaySoundSet(cFallSound);
}

}  // namespace game
