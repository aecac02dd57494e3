#pragma once

#include <memory>
#include <string>

#include "content/LaidOutAssets.h"

#include "math/FPoint2.h"
#include "support/EngineFixture.h"
#include "support/GameProgram.h"
#include "support/PlayDriver.h"
#include "support/TempFolder.h"

namespace play_tests {

/// A test that plays the whole program by the mouse: a data folder of its own, the program started on it at its
/// title page as `main` starts it, and the shared play driver over it.
class ProgramFixture : public testing_support::EngineFixture {
protected:
    void TearDown() override {
        mPlay.reset();
        mGame.reset();
        EngineFixture::TearDown();
    }

    testing_support::GameProgram& Game() { return *mGame; }
    testing_support::PlayDriver& Play() { return *mPlay; }
    static game::FHUD& Hud() { return testing_support::PlayDriver::Hud(); }
    static game::FPageMeridianWorld& WorldPage() { return testing_support::PlayDriver::WorldPage(); }
    static game::FPlayerStats& Stats() { return testing_support::PlayDriver::Stats(); }
    static game::FUnit* Unit(const std::string& name) { return testing_support::PlayDriver::Unit(name); }
    static std::string WorldName() { return testing_support::PlayDriver::WorldName(); }
    static game::FRoom* RoomAt(math::FPoint2 tile) { return testing_support::PlayDriver::RoomAt(tile); }
    static bool Opened(const std::string& door) { return testing_support::PlayDriver::Opened(door); }

    /// Starts the program (again, after `mGame` was let go: a restart) and waits for its title page.
    void StartTheProgram() {
        mPlay.reset();
        mGame = std::make_unique<testing_support::GameProgram>(content_tests::LaidOutAssets(), mData.Path());
        mPlay = std::make_unique<testing_support::PlayDriver>(*mGame);
        ASSERT_TRUE(Game().WaitForTitlePage());
    }

    testing_support::TempFolder mData{"player"};
    std::unique_ptr<testing_support::GameProgram> mGame;
    std::unique_ptr<testing_support::PlayDriver> mPlay;
};

}  // namespace play_tests
