// Games started one after another in one process, each by a new player: a second game must play as the first one
// did, as it would in a process of its own, so nothing of the first game's world, units or pages may reach it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/LaidOutAssets.h"

#include "app/FPlayerStats.h"
#include "support/EngineFixture.h"
#include "support/GameProgram.h"
#include "support/PlayDriver.h"
#include "support/TempFolder.h"
#include "units/FUnit.h"

namespace hardening_tests {
namespace {

using math::FPoint2;
using testing_support::GameProgram;
using testing_support::PlayDriver;

/// Programs started in turn; the second is where a leaked static shows.
constexpr int cPrograms = 2;

class GamesInOneProcessTest : public testing_support::EngineFixture {};

TEST_F(GamesInOneProcessTest, EachNewGameTakesTheSquaresFirstCoin) {
    for (int program = 0; program < cPrograms; ++program) {
        SCOPED_TRACE("program " + std::to_string(program));
        testing_support::TempFolder data("player");
        GameProgram game(content_tests::LaidOutAssets(), data.Path());
        PlayDriver play(game);
        ASSERT_TRUE(game.WaitForTitlePage());
        ASSERT_TRUE(game.PlayFromTitlePage());
        const FPoint2 start = GameProgram::Player()->TilePosition();
        ASSERT_TRUE(game.WalkTo({start.x - 3, start.y}));
        const int pocket = PlayDriver::Stats().Coins();
        ASSERT_NO_FATAL_FAILURE(play.PickUp("Coin0"));
        EXPECT_EQ(PlayDriver::Stats().Coins(), pocket + 1);
    }
}

}  // namespace
}  // namespace hardening_tests
