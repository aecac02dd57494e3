// The campaign played by clicks: the fixture that plays it, and what every chapter's steps share. Each chapter's
// steps are in a file of their own (CampaignEarlySteps, CampaignMiddleSteps, CampaignLateSteps); the route that
// strings them together, and the test, in CampaignTest.
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>

#include "app/FPlayerStats.h"
#include "math/FPoint2.h"
#include "play/ProgramFixture.h"
#include "support/FLogCapture.h"
#include "support/GameProgram.h"
#include "support/PlayDriver.h"
#include "units/FUnit.h"
#include "units/FUnitAIBase.h"
#include "world/FWorld.h"

namespace play_tests {

/// A door's opening once its plate or lever is met, and a boss's showing before the fight takes input.
inline constexpr float cDoorSeconds = 4.0f;
inline constexpr float cIntroSeconds = 20.0f;
/// The longest a boss fight by clicks may take.
inline constexpr float cFightSeconds = 240.0f;
/// Tries at a boss fight, and the time a fall and the world's loading again take.
inline constexpr int cBossTries = 3;
inline constexpr float cFallSeconds = 60.0f;
/// More than any boss leaves.
inline constexpr int cMostLoot = 30;
/// A beaten boss's going.
inline constexpr float cLeaveSeconds = 15.0f;
/// A scene's lines, or a world's coming after it.
inline constexpr float cSceneSeconds = 20.0f;

/// Plays the campaign from the title page by clicks: the steps of every chapter, and what they share.
class CampaignSteps : public ProgramFixture {
public:
    /// One step of the route: what a player does in one place.
    struct Step {
        const char* name;
        void (CampaignSteps::*play)();
    };

protected:
    void SetUp() override;
    void TearDown() override;

    static game::FWorld& World() { return *testing_support::GameProgram::World(); }
    static game::FUnit& Player() { return *testing_support::GameProgram::Player(); }
    static bool Idle() {
        return testing_support::GameProgram::World() && World().InputEnabled() &&
               testing_support::GameProgram::Player() && Player().AI() && Player().AI()->Actions().empty();
    }
    /// Tiles between the player and a unit, along the grid.
    static int Distance(const game::FUnit& unit);

    // ---- Steps shared by the chapters (CampaignSteps.cpp) ----

    void PickUpEach(std::initializer_list<const char*> names);
    /// Expects the slot to hold each collectible, and prints a line of those it lacks.
    static void ExpectHeld(std::span<const char* const> collectibles);
    /// The Crispel a boss leaves in the current room, and the rest of what it leaves, walked onto until taken.
    void TakeTheCrispel(const std::string& collectible);
    /// Clicks what `target` gives whenever the player stands idle, until `done` holds.
    bool ClickUntil(const std::function<math::FPoint2()>& target, const std::function<bool()>& done, float seconds);
    /// Walks to each tile in turn, one click each.
    template <std::size_t N>
    void WalkAlong(const math::FPoint2 (&tiles)[N]) {
        for (const math::FPoint2 tile : tiles)
            ASSERT_TRUE(Game().WalkTo(tile))
                << tile.x << ", " << tile.y << " from " << Player().TilePosition().x << ", "
                << Player().TilePosition().y << " in " << testing_support::PlayDriver::WorldName();
    }
    /// Out of a dungeon by its stair, back to the town's door it was entered by.
    void LeaveBy(const std::string& town);
    /// Walks into the room of the named unit and beats every foe in it. A fall sets the player back at the last
    /// save; the room is walked into and fought again, as a player does.
    void ClearTheRoomOf(const std::string& name);

    // ---- The town, the first three chapters and the weir mill (CampaignEarlySteps.cpp) ----

    void TheTown();
    void QuitAndContinue();
    void TheQuay();
    void TheCistern();
    void TheStrongroom();
    void TheWatchHouse();
    void TheTollhouse();
    void TheWeirmill();
    /// Walks to the tile below the shop's goods, with their price in the purse.
    void BelowTheGoods(const std::string& goods);
    /// Buys the shop's goods by a walk onto them from below the counter.
    void BuyFromBelow(const std::string& goods);
    /// Buys the goods and clicks through the lines their find brings.
    void BuyAndHear(const std::string& goods);
    /// Picks up the tonic when a heart is short.
    void TakeWhenHurt(const std::string& tonic);
    /// Clicks the sweep pipe (which makes Corwin the player) until he comes out at the entry it leads to.
    void ThroughThePipe(const std::string& pipe, const std::string& arrival);

    // ---- Chapters four to six (CampaignMiddleSteps.cpp) ----

    void TheGearworks();
    void TheChase();
    void TheAlembic();
    /// The way in to the alchemist and his fight; a fall sets the player back in the square, to try again.
    void FaceTheAlchemist(bool& won);
    /// Clicks Tamsin's pool until the player, made Tamsin by the click, has dived and come up at `arrival`.
    void DiveThrough(const std::string& pool, math::FPoint2 arrival);

    // ---- Chapters seven and eight, and the ending (CampaignLateSteps.cpp) ----

    void TheAthenaeum();
    /// The reading hall's hooped cask, sprung by Bram's mallet, and the coins it spills.
    void TheHoopedCask();
    /// The gallery's lever, turned by a shot of Orrin's sling, and the map room it opens.
    void TheGalleryAndTheMapRoom();
    void FaceTheStand(bool& won);
    void TheDrownedChapel();
    /// The mere-weed across the side chapel's arch, burnt by Rowenna's flare, and the side chapel beyond.
    void TheSideChapel();
    void FaceTheUndertow(bool& won);
    void TheLampRoom();
    /// Where the player stands, as whom, with what health: for a failure's message.
    static std::string Where();
    /// The names of the collectibles the slot does not hold yet, with blanks between; empty when it holds all.
    static std::string MissingCollectibles();

    std::unique_ptr<testing_support::FLogCapture> mLog;
};

}  // namespace play_tests
