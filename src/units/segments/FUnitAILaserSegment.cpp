/*
 * Lays a beam tile by tile and keeps it matched to what stands on it. Init decides whether this
 * segment ends the beam or calls SpawnChild, which runs the child's Init in turn, so one call lays
 * the whole line. Tile messages only change mObstructingUnits or queue units in mUnitsToHit;
 * Update then deals the hits and cuts or regrows the beam. Hide, Show and removal pass from each
 * segment to its child.
 */
#include "units/segments/FUnitAILaserSegment.h"

#include <memory>

#include "data/FProtoUnit.h"
#include "data/FProtoUnitStartData.h"
#include "units/FUnit.h"
#include "units/FUnitAIRegistry.h"
#include "units/actions/FUnitActionKnockback.h"
#include "units/props/FMessageSender.h"
#include "units/segments/FSegmentTiles.h"
#include "world/FRoom.h"
#include "world/FTile.h"
#include "world/FWorld.h"

namespace game {

namespace {

constexpr std::string_view cEmitterTag = "Emitter";
constexpr std::string_view cAttackableTag = "Attackable";
constexpr std::string_view cDestructibleTag = "Destructible";
/// The beam is drawn under the units it crosses.
constexpr int cBeamSortingOrder = -50;
constexpr int cHitDamage = 1;
constexpr int cHitKnockback = 1;

}  // namespace

FUnitAILaserSegment::FUnitAILaserSegment(FUnit* owner) : FUnitAIBase(owner) {}

void FUnitAILaserSegment::RegisterKind() {
    FUnitAIRegistry::Register("FUnitAILaserSegment", &FUnitAIRegistry::MakeKind<FUnitAILaserSegment>);
}

// Holes do not stop the beam though they are impassable. Units tagged as emitters or attackable do
// not stop it either, so the next segment is placed on their tile and can light a mirror or hit a
// target there. Another living, obstructing unit, such as an untagged crate, ends the beam one
// tile before it.
bool FUnitAILaserSegment::AheadStopsBeam(const FTile* ahead) const {
    if (!ahead) return true;
    if (!ahead->TerrainPassable() && !ahead->Hole()) return true;
    for (const auto& unit : ahead->Units())
        if (unit && unit->Obstructs() && !unit->IsTag(cEmitterTag) && !unit->IsTag(cAttackableTag) &&
            unit->AliveAndWell())
            return true;
    return false;
}

void FUnitAILaserSegment::CountObstructionsAfresh() {
    FUnit* owner = Owner();
    const FTile* tile = owner ? OwnTile(*owner) : nullptr;
    mObstructingUnits = 0;
    if (!tile) return;
    for (const auto& unit : tile->Units())
        if (unit && unit.Get() != owner && unit->Obstructs() && unit->IsTag(cBlocksLaserTag)) ++mObstructingUnits;
}

// Runs again whenever the beam must be reconsidered, so it recounts the blockers first and spawns
// only when there is no child yet. It never removes a child; SyncObstructions does that before
// calling it.
void FUnitAILaserSegment::Init() {
    FUnitAIBase::Init();
    FUnit* owner = Owner();
    if (!owner) return;
    CountObstructionsAfresh();
    const FTile* tile = OwnTile(*owner);
    const bool ownBlocked = !tile || (!tile->GetPassable() && !tile->Hole());
    // The first segment goes on without looking at its own tile or the one ahead.
    if (mFirstBorn) {
        if (!mChild) SpawnChild();
        owner->SetIdle(owner->Facing == AnimFacing::DOWN ? "Idle_Start" : "Idle", false, true);
        return;
    }
    // An upward beam is drawn reaching into the wall above its last tile, so it does not look ahead.
    const bool stops =
        ownBlocked || mObstructingUnits > 0 || (owner->Facing != AnimFacing::UP && AheadStopsBeam(TileAhead(*owner)));
    if (stops) {
        // "End" is for a segment whose own tile is blocked or off the map; "EndFull" is for one
        // stopped by a blocker or by the tile ahead.
        owner->SetIdle(ownBlocked ? "End" : "EndFull", false, true);
        return;
    }
    if (!mChild) SpawnChild();
    owner->SetIdle("Idle", false, true);
}

void FUnitAILaserSegment::SpawnChild() {
    FUnit* owner = Owner();
    FRoom* room = owner ? owner->Room() : nullptr;
    if (!room) return;
    auto pusd = std::make_shared<FProtoUnitStartData>();
    pusd->Position = owner->TilePosition() + owner->ForwardFP2();
    pusd->Facing = owner->Facing;
    pusd->ProtoUnit = owner->ProtoUnit ? owner->ProtoUnit->Name() : std::string();
    pusd->Name = owner->Name;
    int id = -1;
    // A failed spawn leaves mChild empty, so the beam simply ends here until a later Init tries
    // again.
    if (room->SpawnUnit(pusd, id, false) != FRoom::SpawnUnitResult::Success || id < 0) return;
    FUnit* spawned = room->GetUnitByID(id);
    auto* child = spawned ? dynamic_cast<FUnitAILaserSegment*>(spawned->AI()) : nullptr;
    if (!child) return;
    // Set only once the spawned unit is known to carry a laser segment AI, since cutting, hiding
    // and release all reach the rest of the beam through mChild.
    mChild = child;
    // The child decides, and spawns in turn, before this returns: the whole beam is laid at once.
    child->Init();
}

void FUnitAILaserSegment::Update(float deltaTime) {
    FUnit* owner = Owner();
    if (!owner || !owner->Visible()) return;
    FUnitAIBase::Update(deltaTime);
    std::vector<engine::Weak<FUnit>> toHit;
    // The queue is emptied before the hits, so a unit queued while they are dealt waits for the
    // next Update and cannot disturb this loop. The references are weak, and a unit gone in the
    // meantime is skipped.
    toHit.swap(mUnitsToHit);
    for (const auto& unit : toHit)
        if (FUnit* target = unit.Get()) DoHitUnit(target);
    const bool blocked = mObstructingUnits > 0;
    // Blocked with a child means cut; clear without a child means try to grow. A blocker count of
    // 1 with no child, or 0 with one, is already right. The last segment before a wall or a crate
    // is clear and childless, so it runs Init on each Update and grows once the way ahead opens.
    if (blocked == static_cast<bool>(mChild)) SyncObstructions();
}

void FUnitAILaserSegment::SyncObstructions() {
    if (FUnitAILaserSegment* child = mChild.Get(); child && mObstructingUnits > 0) {
        RemoveSegmentUnit(child->Owner());
        // Cleared so that a later Init sees no child and can spawn a new one.
        mChild = nullptr;
    }
    Init();
}

void FUnitAILaserSegment::DoHitUnit(FUnit* unit) {
    FUnit* owner = Owner();
    if (!owner || !unit || !owner->Visible()) return;
    if (!unit->IsTag(cAttackableTag) && !unit->IsTag(cDestructibleTag)) return;
    const engine::Vector2 right = owner->Right();
    // Pushed back to the side it came from; one coming straight along the beam goes left.
    const engine::Vector2 fromOwner = unit->LastTilePositionVector() - owner->Position2();
    // For a beam facing up, a unit that came from the tile to the right gives a positive dot
    // product and is pushed right. One from straight below gives 0 and is pushed left.
    engine::Vector2 push = glm::dot(fromOwner, right) > 0 ? right : owner->Left();
    // A unit already knocked along by an earlier segment of this beam keeps going the same way.
    FUnitAIBase* ai = unit->AI();
    // Applies only while the knockback from the last attack is still running. The attacker must be
    // another laser segment with the same facing; the push then points from it to the unit, so a
    // unit hit at (5,4) and now at (5,5) goes on along (0,1).
    if (const auto& last = unit->LastAttack();
        last && last->ID >= 0 && ai && ai->GetHasActionOfType<FUnitActionKnockback>()) {
        FWorld* world = owner->World();
        FUnit* attacker = world ? world->GetUnitByID(last->ID) : nullptr;
        if (attacker && attacker != owner && attacker->Facing == owner->Facing &&
            dynamic_cast<FUnitAILaserSegment*>(attacker->AI()))
            push = unit->Position2() - attacker->Position2();
    }
    unit->OnAttacked(owner, cHitDamage, push, cHitKnockback, true);
    owner->PlayAnim("Pulse", false, std::nullopt, true);
}

engine::Vector2 FUnitAILaserSegment::GetNormalInDirToPoint(engine::Vector2 pos) const {
    FUnit* owner = Owner();
    if (!owner) return engine::Vector2{0, 0};
    const engine::Vector2 toPoint = pos - owner->Position2();
    const engine::Vector2 left = owner->Left();
    const engine::Vector2 right = owner->Right();
    return glm::dot(toPoint, left) > glm::dot(toPoint, right) ? left : right;
}

FUnit* FUnitAILaserSegment::GetUnitForMessage(const FUnitMessage& m) const {
    FUnit* owner = Owner();
    FUnit* unit = FindMessageSender(owner, m);
    if (unit && unit == owner) unit = LastObstructingOtherUnit(*owner);
    // Units that do not obstruct are dropped here, so they are neither counted as blockers nor
    // hit.
    return unit && unit->Obstructs() ? unit : nullptr;
}

void FUnitAILaserSegment::ForwardToChild(const FUnitMessage& m) {
    FUnit* owner = Owner();
    FUnitAILaserSegment* child = mChild.Get();
    if (owner && child && child->Owner()) owner->SendMessage(child->Owner(), m.Message);
}

bool FUnitAILaserSegment::ProcessMessage(FUnitMessage& m) {
    if (FUnitAIBase::ProcessMessage(m)) return true;
    FUnit* owner = Owner();
    if (!owner) return false;
    const std::string& msg = m.Message;
    if (msg == "UnitAddedToTile") {
        FUnit* unit = GetUnitForMessage(m);
        // A hidden segment ignores arrivals; "Show" makes up for that by counting the blockers
        // again.
        if (!owner->Visible() || !unit) return false;
        if (unit->IsTag(cBlocksLaserTag))
            ++mObstructingUnits;
        else
            mUnitsToHit.emplace_back(unit);
        return true;
    }
    if (msg == "UnitRemovedFromTile") {
        FUnit* unit = GetUnitForMessage(m);
        // The test against zero keeps the count from going negative when a blocker leaves that was
        // never counted.
        if (owner->Visible() && unit && unit->IsTag(cBlocksLaserTag) && mObstructingUnits > 0) --mObstructingUnits;
        return false;
    }
    if (msg == "FirstBorn") {
        // Set before Init, which branches on it. If an earlier Init ended the beam here, this one
        // places the missing child.
        mFirstBorn = true;
        Init();
        return false;
    }
    if (msg == "Hide") {
        owner->Hide();
        ForwardToChild(m);
        return false;
    }
    if (msg == "Show") {
        owner->Show();
        owner->SetSortingOrder(cBeamSortingOrder);
        // Whatever came and went while the beam was dark went unheard.
        CountObstructionsAfresh();
        ForwardToChild(m);
        return false;
    }
    return false;
}

void FUnitAILaserSegment::ReleaseStuff() {
    FUnitAIBase::ReleaseStuff();
    // Removing the child's unit releases its AI too, which removes the next segment, and so on to
    // the end of the beam.
    if (FUnitAILaserSegment* child = mChild.Get()) RemoveSegmentUnit(child->Owner());
    mChild = nullptr;
}

}  // namespace game
