/*
 * The lantern beam is the sentry's sight: Update places it ahead of the owner and gets back the
 * unit it found. A sighting, an aggroed idle step and a hit by the player all end in ReportPlayer,
 * whose flag lets only the first through. From then on the enemy's own Update is skipped, while
 * the beam is still updated.
 */
#include "units/enemies/FUnitAIEnemySentry.h"

#include "anim/fx/FLightBeam.h"
#include "units/FUnit.h"
#include "units/FUnitAIRegistry.h"
#include "units/actions/FUnitActionEnemyIdle.h"
#include "units/enemies/FPlayerCaught.h"
#include "world/FWorld.h"

namespace game {

namespace {

// Where the lantern's light is drawn from, for each way the sentry's art faces.
engine::Vector2 BeamOffset(AnimFacing facing) {
    switch (facing) {
        case AnimFacing::LEFT: return {0.06f, -0.2f};
        case AnimFacing::UP: return {-0.33f, -0.15f};
        case AnimFacing::RIGHT: return {-0.06f, -0.2f};
        case AnimFacing::DOWN: return {0.29f, 0.0f};
        // Leaves the switch for the zero offset below.
        case AnimFacing::NONE: break;
    }
    return {0.0f, 0.0f};
}

}  // namespace

FUnitAIEnemySentry::FUnitAIEnemySentry(FUnit* owner) : FUnitAIEnemy(owner) {
    mShouldAggro = false;
}

FUnitAIEnemySentry::~FUnitAIEnemySentry() = default;

void FUnitAIEnemySentry::RegisterKind() {
    FUnitAIRegistry::Register("FUnitAIEnemySentry", &FUnitAIRegistry::MakeKind<FUnitAIEnemySentry>);
}

void FUnitAIEnemySentry::Init() {
    FUnitAIEnemy::Init();
    FUnit* owner = Owner();
    if (owner && !mBeam)
        mBeam = std::make_unique<FLightBeam>(*owner, true, "NewStart", "NewMiddle", "NewEnd", cBeamSpotlightDist);
}

void FUnitAIEnemySentry::Update(float deltaTime) {
    if (!mReportedPlayer) FUnitAIEnemy::Update(deltaTime);
    FUnit* owner = Owner();
    if (!owner || !mBeam) return;
    // A dark beam is not updated either, so an inattentive sentry sees nobody.
    if (!PayingAttention()) {
        mBeam->SetVisible(false);
        return;
    }
    if (!mBeam->Visible()) mBeam->SetVisible(true);
    // At (4, 4) with a forward of (1, 0) the beam starts at (4.5, 4).
    FUnit* seen =
        mBeam->Update(deltaTime, owner->Position2() + owner->Forward() * cBeamStartAhead, BeamOffset(owner->Facing));
    if (seen && seen == FWorld::Player.Get()) ReportPlayer();
}

void FUnitAIEnemySentry::AddIdleAction(float /*deltaTime*/) {
    if (Aggrod()) {
        ReportPlayer();
        return;
    }
    FUnit* owner = Owner();
    FWorld* world = owner ? owner->World() : nullptr;
    if (!world) return;
    AddAction(engine::Make<FUnitActionEnemyIdleBase>(world->GetNextActionID(), owner).Get());
    // Reaching the idle step ends a spell of inattention, and Update's next check lights the
    // lantern again.
    if (!PayingAttention()) SetPayingAttention(true);
}

bool FUnitAIEnemySentry::ProcessMessage(FUnitMessage& m) {
    FUnitAIEnemy::ProcessMessage(m);
    if (m.Message != "Attacked") return false;
    FUnit* owner = Owner();
    FUnit* player = FWorld::Player.Get();
    // The test for a negative ID keeps a message without a sender from matching a player whose ID
    // is negative too.
    if (owner && player && m.SenderID >= 0 && m.SenderID == player->ID) {
        owner->FacePosition(player->Position2());
        ReportPlayer();
    }
    return true;
}

void FUnitAIEnemySentry::ReportPlayer() {
    FUnit* owner = Owner();
    if (!owner || mReportedPlayer) return;
    // Set before the calls below, so a report made from within them returns at once.
    mReportedPlayer = true;
    owner->PlayAnim("Alert", false);
    FPlayerCaught::Catch(*owner);
}

void FUnitAIEnemySentry::ResetPlayer() {
    FPlayerCaught::ResetPlayer(Owner());
}

void FUnitAIEnemySentry::ReleaseStuff() {
    if (mBeam) mBeam->ReleaseStuff();
}

}  // namespace game
