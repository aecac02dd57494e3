/*
 * Tests how tag names become integer IDs, by lookup, by creation on demand and from a tags file.
 * The manager's state is static, and the tests count on a start with just "All" as 0 and "None" as
 * 1. The first tag made after that therefore gets 2.
 */
#include "data/FTagManager.h"

#include <gtest/gtest.h>

#include "support/GameDataFixture.h"

using game::FTagManager;

namespace {

class FTagManagerTest : public testing_support::GameDataFixture {};

TEST_F(FTagManagerTest, IdsAreDenseInOrderOfFirstMentionAndCaseSensitive) {
    EXPECT_EQ(FTagManager::GetTagID("All"), 0);
    EXPECT_EQ(FTagManager::GetTagID("None"), 1);
    EXPECT_EQ(FTagManager::GetTagID("Door"), -1);
    EXPECT_EQ(FTagManager::GetTagID("Door"), -1) << "asking creates nothing";
    EXPECT_EQ(FTagManager::GetOrCreateTagID("Door"), 2);
    EXPECT_EQ(FTagManager::GetOrCreateTagID("door"), 3);
    EXPECT_EQ(FTagManager::GetOrCreateTagID("Door"), 2);
    EXPECT_EQ(FTagManager::GetTagName(3), "door");
    EXPECT_EQ(FTagManager::GetTagName(9), std::nullopt);
}

TEST_F(FTagManagerTest, ASecondInitIsAnErrorAndClearStartsAgain) {
    FTagManager::GetOrCreateTagID("Boss");
    // The repeated Init logs its error and leaves the table as it was, so Boss keeps ID 2.
    FTagManager::Init();
    EXPECT_EQ(mLog->CountContaining("FTagManager::Init: Error, mTags is already allocated."), 1u);
    EXPECT_EQ(FTagManager::GetTagID("Boss"), 2);

    FTagManager::Clear();
    EXPECT_EQ(FTagManager::GetTagID("Boss"), -1);
    EXPECT_EQ(FTagManager::AllTagID, 0);
    EXPECT_EQ(FTagManager::NoneTagID, 1);
    EXPECT_EQ(FTagManager::GetOrCreateTagID("Boss"), 2);
}

TEST_F(FTagManagerTest, ATagsFileReportsEachDuplicateAndKeepsTheRest) {
    // The entries without a name are passed over with no message and no ID. "All" exists from the
    // start and Boss comes twice, which makes two reports and a false result, yet Door still gets
    // 3.
    WriteData("Tags", R"(<Tag Name="Boss"/><Tag/><Tag Name=""/><Tag Name="All"/><Tag Name="Door"/><Tag Name="Boss"/>)");
    EXPECT_FALSE(FTagManager::AddTags("Data/Tags"));
    EXPECT_EQ(mLog->CountContaining("already exists."), 2u);
    EXPECT_EQ(FTagManager::GetTagID("Boss"), 2);
    EXPECT_EQ(FTagManager::GetTagID("Door"), 3);

    EXPECT_FALSE(FTagManager::AddTags("Data/Missing"));
    EXPECT_EQ(mLog->CountContaining("Failed to parse Tags file."), 1u);
}

}  // namespace
