/*
 * Drives a squad of guard units as one boss, from a unit that stands at the centre of their
 * formation. Init gathers and hides the guards; a delayed coroutine reveals them and sets
 * mEncounterStarted, without which Update leaves the state machine alone. Update then changes
 * state by timer and guard readiness, and SetState starts the squad moves that belong to a
 * transition. ProcessMessage counts the surviving guards and their health, and so decides when
 * NextBossStage runs. Walks and delays call back through weak references to the brain, and input
 * that is switched off is recorded so that ReleaseStuff can give it back.
 */
#include "units/bosses/FUnitAIBossGuardBrain.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "anim/sprites/FAnimationController.h"
#include "anim/sprites/FAnimator.h"
#include "app/FGameUtil.h"
#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "math/FRandom.h"
#include "units/FUnit.h"
#include "units/FUnitAIRegistry.h"
#include "units/actions/FUnitActionAttack.h"
#include "units/actions/FUnitActionMove.h"
#include "units/bosses/FUnitAIBossGuard.h"
#include "world/FRoom.h"
#include "world/FWorld.h"
#include "world/IWorldPage.h"

namespace game {

namespace {

// Sorts below the valid indexes, which start at 0, so units without a guard AI gather at the front
// of the list before Init drops them.
constexpr int cNotAGuard = -1;
constexpr std::string_view cRevealEffect = "BossGuardReveal";
constexpr int cRevealSortingOrder = 200;
constexpr int cHitDamage = 1;
constexpr int cHitKnockback = 1;
constexpr float cDefaultSpeed = -1;

// Hides or shows only the picture: the unit stays in the world and its AI is untouched. A missing
// controller, animator or renderer makes the call do nothing.
void SetSpriteShown(FUnit& unit, bool shown) {
    FAnimationController* controller = unit.AnimController();
    FAnimator* animator = controller ? controller->Animator() : nullptr;
    if (engine::SpriteRenderer* sprite = animator ? animator->SpriteRenderer() : nullptr) sprite->SetEnabled(shown);
}

}  // namespace

void FUnitAIBossGuardBrain::RegisterKind() {
    FUnitAIRegistry::Register("FUnitAIBossGuardBrain", &FUnitAIRegistry::MakeKind<FUnitAIBossGuardBrain>);
}

// Set-up.

void FUnitAIBossGuardBrain::Init() {
    FUnit* owner = Owner();
    FWorld* world = owner ? owner->World() : nullptr;
    FRoom* room = owner ? owner->Room() : nullptr;
    // Returns before the base Init and before anything is recorded, so a later call made when the
    // room is current starts from a clean slate.
    if (!world || !room || room->State() != FRoom::RoomStates::Current) return;
    FUnitAIBase::Init();

    std::vector<FUnit*> units = world->GetUnitsByName(cGuardUnitName);
    auto indexOf = [](const FUnit* unit) {
        const auto* guard = dynamic_cast<const FUnitAIBossGuard*>(unit->AI());
        return guard ? guard->Index : cNotAGuard;
    };
    // Guard order matters later: mPathPoints is filled in this order and looked up by guard Index,
    // so post i belongs to guard i only when the indexes run 0, 1, 2 and so on without gaps. The
    // stable sort keeps units with equal indexes in the order the world gave them.
    std::stable_sort(units.begin(), units.end(),
                     [&indexOf](const FUnit* a, const FUnit* b) { return indexOf(a) < indexOf(b); });
    mGuardUnits.clear();
    for (FUnit* unit : units)
        if (auto* guard = dynamic_cast<FUnitAIBossGuard*>(unit->AI())) mGuardUnits.emplace_back(guard);

    for (FUnitAIBossGuard* guard : Guards()) {
        FUnit* unit = guard->Owner();
        owner->SendMessage(unit, "RegisterBrain");
        SetSpriteShown(*unit, false);
        world->SpawnEffect(std::string(cRevealEffect), unit, {0, 0}, cRevealSortingOrder);
        // The sum is the full length of the boss bar. It is fixed here, while GuardAttacked sums
        // only the guards still alive, so the bar also loses the share of each fallen guard.
        mStartingHealth += unit->HP();
    }
    // Posts are the tiles the guards stand on at this moment. They are taken once and kept when
    // guards die, so the ring keeps its shape for the survivors.
    if (mPathPoints.empty())
        for (FUnitAIBossGuard* guard : Guards()) mPathPoints.push_back(guard->Owner()->TilePosition());

    // The brain may be freed during the delay, so the callback holds it weakly and does nothing if
    // it is gone.
    FGameUtil::DelayExecute(cEnterDelay, [self = engine::Weak<FUnitAIBossGuardBrain>(this)] {
        if (FUnitAIBossGuardBrain* brain = self.Get()) brain->Enter();
    });
    // Input goes off at once rather than in Enter, so the player cannot act during the delay.
    // Remembering the world lets ReturnInput switch it back on if the brain is released before the
    // intro ends.
    world->SetInputEnabled(false);
    mInputWorld = world;
}

void FUnitAIBossGuardBrain::Enter() {
    FUnit* owner = Owner();
    FWorld* world = owner ? owner->World() : nullptr;
    if (!world) return;
    world->SetInputEnabled(false);
    mInputWorld = world;
    StartEncounter();
}

void FUnitAIBossGuardBrain::StartEncounter() {
    FUnit* owner = Owner();
    FWorld* world = owner ? owner->World() : nullptr;
    // The intro belongs to the world: it ends with it and never outlives it.
    if (world) mIntroTask = engine::StartTask(world, DoStartEncounter());
}

// Timeline from the start of the coroutine: rustles at 0, 1 and 2 seconds, the reveal at 6.5, the
// zoom and boss bar at 8.5, and the fight at 9.5.
engine::Task FUnitAIBossGuardBrain::DoStartEncounter() {
    constexpr float cRustleInterval = 1.0f;
    constexpr float cRevealAt = 6.5f;
    // The two earlier waits have used 2 seconds, so 6.5 - 2 * 1 leaves 4.5 to wait here.
    constexpr float cWaitBeforeReveal = cRevealAt - 2 * cRustleInterval;
    constexpr float cZoomAfterReveal = 2.0f;
    constexpr float cFightAfterZoom = 1.0f;
    // The two references keep the brain and its unit alive across the waits, since the code after
    // each wait still uses members of both.
    engine::Ref<FUnitAIBossGuardBrain> self(this);
    engine::Ref<FUnit> owner(Owner());
    FWorld* world = owner ? owner->World() : nullptr;
    if (!world) co_return;
    world->ForceMovePlayerToPoint(BrainTile(), true, nullptr);
    owner->PlaySoundSet("Bush_Break");
    co_await engine::WaitSeconds{cRustleInterval};
    owner->PlaySoundSet("Bush_Break");
    co_await engine::WaitSeconds{cRustleInterval};
    owner->PlaySoundSet("Bush_Break");
    co_await engine::WaitSeconds{cWaitBeforeReveal};

    for (FUnitAIBossGuard* guard : Guards()) {
        SetSpriteShown(*guard->Owner(), true);
        TurnUnitInward(guard->Owner());
    }
    owner->PlaySoundSet("Bush_Break");
    co_await engine::WaitSeconds{cZoomAfterReveal};

    // The owner may have left its world during the wait, so the pointer is fetched again after it
    // instead of being reused.
    world = owner->World();
    if (!world) co_return;
    world->ZoomOut();
    world->BeginBossEncounter(owner.Get());
    if (IWorldPage* page = FWorld::WorldPage()) page->SetBossHealth(mStartingHealth, mStartingHealth);
    co_await engine::WaitSeconds{cFightAfterZoom};

    world = owner->World();
    if (!world) co_return;
    world->SetInputEnabled(true);
    // Input has just been given back, so the record is cleared; otherwise ReturnInput would switch
    // it on a second time.
    mInputWorld = nullptr;
    // From here Update runs the state machine, and ProcessMessage answers "Attacked" with false
    // instead of true.
    mEncounterStarted = true;
}

// The state machine.

void FUnitAIBossGuardBrain::Update(float deltaTime) {
    FUnitAIBase::Update(deltaTime);
    // Iterates over a copy because DropCutsceneProps clears the member list; the copied references
    // also keep each controller alive until the loop ends. This runs before the mEncounterStarted
    // test, so props animate while the fight is paused.
    const std::vector<engine::Ref<FAnimationController>> anims = mAnimsToUpdate;
    for (const auto& anim : anims) anim->Update(deltaTime);
    if (!mEncounterStarted) return;

    switch (mState) {
        case BossGuardState::IDLE:
            if (mTimer > cIdleSeconds) {
                // Stage 0 goes through the ring walk first. Later stages have no ring walk and
                // wait only until the guards are ready.
                if (mBossStage == 0)
                    SetState(BossGuardState::ROTATION);
                else if (AllGuardsReady())
                    SetState(BossGuardState::CHARGE_WINDUP);
            }
            break;
        case BossGuardState::ROTATION:
            for (FUnitAIBossGuard* guard : Guards()) TurnUnitTowardsPlayer(guard->Owner());
            // A second way out of the ring walk, beside the arrival callback set in DoRotation. It
            // also covers a squad in which no guard has a post and so no callback will come.
            if (AllGuardsReady()) SetState(BossGuardState::CHARGE_WINDUP);
            break;
        case BossGuardState::CHARGE:
            // Readiness here means the charge has ended. The flag limits the squad to one attack
            // per charge, as this case runs every frame until the timer passes cChargeSeconds;
            // SetState clears it for the next charge.
            if (AllGuardsReady() && !mAttackedThisCharge) {
                FWorld* world = Owner() ? Owner()->World() : nullptr;
                FUnit* player = FWorld::Player.Get();
                for (FUnitAIBossGuard* guard : Guards()) {
                    TurnUnitInward(guard->Owner());
                    if (world && player)
                        guard->AddAction(engine::Make<FUnitActionAttack>(world->GetNextActionID(), guard->Owner(),
                                                                         player, false, "Attack")
                                             .Get());
                }
                mAttackedThisCharge = true;
            }
            if (mTimer > cChargeSeconds) {
                if (mBossStage == 0) {
                    SetState(BossGuardState::IDLE);
                } else {
                    // SetState runs DoWindup only when coming from ROTATION, so on this path the
                    // guards are turned towards the centre here and are given no wind-up
                    // animation.
                    SetState(BossGuardState::CHARGE_WINDUP);
                    for (FUnitAIBossGuard* guard : Guards()) TurnUnitInward(guard->Owner());
                }
            }
            break;
        case BossGuardState::CHARGE_WINDUP:
            if (mTimer > cWindUpSeconds) SetState(BossGuardState::CHARGE);
            break;
        case BossGuardState::FINAL_BATTLE:
            // Starts the final battle with one random guard, once. Later charges are handed on by
            // "ChargeComplete". With no guards the flag stays false and the check repeats next
            // frame.
            if (mTimer > cFinalBattleDelay && !mFinalBattleStarted) {
                const std::vector<FUnitAIBossGuard*> guards = Guards();
                if (!guards.empty()) {
                    const int pick = math::FRandom::Generic().RangeInt(0, static_cast<int>(guards.size()) - 1);
                    guards[static_cast<std::size_t>(pick)]->ChargePlayer();
                    mFinalBattleStarted = true;
                }
            }
            break;
    }
    // Added after the switch, so a state entered this frame already counts this frame's time.
    mTimer += deltaTime;
}

// Entry actions depend on the state being left, so an unexpected transition changes mState without
// moving the guards. They run while mState still holds the old state. Setting the current state
// again only restarts the timer.
void FUnitAIBossGuardBrain::SetState(BossGuardState state) {
    const BossGuardState left = mState;
    switch (state) {
        case BossGuardState::IDLE:
            if (left == BossGuardState::CHARGE) BackToPosition();
            break;
        case BossGuardState::ROTATION:
            if (left == BossGuardState::IDLE) DoRotation();
            break;
        case BossGuardState::CHARGE:
            if (left == BossGuardState::CHARGE_WINDUP) {
                mAttackedThisCharge = false;
                DoCharge();
            }
            break;
        case BossGuardState::CHARGE_WINDUP:
            if (left == BossGuardState::ROTATION) DoWindup();
            break;
        case BossGuardState::FINAL_BATTLE: break;
    }
    mState = state;
    mTimer = 0;
}

bool FUnitAIBossGuardBrain::AllGuardsReady() const {
    const std::vector<FUnitAIBossGuard*> guards = Guards();
    // True for an empty squad, so callers that need at least one guard must test for that
    // themselves.
    return std::all_of(guards.begin(), guards.end(), [](const FUnitAIBossGuard* guard) { return guard->IsReady(); });
}

void FUnitAIBossGuardBrain::TurnUnitInward(FUnit* unit) {
    if (unit && Owner()) unit->FacePosition(Owner()->Position2());
}

void FUnitAIBossGuardBrain::TurnUnitTowardsPlayer(FUnit* unit) {
    if (unit && FWorld::Player) unit->FacePosition(FWorld::Player->Position2());
}

void FUnitAIBossGuardBrain::DoRotation() {
    const int posts = static_cast<int>(mPathPoints.size());
    for (FUnitAIBossGuard* guard : Guards()) {
        FUnit* unit = guard->Owner();
        FWorld* world = unit->World();
        // A guard without a post stays where it stands, ready.
        if (!world || guard->Index < 0 || guard->Index >= posts) continue;
        FPath path;
        // The walk is a full lap that ends on the guard's own post. With 4 posts and Index 2 the
        // waypoints are 2, 3, 0, 1, 2; the modulo wraps the list and the inclusive bound adds the
        // return.
        for (int step = 0; step <= posts; ++step) path.AddWaypoint(mPathPoints[(guard->Index + step) % posts]);
        guard->StopActions();
        auto move = engine::Make<FUnitActionMove>(world->GetNextActionID(), unit);
        move->SetPath(path, nullptr, 0, false);
        move->CheckUnits = false;
        move->PathfindAtEveryWaypoint = false;
        move->SetAnimation = false;
        // The first guard to finish its lap starts the wind-up for the whole squad, and DoWindup
        // stops the others where they are. A further arrival would find ROTATION already left and
        // only restart the timer.
        move->MoveSuccessAction.push_back([self = engine::Weak<FUnitAIBossGuardBrain>(this)](FUnit&) {
            if (FUnitAIBossGuardBrain* brain = self.Get()) brain->SetState(BossGuardState::CHARGE_WINDUP);
        });
        guard->AddAction(move.Get());
    }
}

void FUnitAIBossGuardBrain::DoWindup() {
    for (FUnitAIBossGuard* guard : Guards()) {
        FUnit* unit = guard->Owner();
        guard->StopActions();
        if (mBossStage == 1)
            TurnUnitInward(unit);
        else
            TurnUnitTowardsPlayer(unit);
        unit->SetObstructs(true);
        unit->PlayAnim("ChargeWindUp", true);
    }
}

// Picks a target by stage. Stage 0 closes in on the tiles round the brain, stage 1 sweeps sideways
// across it, and any other stage aims at the brain's own tile.
void FUnitAIBossGuardBrain::DoCharge() {
    FUnit* owner = Owner();
    if (!owner) return;
    const math::FPoint2 brain = BrainTile();
    for (FUnitAIBossGuard* guard : Guards()) {
        FUnit* unit = guard->Owner();
        guard->StopActions();
        TurnUnitInward(unit);
        unit->SetObstructs(true);
        math::FPoint2 target = brain;
        if (mBossStage == 0) {
            const engine::Vector2 away = unit->Position2() - owner->Position2();
            const float length = std::hypot(away.x, away.y);
            // Rounding the unit vector gives one of the eight neighbouring tiles. A guard offset
            // by (3, 4) has length 5, so (0.6, 0.8) becomes (1, 1); one offset by (4, 1) becomes
            // (1, 0). At length 0 there is no direction and the brain's tile remains the target.
            if (length > 0)
                target = brain + math::FPoint2{static_cast<int>(std::nearbyint(away.x / length)),
                                               static_cast<int>(std::nearbyint(away.y / length))};
        } else if (mBossStage == 1) {
            // Crosses to the other side in the guard's own row. With the brain at x 10, a guard at
            // 14 charges to 6, and from 6 the next charge takes it back to 14.
            const int column = unit->TilePosition().x >= brain.x ? brain.x - cSideCharge : brain.x + cSideCharge;
            target = {column, unit->TilePosition().y};
        }
        guard->DoMoveToPoint(target, 0, false, false, false, "Charge", cChargeSpeed, {}, nullptr, nullptr);
    }
}

void FUnitAIBossGuardBrain::BackToPosition() {
    auto standGuard = [self = engine::Weak<FUnitAIBossGuardBrain>(this)](FUnit& unit) {
        unit.SetObstructs(true);
        if (FUnitAIBossGuardBrain* brain = self.Get()) brain->TurnUnitTowardsPlayer(&unit);
    };
    for (FUnitAIBossGuard* guard : Guards()) {
        FUnit* unit = guard->Owner();
        guard->StopActions();
        // Guards do not obstruct while walking home, so they cannot block each other; standGuard
        // turns it on again at the post.
        unit->SetObstructs(false);
        const math::FPoint2 post = PostOf(*guard);
        if (post == math::FPoint2::invalid) {
            standGuard(*unit);
            continue;
        }
        guard->DoMoveToPoint(post, 0, false, false, true, "Walk", cDefaultSpeed, {}, standGuard, nullptr);
    }
}

// Messages.

bool FUnitAIBossGuardBrain::ProcessMessage(FUnitMessage& m) {
    FUnit* owner = Owner();
    FWorld* world = owner ? owner->World() : nullptr;
    // The sender is looked up by ID, so a message from a unit the world no longer knows ends at
    // the null test below.
    FUnit* sender = world && m.SenderID >= 0 ? world->GetUnitByID(m.SenderID) : nullptr;
    // Outside its fight the director takes no hits.
    if (m.Message == "Attacked") return !mEncounterStarted;
    if (!sender) return false;
    FUnit* player = FWorld::Player.Get();

    if (m.Message == "HitPlayer") {
        if (!player) return true;
        if (mBossStage == 1) {
            // Stage 1 charges run in rows, so the player is knocked the way the guard faces. In
            // other stages he is knocked towards the brain.
            player->OnAttacked(owner, cHitDamage, sender->Forward(), cHitKnockback, true);
            return true;
        }
        const engine::Vector2 inward = owner->Position2() - player->Position2();
        // On the brain's own tile the inward direction has no length, so the hit does damage
        // without a push.
        const int knockback = player->TilePosition() == owner->TilePosition() ? 0 : cHitKnockback;
        player->OnAttacked(owner, cHitDamage, inward, knockback, true);
        // A hit ends the charge for the whole squad: in stage 0 and later alike, the change from
        // CHARGE to IDLE sends the guards back to their posts.
        if (mState == BossGuardState::CHARGE) SetState(BossGuardState::IDLE);
        return true;
    }
    if (m.Message == "ImDed") {
        FUnitAIBossGuard* beaten = GuardOf(sender);
        // Expired entries are dropped along with the beaten guard. A sender that is no guard gives
        // null here, and then only expired entries go.
        std::erase_if(mGuardUnits, [beaten](const auto& guard) { return !guard || guard.Get() == beaten; });
        const std::vector<FUnitAIBossGuard*> guards = Guards();
        const std::size_t left = guards.size();
        constexpr std::size_t cSquadForStageOne = 4;
        constexpr std::size_t cSquadForFinal = 2;
        if (left == 0) {
            NextBossStage();
        } else if (left > cSquadForFinal) {
            // In stage 0 the fall to 4 or 3 guards starts stage 1; with 5 left nothing changes. In
            // stage 1 the fall to 2 starts stage 2 through the next branch.
            if (left <= cSquadForStageOne && mBossStage == 0) NextBossStage();
        } else if (mBossStage == 1) {
            NextBossStage();
        } else if (left == 1) {
            FUnitAIBossGuard* last = guards.front();
            // The last guard may be alone before the final battle has begun, for instance when its
            // partner falls on the way; the missing step is made up here.
            if (!last->FinalForm) CompleteFinalStageMove(last->Owner());
            last->Invincible = true;
        }
        return true;
    }
    if (m.Message == "GuardAttacked") {
        int current = 0;
        const std::vector<FUnitAIBossGuard*> guards = Guards();
        for (FUnitAIBossGuard* guard : guards) current += guard->Owner()->HP();
        if (IWorldPage* page = FWorld::WorldPage()) {
            page->SetBossHealth(current, mStartingHealth);
            page->FlashBossHealth();
        }
        // The last guard on its last point of health triggers the next stage, so in stage 2 he is
        // still there to be carried off in the ending.
        if (current == 1 && guards.size() == 1) NextBossStage();
        return true;
    }
    if (m.Message == "ChargeComplete") {
        const std::vector<FUnitAIBossGuard*> guards = Guards();
        if (guards.size() == 1) {
            guards.front()->ChargePlayer();
            return true;
        }
        // Passes the turn to the first guard other than the sender, so two guards charge
        // alternately.
        for (FUnitAIBossGuard* guard : guards) {
            if (guard->Owner() == sender) continue;
            guard->ChargePlayer();
            break;
        }
        return true;
    }
    return false;
}

// Stages.

void FUnitAIBossGuardBrain::NextBossStage() {
    FUnit* owner = Owner();
    FWorld* world = owner ? owner->World() : nullptr;
    if (!world) return;
    mTimer = 0;
    ++mBossStage;
    const math::FPoint2 brain = BrainTile();
    const std::vector<FUnitAIBossGuard*> guards = Guards();
    auto self = engine::Weak<FUnitAIBossGuardBrain>(this);

    if (mBossStage == 1) {
        mEncounterStarted = false;
        // Held before the walk starts: a walk that ends at once gives it back at once.
        HoldPlayerInput();
        world->ForceMovePlayerToPoint(brain + cPlayerStageOneOffset, false, [self] {
            if (FUnitAIBossGuardBrain* b = self.Get()) b->ReturnPlayerInput();
        });
        for (std::size_t i = 0; i < guards.size(); ++i) {
            // Guard 0 goes to patrol point 1, guard 1 to point 2, and so on. A guard beyond the
            // end of the list gets the invalid point and so arrives where it stands.
            const std::size_t point = i + 1;
            const math::FPoint2 target = point < PatrolPoints().size() ? PatrolPoints()[point] : math::FPoint2::invalid;
            WalkGuardTo(*guards[i], target, false, [self](FUnit& unit) {
                FUnitAIBossGuardBrain* b = self.Get();
                if (!b) return;
                unit.SetObstructs(true);
                b->TurnUnitTowardsPlayer(&unit);
                // Each arrival sets this, so the fight resumes with the first guard in place
                // rather than the last.
                b->mEncounterStarted = true;
            });
        }
    } else if (mBossStage == 2) {
        mEncounterStarted = false;
        HoldPlayerInput();
        world->ForceMovePlayerToPoint(brain, false, nullptr);
        for (std::size_t i = 0; i < guards.size(); ++i) {
            // The first guard stands 4 tiles to one side of the brain, where the player is sent,
            // and the other 4 tiles to the opposite side.
            const math::FPoint2 side{i == 0 ? cFinalSide : -cFinalSide, 0};
            WalkGuardTo(*guards[i], brain + side, false, [self](FUnit& unit) {
                // Waiting one frame lets the walk's own callback return before
                // CompleteFinalStageMove tests whether all guards are ready. The unit is held
                // weakly because it may be gone by then.
                FGameUtil::ExecuteNextFrame([self, weakUnit = engine::Weak<FUnit>(&unit)] {
                    if (FUnitAIBossGuardBrain* b = self.Get()) b->CompleteFinalStageMove(weakUnit.Get());
                });
            });
        }
    } else if (mBossStage == 3) {
        HoldPlayerInput();
        StartLeave();
    }
}

void FUnitAIBossGuardBrain::CompleteFinalStageMove(FUnit* unit) {
    if (!unit) return;
    unit->SetObstructs(true);
    TurnUnitTowardsPlayer(unit);
    // Each arriving guard comes through here, but only a call that finds the whole squad ready
    // goes on to start the final battle.
    if (!AllGuardsReady()) return;
    mEncounterStarted = true;
    SetState(BossGuardState::FINAL_BATTLE);
    ReturnPlayerInput();
    for (FUnitAIBossGuard* guard : Guards()) guard->GoToFinalForm();
}

void FUnitAIBossGuardBrain::WalkGuardTo(FUnitAIBossGuard& guard, math::FPoint2 point, bool pathFind,
                                        MoveCallback arrived) {
    FUnit* unit = guard.Owner();
    guard.StopActions();
    unit->SetObstructs(false);
    // A walk that fails has got as far as it can: the guard has arrived there, once.
    auto once = [arrived, done = std::make_shared<bool>(false)](FUnit& walker) {
        if (*done || !arrived) return;
        *done = true;
        arrived(walker);
    };
    const bool queued = point != math::FPoint2::invalid &&
                        guard.DoMoveToPoint(point, 0, false, false, pathFind, "Walk", cDefaultSpeed, {}, once, once);
    // Covers an invalid point and a move that was refused. If the refused move has already called
    // back, the shared flag makes this do nothing.
    if (!queued) once(*unit);
}

// Helpers.

std::vector<FUnitAIBossGuard*> FUnitAIBossGuardBrain::Guards() const {
    std::vector<FUnitAIBossGuard*> guards;
    for (const auto& weak : mGuardUnits)
        if (FUnitAIBossGuard* guard = weak.Get(); guard && guard->Owner()) guards.push_back(guard);
    return guards;
}

FUnitAIBossGuard* FUnitAIBossGuardBrain::GuardOf(const FUnit* unit) const {
    for (FUnitAIBossGuard* guard : Guards())
        if (guard->Owner() == unit) return guard;
    return nullptr;
}

math::FPoint2 FUnitAIBossGuardBrain::BrainTile() const {
    return Owner() ? Owner()->TilePosition() : math::FPoint2::invalid;
}

math::FPoint2 FUnitAIBossGuardBrain::PostOf(const FUnitAIBossGuard& guard) const {
    if (guard.Index < 0 || guard.Index >= static_cast<int>(mPathPoints.size())) return math::FPoint2::invalid;
    return mPathPoints[static_cast<std::size_t>(guard.Index)];
}

void FUnitAIBossGuardBrain::HoldPlayerInput() {
    if (FUnit* player = FWorld::Player.Get()) {
        player->EnableInput(false);
        // Counted only when a player was really disabled, so each count stands for one
        // EnableInput(true) still owed.
        ++mPlayerInputHeld;
    }
}

void FUnitAIBossGuardBrain::ReturnPlayerInput() {
    if (mPlayerInputHeld <= 0) return;
    // Lowered before the player is looked up, so the loop in ReturnInput ends even when there is
    // no player.
    --mPlayerInputHeld;
    if (FUnit* player = FWorld::Player.Get()) player->EnableInput(true);
}

void FUnitAIBossGuardBrain::ReturnInput() {
    while (mPlayerInputHeld > 0) ReturnPlayerInput();
    if (FWorld* world = mInputWorld.Get()) world->SetInputEnabled(true);
    mInputWorld = nullptr;
}

void FUnitAIBossGuardBrain::ReleaseStuff() {
    // Tasks stop before the clean-up, so no later step can spawn a prop or switch input off again.
    mIntroTask.Stop();
    mLeaveTask.Stop();
    DropCutsceneProps();
    ReturnInput();
}

}  // namespace game
