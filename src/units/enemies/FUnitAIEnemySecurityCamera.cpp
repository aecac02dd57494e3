/*
 * Sight is a raycast along the owner's facing, made in Update; the beam is only its picture, since
 * what the beam's own Update returns is ignored. Init fixes the ray's start and takes the first
 * state from the saved value, or from the field's default if none is saved. SetWatching keeps the
 * beam, the idle animation and the saved value in step with the state. Once a sighting has set
 * mReportedPlayer, Update does nothing more.
 */
#include "units/enemies/FUnitAIEnemySecurityCamera.h"

#include <array>

#include "anim/fx/FLightBeam.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "units/FUnit.h"
#include "units/FUnitAIRegistry.h"
#include "units/enemies/FPlayerCaught.h"
#include "world/FRoom.h"
#include "world/FTile.h"
#include "world/FWorld.h"

namespace game {

namespace {

constexpr int cMaxViewHits = 20;
// The camera hangs on the wall; its view starts on the floor a tile below it.
constexpr engine::Vector2 cViewStartOffset{0.0f, -1.0f};

}  // namespace

FUnitAIEnemySecurityCamera::FUnitAIEnemySecurityCamera(FUnit* owner) : FUnitAIBase(owner) {}

FUnitAIEnemySecurityCamera::~FUnitAIEnemySecurityCamera() = default;

void FUnitAIEnemySecurityCamera::RegisterKind() {
    FUnitAIRegistry::Register("FUnitAIEnemySecurityCamera", &FUnitAIRegistry::MakeKind<FUnitAIEnemySecurityCamera>);
}

void FUnitAIEnemySecurityCamera::Init() {
    FUnitAIBase::Init();
    FUnit* owner = Owner();
    if (!owner) return;
    // Taken once, so the view does not follow a camera that moves later. An owner at (5, 5) with a
    // forward of (0, -1) gets a start of (5, 3).
    mRaycastPos = owner->Position2() + cViewStartOffset + owner->Forward();
    const bool watching =
        owner->HasSavedUnitInfo("Watching") ? owner->GetSavedUnitInfoBool("Watching") : mWatchingForPlayer;
    // The beam has to exist before SetWatching, which skips a null one; a repeated Init keeps the
    // first.
    if (!mBeam) mBeam = std::make_unique<FLightBeam>(*owner, false, "Start", "Middle", "End", cBeamSpotlightDist);
    SetWatching(watching);
}

void FUnitAIEnemySecurityCamera::SetWatching(bool watching) {
    mWatchingForPlayer = watching;
    if (mBeam) {
        // Gives the beam its position, with no time passing, before it is shown.
        if (watching) mBeam->Update(0, mRaycastPos);
        mBeam->SetVisible(watching);
    }
    if (FUnit* owner = Owner()) {
        owner->SetIdle(watching ? "Idle" : "Idle_Off", true, true);
        owner->SetSavedUnitInfo("Watching", watching);
    }
}

void FUnitAIEnemySecurityCamera::Update(float deltaTime) {
    if (mReportedPlayer) return;
    FUnitAIBase::Update(deltaTime);
    FUnit* owner = Owner();
    FWorld* world = owner ? owner->World() : nullptr;
    if (!mWatchingForPlayer || !world) return;
    std::array<engine::RaycastHit2D, cMaxViewHits> hits{};
    const int count = engine::Physics2D::RaycastAll(mRaycastPos, owner->Forward(), cSpotlightDist, hits);
    for (int i = 0; i < count; ++i) {
        const engine::RaycastHit2D& hit = hits[static_cast<std::size_t>(i)];
        // Hits count in the order they arrive: an impassable tile ahead of the player ends the
        // search, while triggers, passable tiles and other units are looked past.
        if (hit.IsTrigger()) continue;
        const engine::GameObject* hitObject = hit.collider->Owner();
        if (const FTile* tile = world->GetTileFromGO(hitObject); tile && !tile->TerrainPassable()) break;
        if (FUnit* unit = world->GetUnitFromGO(hitObject); unit && unit == FWorld::Player.Get()) {
            ReportPlayer();
            break;
        }
    }
    // The break above leaves only the loop, so the beam is still updated on the frame of the
    // sighting.
    if (mBeam) mBeam->Update(deltaTime, mRaycastPos);
}

void FUnitAIEnemySecurityCamera::ReportPlayer() {
    FUnit* owner = Owner();
    if (!owner) return;
    owner->PlaySoundSet("Sentry_Alarm");
    mReportedPlayer = true;
    FPlayerCaught::Catch(*owner);
}

void FUnitAIEnemySecurityCamera::ResetPlayer() {
    FPlayerCaught::ResetPlayer(Owner());
}

bool FUnitAIEnemySecurityCamera::ProcessMessage(FUnitMessage& m) {
    FUnitAIBase::ProcessMessage(m);
    if (m.Message != "Trigger") return false;
    FUnit* owner = Owner();
    FWorld* world = owner ? owner->World() : nullptr;
    if (!world) return true;
    // Each trigger flips the state, so two cancel out. Outside the current room nothing flips here
    // unless the message carries "NoReveal"; the world is asked for a reveal instead.
    if (owner->Room() == world->CurrentRoom() || m.DataHas("NoReveal"))
        SetWatching(!mWatchingForPlayer);
    else
        world->TryTriggerReveal(owner, "Trigger");
    return true;
}

void FUnitAIEnemySecurityCamera::ReleaseStuff() {
    if (mBeam) mBeam->ReleaseStuff();
}

}  // namespace game
