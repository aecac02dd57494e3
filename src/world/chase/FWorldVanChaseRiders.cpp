// The lane chase's riders: their lanes and moves, the obstacles they ride into, the wagon's steering and the
// shakes of a hit, the scrolling background and the lane warnings.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "anim/audio/FSoundManager.h"
#include "anim/defs/FAnimDefManager.h"
#include "anim/sprites/FAnimationController.h"
#include "app/FApp.h"
#include "data/FProtoUnit.h"
#include "engine/GameObject.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenEngine.h"
#include "math/FRandom.h"
#include "units/FUnit.h"
#include "units/FUnitAIBase.h"
#include "units/chase/FUnitAIBossVan.h"
#include "world/IWorldPage.h"
#include "world/chase/FWorldVanChase.h"

namespace game {

namespace {

constexpr std::string_view cVisName = "Vis";
constexpr engine::Vector2 cRight{1.0f, 0.0f};
constexpr engine::Vector2 cUp{0.0f, 1.0f};
constexpr engine::Vector2 cDown{0.0f, -1.0f};
/// How close behind another rider one must be to be held up by it, and how far it keeps behind.
constexpr float cAheadReach = 0.1f;
// Measured centre to centre along x. A rider held up by one at x 10 gets a limit of 9.
constexpr float cKeepBehind = 1.0f;
/// A lane change is blocked by a rider this far above or below.
constexpr float cBesideReach = 1.0f;
// The cast sweeps a circle, so its front edge starts half a tile from the rider's centre. With
// cAheadReach of 0.1 it ends 0.6 tiles ahead.
constexpr float cRiderCastRadius = 0.5f;
constexpr int cRiderHitCapacity = 16;
constexpr float cLaneChangeSeconds = 0.25f;
constexpr float cShakeRadius = 0.1f;
constexpr float cPlayerShakeSeconds = 0.3f;
constexpr float cVanShakeSeconds = 1.0f;
/// Tiles beyond the view's edge: where obstacles start, where they count as ahead, and where they are gone.
constexpr float cObstacleStartBeyond = 10.0f;
constexpr float cAheadBeyondEdge = 1.0f;
constexpr float cGoneBeyondEdge = 1.0f;
constexpr float cBubbleInset = 0.5f;
constexpr int cEffectSortingOrder = 200;
// The knocked obstacle's flight.
constexpr float cFlyOffSeconds = 0.5f;
constexpr float cFlyOffAhead = 2.0f;
constexpr float cFlyOffRise = 1.0f;
constexpr float cFlyOffBack = 2.0f;
constexpr float cFlyOffTurnDegrees = 180.0f;
constexpr int cMinWave = 1;
constexpr int cMaxWave = 2;
constexpr float cMinWaveGap = 2.5f;
constexpr float cMaxWaveGap = 5.0f;
constexpr float cLaneHeightTolerance = 1e-5f;

// Null when the unit has no game object or no such child, so callers test the result.
engine::GameObject* VisOf(const FUnit& unit) {
    return unit.GO() ? unit.GO()->Find(cVisName) : nullptr;
}

}  // namespace

// Lanes.

int FWorldVanChase::GetCurrentLane(const FUnit* unit) const {
    // The lane is read from the height, so a unit between two lanes or off them gives -1. Riders
    // sliding over are therefore tracked by CurrentLane instead.
    if (!unit || !unit->GO()) return -1;
    const float y = unit->GO()->Position().y;
    for (int lane = 0; lane < cLaneCount; ++lane) {
        const float height = mLanes[static_cast<std::size_t>(lane)].y;
        // The tolerance grows with the heights but not below 1e-5: at height 4 it is 0.00004, at
        // height 0.2 still 0.00001.
        if (std::abs(height - y) <= cLaneHeightTolerance * std::max({1.0f, std::abs(height), std::abs(y)})) return lane;
    }
    return -1;
}

bool FWorldVanChase::IsObstacleInLane(int lane) const {
    return std::any_of(mObstacles.begin(), mObstacles.end(),
                       [this, lane](const engine::Ref<FUnit>& o) { return GetCurrentLane(o.Get()) == lane; });
}

// A positive direction raises the lane index and looks down for a blocker, so lanes are numbered
// from top to bottom. The direction may span several lanes: from lane 0, a 2 leads straight to
// lane 2.
bool FWorldVanChase::SwitchLanes(FBikeContestant& contestant, int direction, bool checkUnits) {
    FUnit* unit = contestant.Unit();
    if (!unit || !unit->GO() || contestant.CurrentLane == -1) return false;
    // Set before the blocker test, so a refused change by the player counts as a switch too.
    if (unit->IsPlayer) mSwitchedThisDrag = true;
    if (checkUnits && GetContestantInDirection(unit, direction > 0 ? cDown : cUp, cBesideReach)) return false;
    // The new lane holds at once, before the slide ends, so HitObstacles already tests against the
    // target lane. At the outermost lane the clamp keeps the old one, and the call still returns
    // true.
    contestant.CurrentLane = std::clamp(contestant.CurrentLane + direction, 0, cLaneCount - 1);
    // An unfinished slide would keep writing the height against the new one. The new tween drives
    // only the height, so MoveContestant can set x during the slide.
    engine::TweenEngine::KillTweensOf(unit->GO());
    engine::TweenEngine::To(unit->GO(), "PositionY", mLanes[static_cast<std::size_t>(contestant.CurrentLane)].y,
                            cLaneChangeSeconds)
        ->SetEase(engine::Ease::BackOut)
        ->SetUpdate(engine::TweenUpdate::Manual);
    return true;
}

// Finds the other rider along dir. Obstacles are not reported, because a hit must belong to one of
// the two contestants. With either rider missing the answer is null.
FBikeContestant* FWorldVanChase::GetContestantInDirection(const FUnit* unit, engine::Vector2 dir, float distance) {
    if (!unit || !mPlayerContestant.Unit() || !mVanContestant.Unit()) return nullptr;
    std::array<engine::RaycastHit2D, cRiderHitCapacity> hits{};
    const engine::Vector2 from = unit->Position2();
    const int count = engine::Physics2D::CircleCast(from, cRiderCastRadius, dir, distance, hits);
    for (int i = 0; i < count; ++i) {
        const engine::RaycastHit2D& hit = hits[static_cast<std::size_t>(i)];
        engine::GameObject* go = hit.collider ? &hit.collider->Go() : nullptr;
        if (!go || hit.IsTrigger()) continue;
        const engine::Vector3 at = go->Position();
        // The circle also touches what lies beside or behind its start. Looking right, a rider 0.3
        // tiles behind gives -0.3 and is dropped, so of two overlapping riders only the rear one
        // is held up. One exactly level gives 0 and counts.
        if (glm::dot(dir, engine::Vector2(at.x, at.y) - from) < 0.0f) continue;
        for (FBikeContestant* rider : {&mPlayerContestant, &mVanContestant}) {
            FUnit* other = rider->Unit();
            if (other && other != unit && other->GO() == go && other->Obstructs()) return rider;
        }
    }
    return nullptr;
}

// The riders.

void FWorldVanChase::UpdateLanesAndContestants(float dt, bool logic, bool anims) {
    // Both riders' obstacle passes fill the same flags, and the bubbles read them last. When logic
    // is off or the race is complete nothing sets a flag, so the bubbles go dark.
    LaneFlags flags{};
    UpdateContestant(mPlayerContestant, dt, logic, anims, flags);
    UpdateContestant(mVanContestant, dt, logic, anims, flags);
    if (anims) LeapfrogBackground();
    UpdateLaneWarningBubbles(dt, flags);
}

void FWorldVanChase::UpdateContestant(FBikeContestant& contestant, float dt, bool logic, bool anims, LaneFlags& flags) {
    // Holds the unit for the whole step, even if a hit below lets go of it elsewhere.
    engine::Ref<FUnit> unit(contestant.Unit());
    if (!unit) return;
    // The room has updated the wagon already: it runs twice a step, the player once.
    if (anims) unit->Update(dt);
    // A rider that is down stops advancing, but its shake below still runs to its end, so the
    // sprite returns to its place and the held input is given back.
    if (unit->AliveAndWell()) MoveContestant(contestant, dt);
    if (logic && !mRaceComplete) HitObstacles(contestant, flags);
    SteerVan(contestant);
    UpdateShake(contestant);
}

// Advances the rider along x up to a limit: the camera's centre, or one tile behind a rider in the
// way.
void FWorldVanChase::MoveContestant(FBikeContestant& contestant, float dt) {
    FUnit* unit = contestant.Unit();
    engine::Camera* camera = Camera();
    if (!unit || !unit->GO() || !camera) return;
    float speed = contestant.MoveSpeed;
    float limit = camera->Go().Position().x;
    const FBikeContestant* ahead = GetContestantInDirection(unit, cRight, cAheadReach);
    // A unit immune to knockback is not held up and keeps its own speed and the camera's limit.
    if (ahead && !(unit->ProtoUnit && unit->ProtoUnit->ImmuneToKnockback())) {
        speed = std::min(speed, ahead->MoveSpeed);
        limit = ahead->Unit()->Position().x - cKeepBehind;
    }
    engine::Vector3 p = unit->GO()->Position();
    // The limit also pulls back a rider already past it. At x 9.5 with speed 4, dt 0.1 and a rider
    // ahead at x 10, the sum is 9.9, the limit is 9, and the rider lands on 9.
    p.x = std::min(p.x + speed * dt, limit);
    unit->GO()->SetPosition(p);
}

void FWorldVanChase::HitObstacles(FBikeContestant& contestant, LaneFlags& flags) {
    engine::Camera* camera = Camera();
    // With the camera at x 100 and a half width of 8 this is 109. Obstacles start at 118, so a
    // lane's warning lasts while one closes from 118 to 109.
    const float aheadX = camera ? camera->Go().Position().x + mCameraHalfWidth + cAheadBeyondEdge : 0.0f;
    // RemoveObstacle erases from mObstacles, which would upset a loop over the list itself. The
    // copy also holds references, so the obstacles outlive the loop.
    const std::vector<engine::Ref<FUnit>> obstacles = mObstacles;
    for (auto it = obstacles.rbegin(); it != obstacles.rend(); ++it) {
        FUnit* obstacle = it->Get();
        FUnit* unit = contestant.Unit();
        if (!unit) return;
        const int lane = GetCurrentLane(obstacle);
        // The obstacle's height must match a lane, while the rider counts as being in the lane it
        // is heading for. A rider sliding out of a lane can no longer be hit there.
        if (lane == contestant.CurrentLane && unit->DistanceToUnitEdge(obstacle, false) < FUnitAIBase::cMoveTolerance) {
            HitContestant(&contestant, 1);
            // Taking the obstacle off the list limits it to one hit; otherwise it would strike
            // again on the next step while still touching.
            RemoveObstacle(obstacle, unit);
        }
        if (lane >= 0 && camera && obstacle->GO() && obstacle->GO()->Position().x > aheadX)
            flags[static_cast<std::size_t>(lane)] = true;
    }
}

void FWorldVanChase::SteerVan(FBikeContestant& contestant) {
    FUnit* unit = contestant.Unit();
    // A beaten wagon steers no more: a lane change would stop it sinking.
    if (!unit || unit->IsPlayer || mRaceComplete || !contestant.InputEnabled() ||
        contestant.State != ContestantStates::IDLE)
        return;
    // The check runs at intervals, not each step, which gives the player time to leave the lane
    // before the wagon follows.
    if (Gametime() <= contestant.LastLaneCheck + mTimeBetweenLaneChecks) return;
    // Stamped before the attempt, so a blocked change waits a full interval before the next try.
    contestant.LastLaneCheck = Gametime();
    // A different interval set beforehand serves for one wait, then the default returns.
    mTimeBetweenLaneChecks = cDefaultTimeBetweenLaneChecks;
    // The signed lane difference is also the direction: player in lane 2 and wagon in lane 0 gives
    // 2, and one change crosses both lanes. The check for riders beside it can refuse the move.
    const int behind = mPlayerContestant.CurrentLane - contestant.CurrentLane;
    if (behind == 0 || !SwitchLanes(contestant, behind, true)) return;
    unit->PlaySoundSet("BossVan_Rev");
    unit->PlayAnim("Swerve", false, std::nullopt, true);
}

// While the shake time runs, the sprite child jumps around its rest place and the unit's own
// position stays untouched, so lanes and hits are not disturbed.
void FWorldVanChase::UpdateShake(FBikeContestant& contestant) {
    FUnit* unit = contestant.Unit();
    engine::GameObject* vis = unit ? VisOf(*unit) : nullptr;
    if (Gametime() < contestant.ShakeUntilTime) {
        math::FRandom& random = math::FRandom::Generic();
        const float angle = random.RangeFloat(0.0f, 2.0f * std::numbers::pi_v<float>);
        // The square root spreads the points evenly over the disc instead of crowding the centre.
        // A draw of 0.25 gives half the radius, 0.05, and that inner disc holds a quarter of the
        // area.
        const float radius = std::sqrt(random.RangeFloat(0.0f, 1.0f)) * cShakeRadius;
        if (vis) vis->SetLocalPosition({std::cos(angle) * radius, std::sin(angle) * radius, 0.0f});
        return;
    }
    // Zero or less means that no shake is pending. The -1 set below makes the ending run once per
    // shake.
    if (contestant.ShakeUntilTime <= 0.0f) return;
    if (vis) vis->SetLocalPosition(engine::Vector3(0.0f));
    contestant.ShakeUntilTime = -1.0f;
    if (contestant.ShakeHoldsInput) {
        contestant.ShakeHoldsInput = false;
        contestant.SetInputEnabled(true);
    }
}

void FWorldVanChase::HitContestant(FBikeContestant* contestant, int damage) {
    engine::Ref<FUnit> unit(contestant ? contestant->Unit() : nullptr);
    if (!unit) return;
    FlashUnit(unit.Get());
    // An idle rider gets a fresh shake time, so a second hit during a shake moves its end later.
    // In other states a running shake is left alone. At game time 0 the smallest positive float
    // keeps the value above zero, which UpdateShake needs to see a shake to end.
    if (contestant->State == ContestantStates::IDLE) {
        contestant->ShakeUntilTime = Gametime() + (unit->IsPlayer ? cPlayerShakeSeconds : cVanShakeSeconds);
    } else if (contestant->ShakeUntilTime <= 0.0f) {
        // A time already reached, so that the next update ends the shake at once and gives the input back.
        contestant->ShakeUntilTime = std::max(Gametime(), std::numeric_limits<float>::min());
    }
    // Kept so that ShowVanDamage can tell whether the hit really changed the health.
    const int before = unit->HP();
    unit->SetHP(before - damage);
    // One disable per shake: its end gives back exactly one.
    if (!contestant->ShakeHoldsInput) {
        contestant->ShakeHoldsInput = true;
        contestant->SetInputEnabled(false);
    }
    if (dynamic_cast<FUnitAIBossVan*>(unit->AI()))
        ShowVanDamage(*unit, before);
    else
        unit->PlayAnim("Hit", false, std::nullopt, true);
}

// Shows a hit on the wagon after its health has been set: sound, look, health bar, then
// animations.
void FWorldVanChase::ShowVanDamage(FUnit& van, int hpBefore) {
    auto* ai = dynamic_cast<FUnitAIBossVan*>(van.AI());
    if (!ai) return;
    van.PlaySoundSet("BossVan_Hit");
    const int hp = van.HP();
    // At or above cChargeBelowHP the index stays as it was. Below it the look is 2, and from
    // cThirdLookHP down it is 3.
    if (hp < cChargeBelowHP) ai->AnimIndex = hp <= cThirdLookHP ? 3 : 2;
    if (IWorldPage* page = WorldPage(); page && van.ProtoUnit) {
        // Both numbers are lowered by one, so the bar is empty at 1 health. With a full health of
        // 10, 4 left shows as 3 of 9.
        page->SetBossHealth(hp - 1, van.ProtoUnit->Health() - 1);
        page->FlashBossHealth();
    }
    van.PlayAnim("Hit", false, std::nullopt, true);
    // Queued behind the hit animation, and only when the health has just landed on one of the two
    // values. A hit that leaves the health unchanged does not replay it.
    if (hp != hpBefore && (hp == cSecondLookHP || hp == cThirdLookHP)) van.QueueAnim("Transition", false);
}

// The scenery.

void FWorldVanChase::LeapfrogBackground() {
    // Moves scenery that has fallen behind the view to the front, so a few sprites cover an
    // endless road.
    engine::Camera* camera = Camera();
    FRoom* room = CurrentRoom();
    if (!camera || !room) return;
    const float width = static_cast<float>(room->Width());
    const float left = camera->Go().Position().x - mCameraHalfWidth;
    for (const auto& weak : mWorldSprites) {
        engine::GameObject* go = weak.Get();
        if (!go) continue;
        engine::Vector3 p = go->Position();
        if (p.x - left < -width) {
            // Two widths let a pair of sprites take turns. With width 20 and the view's left edge
            // at 100, sprites stand at 79 and 99; the first lies 21 behind and jumps to 119, one
            // width past the other.
            p.x += 2.0f * width;
            go->SetPosition(p);
        }
    }
}

void FWorldVanChase::UpdateLaneWarningBubbles(float dt, const LaneFlags& flags) {
    engine::Camera* camera = Camera();
    for (int lane = 0; lane < cLaneCount; ++lane) {
        FAnimationController* bubble = mLaneWarningBubbles[static_cast<std::size_t>(lane)].Get();
        engine::GameObject* go = bubble ? bubble->GO() : nullptr;
        if (!go) continue;
        const bool warn = flags[static_cast<std::size_t>(lane)];
        // Only a change of state goes on, so the spawn animation starts once per warning and is
        // not restarted on each step.
        if (warn == go->ActiveSelf()) continue;
        go->SetActive(warn);
        if (!warn) continue;
        bubble->PlayAnim(FAnimDefManager::GetAnimTypeID("Spawn"), false, std::nullopt, false, true);
        bubble->QueueAnim(FAnimDefManager::GetAnimTypeID("Play"), true);
    }
    // This pass includes hidden bubbles and follows the camera's x. With the camera at 100 and a
    // half width of 8 they sit at 107.5; their height is left alone.
    for (int lane = cLaneCount - 1; lane >= 0; --lane) {
        FAnimationController* bubble = mLaneWarningBubbles[static_cast<std::size_t>(lane)].Get();
        if (!bubble || !bubble->GO()) continue;
        bubble->Update(dt);
        if (!camera) continue;
        engine::Vector3 p = bubble->GO()->Position();
        p.x = camera->Go().Position().x + mCameraHalfWidth - cBubbleInset;
        bubble->GO()->SetPosition(p);
    }
}

// Obstacles.

void FWorldVanChase::SpawnObstacle() {
    math::FRandom& random = math::FRandom::Generic();
    // One or two of the three lanes are filled, so a wave leaves at least one lane open.
    const int count = random.RangeInt(cMinWave, cMaxWave);
    std::vector<int> free{0, 1, 2};
    for (int i = 0; i < count && !free.empty(); ++i) {
        const int pick = random.RangeIntExclusive(0, static_cast<int>(free.size()));
        const int lane = free[static_cast<std::size_t>(pick)];
        // A drawn lane leaves the list, so a wave cannot put two obstacles in the same lane.
        free.erase(free.begin() + pick);
        SpawnObstacleInLane(lane);
    }
    if (FSoundManager* sound = FApp::SoundManager.get()) sound->PlaySoundSet("BossVan_ObstacleAhead");
    const float gap = random.RangeFloat(cMinWaveGap, cMaxWaveGap);
    // The cap keeps the gap strictly below 5 seconds: a draw of exactly 5 becomes the next smaller
    // float.
    mNextObstacleSpawn = Gametime() + std::min(gap, std::nextafter(cMaxWaveGap, 0.0f));
}

void FWorldVanChase::SpawnObstacleInLane(int lane) {
    engine::Camera* camera = Camera();
    if (lane < 0 || lane >= cLaneCount || !camera) return;
    const std::vector<std::string>& names = mObstacleProtoUnits[static_cast<std::size_t>(lane)];
    if (names.empty()) return;
    const int pick = math::FRandom::Generic().RangeInt(0, static_cast<int>(names.size()) - 1);
    int id = -1;
    // The unit is created at the zero point and moved into place below. A failed spawn just leaves
    // the lane empty for this wave.
    if (SpawnUnitAtPosition(names[static_cast<std::size_t>(pick)], math::FPoint2::zero, id, true) !=
        FRoom::SpawnUnitResult::Success)
        return;
    FUnit* unit = GetUnitByID(id);
    if (!unit || !unit->GO()) return;
    const engine::Vector3 height = mLanes[static_cast<std::size_t>(lane)];
    // The lane's exact height is copied, which is what lets GetCurrentLane recognise the
    // obstacle's lane later.
    unit->GO()->SetPosition({camera->Go().Position().x + mCameraHalfWidth + cObstacleStartBeyond, height.y, height.z});
    mObstacles.emplace_back(unit);
}

void FWorldVanChase::RemoveObstaclesBehindView() {
    engine::Camera* camera = Camera();
    if (!camera) return;
    // With the camera at 100 and a half width of 8, obstacles left of x 91 go. Passing no hitter
    // removes them outright, without flight or effect.
    const float goneX = camera->Go().Position().x - mCameraHalfWidth - cGoneBeyondEdge;
    const std::vector<engine::Ref<FUnit>> obstacles = mObstacles;
    for (auto it = obstacles.rbegin(); it != obstacles.rend(); ++it)
        if ((*it)->GO() && (*it)->GO()->Position().x < goneX) RemoveObstacle(it->Get(), nullptr);
}

void FWorldVanChase::RemoveObstacle(FUnit* unit, FUnit* hitBy) {
    const auto found = std::find_if(mObstacles.begin(), mObstacles.end(),
                                    [unit](const engine::Ref<FUnit>& o) { return o.Get() == unit; });
    // Units not on the list are ignored, so a second call for the same obstacle does nothing.
    if (!unit || found == mObstacles.end()) return;
    // The list may hold the last counted reference, so this one keeps the unit usable after the
    // erase.
    engine::Ref<FUnit> keep(unit);
    mObstacles.erase(found);
    if (!hitBy || !unit->GO()) {
        RemoveUnitImmediate(unit);
        return;
    }
    // Read before the flight begins, so the effect appears where the hit happened.
    const engine::Vector3 at = unit->GO()->Position();
    FlyOff(*unit);
    const std::string effect = hitBy->IsPlayer ? "PoofEffect" : "SmallExplosion";
    SpawnEffect(effect, Owner(), {at.x, at.y}, cEffectSortingOrder, false);
}

void FWorldVanChase::FlyOff(FUnit& unit) {
    engine::Camera* camera = Camera();
    engine::GameObject* go = unit.GO();
    if (!camera || !go) return;
    // Riding with the view, it is thrown back past the riders whatever the scroll.
    go->SetParent(&camera->Go(), true);
    // Read after the change of parent, so the path is in the camera's space.
    const engine::Vector3 p0 = go->LocalPosition();
    const float rise = math::FRandom::Generic().RandBool() ? cFlyOffRise : -cFlyOffRise;
    const engine::Vector3 p1 = p0 + engine::Vector3(cFlyOffAhead, rise, 0.0f);
    // From local (-3, 0) with an upward rise and a half height of 5, the path runs through (-1, 1)
    // to (-8, 1).
    const engine::Vector3 p2 = p1 + engine::Vector3(-(mCameraHalfHeight + cFlyOffBack), 0.0f, 0.0f);
    engine::TweenEngine::Path(go, "LocalPosition", {p0, p1, p2}, cFlyOffSeconds)
        ->SetUpdate(engine::TweenUpdate::Manual);
    // The tween may outlast the world or the unit, so its callback holds weak references and tests
    // both.
    engine::Weak<FWorldVanChase> self(this);
    engine::Weak<FUnit> thrown(&unit);
    // The turn lasts as long as the path, so its end also marks the end of the flight, when the
    // unit is removed.
    engine::TweenEngine::By(go, "LocalEulerAngles", engine::Vector3(0.0f, 0.0f, cFlyOffTurnDegrees), cFlyOffSeconds)
        ->SetEase(engine::Ease::BackIn)
        ->OnComplete([self, thrown] {
            if (self && thrown && self->StillPlaying()) self->RemoveUnitImmediate(thrown.Get());
        });
}

void FWorldVanChase::RemoveUnitImmediate(FUnit* unit) {
    if (!unit) return;
    // Stops slides and flights first, so no tween goes on driving an object that is being removed.
    if (unit->GO()) engine::TweenEngine::KillTweensOf(unit->GO());
    RemoveUnit(unit, 0.0f);
}

}  // namespace game
