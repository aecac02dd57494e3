/*
 * Draws menu pages and dialogs in the game's own art over a plain coloured page and checks them by
 * counting pixels. Each test opens a page, lets Picture run twenty frames, save a PNG and return
 * the frame, then asks PixelsNear how many pixels in a node's stage rectangle come near an
 * expected colour. The counts are lower bounds, so they show that something was drawn there
 * without fixing its exact shape. Taps and keys between pictures check that the buttons lead on or
 * close the page.
 */
#include <gtest/gtest.h>

#include "anim/audio/FSoundManager.h"
#include "hud/FUI.h"
#include "hud/SquarePage.h"
#include "menus/pages/FPageAbout.h"
#include "menus/pages/FPageOkDialog.h"
#include "menus/pages/FPagePause.h"
#include "menus/pages/PageStageFixture.h"
#include "text/FLoc.h"
#include "ui2d/FSprite.h"

namespace menus_tests {
namespace {

using testing_support::Pixels;
using Style = game::FUIPage::TransitionStyles;
using Back = game::FPageOkDialog::AndroidBackButtonType;

constexpr engine::Color32 cRed{255, 0, 0, 255};
constexpr engine::Color32 cWhite{255, 255, 255, 255};
constexpr engine::Color32 cBrass{0xC9, 0xA0, 0x4A, 255};
// Half of the 1334 by 750 picture. The stage has its origin at the centre and the picture at a
// corner, so adding these turns one into the other.
constexpr float cHalfWidth = 667.0f;
constexpr float cHalfHeight = 375.0f;

/// The pages in the game's own art, fonts, colours and strings, each driven and saved as a picture under the
/// build's test output ("menus_*.png") for looking at.
class DialogPicturesTest : public PageStageFixture {
protected:
    void SetUp() override {
        PageStageFixture::SetUp();
        UseGamesArt();
        game::FApp::SoundManager = std::make_unique<game::FSoundManager>();
        // This colour is about {51, 115, 128} in bytes, which the question test looks for in a
        // corner to prove that the dimmer has changed it.
        below = engine::Make<hud_tests::SquarePage>("Below", engine::Color{0.2f, 0.45f, 0.5f, 1.0f});
        Hud().PushPage(below.Get(), false, false);
    }
    void TearDown() override {
        // The page is let go while the stage it was pushed on still exists.
        below = nullptr;
        game::FApp::SoundManager.reset();
        PageStageFixture::TearDown();
    }
    /// Pixels in a stage rectangle near a colour; the picture's rows run from the bottom, as the stage's y does.
    static int PixelsNear(const Pixels& pixels, engine::Color32 colour, engine::Rect onStage, int tolerance = 60) {
        // A rectangle at x -100 with width 200 becomes columns 567 up to, but not including, 767;
        // y -375 becomes row 0.
        const int x0 = static_cast<int>(onStage.x + cHalfWidth);
        const int x1 = static_cast<int>(onStage.x + onStage.width + cHalfWidth);
        const int y0 = static_cast<int>(onStage.y + cHalfHeight);
        const int y1 = static_cast<int>(onStage.y + onStage.height + cHalfHeight);
        int count = 0;
        // Clamping to the picture keeps At within its bounds. A node partly off the stage is
        // counted for its visible part, and one wholly outside gives zero.
        for (int y = std::max(y0, 0); y < std::min(y1, 750); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, 1334); ++x)
                if (testing_support::ColorsNear(pixels.At(x, y), colour, tolerance)) ++count;
        return count;
    }
    Pixels Picture(const char* name) {
        // The frames let a transition run before the picture is taken. They also advance the page
        // itself, so whatever a test does next starts from the pictured state.
        StepFrames(20);
        Pixels pixels = Frame();
        // Saved before the caller checks anything, so the picture is there to look at even when a
        // count fails.
        testing_support::SavePng(pixels, name);
        return pixels;
    }

    engine::Ref<hud_tests::SquarePage> below;
};

TEST_F(DialogPicturesTest, AQuestionWithTwoAnswers) {
    std::string answered;
    // The callbacks write to a local by reference, so they may run only while this test does.
    game::FPageOkDialog* dialog = Hud().OpenYesNoDialog(
        text::FLoc::GetString("Pause.QuitGame.Title"), text::FLoc::GetString("Pause.QuitGame.Details"),
        text::FLoc::GetString("YesButton"), [&] { answered = "yes"; }, text::FLoc::GetString("NoButton"),
        [&] { answered = "no"; }, {}, {}, Style::Right, Back::Button1);
    const Pixels pixels = Picture("menus_question");
    // Red title and body letters on the dark box, the answers' white letters on their buttons.
    EXPECT_GT(PixelsNear(pixels, cRed, OnStage(*dialog->TitleLabel())), 100);
    EXPECT_GT(PixelsNear(pixels, cRed, OnStage(*dialog->BodyLabel())), 100);
    EXPECT_GT(PixelsNear(pixels, cWhite, OnStage(*dialog->Button1()), 40), 20);
    // Each answer stands on a brass-rimmed plate of its own, not on the flat black of the dimmers.
    for (ui2d::FUIButton* button : {dialog->Button0(), dialog->Button1()})
        EXPECT_GT(PixelsNear(pixels, cBrass, OnStage(*button), 40), 200) << button->Name;
    // The page below is greyed around the box.
    EXPECT_FALSE(testing_support::ColorsNear(pixels.At(20, 20), {51, 115, 128, 255}, 8));
    // Button1 carries the second answer, so the "no" callback must run and the "yes" one must not.
    TapNode(*dialog->Button1());
    EXPECT_EQ(answered, "no");
}

TEST_F(DialogPicturesTest, AWaitWithItsSpinner) {
    game::FPageOkDialog* dialog =
        Hud().OpenWaitDialog(text::FLoc::GetString("Loading"), "Lighting the lamps", {}, {}, {}, Style::Fade, false);
    const Pixels pixels = Picture("menus_wait");
    EXPECT_GT(PixelsNear(pixels, cRed, OnStage(*dialog->TitleLabel())), 100);
    // The spinner is dereferenced below, so a missing one has to stop the test here.
    ASSERT_NE(dialog->Spinner(), nullptr);
    // The spinner is drawn where it stands, in its own colour.
    const engine::Color tint = game::FUI::Colors::UIEmphasisDark();
    const engine::Color32 spinnerColour{static_cast<std::uint8_t>(tint.r * 255),
                                        static_cast<std::uint8_t>(tint.g * 255),
                                        static_cast<std::uint8_t>(tint.b * 255), 255};
    // The wide tolerance of 90 and the low count of 30 ask only that the spinner can be seen in
    // roughly its colour.
    EXPECT_GT(PixelsNear(pixels, spinnerColour, OnStage(*dialog->Spinner()), 90), 30);
}

TEST_F(DialogPicturesTest, ThePauseMenuAndItsQuitQuestion) {
    // The cast is unchecked and relies on the HUD keeping an FPagePause under this name.
    auto* pause = static_cast<game::FPagePause*>(Hud().PagePause.Get());
    Hud().PushPage(pause, true, false);
    const Pixels pixels = Picture("menus_pause");
    EXPECT_GT(PixelsNear(pixels, cRed, OnStage(*pause->TitleText())), 100);
    for (ui2d::FUIButton* button : {pause->QuitButton(), pause->SoundFXButton(), pause->MusicButton()})
        EXPECT_GT(PixelsNear(pixels, cWhite, OnStage(*button), 60), 50) << button->Text();

    TapNode(*pause->QuitButton());
    // A checked cast this time: it gives null if the tap opened nothing or some other page, and
    // the assertion then stops the test before the pointer is used.
    auto* question = dynamic_cast<game::FPageOkDialog*>(Hud().TopPage());
    ASSERT_NE(question, nullptr);
    const Pixels asked = Picture("menus_pause_quit");
    EXPECT_GT(PixelsNear(asked, cRed, OnStage(*question->TitleLabel())), 100);
}

TEST_F(DialogPicturesTest, TheAboutLegalAndCreditsPages) {
    auto* about = static_cast<game::FPageAbout*>(Hud().PageAbout.Get());
    // An empty list would only show up later as too few white pixels, so it is ruled out first.
    ASSERT_GT(about->ScrollList()->NumItems(), 0);
    Hud().PushPage(about, true, false);
    const Pixels aboutPixels = Picture("menus_about");
    const engine::Rect list = OnStage(*about->ScrollList());
    EXPECT_GT(PixelsNear(aboutPixels, cWhite, list, 50), 500);
    EXPECT_GT(PixelsNear(aboutPixels, cRed, OnStage(*about->LinkedPageButton()), 80), 30);
    PressAndRelease(engine::Key::Escape);
    // The closing page needs these frames to leave, or it could still be in the next picture.
    StepFrames(20);
    EXPECT_FALSE(Hud().PageOpen(about));

    // Unlike the about page, which the HUD holds, this one belongs to the test and lives by this
    // local reference.
    auto legal = engine::Make<game::FPageLegal>("PageLegal");
    Hud().PushPage(legal.Get(), true, false);
    const Pixels legalPixels = Picture("menus_legal");
    EXPECT_GT(PixelsNear(legalPixels, cWhite, OnStage(*legal->ScrollList()), 50), 200);
    PressAndRelease(engine::Key::Escape);
    StepFrames(20);

    auto credits = engine::Make<game::FPageCredits>("PageCredits");
    Hud().PushPage(credits.Get(), true, false);
    const Pixels creditsPixels = Picture("menus_credits");
    EXPECT_GT(PixelsNear(creditsPixels, cWhite, OnStage(*credits->ScrollList()), 50), 200);
    // The credits page is closed by its button, where the two pages before it were closed by
    // Escape.
    TapNode(*credits->CloseButton());
    StepFrames(20);
    EXPECT_FALSE(Hud().PageOpen(credits.Get()));
}

}  // namespace
}  // namespace menus_tests
