/*
 * Checks the page that lets a player choose between several save files, and the button node that
 * sums up one file. The fixture writes real files, reads them back as player data and hands them
 * to the page after it has been pushed. A choice replaces the application's statistics with those
 * of the chosen file, while closing leaves the current object in place. The last test builds the
 * button node without the page.
 */
#include <gtest/gtest.h>

#include "MenuPagesFixture.h"
#include "app/FSaveRecoveryNode.h"
#include "menus/pages/FPageSaveRecovery.h"

namespace menus_tests {
namespace {

using game::FPlayerData;
using game::FPlayerStats;
using SaveTypes = game::FPlayerStats::SaveTypes;

class FPageSaveRecoveryTest : public MenuPagesFixture {
protected:
    game::FPageSaveRecovery& Page() { return *Hud().PageSaveRecovery; }
    /// A file written with one slot of each given kind, holding that many collectibles, and read back.
    std::unique_ptr<FPlayerData> File(const std::string& name, int normalHeld, int classicHeld) {
        FPlayerStats slots;
        // A negative count means no slot of that kind, while 0 adds a slot that holds nothing. The
        // normal slot goes in first, so with both present the classic one has index 1.
        if (normalHeld >= 0) AddSlot(slots, SaveTypes::NORMAL, normalHeld);
        if (classicHeld >= 0) AddSlot(slots, SaveTypes::CLASSIC, classicHeld);
        WritePlayerDataFile(name, slots);
        auto data = std::make_unique<FPlayerData>();
        data->SetFilename(name);
        // A negative result counts as a failed read. The check does not stop the test, so the data
        // is returned even then.
        EXPECT_GE(data->PreLoad(false, false), 0);
        return data;
    }
    /// Pushed as the title page's question does, then given the files.
    void Show(const std::vector<std::unique_ptr<FPlayerData>>& files) {
        Hud().PushPage(&Page(), true, false);
        Page().UpdateSaves(files);
        StepInterface(20);
    }
    std::vector<std::unique_ptr<FPlayerData>> ThreeFilesTheSecondUnread() {
        std::vector<std::unique_ptr<FPlayerData>> files;
        files.push_back(File("First.xml", 1, -1));
        // This entry never gets a file name or a PreLoad call, so it stands for a file that was
        // not read.
        files.push_back(std::make_unique<FPlayerData>());
        files.push_back(File("Third.xml", 3, 4));
        return files;
    }
};

TEST_F(FPageSaveRecoveryTest, ReadFilesGetNumberedButtonsAndAChoiceTakesTheirSlots) {
    const auto files = ThreeFilesTheSecondUnread();
    Show(files);
    // Three entries give two buttons: the unread one is left out and the numbering closes up, so
    // the third file is shown as 2.
    ASSERT_EQ(Page().Buttons().size(), 2u);
    EXPECT_EQ(Page().Buttons()[0]->Text(), "1");
    EXPECT_EQ(Page().Buttons()[1]->Text(), "2");
    EXPECT_TRUE(Page().Buttons()[1]->Name.ends_with("PageSaveRecovery.Button_Third.xml"));
    // Eight collectibles exist, so 3 held give 37.5% and 4 held give 50.0%.
    EXPECT_EQ(Page().Buttons()[1]->NormalLine()->Text(), "NormalButton: 37.5%");
    EXPECT_EQ(Page().Buttons()[1]->ClassicLine()->Text(), "ClassicButton: 50.0%");

    TapOn(*Page().Buttons()[1]);
    EXPECT_FALSE(Hud().PageOpen(&Page()));
    ASSERT_EQ(Stats().SavedPlayerStates().size(), 2u);
    // Four collectibles identify the classic slot of Third.xml, which shows that the slots came
    // from the tapped file and not from First.xml.
    EXPECT_EQ(Stats().SavedPlayerStates()[1].Collectibles.size(), 4u);
    // The chosen file's statistics are the player's now, on their first Old Lantern slot.
    EXPECT_EQ(Stats().CurrentSaveSlot(), 1);
}

TEST_F(FPageSaveRecoveryTest, ClosingWithoutAChoiceLeavesTheSavesAsTheyWere) {
    const auto files = ThreeFilesTheSecondUnread();
    // The address is kept because a choice swaps the whole statistics object; the same address at
    // the end means no swap took place.
    FPlayerStats* before = game::FApp::PlayerStats.get();
    Show(files);
    KeyFrame(engine::Key::Escape, true);
    EXPECT_FALSE(Hud().PageOpen(&Page()));
    // The same files are shown a second time, so closing without a choice must leave them usable.
    Show(files);
    Tap({600.0f, 0.0f});
    EXPECT_FALSE(Hud().PageOpen(&Page()));
    EXPECT_EQ(game::FApp::PlayerStats.get(), before);

    // Fewer than two files offer no choice.
    std::vector<std::unique_ptr<FPlayerData>> one;
    one.push_back(File("Only.xml", 2, 2));
    // Show pushes the page before it passes the files, so the page has to close itself once it
    // learns there is just one.
    Show(one);
    EXPECT_FALSE(Hud().PageOpen(&Page()));
}

TEST_F(FPageSaveRecoveryTest, AButtonLineIsBlankForAMissingModeOrOneNotBegun) {
    // As in File, -1 means the mode has no slot and 0 means a slot without collectibles; both give
    // an empty line and not 0.0%.
    struct Case {
        int normalHeld, classicHeld;
        const char* normalLine;
        const char* classicLine;
    };
    for (const Case c :
         {Case{0, -1, "", ""}, Case{-1, 1, "", "ClassicButton: 12.5%"}, Case{4, 0, "NormalButton: 50.0%", ""}}) {
        // The node takes ownership of the statistics through the move below, so each case builds
        // its own.
        auto stats = std::make_unique<FPlayerStats>();
        if (c.normalHeld >= 0) AddSlot(*stats, SaveTypes::NORMAL, c.normalHeld);
        if (c.classicHeld >= 0) AddSlot(*stats, SaveTypes::CLASSIC, c.classicHeld);
        auto button = engine::Make<game::FSaveRecoveryNode>("Button", "1");
        button->SetSaveInfo(std::move(stats));
        EXPECT_EQ(button->NormalLine()->Text(), c.normalLine) << c.normalHeld << " " << c.classicHeld;
        EXPECT_EQ(button->ClassicLine()->Text(), c.classicLine) << c.normalHeld << " " << c.classicHeld;
    }
}

}  // namespace
}  // namespace menus_tests
