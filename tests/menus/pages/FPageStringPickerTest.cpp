/*
 * Checks a picker that shows choices as cards below a standing random card and reports the picked
 * name to its listeners. The HUD makes the picker, the test adds choices and sets the current one,
 * and FinishStringPicker then puts it on the stage. Reports are collected in reported, so an empty
 * list means that nothing was chosen. Colours, strings and one icon are set up beforehand so that
 * the cards' look can be measured.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "anim/actions/FDelayedDestroyQueue.h"
#include "hud/FHUD.h"
#include "hud/FUI.h"
#include "menus/pages/FPageStringPicker.h"
#include "menus/pages/FStringPickerEntry.h"
#include "menus/pages/PageStageFixture.h"
#include "support/AtlasFiles.h"
#include "ui2d/FAtlasManager.h"
#include "ui2d/FColorNames.h"

namespace menus_tests {
namespace {

using game::FPageStringPicker;
using game::FStringPickerEntry;

/// A picker from the HUD in flat colours, with one icon in the atlases, recording what it reports.
class FPageStringPickerTest : public PageStageFixture {
protected:
    void SetUp() override {
        PageStageFixture::SetUp();
        // Cards made again go through the queue, as in the game.
        anim::FDelayedDestroyQueue::Init();
        LoadStrings(
            "<String name='Map.Random.VisibleName'>Anywhere</String>"
            "<String name='Map.Random.Details'>A map by chance</String>"
            "<String name='LevelPicker.TitlePregame'>Pick a map</String>");
        // Writes an atlas with a single 8 by 8 picture, so Hill.png can be found and any other
        // icon name is unknown.
        testing_support::WriteAtlas(mAssets.Path(), "Atlases/Icons", {{"Hill.png", 8, 8, {0, 200, 0, 255}}});
        ui2d::FAtlasManager::Shared().LoadAtlas("Atlases/Icons", ui2d::FAtlas::eUnloadStrategy::NeverUnload,
                                                engine::FilterMode::Point);
        // The two colours must differ, or a test could not tell the current card from an ordinary
        // one.
        ui2d::FColorNames::Set("UITitle", "ffffff");
        ui2d::FColorNames::Set("UIEmphasis", "ffcc00");
        UseFlatArt();
        picker = game::FHUD::StartStringPicker();
        // The listener is added before a test can pick anything, so no report is missed.
        picker->AddChoiceChangedEvent([this](const std::string& choice) { reported.push_back(choice); });
    }
    void TearDown() override {
        // The reference is dropped first, while the destroy queue and the HUD it came from are
        // still up.
        picker = nullptr;
        anim::FDelayedDestroyQueue::Reset();
        PageStageFixture::TearDown();
    }
    void Show() {
        // Until this call the picker exists but is not open; the frames after it let the page
        // arrive before anything is measured or tapped.
        Hud().FinishStringPicker(*picker);
        StepFrames(30);
    }
    // Index 0 is the random card, so added choices start at 1.
    FStringPickerEntry& Card(int index) { return *picker->Entries().at(static_cast<std::size_t>(index)); }
    /// Where the card's texts begin, from the card's left edge.
    float TextStart(FStringPickerEntry& card) { return OnStage(*card.EntryLabel()).x - OnStage(card).x; }

    engine::Ref<FPageStringPicker> picker;
    std::vector<std::string> reported;
};

TEST_F(FPageStringPickerTest, WithOnlyTheRandomCardAPickReportsTheDefaultChoiceAndCloses) {
    EXPECT_EQ(picker->Name, "StringPickerDialog");
    EXPECT_EQ(picker->TitleText(), "Pick a map");
    EXPECT_FALSE(Hud().PageOpen(picker.Get()));
    // Town is never added as a choice, yet a pick of the random card must report exactly this
    // default.
    picker->SetDefaultChoice("Town");
    Show();
    ASSERT_EQ(picker->Entries().size(), 1u);
    EXPECT_EQ(Card(0).EntryLabel()->Text(), "Anywhere");
    EXPECT_EQ(Card(0).DetailsLabel()->Text(), "A map by chance");

    TapNode(Card(0));
    EXPECT_EQ(reported, std::vector<std::string>{"Town"});
    EXPECT_EQ(picker->CurrentChoice(), "Town");
    StepFrames(30);
    EXPECT_FALSE(Hud().PageOpen(picker.Get()));
}

TEST_F(FPageStringPickerTest, CardsShowTheirStateAndOnlySelectableOnesCanBePicked) {
    picker->AddChoice("town", "Town", "Where it starts", "");
    // The last argument makes the card unselectable; the other calls leave it out and get
    // selectable cards.
    picker->AddChoice("cave", "Cave", "Not yet", "", false);
    picker->AddChoice("hill", "Hill", "Windy", "Hill.png");
    picker->AddChoice("moor", "Moor", "", "NoSuchIcon.png");
    picker->SetCurrentChoice("town");
    Show();
    ASSERT_EQ(picker->Entries().size(), 5u);
    const engine::Color grey = FStringPickerEntry::cUnselectableColor;
    // Three states are told apart: an ordinary card has the title colour, the current one the
    // emphasis colour and an unselectable one grey.
    EXPECT_EQ(Card(0).EntryLabel()->Color(), game::FUI::Colors::UITitle());
    EXPECT_EQ(Card(1).EntryLabel()->Color(), game::FUI::Colors::UIEmphasis());
    EXPECT_EQ(Card(1).DetailsLabel()->Color(), game::FUI::Colors::UIEmphasis());
    EXPECT_EQ(Card(2).EntryLabel()->Color(), grey);
    EXPECT_EQ(Card(2).DetailsLabel()->Color(), grey);

    // Texts start a margin in from the card, or a margin right of the icon; an unknown icon is hidden.
    const float margin = picker->EntryMargin().x;
    EXPECT_NEAR(TextStart(Card(1)), margin, 1.0f);
    EXPECT_TRUE(Card(3).Icon()->Visible());
    // The gap is measured from the icon's right edge, its x plus its width, to the start of the
    // text.
    EXPECT_NEAR(OnStage(*Card(3).EntryLabel()).x - (OnStage(*Card(3).Icon()).x + OnStage(*Card(3).Icon()).width),
                margin, 1.0f);
    EXPECT_FALSE(Card(4).Icon()->Visible());
    // With its icon hidden the text moves back to the plain margin, so no empty space is left for
    // the missing picture.
    EXPECT_NEAR(TextStart(Card(4)), margin, 1.0f);

    // Tapping the grey card must neither report, change the current choice nor close the page.
    TapNode(Card(2));
    StepFrames(30);
    EXPECT_TRUE(reported.empty());
    EXPECT_EQ(picker->CurrentChoice(), "town");
    EXPECT_TRUE(Hud().PageOpen(picker.Get()));

    // Called directly with a name: hill is reported although Entries()[2] is the cave card, so the
    // report follows the name that is passed.
    picker->SelectEntry(2, "hill");
    EXPECT_EQ(reported, std::vector<std::string>{"hill"});
}

TEST_F(FPageStringPickerTest, EscapeAndTheBackButtonCloseWithoutAChoice) {
    picker->AddChoice("town", "Town", "", "");
    picker->SetCurrentChoice("town");
    Show();
    PressAndRelease(engine::Key::Escape);
    StepFrames(30);
    EXPECT_FALSE(Hud().PageOpen(picker.Get()));

    // The same picker is shown a second time, so closing it must leave it fit for use with its
    // choice intact.
    Hud().FinishStringPicker(*picker);
    StepFrames(30);
    TapNode(*picker->BackButton());
    StepFrames(30);
    EXPECT_FALSE(Hud().PageOpen(picker.Get()));
    EXPECT_TRUE(reported.empty());
    EXPECT_EQ(picker->CurrentChoice(), "town");
}

}  // namespace
}  // namespace menus_tests
