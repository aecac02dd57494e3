// The wagon's charges and shots, the win with its explosions, and the way on to the next map.

#include <vector>

#include "anim/audio/FSoundManager.h"
#include "app/FApp.h"
#include "core/FLog.h"
#include "data/FProtoWorld.h"
#include "data/FWorldManager.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenEngine.h"
#include "math/FRandom.h"
#include "units/FUnit.h"
#include "units/FUnitAIBase.h"
#include "units/actions/FUnitActionAttack.h"
#include "world/chase/FWorldVanChase.h"

namespace game {

namespace {

constexpr std::string_view cVisName = "Vis";
constexpr std::string_view cCharge = "Charge";
constexpr std::string_view cFire = "Fire";
constexpr std::string_view cFinalCharacter = "Orrin";
/// Game seconds added to every wait between two wagon events.
constexpr float cVanEventPause = 2.0f;
// Added to cVanEventPause: checks come 6 seconds apart while the wagon can only charge, 4.5 once
// it also fires, and 7 while it can do neither.
constexpr float cChargingVanEventGap = 4.0f;
constexpr float cFiringVanEventGap = 2.5f;
// The charge.
constexpr float cWindUpSeconds = 1.0f;
constexpr float cLungeSeconds = 0.6f;
constexpr float cLungeShortOfPlayer = 1.0f;
constexpr float cStunnedSeconds = 2.0f;
constexpr int cChargeDamage = 2;
constexpr float cAimSeconds = 1.0f;
constexpr float cAfterShotSeconds = 1.0f;
// The win.
constexpr float cWinShakeSeconds = 200.0f;
constexpr float cSinkSeconds = 7.0f;
constexpr float cBlowUpSeconds = 5.0f;
constexpr float cExplosionGap = 0.15f;
constexpr int cExplosionsPerBang = 5;
constexpr int cEffectSortingOrder = 200;

}  // namespace

// Asked on every logic step, but mRaceComplete lets the win through once. The wagon counts as
// beaten at 1 health point, so its unit is still there for the explosions.
void FWorldVanChase::CheckEndConditions() {
    FUnit* van = mVanContestant.Unit();
    if (mRaceComplete || !van) return;
    if (van->HP() < cBeatenBelowHP) {
        Win();
        mRaceComplete = true;
        mNextObstacleSpawn = -1.0f;
        // Walks a copy, because RemoveObstacle works on mObstacles and could change the list under
        // the loop.
        const std::vector<engine::Ref<FUnit>> obstacles = mObstacles;
        for (const auto& obstacle : obstacles) RemoveObstacle(obstacle.Get(), nullptr);
        return;
    }
    if (Gametime() >= mNextVanEventCheck) ChooseVanEvent();
}

// Health picks the choices: at 8 or more none, from 7 to 5 only the charge, below 5 charge or shot
// at random. Falling below a threshold shortens the gap as well.
void FWorldVanChase::ChooseVanEvent() {
    const int hp = mVanContestant.Unit() ? mVanContestant.Unit()->HP() : 0;
    mPossibleVanEvents.clear();
    float gap = cDefaultTimeBetweenVanEvents;
    if (hp < cChargeBelowHP) {
        mPossibleVanEvents.emplace_back(cCharge);
        gap = cChargingVanEventGap;
    }
    if (hp < cFireBelowHP) {
        mPossibleVanEvents.emplace_back(cFire);
        gap = cFiringVanEventGap;
    }
    // One event at a time: two would fight over the wagon's state.
    if (!mPossibleVanEvents.empty() && !mVanEventRoutine) {
        const std::string event = math::FRandom::Generic().GetRandomElement(mPossibleVanEvents);
        // On the world, so that a quit or reload ends it.
        mVanEventRoutine = engine::StartTask(this, event == cCharge ? DoVanCharge() : DoVanFireGun());
    }
    // Moved on even when no event was started, so a busy or still healthy wagon is asked again
    // after the gap and not on every step.
    mNextVanEventCheck = Gametime() + cVanEventPause + gap;
}

void FWorldVanChase::StopVanEvent() {
    mVanEventRoutine.Stop();
    // The empty handle is what ChooseVanEvent and VanEventRunning() read as no event running.
    mVanEventRoutine = {};
}

engine::Task FWorldVanChase::WaitGameSeconds(float seconds) {
    // The end is fixed once as a point in game time, so a pause in between delays it by just as
    // long as the pause lasts.
    const float end = Gametime() + seconds;
    auto passed = engine::WaitUntil([this, end] { return Gametime() >= end; });
    co_await passed;
}

engine::Task FWorldVanChase::DoVanCharge() {
    engine::Ref<FUnit> van(mVanContestant.Unit());
    if (!van || !van->GO()) co_return;
    engine::Weak<engine::GameObject> vis(van->GO()->Find(cVisName));
    // The charge is aimed at the lane the wagon is in now. The hit is judged against this number
    // later, so the player escapes by being in another lane when the lunge ends.
    const int lane = mVanContestant.CurrentLane;
    if (!IsObstacleInLane(lane)) SpawnObstacleInLane(lane);
    van->ShowEmote("Anger", false, 0.0f, 0.0f);
    mVanContestant.State = ContestantStates::CHARGING;
    auto windUp = WaitGameSeconds(cWindUpSeconds);
    co_await windUp;

    van->PlaySoundSet("BossVan_Rev");
    FUnit* player = mPlayerContestant.Unit();
    if (vis && player) {
        // Worked out after the wind-up from where both are by then. With the player at x = 14 and
        // the picture at x = 10 the reach is 14 - 10 - 1 = 3 tiles. Only the picture lunges; the
        // unit keeps its place.
        const float reach = player->Position().x - vis->Position().x - cLungeShortOfPlayer;
        engine::TweenEngine::To(vis.Get(), "LocalPosition", engine::Vector3(reach, 0.0f, 0.0f), cLungeSeconds)
            ->SetEase(engine::Ease::QuadIn)
            ->SetUpdate(engine::TweenUpdate::Manual);
    }
    auto lunge = WaitGameSeconds(cLungeSeconds);
    co_await lunge;

    // Decided by lane alone once the lunge is over, not by the distance between the two.
    const bool hit = mPlayerContestant.CurrentLane == lane;
    if (hit) {
        HitContestant(&mPlayerContestant, cChargeDamage);
    } else {
        mVanContestant.State = ContestantStates::STUNNED;
        van->PlayAnim("Stun", true, std::nullopt, true);
    }
    if (vis)
        engine::TweenEngine::To(vis.Get(), "LocalPosition", engine::Vector3(0.0f), cLungeSeconds)
            ->SetEase(engine::Ease::QuadOut)
            ->SetUpdate(engine::TweenUpdate::Manual);
    auto back = WaitGameSeconds(cLungeSeconds);
    co_await back;
    // Only a miss costs the stun: a charge that hits takes 1 + 0.6 + 0.6 = 2.2 game seconds, one
    // that misses 4.2.
    if (!hit) {
        auto stunned = WaitGameSeconds(cStunnedSeconds);
        co_await stunned;
    }
    mVanContestant.State = ContestantStates::IDLE;
    // Comes last, since an empty handle allows the next event and that one sets the wagon's state
    // for itself.
    mVanEventRoutine = {};
}

engine::Task FWorldVanChase::DoVanFireGun() {
    engine::Ref<FUnit> van(mVanContestant.Unit());
    if (!van) co_return;
    van->ShowEmote("Surprise", false, 0.0f, 0.0f);
    mVanContestant.State = ContestantStates::FIRING;
    auto aim = WaitGameSeconds(cAimSeconds);
    co_await aim;

    // Fetched after the aiming, as the player's unit may have changed by then. Without a player or
    // an AI no shot is queued, but the event still runs to its end and frees the handle.
    FUnit* player = mPlayerContestant.Unit();
    if (FUnitAIBase* ai = van->AI(); ai && player)
        ai->AddAction(engine::Make<FUnitActionAttack>(GetNextActionID(), van.Get(), player, false, "Attack").Get());
    auto after = WaitGameSeconds(cAfterShotSeconds);
    co_await after;
    mVanContestant.State = ContestantStates::IDLE;
    mVanEventRoutine = {};
}

// Only starts the sequence, which then runs over several seconds as a task of the world, so that
// the fixed step is not held up.
void FWorldVanChase::Win() {
    engine::StartTask(this, DoWin());
}

void FWorldVanChase::Lose() {
    StopVanEvent();
    if (FUnit* player = mPlayerContestant.Unit()) player->Die();
    EndBossEncounter(false);
}

engine::Task FWorldVanChase::DoWin() {
    // A charge still running would set the wagon's state and move its picture during the sinking.
    StopVanEvent();
    engine::Ref<FUnit> van(mVanContestant.Unit());
    engine::Camera* camera = Camera();
    if (!van || !van->GO() || !camera) co_return;
    // Far longer than the explosions last, so the wagon shakes right up to the change of map.
    mVanContestant.ShakeUntilTime = Gametime() + cWinShakeSeconds;
    SetInputEnabled(false);
    EndBossEncounter(true);
    van->PlayAnim("Hit", true, std::nullopt, true);
    engine::TweenEngine::KillTweensOf(van->GO());
    // Ends one tile below the view: with the camera at y = 2.5 and a half height of 3 that is
    // -1.5. The explosions last about 5 seconds and the sinking 7, so the level's end begins while
    // the wagon is still going down.
    engine::TweenEngine::To(van->GO(), "PositionY", camera->Go().Position().y - mCameraHalfHeight - 1.0f, cSinkSeconds)
        ->SetUpdate(engine::TweenUpdate::Manual);

    math::FRandom& random = math::FRandom::Generic();
    float blowUp = cBlowUpSeconds;
    // Starts above the limit so that the bang sounds on the first pass. After that it sounds on
    // every sixth pass, about 0.9 seconds apart.
    int counter = cExplosionsPerBang + 1;
    while (true) {
        if (van->GO()) {
            const float x = random.RangeFloat(0.0f, 1.0f);
            const float y = random.RangeFloat(-0.5f, 0.5f);
            SpawnEffect("SmallExplosion", van->GO(), {x, y}, cEffectSortingOrder, true);
        }
        co_await engine::WaitSeconds{cExplosionGap};
        if (!StillPlaying()) co_return;
        if (counter > cExplosionsPerBang) {
            van->PlaySoundSet("BossVan_Explode");
            counter = 0;
        }
        ++counter;
        blowUp -= cExplosionGap;
        // Takes 0.15 off for each pass, so the loop ends after 34 passes, about 5.1 seconds.
        if (blowUp <= 0.0f) break;
    }
    engine::StartTask(this, EndLevel());
}

engine::Task FWorldVanChase::EndLevel() {
    // The chase may be ridden before Orrin joins: then the next world gives the player back the slot's character.
    PlayPlayerAs(std::string(cFinalCharacter), true);
    const FProtoWorld* proto = ProtoWorld();
    // The decltype gives both branches the same iterator type. Without a proto the iterator is
    // blank, so the test below must ask for the proto first.
    const auto found = proto ? proto->LoadData.find("LeadsTo") : decltype(proto->LoadData.end()){};
    if (!proto || found == proto->LoadData.end()) {
        FApp::DestroyWorld(true);
        co_return;
    }
    const std::string& leadsTo = found->second;
    const std::size_t dot = leadsTo.find('.');
    // The text up to the first dot is the map: "Harbour.Gate" gives "Harbour". Without a dot the
    // name stays empty and the setting is refused below.
    const std::string map = dot == std::string::npos ? std::string() : leadsTo.substr(0, dot);
    const FWorldManager* catalogue = FApp::WorldManager.get();
    const bool known = catalogue && catalogue->ProtoWorlds().find(map) != catalogue->ProtoWorlds().end();
    if (dot == std::string::npos || !known) {
        // The finished chase has nowhere to go: rather than leave the player on it without input, the main
        // menu comes back.
        core::FLog::KilnWarning(
            "Bike race map has wrong formatting for LeadsTo property. Expected {World Name}.{Entry Name} "
            "received : " +
            leadsTo);
        FApp::DestroyWorld(true);
        co_return;
    }
    const std::size_t next = leadsTo.find('.', dot + 1);
    FPlayerStartParams start;
    // The entry runs from the first dot to the second or to the end, so "Harbour.Gate.West" enters
    // at "Gate" and the rest is ignored.
    start.EntryPoint = leadsTo.substr(dot + 1, next == std::string::npos ? std::string::npos : next - dot - 1);
    TryWorldTransition(map, nullptr, start);
}

}  // namespace game
