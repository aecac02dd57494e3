#pragma once

#include <memory>

#include "content/LaidOutAssets.h"

#include "support/EngineFixture.h"
#include "support/GameProgram.h"
#include "support/TempFolder.h"

namespace hardening_tests {

/// A run of the whole program on the shipped campaign, from a new player's empty data folder of its own.
class ProgramTest : public testing_support::EngineFixture {
protected:
    void TearDown() override {
        mGame.reset();
        EngineFixture::TearDown();
    }
    /// Starts the program and waits for its title page; whether it came.
    bool StartAtTheTitle() {
        mGame = std::make_unique<testing_support::GameProgram>(content_tests::LaidOutAssets(), mData.Path());
        return mGame->WaitForTitlePage();
    }

    testing_support::TempFolder mData{"player"};
    std::unique_ptr<testing_support::GameProgram> mGame;
};

}  // namespace hardening_tests
