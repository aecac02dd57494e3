/*
 * Follows the title page from its arrival through the flight of its letters to the blinking start
 * button, and checks the save checks and notices that come with an arrival. Arrive pushes the page
 * and draws once without stepping, so a test can look at the plates at rest before the first
 * StepInterface sends them off. Tests then compare LetterPositions with that first reading. The
 * save tests prepare player data files and flags before Arrive, and read the outcome from Stats,
 * PlayerData and the recorded dialogs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "MenuPagesFixture.h"
#include "menus/pages/FPageGameModeChoice.h"
#include "menus/pages/FPageMeridianMainMenu.h"
#include "menus/pages/FPagePregameOptions.h"
#include "menus/pages/FPageSaveRecovery.h"
#include "support/FLogCapture.h"

namespace menus_tests {
namespace {

using game::FPageMeridianMainMenu;
using game::FPlayerStats;
using SaveTypes = game::FPlayerStats::SaveTypes;

class FPageMeridianMainMenuTest : public MenuPagesFixture {
protected:
    // The cast is unchecked here; the first test proves with a dynamic_cast that the HUD makes
    // this type.
    FPageMeridianMainMenu& Title() { return static_cast<FPageMeridianMainMenu&>(*Hud().PageMeridianMainMenu); }
    /// Pushes the title page as start-up does, within a frame: the frame's drawing follows, and the intro starts
    /// with the next one.
    void Arrive() {
        Hud().PushPage(&Title(), false, false);
        Driver().Render();
    }
    // Gloam's letters come first and Vesper's after them. The order must stay the same from call
    // to call, as positions are compared by index.
    std::vector<ui2d::FSprite*> Letters() {
        std::vector<ui2d::FSprite*> letters;
        for (int i = 0; i < FPageMeridianMainMenu::cGloamLetters; ++i) letters.push_back(Title().GloamSprite(i));
        for (int i = 0; i < FPageMeridianMainMenu::cVesperLetters; ++i) letters.push_back(Title().VesperSprite(i));
        return letters;
    }
    std::vector<engine::Vector2> LetterPositions() {
        std::vector<engine::Vector2> places;
        // Hidden plates are laid out only when drawn: ask for their places as the intro does.
        Title().GloamStack()->SafeUpdateConstraints();
        Title().VesperStack()->SafeUpdateConstraints();
        for (ui2d::FSprite* letter : Letters()) {
            letter->SafeUpdateConstraints();
            places.push_back(letter->Position());
        }
        return places;
    }
    /// Waits for the blinking start button to show.
    void WhileBlinkingHidden() {
        // Steps at least one frame, even if the button is showing already. The loop ends only when
        // the button shows, so the intro has to be over before this is called.
        do StepInterface();
        while (!Title().NewGameButton()->Visible());
    }
    bool ButtonsShown() {
        // Asks the start button's label and not the button, whose own visibility goes on and off
        // with the blinking.
        return Title().NewGameButton()->Label()->Visible() && Title().OptionsButton()->Visible() &&
               Title().CopyrightInfo()->Visible() && Title().Subtitle()->Visible() && Title().LeftBar()->Visible();
    }
    static void ExpectSamePlaces(const std::vector<engine::Vector2>& a, const std::vector<engine::Vector2>& b) {
        // Guards the indexing below. It leaves only this helper, so the calling test carries on
        // after a mismatch.
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i) {
            EXPECT_NEAR(a[i].x, b[i].x, 0.01f) << "letter " << i;
            EXPECT_NEAR(a[i].y, b[i].y, 0.01f) << "letter " << i;
        }
    }
};

TEST_F(FPageMeridianMainMenuTest, TheHudMakesTheTitleAndTheMenusUnderTheirNames) {
    ASSERT_NE(dynamic_cast<FPageMeridianMainMenu*>(Hud().PageMeridianMainMenu.Get()), nullptr);
    // The node is called "PageMainMenu", unlike the member that holds it, so a lookup by name must
    // use the shorter one.
    EXPECT_EQ(Hud().PageMeridianMainMenu->Name, "PageMainMenu");
    EXPECT_EQ(Hud().PageGameModeChoice->Name, "PageGameModeChoice");
    EXPECT_EQ(Hud().PageSaveSlots->Name, "PageSaveSlots");
    EXPECT_EQ(Hud().PagePregameOptions->Name, "PagePregameOptions");
    EXPECT_EQ(Hud().PageSaveRecovery->Name, "PageSaveRecovery");
    // Making the pages must not open one of them.
    EXPECT_TRUE(Hud().PageStack().empty());
}

TEST_F(FPageMeridianMainMenuTest, TheLettersFlyInThenTheBarsGrowThenTheButtonsComeAndBlink) {
    Arrive();
    const std::vector<engine::Vector2> stacked = LetterPositions();
    // IntroFinished is true before the flight as well as after it. Here the hidden stack and the
    // collider still on stage tell that the intro has yet to come.
    EXPECT_TRUE(Title().IntroFinished());
    EXPECT_FALSE(Title().GloamStack()->Visible());
    EXPECT_TRUE(Title().BGCollider()->OnStage());

    // The next frame the plates leave for somewhere between 800 and 1500 points off, along x or y, and start back.
    StepInterface();
    EXPECT_FALSE(Title().IntroFinished());
    EXPECT_TRUE(Title().GloamStack()->Visible());
    int displaced = 0;
    for (std::size_t i = 0; i < stacked.size(); ++i) {
        const engine::Vector2 away = Letters()[i]->Position() - stacked[i];
        // As each plate moves along one axis only, the sum of both parts is its distance.
        const float distance = std::abs(away.x) + std::abs(away.y);
        EXPECT_TRUE(std::abs(away.x) < 0.01f || std::abs(away.y) < 0.01f) << i;
        // The plates have already flown for one frame, so the nearest may be a little inside 800;
        // 0.85 of that allows down to 680. The upper limit needs no such slack, since they only
        // come closer.
        EXPECT_GT(distance, 0.85f * 800.0f) << i;
        EXPECT_LE(distance, 1500.0f) << i;
        if (distance > 0.0f) ++displaced;
    }
    // Also proves that the loop saw all the letters, since with an empty list it would have
    // checked nothing.
    EXPECT_EQ(displaced, 14);
    EXPECT_FALSE(Title().Subtitle()->Visible());

    // A little after four seconds the bars grow and the subtitle unrolls; the start button never shows meanwhile.
    bool buttonSeen = false;
    for (int frame = 0; frame < 250; ++frame) {
        StepInterface();
        // Gathered over all the frames, so that a button flashing up for a single one is caught
        // too.
        buttonSeen = buttonSeen || Title().NewGameButton()->Label()->Visible();
    }
    EXPECT_FALSE(buttonSeen);
    EXPECT_TRUE(Title().Subtitle()->Visible());
    // Strictly between nothing and full size: the picture is taken while the bar is still growing.
    EXPECT_GT(Title().LeftBar()->ScaleX(), 0.0f);
    EXPECT_LT(Title().LeftBar()->ScaleX(), 1.0f);
    EXPECT_FALSE(Title().IntroFinished());

    StepInterface(60);
    EXPECT_TRUE(Title().IntroFinished());
    EXPECT_TRUE(ButtonsShown());
    EXPECT_FALSE(Title().BGCollider()->OnStage());
    EXPECT_FLOAT_EQ(Title().TopBar()->ScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(Title().Subtitle()->ScaleY(), 1.0f);
    // The plates must end where the stacks had placed them, with no remainder from the flight.
    ExpectSamePlaces(LetterPositions(), stacked);

    // Then the start button is shown and hidden in turn, 0.35 s each.
    std::vector<bool> shown;
    for (int frame = 0; frame < 84; ++frame) {
        StepInterface();
        shown.push_back(Title().NewGameButton()->Visible());
    }
    int switches = 0;
    // Counts the changes between neighbouring frames. With 21 frames to a span of 0.35 s, 84
    // frames hold four of them wherever in a span the count begins.
    for (std::size_t i = 1; i < shown.size(); ++i) switches += shown[i] != shown[i - 1] ? 1 : 0;
    EXPECT_EQ(switches, 4);
}

TEST_F(FPageMeridianMainMenuTest, APressEndsTheFlightAtOnceButNotBeforeItBegan) {
    Arrive();
    const std::vector<engine::Vector2> stacked = LetterPositions();
    // A press in the frame after arrival, before the plates start, does nothing: the intro still comes.
    TapOn(*Title().BGCollider());
    EXPECT_FALSE(Title().IntroFinished());
    // Half a second in, the plates must still be flying, which shows that the early press was not
    // kept for later.
    StepInterface(30);
    EXPECT_FALSE(Title().IntroFinished());

    TapOn(*Title().BGCollider());
    // Checked without another step, as the press itself has to finish the intro.
    EXPECT_TRUE(Title().IntroFinished());
    EXPECT_TRUE(ButtonsShown());
    EXPECT_FALSE(Title().BGCollider()->OnStage());
    StepInterface();
    ExpectSamePlaces(LetterPositions(), stacked);
    // Nothing of the intro is left to run.
    StepInterface(360);
    // By now the whole intro would have run its course, so a phase left behind would have moved a
    // plate or hidden the subtitle.
    ExpectSamePlaces(LetterPositions(), stacked);
    EXPECT_TRUE(Title().Subtitle()->Visible());
}

TEST_F(FPageMeridianMainMenuTest, ArrivingAgainMidFlightStartsTheIntroAfreshWithNothingLeftOver) {
    Arrive();
    const std::vector<engine::Vector2> stacked = LetterPositions();
    // Leaves the plates in the air when the page is taken away.
    StepInterface(100);
    Hud().RemoveAllUIPages();
    // Frames with the page off the stage give anything left from the first visit a chance to run.
    StepInterface(30);
    Arrive();
    // Arrived again: every plate is home and nothing moves it until the new flight starts.
    ExpectSamePlaces(LetterPositions(), stacked);
    EXPECT_FALSE(Title().Subtitle()->Visible());
    StepInterface();
    EXPECT_FALSE(Title().IntroFinished());
    // The earlier visit's phases never run: four seconds after the new start the bars only begin.
    StepInterface(200);
    // Counted from the first arrival this is about frame 331, well past the 251 at which the first
    // test sees the subtitle. A phase left from that visit would therefore have shown it by now.
    EXPECT_FALSE(Title().Subtitle()->Visible());
    StepInterface(100);
    EXPECT_TRUE(Title().IntroFinished());
    ExpectSamePlaces(LetterPositions(), stacked);
}

TEST_F(FPageMeridianMainMenuTest, TheButtonsOpenTheirPagesOverTheTitleWhichStaysUp) {
    Arrive();
    StepInterface();
    // A button pressed during the intro ends it first; the buttons only take presses once shown.
    Title().TryClearIntro();
    // A hidden button takes no press, so the tap waits for the blink to bring it back.
    WhileBlinkingHidden();
    TapOn(*Title().NewGameButton());
    StepInterface(20);
    EXPECT_EQ(Hud().TopPage(), Hud().PageGameModeChoice.Get());
    EXPECT_TRUE(Title().OnStage());
    // The page on top has to go before the title's second button can be reached.
    Hud().PopPage(Hud().PageGameModeChoice.Get(), false);

    TapOn(*Title().OptionsButton());
    StepInterface(20);
    EXPECT_EQ(Hud().TopPage(), Hud().PagePregameOptions.Get());
    EXPECT_TRUE(Title().On);
}

TEST_F(FPageMeridianMainMenuTest, TheOutOfDateNoticeComesOnce) {
    Stats().HadOutOfDateSaves = true;
    Arrive();
    // The notice comes with the arrival itself, before an interface step has run.
    ASSERT_EQ(dialogs.notices.size(), 1u);
    EXPECT_EQ(dialogs.notices[0].title, "SaveOutOfDate.Title");
    EXPECT_EQ(dialogs.notices[0].body, "SaveOutOfDate.Details");
    // No callbacks are set, so there is nothing to do for the player's answer but close the
    // notice.
    EXPECT_FALSE(dialogs.notices[0].okPress || dialogs.notices[0].returnPress || dialogs.notices[0].escapePress);
    EXPECT_EQ(dialogs.notices[0].transition, game::FUIPage::TransitionStyles::Right);
    EXPECT_EQ(dialogs.notices[0].backButton, game::FMenuDialogs::BackButton::Button0);
    // Raising the notice clears the flag, and this alone keeps the second arrival below quiet.
    EXPECT_FALSE(Stats().HadOutOfDateSaves);
    Hud().RemoveAllUIPages();
    Arrive();
    EXPECT_EQ(dialogs.notices.size(), 1u);
}

TEST_F(FPageMeridianMainMenuTest, TheSavesOfTheFileBeforeProfilesAreMergedOnTheFirstArrivalOnly) {
    // Three slots in the old file, but only the first of each mode is taken: the Lamplighter one
    // with two collectibles and the Old Lantern one with one. The Lamplighter slot with three
    // stays behind.
    FPlayerStats old;
    AddSlot(old, SaveTypes::CLASSIC, 1);
    AddSlot(old, SaveTypes::NORMAL, 2);
    AddSlot(old, SaveTypes::NORMAL, 3);
    WritePlayerDataFile("PlayerData.xml", old, "Lens|Lamp||Lens");
    // The shared file is not merged.
    WritePlayerDataFile(game::FPlayerData::DefaultFilename(), old);
    // The profile's own slot has five collectibles, a number that none of the old ones has, so the
    // slots can be told apart afterwards.
    AddSlot(Stats(), SaveTypes::NORMAL, 5);
    game::FApp::PlayerData->HasCheckedForLostSaves = false;
    // The profile has "Lamp" already and the file lists "Lens" twice with a blank between. Merging
    // must skip both repeats and the blank, which leaves "Lamp" and "Lens" in that order.
    game::FApp::PlayerData->PermanentUnlocks = {"Lamp"};

    // The capture starts before the first arrival and lasts through the second, whose message is
    // looked for at the end.
    testing_support::FLogCapture log;
    Arrive();
    ASSERT_EQ(Stats().SavedPlayerStates().size(), 3u);
    // The profile's own slot, then the first Lamplighter slot, then the first Old Lantern slot.
    EXPECT_EQ(Stats().SavedPlayerStates()[1].Collectibles.size(), 2u);
    EXPECT_EQ(Stats().SavedPlayerStates()[2].Collectibles.size(), 1u);
    EXPECT_EQ(Stats().SavedPlayerStates()[2].SaveType, static_cast<int>(SaveTypes::CLASSIC));
    EXPECT_EQ(game::FApp::PlayerData->PermanentUnlocks, (std::vector<std::string>{"Lamp", "Lens"}));
    EXPECT_TRUE(game::FApp::PlayerData->HasCheckedForLostSaves);
    // The merge must leave no unsaved change waiting.
    EXPECT_FALSE(game::FApp::PlayerData->NeedSave);

    Hud().RemoveAllUIPages();
    Arrive();
    EXPECT_EQ(Stats().SavedPlayerStates().size(), 3u);
    const auto lines = log.Texts("log");
    // An unchanged slot count could also mean that the merge found nothing new; the message shows
    // that the flag made the second arrival skip it.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Player has previously checked for lost saves, skipping step."),
              lines.end());
}

// One case: how many collectibles the slot in each file holds, and whether the question should
// come. A sharedHeld of -1 means that the shared file is not written at all, while 0 writes one
// without progress.
struct LostFiles {
    const char* name;
    int legacyHeld;
    int sharedHeld;
    bool prompt;
};

class LostSaveCheckTest : public FPageMeridianMainMenuTest, public testing::WithParamInterface<LostFiles> {};

TEST_P(LostSaveCheckTest, TheRecoveryQuestionNeedsTwoFilesWithProgress) {
    const LostFiles files = GetParam();
    FPlayerStats legacy, shared;
    AddSlot(legacy, SaveTypes::NORMAL, files.legacyHeld);
    AddSlot(shared, SaveTypes::CLASSIC, files.sharedHeld);
    WritePlayerDataFile("PlayerData.xml", legacy);
    if (files.sharedHeld >= 0) WritePlayerDataFile(game::FPlayerData::DefaultFilename(), shared);
    Arrive();
    Title().CheckForLostSaves();
    ASSERT_EQ(dialogs.questions.size(), files.prompt ? 1u : 0u);
    // Cases without a question end here, as the checks below index into the recorded one.
    if (!files.prompt) return;
    EXPECT_EQ(dialogs.questions[0].title, "SaveRecovery.Prompt.Title");
    EXPECT_EQ(dialogs.questions[0].body, "SaveRecovery.Prompt.Desc");
    EXPECT_EQ(dialogs.questions[0].buttonText0, "YesButton");
    // Only "yes" has something to do; the second button and Escape carry no callback, so refusing
    // changes nothing.
    EXPECT_FALSE(dialogs.questions[0].press1 || dialogs.questions[0].escapePress);
    EXPECT_EQ(dialogs.questions[0].backButton, game::FMenuDialogs::BackButton::Button1);
    // Answers as the Return key would, which has to lead to the recovery page just as "yes" does.
    dialogs.AnswerReturn();
    EXPECT_EQ(Hud().TopPage(), Hud().PageSaveRecovery.Get());
    EXPECT_EQ(Hud().PageSaveRecovery->Buttons().size(), 2u);
}

// With 2 and 1 both files have progress and the player must choose. A lone file, an empty second
// one or two empty ones leave nothing to choose between.
INSTANTIATE_TEST_SUITE_P(Files, LostSaveCheckTest,
                         testing::Values(LostFiles{"BothWithProgress", 2, 1, true},
                                         LostFiles{"OneFileOnly", 2, -1, false},
                                         LostFiles{"TheSecondEmpty", 2, 0, false},
                                         LostFiles{"NeitherWithProgress", 0, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace menus_tests
