/*
 * Checks the page that lists the save slots and lets the player switch, copy, delete and add them.
 * Tests fill the application's statistics, open the page, tap its entries and then compare the
 * stored slots with what the page shows. Deleting and adding go through a recorded question whose
 * callback does the work, so nothing changes until a test answers it. The text helpers are static
 * and are tested without opening the page.
 */
#include <gtest/gtest.h>

#include "MenuPagesFixture.h"
#include "core/FConsoleCore.h"
#include "menus/pages/FPageSaveSlots.h"
#include "menus/pages/PageStageFixture.h"

namespace menus_tests {
namespace {

using SaveTypes = game::FPlayerStats::SaveTypes;

class FPageSaveSlotsTest : public MenuPagesFixture {
protected:
    void SetUp() override {
        MenuPagesFixture::SetUp();
        core::FConsoleCore::ErrorEvent.Add(this, "errors",
                                           [this](std::string_view line) { errors.emplace_back(line); });
    }
    void TearDown() override {
        core::FConsoleCore::ErrorEvent.Remove(this, "errors");
        MenuPagesFixture::TearDown();
    }
    game::FPageSaveSlots& Page() { return *Hud().PageSaveSlots; }
    /// Three slots told apart by their coins: 10, 20 and 30.
    void ThreeSlots() {
        for (int i = 0; i < 3; ++i) {
            AddSlot(Stats(), SaveTypes::NORMAL, 0);
            // AddSlot puts the former current slot back, so the new one must be made current
            // before its coins are set. SavePlayerState then writes the live state into the stored
            // slot.
            Stats().SwitchSaveSlot(i);
            Stats().SetCoins(10 * (i + 1));
            Stats().SavePlayerState(nullptr, false);
        }
        // Slot 0 is left current, so tests that tap slots 1 or 2 act on one that is not being
        // played.
        Stats().SwitchSaveSlot(0);
    }
    std::vector<int> SlotCoins() const {
        // Reads the stored slots and not the live state, so coins show up here only once they have
        // been saved.
        std::vector<int> coins;
        for (const auto& slot : game::FApp::PlayerStats->SavedPlayerStates()) coins.push_back(slot.Coins);
        return coins;
    }
    /// The small buttons of a slot's entry carry its index as their name: the delete button first, then copy.
    ui2d::FUIButton& SmallButton(int slot, bool copy) {
        // Matching by name leaves out other buttons among the entry's direct children. The order
        // of the children decides which button is which, so swapping them in the entry would swap
        // delete and copy here.
        std::vector<ui2d::FUIButton*> found;
        for (const auto& child : Page().SaveSlots().at(static_cast<std::size_t>(slot))->Children())
            if (auto* button = dynamic_cast<ui2d::FUIButton*>(child.Get());
                button && button->Name == std::to_string(slot))
                found.push_back(button);
        EXPECT_EQ(found.size(), 2u);
        // The count check above does not stop the test; at throws if a button is missing instead
        // of reading past the end.
        return *found.at(copy ? 1 : 0);
    }
    ui2d::FUIButton& DeleteButton(int slot) { return SmallButton(slot, false); }
    ui2d::FUIButton& CopyButton(int slot) { return SmallButton(slot, true); }

    std::vector<std::string> errors;
};

TEST_F(FPageSaveSlotsTest, AnEntryTellsModeHeartsCoinsKeyPlatesVersionTimeAndCompletion) {
    game::FPlayerState slot;
    slot.SaveType = static_cast<int>(SaveTypes::CLASSIC);
    slot.MaxHealth = 7;
    slot.Coins = 42;
    slot.KeyCards = 3;
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds, shown as 01:02:05. The three collectibles
    // below are 3 of 8, or 37.5%.
    slot.TotalGameTime = 3725;
    slot.Collectibles = {"C0", "C1", "C2"};
    EXPECT_EQ(game::FPageSaveSlots::SlotText(slot),
              "Classic\n<image name='HUDHeartFull.png'/>x7 <image name='HUDCoin.png'/>x42 "
              "<image name='HUDKeyCard.png'/>x3\nv6, 01:02:05, 37.5%");
    slot.SaveType = static_cast<int>(SaveTypes::NORMAL);
    slot.Collectibles.clear();
    // Under an hour the hour part is dropped, so 65 seconds read 01:05, and with no collectibles
    // the percentage has no decimal.
    slot.TotalGameTime = 65;
    EXPECT_EQ(game::FPageSaveSlots::SlotText(slot).substr(0, 7), "Normal\n");
    EXPECT_NE(game::FPageSaveSlots::SlotText(slot).find("v6, 01:05, 0%"), std::string::npos);
}

TEST(FPageSaveSlotsPercentTest, CompletionIsRoundedToATenthAndIsWholeOnlyWhenDone) {
    // 99.99 would round to 100 but is held at 99.9%, so 100% appears only for a finished slot. A
    // tenth of zero is dropped, which turns 12.96 into 13% and 0.04 into 0%.
    const std::pair<float, const char*> cases[] = {
        {100.0f / 3.0f, "33.3%"}, {200.0f / 3.0f, "66.7%"}, {37.5f, "37.5%"}, {0.0f, "0%"},
        {99.99f, "99.9%"},        {100.0f, "100%"},         {0.04f, "0%"},    {12.96f, "13%"},
    };
    for (const auto& [percent, shown] : cases) EXPECT_EQ(game::FPageSaveSlots::PercentText(percent), shown) << percent;
}

TEST_F(FPageSaveSlotsTest, TappingAnotherSlotMakesItCurrentAndTheCurrentSlotClosesThePage) {
    ThreeSlots();
    Open(&Page());
    ASSERT_EQ(Page().SaveSlots().size(), 3u);
    TapOn(*Page().SaveSlots()[2]->Button());
    EXPECT_EQ(Stats().CurrentSaveSlot(), 2);
    EXPECT_EQ(Stats().Coins(), 30);
    EXPECT_TRUE(Hud().PageOpen(&Page()));
    // The same entry is tapped twice: the first tap made slot 2 current and left the page open, so
    // this one hits the current slot and closes it.
    TapOn(*Page().SaveSlots()[2]->Button());
    EXPECT_FALSE(Hud().PageOpen(&Page()));
}

TEST_F(FPageSaveSlotsTest, CopyingTheLastOfThreeSlotsAppendsItsValuesAndKeepsTheCurrentSlot) {
    ThreeSlots();
    Open(&Page());
    TapOn(CopyButton(2));
    EXPECT_EQ(SlotCoins(), (std::vector<int>{10, 20, 30, 30}));
    EXPECT_EQ(Stats().CurrentSaveSlot(), 0);
    EXPECT_EQ(Page().SaveSlots().size(), 4u);
    // Four slots and the new-slot entry make five items.
    EXPECT_EQ(Page().ButtonList()->NumItems(), 5);
}

TEST_F(FPageSaveSlotsTest, ASlotsSmallButtonsScrolledOutOfTheListTakeNoTaps) {
    // Seven entries are more than the list can show at once, which the scrolling below relies on.
    for (int i = 0; i < 7; ++i) AddSlot(Stats(), SaveTypes::NORMAL, 0);
    Open(&Page());
    Page().ButtonList()->ScrollToBottom();
    StepInterface(20);
    // The first slot's buttons now lie above the list, under the title, where they are not drawn.
    ui2d::FUIButton& hiddenCopy = CopyButton(0);
    const engine::Rect list = OnStage(*Page().ButtonList());
    // Stage y grows upwards, so y plus height is the top edge of the list. Without this condition
    // the taps below would prove nothing about hidden buttons.
    ASSERT_GT(Centre(hiddenCopy).y, list.y + list.height);
    TapOn(hiddenCopy);
    TapOn(DeleteButton(0));
    StepInterface(20);
    EXPECT_EQ(Stats().SavedPlayerStates().size(), 7u);
    // A copy that got through would have raised the slot count, and a delete would have left a
    // question.
    EXPECT_TRUE(dialogs.questions.empty());
    // One in view still copies.
    TapOn(CopyButton(6));
    EXPECT_EQ(Stats().SavedPlayerStates().size(), 8u);
}

TEST_F(FPageSaveSlotsTest, DeletingAsksFirstAndKeepsTheOtherSlotsWithTheirValues) {
    ThreeSlots();
    Open(&Page());
    TapOn(DeleteButton(1));
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(dialogs.questions[0].title, "ResetSave.Title");
    EXPECT_EQ(dialogs.questions[0].body, "ResetSave.Details");
    EXPECT_FALSE(dialogs.questions[0].press1 || dialogs.questions[0].escapePress);
    EXPECT_EQ(SlotCoins().size(), 3u);
    dialogs.AnswerReturn();
    // Slot 1, with 20 coins, is gone and the others keep their order and values.
    EXPECT_EQ(SlotCoins(), (std::vector<int>{10, 30}));
    EXPECT_EQ(Stats().CurrentSaveSlot(), 0);
    EXPECT_EQ(Stats().Coins(), 10);

    // The only slot gone, the list holds the new-slot entry alone and there is no state to play.
    Stats().DeleteSaveSlot(1);
    // The 30-coin slot was removed directly in the statistics, so the page is opened again before
    // its remaining entry is tapped.
    Open(&Page());
    TapOn(DeleteButton(0));
    dialogs.AnswerFirst();
    EXPECT_TRUE(SlotCoins().empty());
    // Code that reads the current state has to expect null once the last slot is gone.
    EXPECT_EQ(Stats().CurrentPlayerState(), nullptr);
    EXPECT_EQ(Page().ButtonList()->NumItems(), 1);
}

TEST_F(FPageSaveSlotsTest, WhileAWorldRunsTheLastSlotIsNotDeleted) {
    AddSlot(Stats(), SaveTypes::NORMAL, 0);
    Stats().SwitchSaveSlot(0);
    Open(&Page());
    // Asked before a world came: the answer is refused all the same.
    TapOn(DeleteButton(0));
    // The question was asked while no world ran, so the rule has to be checked again when the
    // answer arrives and not just at the tap.
    MakeWorld();
    dialogs.AnswerFirst();
    EXPECT_EQ(SlotCoins().size(), 1u);
    ASSERT_NE(Stats().CurrentPlayerState(), nullptr);
    // With the world up, nothing is even asked.
    TapOn(DeleteButton(0));
    EXPECT_EQ(dialogs.questions.size(), 1u);
    // Two refusals are expected: one from the late answer and one from the tap made with the world
    // up.
    EXPECT_EQ(errors, (std::vector<std::string>(2, std::string(game::FPageSaveSlots::cLastSlotRefused))));

    // One of two slots may go.
    AddSlot(Stats(), SaveTypes::CLASSIC, 0);
    // The second slot was added straight to the statistics. The entries are rebuilt and laid out
    // by hand so that slot 1 has a delete button to tap.
    Page().PopSaveSlots();
    Page().LayoutPage();
    StepInterface(2);
    TapOn(DeleteButton(1));
    dialogs.AnswerFirst();
    EXPECT_EQ(SlotCoins().size(), 1u);
}

TEST_F(FPageSaveSlotsTest, TheNewSlotEntryAsksForAModeAndAppendsThatSlot) {
    ThreeSlots();
    Open(&Page());
    TapOn(*Page().NewSaveButton()->Button());
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(dialogs.questions[0].buttonText0, "NormalButton");
    EXPECT_EQ(dialogs.questions[0].buttonText1, "ClassicButton");
    // Neither Return nor Escape may pick a mode, so a new slot needs one of the two buttons.
    EXPECT_FALSE(dialogs.questions[0].returnPress || dialogs.questions[0].escapePress);
    dialogs.AnswerSecond();
    ASSERT_EQ(Stats().SavedPlayerStates().size(), 4u);
    EXPECT_EQ(Stats().SavedPlayerStates()[3].SaveType, static_cast<int>(SaveTypes::CLASSIC));
    // Adding a slot does not switch to it: the player stays on slot 0.
    EXPECT_EQ(Stats().CurrentSaveSlot(), 0);
    EXPECT_EQ(Page().SaveSlots()[3]->Index(), 3);
}

}  // namespace
}  // namespace menus_tests
