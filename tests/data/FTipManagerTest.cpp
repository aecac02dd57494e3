/*
 * Tests the list of tips, which is built by asking the text lookup for numbered IDs, and the two
 * ways to draw from it. The fixture replaces the lookup with one that records the IDs it is asked
 * for. Init has to run before a tip is drawn, and the rotation's position lives in the player data
 * rather than in the manager.
 */
#include "data/FTipManager.h"

#include <gtest/gtest.h>

#include <set>

#include "app/FPlayerData.h"
#include "support/GameDataFixture.h"

using game::FApp;
using game::FTipManager;

namespace {

class FTipManagerTest : public testing_support::GameDataFixture {
protected:
    void SetUp() override {
        GameDataFixture::SetUp();
        // An empty string stands for a missing text. Tip.0003 is left out and Tip.0004 is present,
        // so a scan that jumped over the gap would show up both in the count and in the recorded
        // IDs.
        game::FDataText::LookUpQuietly = [this](std::string_view id) {
            asked.insert(std::string(id));
            const bool present = id == "Tip.0000" || id == "Tip.0001" || id == "Tip.0002" || id == "Tip.0004";
            return present ? "text of " + std::string(id) : std::string();
        };
        FApp::PlayerData = std::make_unique<game::FPlayerData>();
    }
    void TearDown() override {
        FTipManager::Clear();
        FApp::PlayerData.reset();
        GameDataFixture::TearDown();
    }
    std::set<std::string> asked;
};

TEST_F(FTipManagerTest, TheScanEndsAtTheFirstMissingTip) {
    EXPECT_TRUE(FTipManager::Init());
    ASSERT_EQ(FTipManager::Tips().size(), 3u);
    EXPECT_EQ(FTipManager::Tips()[2].ID, 2);
    EXPECT_EQ(FTipManager::Tips()[2].Name, "Tip.0002");
    EXPECT_EQ(FTipManager::Tips()[2].Details, "text of Tip.0002");
    EXPECT_TRUE(asked.contains("Tip.0003"));
    EXPECT_FALSE(asked.contains("Tip.0004"));
}

TEST_F(FTipManagerTest, TheRotationWrapsAndIsKeptInThePlayerData) {
    // Position 2 is the last of three tips. GetNextTip moves on first and then returns, so the
    // first call wraps to 0 and stores 0, and the second gives 1.
    FApp::PlayerData->TipIndex = 2;
    FTipManager::Init();
    EXPECT_EQ(FTipManager::GetNextTip()->ID, 0);
    EXPECT_EQ(FApp::PlayerData->TipIndex, 0);
    EXPECT_EQ(FTipManager::GetNextTip()->ID, 1);
    EXPECT_EQ(FApp::PlayerData->TipIndex, 1);
}

TEST_F(FTipManagerTest, AStoredPositionOutsideTheListStartsAtTheFirst) {
    FApp::PlayerData->TipIndex = -5;
    FTipManager::Init();
    EXPECT_EQ(FTipManager::GetNextTip()->ID, 0);
}

TEST_F(FTipManagerTest, NoTipsGiveNothing) {
    // With no lookup at all the list stays empty, and both ways of drawing answer null.
    game::FDataText::LookUpQuietly = nullptr;
    FTipManager::Init();
    EXPECT_EQ(FTipManager::GetNextTip(), nullptr);
    EXPECT_EQ(FTipManager::GetRandomTip(), nullptr);
}

TEST_F(FTipManagerTest, ARandomTipIsOneOfTheList) {
    game::FDataText::LookUpQuietly = [](std::string_view id) {
        return id == "Tip.0000" ? std::string("only") : std::string();
    };
    FTipManager::Init();
    // The list holds a single tip, so the random draw has one possible result and the test cannot
    // vary.
    for (int draw = 0; draw < 5; ++draw) EXPECT_EQ(FTipManager::GetRandomTip()->Details, "only");
}

}  // namespace
