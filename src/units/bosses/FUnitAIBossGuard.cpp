/*
 * Runs a guard on two countdowns and on messages from its brain and its attackers. ChargePlayer
 * starts the wind-up, Update counts it down to DoCharge, the end of the run calls ChargeComplete,
 * and a second countdown leads to StartDefend, which tells the brain. A blow goes through
 * ProcessMessage, which only answers whether it is refused; CheckHP compares health at the end of
 * the frame and reports a loss. No report goes out until a "RegisterBrain" message has set the
 * brain.
 */
#include "units/bosses/FUnitAIBossGuard.h"

#include <array>
#include <cmath>

#include "app/FApp.h"
#include "app/FGameUtil.h"
#include "app/FPlayerStats.h"
#include "data/FProtoUnitStartData.h"
#include "text/FLoc.h"
#include "units/FPropToss.h"
#include "units/FUnit.h"
#include "units/FUnitAIRegistry.h"
#include "units/actions/FUnitActionAttack.h"
#include "units/actions/FUnitActionMove.h"
#include "units/bosses/FUnitAIBossGuardBrain.h"
#include "world/FWorld.h"

namespace game {

namespace {

constexpr int cShieldedLook = 1;
constexpr int cUnshieldedLook = 2;
/// The final form's looks follow the first two.
constexpr int cFinalFormLooks = 2;
constexpr std::array<std::string_view, 7> cVariedAnims{"Walk",   "ChargeWindUp", "Idle",  "Hit",
                                                       "Attack", "Transition",   "Charge"};
/// At this health a guard is beaten: it stops its own timers and reports.
constexpr int cBeatenHP = 1;

// nearbyint rounds halves to the even number by default, so 2.5 becomes 2 and 3.5 becomes 4.
math::FPoint2 NearestTile(engine::Vector2 position) {
    return {static_cast<int>(std::nearbyint(position.x)), static_cast<int>(std::nearbyint(position.y))};
}

}  // namespace

FUnitAIBossGuard::FUnitAIBossGuard(FUnit* owner) : FUnitAIBase(owner) {
    if (owner && owner->StartData()) Index = owner->StartData()->GetObjectProperty<int>("GuardIndex");
    // The baseline for the first CheckHP; without it an unhurt guard would seem to have changed
    // health.
    if (owner) mLastHP = owner->HP();
}

void FUnitAIBossGuard::RegisterKind() {
    FUnitAIRegistry::Register("FUnitAIBossGuard", &FUnitAIRegistry::MakeKind<FUnitAIBossGuard>);
}

void FUnitAIBossGuard::Init() {
    FUnitAIBase::Init();
}

void FUnitAIBossGuard::Update(float deltaTime) {
    FUnitAIBase::Update(deltaTime);
    FUnit* owner = Owner();
    if (!owner || owner->HP() <= cBeatenHP) return;
    if (State == GuardState::CHARGE) {
        // The pause after the run is counted first, the wind-up only when no pause is left. Each
        // countdown acts once, in the update that takes it to 0 or below, since the outer test
        // then no longer holds.
        if (mTimeTilDefend > 0) {
            mTimeTilDefend -= deltaTime;
            if (mTimeTilDefend <= 0) StartDefend();
        } else if (mTimeTilCharge > 0) {
            mTimeTilCharge -= deltaTime;
            if (mTimeTilCharge <= 0) DoCharge();
        }
    } else if (State == GuardState::DEFEND) {
        if (FUnit* player = FWorld::Player.Get()) owner->FacePosition(player->Position2());
    }
}

bool FUnitAIBossGuard::CollidedWithUnit(FUnit* other) {
    if (other && other->IsPlayer) Report("HitPlayer");
    return false;
}

bool FUnitAIBossGuard::ProcessMessage(FUnitMessage& m) {
    FUnit* owner = Owner();
    FWorld* world = owner ? owner->World() : nullptr;
    FUnit* sender = world && m.SenderID >= 0 ? world->GetUnitByID(m.SenderID) : nullptr;
    if (!sender) return false;
    if (m.Message == "RegisterBrain") {
        mBrain = sender;
        return true;
    }
    if (m.Message != "Attacked") return false;
    // Between the stages and before the fight the squad takes no hits.
    const auto* director = mBrain ? dynamic_cast<const FUnitAIBossGuardBrain*>(mBrain->AI()) : nullptr;
    // True refuses the hit, and CheckHP is not scheduled, so no "Blocked" text appears either. A
    // guard without a brain skips this test.
    if (director && !director->EncounterStarted()) return true;

    bool refused = false;
    if (mShieldHealth > 0) {
        const FPlayerStats* stats = FApp::PlayerStats.get();
        if (stats && stats->CurrentCharacter() == cShieldBreaker) --mShieldHealth;
        if (mShieldHealth <= 0) {
            world->SpawnEffect(std::string(cPoofEffect), owner, {0, 0}, cEffectSortingOrder);
            owner->PlayAnim("Hit", false);
            BounceAwayUnit(std::string(cShieldProp));
        }
        // The blow that breaks the shield is refused as well: the count goes from 1 to 0 and this
        // still runs, so the next blow is the first that can hurt.
        refused = true;
    }
    // The hit lands (or not) after this answer; its result is read once the frame is over.
    FGameUtil::ExecuteAtEndOfFrame([self = engine::Weak<FUnitAIBossGuard>(this)] {
        if (FUnitAIBossGuard* guard = self.Get()) guard->CheckHP();
    });
    return refused;
}

void FUnitAIBossGuard::CheckHP() {
    FUnit* owner = Owner();
    FWorld* world = owner ? owner->World() : nullptr;
    if (!world) return;
    const int hp = owner->HP();
    // Unchanged health means the blow did nothing, as when the shield refused it.
    if (hp == mLastHP) {
        world->SpawnFlyOffText(text::FLoc::GetString("Blocked"), owner->Position(), cBlockedTextOffset);
        return;
    }
    mLastHP = hp;
    Report("GuardAttacked");
    owner->PlayAnim("Hit", false);
    // From 3 to 2 the guard only reports the hit and plays it; from 2 to 1 it also reports
    // "ImDed", drops its actions and dies unless Invincible.
    if (hp > cBeatenHP) return;
    Report("ImDed");
    StopActions();
    if (!Invincible) owner->Die();
}

void FUnitAIBossGuard::ChargePlayer() {
    StopActions();
    FUnit* owner = Owner();
    FUnit* player = FWorld::Player.Get();
    if (!owner || !owner->AliveAndWell() || !player) return;
    State = GuardState::CHARGE;
    owner->FacePosition(player->Position2());
    owner->PlayAnim("ChargeWindUp", true);
    mTimeTilCharge = cWindUpSeconds;
    owner->ShowEmote("Anger", false, cEmoteOffsetX, cEmoteOffsetY);
    // The aim is fixed here, at the start of the wind-up, so a player who moves during those two
    // seconds is not followed.
    mChargePos = player->Position2();
}

void FUnitAIBossGuard::DoCharge() {
    StopActions();
    FUnit* owner = Owner();
    FWorld* world = owner ? owner->World() : nullptr;
    if (!world) return;
    auto move = engine::Make<FUnitActionMove>(world->GetNextActionID(), owner);
    move->SetTargetPosition(NearestTile(mChargePos), 0, false);
    move->IsAttackRush = true;
    // One callback serves both outcomes: a run that fails must still reach StartDefend, or the
    // brain would get no "ChargeComplete".
    auto complete = [self = engine::Weak<FUnitAIBossGuard>(this)](FUnit&) {
        if (FUnitAIBossGuard* guard = self.Get()) guard->ChargeComplete();
    };
    move->MoveSuccessAction.push_back(complete);
    move->MoveFailAction.push_back(complete);
    AddAction(move.Get());
}

void FUnitAIBossGuard::ChargeComplete() {
    // The attack waits for the next frame because this runs from inside the move's own callback.
    FGameUtil::ExecuteNextFrame([self = engine::Weak<FUnitAIBossGuard>(this)] {
        FUnitAIBossGuard* guard = self.Get();
        FUnit* owner = guard ? guard->Owner() : nullptr;
        FWorld* world = owner ? owner->World() : nullptr;
        FUnit* player = FWorld::Player.Get();
        if (!world || !player) return;
        guard->AddAction(
            engine::Make<FUnitActionAttack>(world->GetNextActionID(), owner, player, false, "Attack").Get());
    });
    // Set outside the deferred call, so the guard goes on to defend even when there is no player
    // left to strike.
    mTimeTilDefend = cDefendDelaySeconds;
}

void FUnitAIBossGuard::StartDefend() {
    State = GuardState::DEFEND;
    Report("ChargeComplete");
}

void FUnitAIBossGuard::GoToFinalForm() {
    FUnit* owner = Owner();
    if (!owner) return;
    owner->SetObstructs(true);
    // Set before the animation, so that "Transition" takes a final-form look.
    FinalForm = true;
    BounceAwayUnit(std::string(cHelmetProp));
    owner->PlayAnim("Transition", true);
    owner->ShowEmote("Anger", false, cEmoteOffsetX, cEmoteOffsetY);
}

void FUnitAIBossGuard::BounceAwayUnit(const std::string& unitName) {
    if (FUnit* owner = Owner()) FPropToss::Toss(*owner, unitName, false);
}

void FUnitAIBossGuard::PoofAwayUnit(FUnit* unit) {
    FPropToss::PoofAway(unit);
}

std::string FUnitAIBossGuard::GetAnimName(std::string_view anim) const {
    for (const std::string_view varied : cVariedAnims) {
        if (anim != varied) continue;
        // An unshielded guard in final form gets 2 + 2 = 4, so "Idle" becomes "Idle04".
        const int look = (mShieldHealth > 0 ? cShieldedLook : cUnshieldedLook) + (FinalForm ? cFinalFormLooks : 0);
        return std::string(anim) + "0" + std::to_string(look);
    }
    return std::string(anim);
}

void FUnitAIBossGuard::Report(std::string_view message) {
    FUnit* owner = Owner();
    if (FUnit* brain = mBrain.Get(); brain && owner) owner->SendMessage(brain, message);
}

}  // namespace game
