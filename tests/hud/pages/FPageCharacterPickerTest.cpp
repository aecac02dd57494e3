/*
 * Drives the character picker page through taps and checks which character is current, which texts
 * show and how its buttons are laid out. The fixture fills the weapon, string and unit tables,
 * then pushes the HUD's own picker page and hands it back to the test. Characters must run before
 * Open in each test, because it supplies the units that the page shows. Outfits live in static
 * state outside the page, so they are cleared between tests.
 */
#include "hud/pages/FPageCharacterPicker.h"

#include <gtest/gtest.h>

#include "app/OutfitHandler.h"
#include "hud/pages/InGamePagesFixture.h"

namespace hud_pages_tests {
namespace {

using game::FPageCharacterPicker;

class FPageCharacterPickerTest : public InGamePagesFixture {
protected:
    void SetUp() override {
        InGamePagesFixture::SetUp();
        LoadWeapons(R"(<ProtoWeapon Name="Sling" Prefab="P" AmmoResource="Rock"/>)");
        menus_tests::LoadStrings(R"(<String name="Garrick.Class">Lamplighter</String>
            <String name="Bram.Class">Ferryman</String>
            <String name="LockedCharacter.Title">Not yet met</String>
            <String name="Orrin.Locked.Details">Waits at the lighthouse.</String>)");
    }
    // Outfits added by a test sit in a static handler that outlives the fixture, so without this
    // reset they would carry over into the next test.
    void TearDown() override {
        game::OutfitHandler::Reset();
        InGamePagesFixture::TearDown();
    }
    /// Characters of these names, in order; "Orrin" is locked until the flag "metOrrin".
    void Characters(std::initializer_list<std::string> names) {
        std::string units;
        for (const std::string& name : names) {
            // The comparison is on the whole name, so "OrrinOnABike" gets no lock. No test here
            // sets the flag, so "Orrin" stays locked throughout. Names go into the XML unescaped
            // and must not hold quotes, ampersands or angle brackets.
            const std::string lock = name == "Orrin" ? R"(<UnlockRequire Type="Flag" Flag="metOrrin"/>)" : "";
            units += "<ProtoUnit Name=\"" + name + "\" Prefab=\"P\" Weapon=\"Sling\"><Tag Name=\"PlayerCharacter\"/>" +
                     lock + "</ProtoUnit>";
        }
        LoadUnits(units);
        UseFlatArt();
    }
    FPageCharacterPicker& Open() {
        FPageCharacterPicker& page = *Hud().PageCharacterPicker;
        Hud().PushPage(&page, false, false);
        StepFrames(2);
        return page;
    }
};

TEST_F(FPageCharacterPickerTest, APortraitLeavesItsButtonsFrameShowingAroundIt) {
    Characters({"Garrick", "Bram"});
    FPageCharacterPicker& page = Open();
    // The comparisons are strict on all four sides: a portrait exactly as large as its button
    // would cover the frame and fail.
    for (const auto& button : page.Characters()) {
        ASSERT_NE(button->Foreground(), nullptr) << button->Name;
        const engine::Rect frame = menus_tests::OnStage(*button);
        const engine::Rect portrait = menus_tests::OnStage(*button->Foreground());
        EXPECT_GT(portrait.x, frame.x) << button->Name;
        EXPECT_LT(portrait.x + portrait.width, frame.x + frame.width) << button->Name;
        EXPECT_GT(portrait.y, frame.y) << button->Name;
        EXPECT_LT(portrait.y + portrait.height, frame.y + frame.height) << button->Name;
    }
}

TEST_F(FPageCharacterPickerTest, TooManyCharactersForTheRowShrinkAlikeAndKeepTheirGaps) {
    Characters({"Garrick", "Bram", "Ysolde", "Orrin", "Corwin", "Tobren", "Tamsin", "Rowenna", "OrrinOnABike"});
    FPageCharacterPicker& page = Open();
    // The frame is 1200.6 wide; its row, less the margins, holds nine at (1136.6 - 64) / 9.
    const float side = (1334.0f * 0.9f - 64.0f - 64.0f) / 9.0f;
    // That is 1072.6 / 9, or about 119.18 a side. The second 64 taken off is the eight gaps of 8
    // between nine buttons, so changing the number of names changes both the gaps and the divisor.
    EXPECT_NEAR(page.CharSize().x, side, 0.01f);
    const auto& buttons = page.Characters();
    ASSERT_EQ(buttons.size(), 9u);
    for (std::size_t i = 1; i < buttons.size(); ++i) {
        const engine::Rect left = menus_tests::OnStage(*buttons[i - 1]);
        const engine::Rect right = menus_tests::OnStage(*buttons[i]);
        EXPECT_NEAR(right.width, side, 0.01f);
        EXPECT_NEAR(right.x - (left.x + left.width), 8.0f, 0.01f) << i;
    }
}

TEST_F(FPageCharacterPickerTest, AnotherCharacterIsChosenTheChosenOneClosesAndALockedOneIsOnlyShown) {
    Characters({"Garrick", "Bram", "Orrin"});
    FPageCharacterPicker& page = Open();
    EXPECT_EQ(page.CurrentCharIndex(), 0);
    EXPECT_EQ(page.CharClassLabel()->Text(), "Lamplighter");
    // The expected count is read from the test statistics rather than written out, so the check
    // follows whatever amount they hold.
    EXPECT_EQ(page.CharWeaponAmmo()->Text(), std::to_string(Stats->GetAmmoAmount("Rock")));
    EXPECT_TRUE(page.CharWeaponAmmo()->Visible());

    TapNode(*page.Characters()[1]);
    EXPECT_EQ(page.CurrentCharIndex(), 1);
    EXPECT_EQ(page.CharClassLabel()->Text(), "Ferryman");
    EXPECT_TRUE(Hud().PageOpen(&page));

    // Tapping the locked character parts what is shown from what is chosen: the labels turn to
    // Orrin's locked texts and the ammunition is hidden, while the current index stays on Bram.
    TapNode(*page.Characters()[2]);
    EXPECT_EQ(page.CurrentCharIndex(), 1) << "a locked character is not chosen";
    EXPECT_EQ(page.CharClassLabel()->Text(), "Not yet met");
    EXPECT_EQ(page.CharWeaponLabel()->Text(), "Waits at the lighthouse.");
    EXPECT_FALSE(page.CharWeaponAmmo()->Visible());
    EXPECT_EQ(page.Characters()[2]->Data, 0);

    // Bram's details are not on show at this point, yet he is still the current character, so this
    // one tap confirms him and closes the page.
    TapNode(*page.Characters()[1]);
    StepFrames(1);
    EXPECT_FALSE(Hud().PageOpen(&page)) << "choosing the chosen one again confirms it";
}

/// A hidden outfit button takes no touches: before, a tap under a locked character switched the outfit it had found.
TEST_F(FPageCharacterPickerTest, OnlyAShownOutfitButtonSwitchesTheOutfit) {
    // Three cases come from this setup: Garrick is unlocked with an added outfit, Bram is unlocked
    // without one, and Orrin has one but is locked. Only the first may show the button.
    game::OutfitHandler::AddOutfit("Garrick");
    game::OutfitHandler::AddOutfit("Orrin");
    Characters({"Garrick", "Bram", "Orrin"});
    FPageCharacterPicker& page = Open();
    ui2d::FUIButton& garrick = *page.CharacterOutfits()[0];
    ui2d::FUIButton& bram = *page.CharacterOutfits()[1];
    ui2d::FUIButton& orrin = *page.CharacterOutfits()[2];
    EXPECT_TRUE(garrick.Visible() && garrick.Enabled());
    for (ui2d::FUIButton* hidden : {&bram, &orrin}) {
        EXPECT_FALSE(hidden->Visible()) << hidden->Name << ": no second outfit, or still locked";
        EXPECT_FALSE(hidden->Enabled()) << hidden->Name;
    }

    const std::string orrinBefore = game::OutfitHandler::GetCurrentOutfitForCharacter("Orrin");
    TapNode(orrin);
    EXPECT_EQ(game::OutfitHandler::GetCurrentOutfitForCharacter("Orrin"), orrinBefore);

    const std::string first = game::OutfitHandler::GetCurrentOutfitForCharacter("Garrick");
    TapNode(garrick);
    EXPECT_NE(game::OutfitHandler::GetCurrentOutfitForCharacter("Garrick"), first);
    // With one outfit added to the one he starts with, Garrick has two, so a second tap must wrap
    // round to the first.
    TapNode(garrick);
    EXPECT_EQ(game::OutfitHandler::GetCurrentOutfitForCharacter("Garrick"), first) << "two taps come back";
    // Garrick is the current character, so had the outfit tap also reached his portrait it would
    // have confirmed him and closed the page.
    EXPECT_TRUE(Hud().PageOpen(&page));
}

}  // namespace
}  // namespace hud_pages_tests
