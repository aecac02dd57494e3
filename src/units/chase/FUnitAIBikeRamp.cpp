/*
 * An "Interact" message starts a jump in three steps: StartJump sends the player to the run-up
 * tile, DoJump flies them along an arc, and FinishJump puts them back on the grid. The steps are
 * chained by callbacks, not by waiting. Input is taken in StartJump and returned in FinishJump, or
 * at once when the run-up fails; blocking is off from DoJump until FinishJump.
 */
#include "units/chase/FUnitAIBikeRamp.h"

#include "data/FProtoUnit.h"
#include "data/FProtoUnitStartData.h"
#include "engine/GameObject.h"
#include "engine/tween/TweenEngine.h"
#include "units/FUnit.h"
#include "units/FUnitAIRegistry.h"
#include "units/FUnitMessage.h"
#include "world/FWorld.h"

namespace game {

void FUnitAIBikeRamp::RegisterKind() {
    FUnitAIRegistry::Register("FUnitAIBikeRamp", &FUnitAIRegistry::MakeKind<FUnitAIBikeRamp>);
}

FUnitAIBikeRamp::FUnitAIBikeRamp(FUnit* owner) : FUnitAIBase(owner) {
    if (owner && owner->StartData()) mLeadsTo = owner->StartData()->GetObjectProperty<std::string>("LeadsTo");
}

bool FUnitAIBikeRamp::ProcessMessage(FUnitMessage& m) {
    FUnit* owner = Owner();
    if (!owner || m.Message != "Interact") return false;
    // A ramp without a prototype sets no requirements. A failed check is not final: the player may
    // still switch to a character that meets it, and only when that fails too is the message left
    // unhandled.
    const bool allowed = !owner->ProtoUnit || owner->ProtoUnit->CheckInteractRequirements();
    FUnit* player = FWorld::Player.Get();
    if (!allowed && !(player && player->TrySwitchToRequiredCharacter(owner->ProtoUnit))) return false;
    StartJump();
    return true;
}

void FUnitAIBikeRamp::StartJump() {
    FUnit* ramp = Owner();
    FWorld* world = ramp ? ramp->World() : nullptr;
    engine::Ref<FUnit> player(FWorld::Player.Get());
    if (!world || !player || !mLeadsTo || mLeadsTo->empty()) return;
    FUnit* landing = world->GetUnitByName(*mLeadsTo);
    // The landing is looked up before the player is changed or loses input, so a ramp that leads
    // nowhere leaves them as they were.
    if (!landing) return;

    // Whoever uses the ramp rides the velocipede, and stays the slot's character on it.
    if (!player->ProtoUnit || player->ProtoUnit->Name() != cRidingCharacter)
        world->PlayPlayerAs(std::string(cRidingCharacter), false);
    // Both points are one tile behind their unit: a ramp at (4, 2) whose back is (-1, 0) gives a
    // run-up from (3, 2). The target is copied into the callback, so it stays fixed during the
    // run-up.
    const math::FPoint2 runUp = ramp->TilePosition() + ramp->BackFP2();
    const math::FPoint2 target = landing->TilePosition() + landing->BackFP2();

    FUnitAIBase* ai = player->AI();
    if (!ai) return;
    player->EnableInput(false);
    engine::Weak<FUnitAIBikeRamp> self(this);
    // A run-up that cannot reach the ramp hands control back, since no leap will.
    const bool queued = ai->DoMoveToPoint(
        runUp, 0, false, true, true, "Bike", -1.0f, {},
        [self, target](FUnit&) {
            if (self) self->DoJump(target);
        },
        [](FUnit& rider) { rider.EnableInput(true); });
    if (!queued) player->EnableInput(true);
}

void FUnitAIBikeRamp::DoJump(math::FPoint2 targetPoint) {
    engine::Ref<FUnit> player(FWorld::Player.Get());
    if (!player || !player->GO()) return;
    // The player blocks nothing while in the air; FinishJump restores this.
    player->SetObstructs(false);
    const engine::Vector3 from = player->Position();
    const engine::Vector3 to{static_cast<float>(targetPoint.x), static_cast<float>(targetPoint.y), 0.0f};
    // The middle point of the arc: from (2, 0) to (8, 0) the midpoint is (5, 0), raised by 2 to
    // (5, 2).
    engine::Vector3 top = (from + to) * 0.5f;
    top.y += cJumpHeight;
    player->PlayAnim("BikeJump", true, std::nullopt, true);

    engine::Weak<FUnitAIBikeRamp> self(this);
    engine::TweenEngine::Path(player->GO(), "Position", {from, top, to}, cJumpSeconds)
        ->SetUpdate(engine::TweenUpdate::Manual)
        ->OnComplete([self] {
            if (self) self->FinishJump();
        });
    // The spin lasts as long as the flight and is relative, so a full turn ends at the angle it
    // began with.
    engine::TweenEngine::By(player->GO(), "LocalEulerAngles", engine::Vector3(0.0f, 0.0f, cSpinDegrees), cJumpSeconds)
        ->SetUpdate(engine::TweenUpdate::Manual);
}

void FUnitAIBikeRamp::FinishJump() {
    FUnit* player = FWorld::Player.Get();
    if (!player) return;
    // The flight moved only the position, so the tile is brought up to date before blocking
    // resumes and the player can move again.
    player->SyncTilePosition();
    player->ResetObstructs();
    player->EnableInput(true);
    player->SetIdle();
}

}  // namespace game
