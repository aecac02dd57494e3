/*
 * Turns taps into work and walks for the player's unit, and decides which hits on it are refused.
 * HandleWorldTap projects the screen point into the world and tries the units under it, then the
 * topmost unit of the tile, then the tile itself; NotHandled passes a tap on to the next
 * candidate, and other results end it. HandleUnitTap and HandleTileTap choose the goal, clear the
 * queue and leave the queuing to DoWork in the base. The kinds for the player, the pool and the
 * pipe are registered here too.
 */
#include "units/FUnitAIPlayer.h"

#include <array>
#include <cmath>

#include "data/FProtoUnit.h"
#include "data/FProtoUnitStartData.h"
#include "data/FProtoWorld.h"
#include "engine/GameObject.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "units/FUnit.h"
#include "units/FUnitAICorwinPipe.h"
#include "units/FUnitAIRegistry.h"
#include "units/FUnitAITamsinPool.h"
#include "units/actions/FUnitActionWork.h"
#include "world/FRoom.h"
#include "world/FTile.h"
#include "world/FWorld.h"

namespace game {

namespace {

/// More colliders than ever overlap one point of the world.
constexpr std::size_t cTapHitCapacity = 32;
constexpr std::string_view cSuitedSuffix = "_Suited";
constexpr std::string_view cVisName = "Vis";
/// A tile's side in world units.
constexpr float cTileSide = 1.0f;

/// The stationary interactable unit of the room whose picture, larger than a tile both ways, is drawn over the
/// point (the lamp room's lens on its pedestal); null when there is none.
FUnit* LargeFigureOver(const FRoom& room, engine::Vector2 point) {
    for (const auto& unit : room.Units()) {
        if (!unit || !unit->IsTag("Interactable") || !unit->IsTag("Stationary") || !unit->AliveAndWell()) continue;
        engine::GameObject* vis = unit->GO() ? unit->GO()->Find(cVisName) : nullptr;
        const auto* renderer = vis ? vis->GetComponent<engine::SpriteRenderer>() : nullptr;
        if (!renderer || !renderer->GetSprite()) continue;
        engine::Vector3 corners[4];
        renderer->WorldCorners(corners);
        // The box starts at the first corner and grows over the rest, so it also encloses a
        // rotated picture.
        engine::Vector2 low(corners[0]), high(corners[0]);
        for (const engine::Vector3& corner : corners) {
            low = glm::min(low, engine::Vector2(corner));
            high = glm::max(high, engine::Vector2(corner));
        }
        // Both sides must exceed one tile: a picture of 1 by 2 is skipped.
        if (high.x - low.x <= cTileSide || high.y - low.y <= cTileSide) continue;
        if (point.x >= low.x && point.y >= low.y && point.x <= high.x && point.y <= high.y) return unit.Get();
    }
    return nullptr;
}

}  // namespace

void FUnitAIPlayer::RegisterKinds() {
    FUnitAIRegistry::Register("FUnitAIPlayer", &FUnitAIRegistry::MakeKind<FUnitAIPlayer>);
    FUnitAIRegistry::Register("FUnitAITamsinPool", &FUnitAIRegistry::MakeKind<FUnitAITamsinPool>);
    FUnitAIRegistry::Register("FUnitAICorwinPipe", &FUnitAIRegistry::MakeKind<FUnitAICorwinPipe>);
}

FUnitAIBase::InputResult FUnitAIPlayer::TryUnitTap(FUnit* unit, bool force) {
    const InputResult result = HandleUnitTap(unit, force);
    // An ignored tap flashes the unit too; only one that was not handled shows nothing.
    if (result != InputResult::NotHandled)
        if (FUnit* owner = Owner(); owner && owner->World()) owner->World()->FlashUnit(unit);
    return result;
}

FUnitAIBase::InputResult FUnitAIPlayer::HandleWorldTap(engine::Vector3 screenPos, bool considerUnits, bool force) {
    engine::Ref<FUnit> owner(Owner());
    FWorld* world = owner ? owner->World() : nullptr;
    engine::Camera* camera = world ? world->Camera() : nullptr;
    if (!world || !camera || !InputEnabled()) return InputResult::NotHandled;
    // The camera's distance from the z = 0 plane, on which the tapped point is wanted.
    const float depth = std::fabs(camera->Go().Position().z);
    // The point under the finger in the frame the player saw, not under a camera that has moved on since.
    const engine::Vector3 point =
        camera->ScreenToWorldPoint({screenPos.x, screenPos.y, depth}) - world->CameraMovedSinceDrawn();
    const engine::Vector2 flat{point.x, point.y};

    std::array<engine::Collider2D*, cTapHitCapacity> hits{};
    const int count = engine::Physics2D::OverlapPointAll(flat, hits);
    FRoom* current = world->CurrentRoom();
    FTile* tile = nullptr;
    for (int i = 0; i < count; ++i) {
        engine::Collider2D* collider = hits[static_cast<std::size_t>(i)];
        if (!collider) continue;
        FUnit* unit = world->GetUnitFromGO(collider->Owner());
        if (considerUnits && unit) {
            // A unit of a neighbouring room may show on screen; the tap is not about it or its tile.
            if (unit->Room() != current) continue;
            // A unit that is not alive and well swallows the tap; neither the tile nor a unit
            // behind it is tried.
            if (!unit->AliveAndWell()) return InputResult::Ignored;
            if (const InputResult result = TryUnitTap(unit, force); result != InputResult::NotHandled) return result;
        }
        // The last tile hit wins, and units that did not handle the tap do not stop the search.
        if (FTile* hitTile = world->GetTileFromGO(collider->Owner())) tile = hitTile;
    }
    if (!tile) tile = world->GetTile(FPoint2Extensions::ToFPoint2(flat));
    if (!tile) return InputResult::NotHandled;

    FUnit* topmost = tile->GetTopmostUnit("Interactable");
    // A figure larger than a tile is tapped on any tile of its picture that cannot be walked onto, not only on
    // the one it stands on; a walkable tile under it is still a walk there.
    if (considerUnits && !topmost && current && !tile->GetPassable(owner.Get(), nullptr))
        topmost = LargeFigureOver(*current, flat);
    if (considerUnits && topmost && topmost->Room() == current)
        if (const InputResult result = TryUnitTap(topmost, force); result != InputResult::NotHandled) return result;
    return HandleTileTap(tile->Position(), force);
}

FUnitAIBase::InputResult FUnitAIPlayer::HandleUnitTap(FUnit* target, bool force) {
    FUnit* owner = Owner();
    if (!owner || !target || target == owner || !target->IsTag("Interactable") || !target->AliveAndWell() ||
        !target->Interactable())
        return InputResult::NotHandled;
    // A second tap on the current target would otherwise stop the action and start it over.
    if (target->ID == GetCurrentTargetID() && !force) return InputResult::Ignored;
    engine::Ref<FUnit> keep(target);
    // Asked before StopActions, so a target that offers no work leaves the current queue running.
    if (!GetAvailableWorkAction(target)) return InputResult::NotHandled;
    StopActions();
    // The queue is already cleared here, so a failure ends the tap as Ignored instead of turning
    // into a walk to the tile.
    return DoWork(target) ? InputResult::Handled : InputResult::Ignored;
}

FUnitAIBase::InputResult FUnitAIPlayer::HandleTileTap(math::FPoint2 tile, bool /*force*/) {
    FUnit* owner = Owner();
    FWorld* world = owner ? owner->World() : nullptr;
    FRoom* room = world ? world->CurrentRoom() : nullptr;
    if (tile == math::FPoint2::invalid || !room) return InputResult::NotHandled;
    math::FPoint2 point = tile;
    FTile* target = room->GetTile(point);
    if (!target) {
        // A point outside the room leads to the entrance closest to it.
        point = room->GetClosestEntranceToPoint(point);
        target = room->GetTile(point);
    }
    if (!target) return InputResult::NotHandled;
    point = target->Position();
    if (!target->GetPassable(owner, nullptr)) {
        // The substitute is searched for in the owner's own room when it has one, which may differ
        // from the world's current room.
        FRoom* own = owner->Room() ? owner->Room() : room;
        FTile* open = own->GetClosestOpenTile(point, true, nullptr, false, false, nullptr);
        if (!open) return InputResult::NotHandled;
        point = open->Position();
    }
    // Reached only with a goal in hand, so a tap that leads nowhere does not interrupt the player.
    StopActions();
    return DoWork(point) ? InputResult::Handled : InputResult::NotHandled;
}

bool FUnitAIPlayer::ProcessMessage(FUnitMessage& m) {
    if (FUnitAIBase::ProcessMessage(m)) return true;
    FUnit* owner = Owner();
    FWorld* world = owner ? owner->World() : nullptr;
    if (!world || m.Message != "Attacked" || m.SenderID < 0) return false;
    // True refuses the hit, which here covers every attack with a sender while the world's input
    // is off.
    if (!world->InputEnabled()) return true;
    if (const FUnit* attackTarget = owner->AttackTarget(); attackTarget && attackTarget->ID == m.SenderID) return true;
    // Past this point the sender is what the player is working on; the hit is refused only when
    // the two are adjacent, so it still lands during the walk there.
    if (GetCurrentTargetID() != m.SenderID) return false;
    const FUnit* workedOn = world->GetUnitByID(m.SenderID);
    return workedOn && owner->IsAdjacent(workedOn);
}

std::string FUnitAIPlayer::GetAnimName(std::string_view anim) const {
    FUnit* owner = Owner();
    FWorld* world = owner ? owner->World() : nullptr;
    const FProtoWorld* proto = world ? world->ProtoWorld() : nullptr;
    // Only the default character in such a world gets the suffix. The base then sees
    // "Walk_Suited", not "Walk", and so does not apply the walk override.
    if (owner && owner->ProtoUnit && owner->ProtoUnit->Name() == cDefaultCharacter && proto && proto->Hollowmere())
        return FUnitAIBase::GetAnimName(std::string(anim) + std::string(cSuitedSuffix));
    return FUnitAIBase::GetAnimName(anim);
}

}  // namespace game
