// What the campaign's steps share: picking up, a boss's Crispel, clicking until something holds, clearing a room.
#include "play/CampaignSteps.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include "hud/pages/FPageDungeonComplete.h"
#include "math/FRandom.h"

#include "hud/FHUD.h"

namespace play_tests {

using game::FUnit;
using math::FPoint2;
using testing_support::GameProgram;
using testing_support::PlayDriver;

void CampaignSteps::SetUp() {
    ProgramFixture::SetUp();
    mLog = std::make_unique<testing_support::FLogCapture>();
}
// The log capture, made last in SetUp, is released only after the player driver and the game, so
// it is still in place while they are torn down.
void CampaignSteps::TearDown() {
    mPlay.reset();
    mGame.reset();
    mLog.reset();
    // The draws of the tests after this one are the clock's again.
    math::FRandom::Generic().SetSeed(-1);
    ProgramFixture::TearDown();
}

// Sums the steps across and down without regard to walls: a unit 3 tiles across and 2 down is 5
// away. Needs a player in the world.
int CampaignSteps::Distance(const FUnit& unit) {
    const FPoint2 d = unit.TilePosition() - Player().TilePosition();
    return std::abs(d.x) + std::abs(d.y);
}

void CampaignSteps::PickUpEach(std::initializer_list<const char*> names) {
    for (const char* name : names) ASSERT_NO_FATAL_FAILURE(Play().PickUp(name));
}
// Gathers all the missing names before it fails, so one run reports the whole list, and the step
// goes on afterwards because this is an expectation, not an assertion.
void CampaignSteps::ExpectHeld(std::span<const char* const> collectibles) {
    std::string lacking;
    for (const char* name : collectibles)
        if (!Stats().HasCollectible(name)) lacking += std::string(lacking.empty() ? "" : ", ") + name;
    EXPECT_TRUE(lacking.empty()) << "the slot lacks " << lacking;
    if (!lacking.empty()) std::printf("[campaign] the slot lacks %s\n", lacking.c_str());
}
void CampaignSteps::TakeTheCrispel(const std::string& collectible) {
    // Wider than `crispel` below: it also matches other loot by its name's prefix. Both look
    // afresh at each call, since every pick-up changes what lies there.
    const auto lying = [&collectible] {
        return PlayDriver::Nearest([&collectible](const FUnit& unit) {
            return unit.ProtoCollectibleName == collectible || unit.Name.starts_with("Loot_");
        });
    };
    // What a boss leaves falls a moment after it goes; one that falls onto the player's own tile is taken as
    // it lands.
    Game().StepUntil([&] { return lying() || Stats().HasCollectible(collectible); }, cLeaveSeconds);
    ASSERT_NO_FATAL_FAILURE(Play().CloseTheDungeonPage());
    const auto crispel = [&collectible] {
        return PlayDriver::Nearest(
            [&collectible](const FUnit& unit) { return unit.ProtoCollectibleName == collectible; });
    };
    // Ends when nothing lies there, when the collectible is held, or after cMostLoot pick-ups. The
    // Crispel goes first whenever it is in sight; other loot is taken only while it is not.
    for (int tries = 0; lying() && !Stats().HasCollectible(collectible) && tries < cMostLoot; ++tries) {
        if (crispel()) {
            ASSERT_NO_FATAL_FAILURE(Play().PickUp(*crispel()));
            ASSERT_NO_FATAL_FAILURE(Play().CloseTheDungeonPage());
            continue;
        }
        ASSERT_NO_FATAL_FAILURE(Play().PickUp(*lying()));
        ASSERT_NO_FATAL_FAILURE(Play().CloseTheDungeonPage());
    }
    // Also catches a wait above that ran out, as its result is not looked at there.
    ASSERT_TRUE(Stats().HasCollectible(collectible)) << collectible;
    // Its page follows the fanfare.
    Game().StepUntil([] { return GameProgram::TopPage() == PlayDriver::Hud().PageDungeonComplete.Get(); },
                     PlayDriver::cActSeconds);
    ASSERT_NO_FATAL_FAILURE(Play().CloseTheDungeonPage());
    ASSERT_NO_FATAL_FAILURE(Play().GatherLoot());
}
/// Clicks what `target` gives whenever the player stands idle, until `done` holds.
bool CampaignSteps::ClickUntil(const std::function<FPoint2()>& target, const std::function<bool()>& done,
                               float seconds) {
    return Game().StepUntil(
        [&] {
            // Checked before the click so that no stray click follows once the goal holds.
            // `target` is asked again for each click, so it may give a different tile each time.
            if (done()) return true;
            if (Idle()) Game().ClickTile(target());
            return done();
        },
        seconds);
}
/// Walks to each tile in turn, one click each.
void CampaignSteps::LeaveBy(const std::string& town) {
    ASSERT_NO_FATAL_FAILURE(Play().TakeTheWay("ToQuay", town));
}
void CampaignSteps::ClearTheRoomOf(const std::string& name) {
    constexpr int cTries = 3;
    FUnit* unit = Unit(name);
    ASSERT_NE(unit, nullptr) << name;
    // Kept instead of the unit, because a fall brings a new world and later attempts need only the
    // place.
    const FPoint2 tile = unit->TilePosition();
    for (int attempt = 0; attempt < cTries; ++attempt) {
        ASSERT_NO_FATAL_FAILURE(Play().WalkIntoRoomOf(tile)) << name;
        // Tells a fall from a won fight: once the current world is no longer this one, the foes
        // fought belong to the past.
        const engine::Weak<game::FWorld> world(GameProgram::World());
        for (int foes = 0; foes < 8 && world && GameProgram::World() == world.Get(); ++foes) {
            FUnit* foe = PlayDriver::NearestFoe();
            if (!foe) return;
            Play().Fight(*foe);
        }
        // The loop looks for foes only before a fight, so a room emptied by the eighth fight is
        // noticed here.
        if (GameProgram::World() == world.Get() && !PlayDriver::NearestFoe()) return;
        ASSERT_TRUE(
            Game().StepUntil([&world] { return GameProgram::World() && GameProgram::World() != world.Get(); }, 120.0f));
        ASSERT_TRUE(Game().WaitForWorld());
    }
    // Reached only when every attempt ended in a change of world.
    FAIL() << "the foes by " << name << " still stand; health " << Stats().Health();
}

}  // namespace play_tests
