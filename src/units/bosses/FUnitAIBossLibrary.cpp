/*
 * Runs a fight whose foes are the room's enemies, with the owner as a stand that takes no hits
 * itself. Init gathers them once the room is current, a task shows the ones tagged "Boss" and
 * fills the bar, and Update takes a fallen enemy's share off it. When the list is empty,
 * StartLeave ends the encounter as a win and, after a further delay, has the stand drop its loot.
 * If the encounter stops before that, Update starts the whole chain again.
 */
#include "units/bosses/FUnitAIBossLibrary.h"

#include "engine/GameObject.h"
#include "units/FUnit.h"
#include "units/FUnitAIRegistry.h"
#include "world/FRoom.h"
#include "world/FWorld.h"
#include "world/IWorldPage.h"

namespace game {

void FUnitAIBossLibrary::RegisterKind() {
    FUnitAIRegistry::Register("FUnitAIBossLibrary", &FUnitAIRegistry::MakeKind<FUnitAIBossLibrary>);
}

FWorld* FUnitAIBossLibrary::World() const {
    FUnit* owner = Owner();
    return owner ? owner->World() : nullptr;
}

std::vector<FUnit*> FUnitAIBossLibrary::EnemyUnits() const {
    std::vector<FUnit*> units;
    for (const Enemy& enemy : mEnemyUnits)
        if (FUnit* unit = enemy.Unit.Get()) units.push_back(unit);
    return units;
}

FRoom* FUnitAIBossLibrary::CurrentRoomOfOwner() const {
    FUnit* owner = Owner();
    FRoom* room = owner ? owner->Room() : nullptr;
    return room && room->State() == FRoom::RoomStates::Current ? room : nullptr;
}

void FUnitAIBossLibrary::Init() {
    FWorld* world = World();
    FRoom* room = CurrentRoomOfOwner();
    if (!world || !room) return;
    FUnitAIBase::Init();
    Gather(*world, *room);
}

void FUnitAIBossLibrary::Gather(FWorld& world, FRoom& room) {
    for (const auto& unit : room.Units())
        if (unit && unit->IsTag("EnemyCharacter")) mEnemyUnits.push_back({engine::Weak<FUnit>(unit.Get()), 0});
    world.DelayExecute(cEnterDelaySeconds, [self = engine::Weak<FUnitAIBossLibrary>(this)] {
        if (self && self->Owner()) self->Enter();
    });
    world.SetInputEnabled(false);
}

bool FUnitAIBossLibrary::RestartWalkedOutFight() {
    FWorld* world = World();
    FRoom* room = CurrentRoomOfOwner();
    // The task begins the encounter and sets mFightBegun with no wait between, so a begun fight
    // without an encounter is one that was broken off; mLeaving rules out the end by a win.
    if (!mFightBegun || mLeaving || !world || !room || world->InBossEncounter()) return false;
    // The player walked out of the fight, which ended it, and has come back: the room's enemies stand again, and
    // the camera's glide into the room left the input to the stand.
    mFightBegun = false;
    mEnemyUnits.clear();
    // FillBar adds to this sum: two enemies of 10 and 20 would make 60 the second time without the
    // reset.
    mTotalHealth = 0;
    mCurrHealth = 0;
    Gather(*world, *room);
    return true;
}

void FUnitAIBossLibrary::Enter() {
    FWorld* world = World();
    if (!world) return;
    world->SetInputEnabled(false);
    StartEncounter();
}

void FUnitAIBossLibrary::StartEncounter() {
    // The presentation belongs to the world, so that it ends with a world that is quit or loaded again.
    if (FWorld* world = World()) engine::StartTask(world, DoStartEncounter(engine::Weak<FUnitAIBossLibrary>(this)));
}

engine::Task FUnitAIBossLibrary::DoStartEncounter(engine::Weak<FUnitAIBossLibrary> self) {
    if (!self || !self->World() || self->mLeaving) co_return;
    // With no enemies the stand goes straight to its loot, and the input comes back only at the
    // end of FinishLeave.
    if (self->mEnemyUnits.empty()) {
        self->StartLeave();
        co_return;
    }
    // A copy: enemies that fall meanwhile leave the list.
    const std::vector<FUnit*> shown = self->EnemyUnits();
    // Weak, because a boss may be gone by the time the waits reach it.
    std::vector<engine::Weak<FUnit>> bosses;
    for (FUnit* unit : shown)
        if (unit->IsTag("Boss")) bosses.emplace_back(unit);
    for (const engine::Weak<FUnit>& boss : bosses) {
        if (!self || !self->World()) co_return;
        if (boss) self->World()->ZoomInToPosition(boss->Position(), nullptr);
        co_await engine::WaitSeconds{cShowBossSeconds};
    }
    if (!self || !self->World() || self->mLeaving) co_return;
    self->World()->ZoomOut();
    self->World()->BeginBossEncounter(self->Owner());
    self->mFightBegun = true;
    self->FillBar();
    co_await engine::WaitSeconds{cAfterRevealSeconds};
    if (!self || !self->World()) co_return;
    self->World()->SetInputEnabled(true);
}

void FUnitAIBossLibrary::FillBar() {
    int sum = 0;
    for (Enemy& enemy : mEnemyUnits) {
        // The share is fixed at the start: enemies of 5, 8 and 12 fill 25, and the bar drops to 20
        // when the first falls, not while it is being hurt.
        enemy.Share = enemy.Unit ? enemy.Unit->HP() : 0;
        sum += enemy.Share;
    }
    mTotalHealth += sum;
    mCurrHealth = mTotalHealth;
    if (IWorldPage* page = FWorld::WorldPage()) page->SetBossHealth(mTotalHealth, mTotalHealth);
}

void FUnitAIBossLibrary::Update(float deltaTime) {
    FUnitAIBase::Update(deltaTime);
    if (!Initialized() || RestartWalkedOutFight()) return;
    bool fell = false;
    // Walking backward stays right across erase, which returns the place after the removed one: of
    // A, B, C, removing B gives C, and the next step back reaches A.
    for (auto it = mEnemyUnits.end(); it != mEnemyUnits.begin();) {
        --it;
        if (it->Unit && it->Unit->AliveAndWell()) continue;
        mCurrHealth -= it->Share;
        it = mEnemyUnits.erase(it);
        fell = true;
    }
    if (!fell) return;
    if (IWorldPage* page = FWorld::WorldPage()) {
        page->SetBossHealth(mCurrHealth, mTotalHealth);
        page->FlashBossHealth();
    }
    if (mEnemyUnits.empty()) StartLeave();
}

bool FUnitAIBossLibrary::ProcessMessage(FUnitMessage& /*m*/) {
    // Nothing is refused: the stand has no body to hit.
    return false;
}

void FUnitAIBossLibrary::StartLeave() {
    FWorld* world = World();
    if (!world || mLeaving) return;
    // Set before the encounter ends, or RestartWalkedOutFight would take the win for a fight left
    // early.
    mLeaving = true;
    world->DelayExecute(cWinDelaySeconds, [self = engine::Weak<FUnitAIBossLibrary>(this)] {
        FWorld* w = self ? self->World() : nullptr;
        if (!w) return;
        w->EndBossEncounter(true);
        w->DelayExecute(cLootDelaySeconds, [self] {
            if (self && self->Owner()) self->FinishLeave();
        });
    });
}

void FUnitAIBossLibrary::FinishLeave() {
    FUnit* owner = Owner();
    FWorld* world = World();
    if (!owner || !world) return;
    // Needed because the owner is still marked and looted after RemoveUnit, which may drop the
    // last other reference.
    engine::Ref<FUnit> keep(owner);
    world->ZoomInToPosition(owner->Position(), nullptr);
    world->RemoveUnit(owner, 0.0f);
    owner->MarkDying();
    owner->DoLoot();
    world->DelayExecute(cZoomOutDelaySeconds, [w = engine::Weak<FWorld>(world)] {
        if (!w) return;
        w->ZoomOut();
        w->SetInputEnabled(true);
    });
}

}  // namespace game
