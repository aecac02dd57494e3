/*
 * Draws a beam from three animation pieces spawned under its owner and aims them anew at each
 * Update. A ray along the owner's facing decides where the beam ends and, if units count, which
 * unit it touches; the pieces are then placed and the middle one stretched between the other two.
 * The owner is held weakly, so Update does nothing once it is gone. ReleaseStuff destroys the
 * pieces' objects and has to be called for that, as the destructor does not call it.
 */
#include "anim/fx/FLightBeam.h"

#include <cmath>

#include "anim/sprites/FAnimationController.h"
#include "engine/physics2d/Collider2D.h"
#include "units/FUnit.h"
#include "world/FTile.h"
#include "world/FWorld.h"

namespace game {

FLightBeam::FLightBeam(FUnit& owner, bool hitUnits, const std::string& start, const std::string& middle,
                       const std::string& end, float spotlightDist)
    : mSpotlightDist(spotlightDist), mOwner(&owner), mHitUnits(hitUnits) {
    mSpotlightStart = SpawnPiece(start);
    mSpotlightMiddle = SpawnPiece(middle);
    mSpotlightEnd = SpawnPiece(end);
    SetVisible(true);
}

FLightBeam::~FLightBeam() = default;

engine::Ref<FAnimationController> FLightBeam::SpawnPiece(const std::string& name) {
    FUnit* owner = mOwner.Get();
    FWorld* world = owner ? owner->World() : nullptr;
    // Without an owner or world the piece stays null. The beam can still be constructed, and
    // Update then returns null.
    if (!world) return nullptr;
    auto piece = world->SpawnDiscreteAnimation(cAnimDefName, cSortingOrder, name);
    engine::GameObject* pieceObject = piece ? piece->GO() : nullptr;
    if (pieceObject && owner->GO()) {
        pieceObject->SetParent(owner->GO());
        // Each new piece goes in front of the earlier ones, so after construction the owner's
        // first children are end, middle and start, in that order.
        pieceObject->SetSiblingIndex(0);
    }
    return piece;
}

void FLightBeam::SetVisible(bool visible) {
    for (auto* piece : {mSpotlightStart.Get(), mSpotlightMiddle.Get(), mSpotlightEnd.Get()})
        if (piece && piece->GO()) piece->GO()->SetActive(visible);
    // The flag records the request even if some pieces do not exist.
    mVisible = visible;
}

void FLightBeam::ReleaseStuff() {
    for (auto* piece : {mSpotlightStart.Get(), mSpotlightMiddle.Get(), mSpotlightEnd.Get()})
        if (piece && piece->GO()) piece->GO()->Destroy();
}

FUnit* FLightBeam::Update(float /*deltaTime*/, std::optional<engine::Vector2> raycastPos,
                          std::optional<engine::Vector2> offset) {
    FUnit* owner = mOwner.Get();
    if (!owner || !mSpotlightStart || !mSpotlightMiddle || !mSpotlightEnd) return nullptr;
    const engine::Vector3 ownerPosition = owner->Position();
    const engine::Vector2 origin = raycastPos.value_or(engine::Vector2(ownerPosition.x, ownerPosition.y));
    const engine::Vector2 shift = offset.value_or(engine::Vector2(0.0f));
    FWorld* world = owner->World();

    const engine::Vector2 dir = owner->Forward();
    const float reach = mSpotlightDist + cReachMargin;
    // The beam runs its full reach unless a hit shortens it: with the default distance, 3 + 0.25 =
    // 3.25 from the origin.
    engine::Vector2 endPoint = origin + dir * reach;
    const int hits = engine::Physics2D::RaycastAll(origin, dir, reach, mHitInfos);
    FUnit* result = nullptr;
    // Farthest first, so that the nearest blocking hit has the last word.
    for (int i = hits - 1; i >= 0; --i) {
        const engine::RaycastHit2D& hit = mHitInfos[static_cast<std::size_t>(i)];
        if (hit.IsTrigger()) continue;
        const engine::GameObject* hitObject = hit.collider->Owner();
        if (FTile* tile = world ? world->GetTileFromGO(hitObject) : nullptr) {
            // Passable ground neither shortens the beam nor affects a unit already found behind
            // it.
            if (tile->TerrainPassable()) continue;
            endPoint = hit.point;
        }
        if (!mHitUnits) continue;
        FUnit* unit = world ? world->GetUnitFromGO(hitObject) : nullptr;
        if (unit && unit->Obstructs()) {
            result = unit;
            endPoint = hit.point;
        } else {
            result = nullptr;
        }
    }

    for (auto* piece : {mSpotlightStart.Get(), mSpotlightMiddle.Get(), mSpotlightEnd.Get()})
        piece->SetFacing(owner->Facing, false);
    engine::GameObject* start = mSpotlightStart->GO();
    engine::GameObject* middle = mSpotlightMiddle->GO();
    engine::GameObject* end = mSpotlightEnd->GO();
    // The ray's answer is returned even when a piece has no object to place, so detection does not
    // depend on drawing.
    if (!start || !middle || !end) return result;
    // The shift moves the drawing only; the ray was cast from the unshifted origin.
    const engine::Vector2 startPoint = origin + shift;
    const engine::Vector2 finish = endPoint + shift;
    start->SetPosition({startPoint.x, startPoint.y, 0.0f});
    end->SetPosition({finish.x, finish.y, 0.0f});
    const engine::Vector3 from = start->Position();
    const engine::Vector3 to = end->Position();
    // The middle piece sits halfway because scaling stretches it to both sides: from x = 0 to x =
    // 3.25 it stands at 1.625 with length 3.25.
    middle->SetPosition((from + to) * 0.5f);
    // The middle sheets are drawn one tile long along the beam: across the sheet for a beam cast sideways, down
    // it for one cast up or down. Stretching a vertical beam's piece across would widen it instead.
    const float length = glm::distance(from, to);
    // An exact diagonal counts as sideways, since the comparison is strict.
    const bool vertical = std::abs(dir.y) > std::abs(dir.x);
    middle->SetLocalScale(vertical ? engine::Vector3(1.0f, length, 1.0f) : engine::Vector3(length, 1.0f, 1.0f));
    return result;
}

}  // namespace game
