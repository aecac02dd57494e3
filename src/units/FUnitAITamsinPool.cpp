/*
 * Turns a use of the pool into a leap and a change of map. ProcessMessage recognises the
 * interaction and DoOpen reads the destination, then DoJump runs as a task over several frames.
 * DoJump holds the player's input off for the whole leap and gives it back only if the world
 * stays.
 */
#include "units/FUnitAITamsinPool.h"

#include <optional>

#include "engine/GameObject.h"
#include "engine/tween/TweenEngine.h"
#include "units/FPassage.h"
#include "units/FUnit.h"
#include "world/FWorld.h"

namespace game {

namespace {

constexpr std::string_view cKindName = "Tamsin Pool";
// With the pool at (4, 7) these cover (5, 7), (5, 6) and (4, 6).
constexpr math::FPoint2 cCoveredOffsets[] = {{1, 0}, {1, -1}, {0, -1}};

}  // namespace

void FUnitAITamsinPool::Init() {
    FUnitAIBase::Init();
    FUnit* owner = Owner();
    if (!owner) return;
    for (const math::FPoint2 offset : cCoveredOffsets) owner->AddToTile(owner->TilePosition() + offset);
}

bool FUnitAITamsinPool::ProcessMessage(FUnitMessage& m) {
    if (FUnitAIBase::ProcessMessage(m)) return true;
    FUnit* owner = Owner();
    // Three outcomes: no value means the message is not for the pool, a null user means it is used
    // up without a leap, and a unit starts the leap.
    const std::optional<FUnit*> user = owner ? FPassage::Interaction(*owner, m) : std::nullopt;
    if (!user) return false;
    if (*user) DoOpen(*user, false);
    return true;
}

void FUnitAITamsinPool::DoOpen(FUnit* /*triggeredBy*/, bool /*force*/) {
    FUnit* owner = Owner();
    FWorld* world = owner ? owner->World() : nullptr;
    if (!world) return;
    const std::optional<FPassage> target = FPassage::Read(*owner, cKindName);
    // The leap belongs to the world, so that it ends with it.
    if (target) engine::StartTask(world, DoJump(target->Map, target->StartParams));
}

// The arguments are taken by value because the task outlives the call that started it.
engine::Task FUnitAITamsinPool::DoJump(std::string mapName, FPlayerStartParams startParams) {
    // Strong references keep both units alive across the waits below.
    engine::Ref<FUnit> pool(Owner());
    engine::Ref<FUnit> player(FWorld::Player.Get());
    if (!pool || !player || !player->GO()) co_return;
    if (FUnitAIBase* ai = player->AI()) ai->StopActions();
    player->EnableInput(false);
    // Saved before the landing replaces the idle, so that it can be restored at the end.
    const std::string idle = player->IdleAnim();
    const math::FPoint2 startTile = player->TilePosition();
    player->PlayAnim("Jump_Intro", false, std::nullopt, true);
    player->QueueAnim("Jump_Loop", true);
    const engine::Vector3 from = player->Position();
    const engine::Vector3 at = pool->Position();
    // From (1, 7) to a pool at (4, 7) the middle is (4.5, 6.5), and the top of the curve is (2.75,
    // 8.75).
    const engine::Vector3 middle{at.x + 0.5f, at.y - 0.5f, at.z};
    engine::Vector3 top = (from + middle) * 0.5f;
    top.y += cLeapHeight;
    engine::TweenEngine::Path(player->GO(), "Position", {from, top, middle}, cLeapSeconds)
        ->SetUpdate(engine::TweenUpdate::Manual);
    co_await engine::WaitSeconds{cLeapSeconds};

    player->SetIdle("Jump_End_Loop", true, true);
    player->PlayAnim("Jump_End", false, std::nullopt, true);
    // Read after Jump_End has started, so it measures that animation.
    co_await engine::WaitSeconds{player->GetCurrentAnimLength()};

    player->Hide();
    const bool leaves = FPassage::LeavesTheWorld(mapName);
    FWorld* world = player->World();
    if (world) world->TryWorldTransition(mapName, nullptr, startParams);
    if (leaves || !world) co_return;

    // The world stays: it does not know the map, or moves the player within itself. Once it has, the player
    // comes back where the world put it, or where it leapt from.
    engine::WaitUntil settled([w = engine::Weak<FWorld>(world)] { return !w || w->InputEnabled(); });
    // The wait also ends when the world is gone, so the task cannot hang on it.
    co_await settled;
    const bool moved = player->TilePosition() != startTile;
    player->SetTilePosition(moved ? player->TilePosition() : startTile, true);
    player->SetIdle(idle, true, true);
    player->Show();
    player->EnableInput(true);
}

}  // namespace game
