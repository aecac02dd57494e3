/*
 * Opens dialogs with one or two buttons, a spinner, a picture or a custom look, and checks their
 * layout, their answers to keys and taps, and how they close. Most come ready made from the HUD's
 * Open calls; a few are built by hand with the Setup calls, finalized and then pushed. Button and
 * key actions made by Note write names into one shared list, and the tests compare that list as a
 * string, so a missing, doubled or misplaced action shows. A page with a logged button lies below
 * to catch touches that get past a dialog.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hud/HudFixture.h"
#include "menus/pages/FMenuDialogs.h"
#include "menus/pages/FPageOkDialog.h"
#include "menus/pages/PageStageFixture.h"
#include "ui2d/FLogLines.h"
#include "world/trees/FVisualDefinition.h"

namespace hud_tests {
namespace {

using game::FPageOkDialog;
using Style = game::FUIPage::TransitionStyles;
using Back = FPageOkDialog::AndroidBackButtonType;

using menus_tests::Centre;
using menus_tests::OnStage;

class FPageOkDialogTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        below = Page("Below");
        belowButton = ColliderOnStage("BelowButton", {500.0f, 300.0f}, {100.0f, 100.0f}, below.Get());
        belowLog = engine::Make<ui2d_tests::TouchLog>();
        belowLog->Listen(*belowButton);
        Hud().PushPage(below.Get(), false, false);
    }
    void TearDown() override {
        below = nullptr;
        belowButton = nullptr;
        belowLog = nullptr;
        HudFixture::TearDown();
    }
    /// An action that writes its name down.
    FPageOkDialog::Action Note(std::string name) {
        // Holds the name by value but the fixture by pointer, so an action must not run after the
        // fixture is gone.
        return [this, name] { actions.push_back(name); };
    }
    // Yes is Button0 and No is Button1, which the Android back button also stands for. Key actions
    // are empty unless the caller gives them. The twenty steps finish the fade-in, so callers find
    // the buttons at their resting places.
    FPageOkDialog* YesNo(FPageOkDialog::Action returnPress = {}, FPageOkDialog::Action escapePress = {}) {
        FPageOkDialog* dialog =
            Hud().OpenYesNoDialog("Title", "Body", "Yes", Note("yes"), "No", Note("no"), std::move(returnPress),
                                  std::move(escapePress), Style::Fade, Back::Button1);
        StepInterface(20);
        return dialog;
    }
    // Keeps the order in which the actions ran: "first" and then "second" give "first second", and
    // no action gives an empty string.
    std::string Actions() const {
        std::string joined;
        for (const auto& action : actions) joined += (joined.empty() ? "" : " ") + action;
        return joined;
    }
    // Only waits and checks; the caller must have started the close already.
    void Closes(FPageOkDialog* dialog) {
        StepInterface(20);
        EXPECT_FALSE(Hud().PageOpen(dialog));
    }

    engine::Ref<TestPage> below;
    engine::Ref<ui2d::FUICollider> belowButton;
    engine::Ref<ui2d_tests::TouchLog> belowLog;
    std::vector<std::string> actions;
};

TEST_F(FPageOkDialogTest, OneAndTwoButtonsSitAtTheBottomOfTheBoxAtTheirSizes) {
    FPageOkDialog* single = Hud().OpenOkDialog("Notice", "Body", Note("ok"), {}, {}, Style::Fade, Back::Button0);
    StepInterface(20);
    const engine::Rect box = OnStage(*single->Background());
    // 828 by 544 around the centre of the stage: -828 / 2 = -414 and -544 / 2 = -272.
    EXPECT_EQ(box, (engine::Rect{-414.0f, -272.0f, 828.0f, 544.0f}));
    const engine::Rect button = OnStage(*single->Button0());
    EXPECT_FLOAT_EQ(button.width, 192.0f);
    EXPECT_FLOAT_EQ(button.height, 96.0f);
    EXPECT_FLOAT_EQ(Centre(*single->Button0()).x, 0.0f);
    // y grows upwards, so a rectangle's y is its lower edge: the button stands 48 above the bottom
    // of the box.
    EXPECT_FLOAT_EQ(button.y - box.y, 48.0f);
    EXPECT_EQ(single->Button1(), nullptr);
    EXPECT_EQ(single->AndroidBackButton, Back::Button0);
    EXPECT_TRUE(below->Darkened());
    Hud().CloseOkDialogs();

    FPageOkDialog* two = YesNo();
    // Button0 is the right one. At a width of 200, centres at 148 and -148 leave a gap of 96: one
    // button starts at 48, the other ends at -48.
    for (auto [button, centreX] : {std::pair{two->Button0(), 148.0f}, std::pair{two->Button1(), -148.0f}}) {
        const engine::Rect rect = OnStage(*button);
        EXPECT_FLOAT_EQ(rect.width, 200.0f);
        EXPECT_FLOAT_EQ(rect.height, 96.0f);
        EXPECT_FLOAT_EQ(Centre(*button).x, centreX);
        // box was measured on the first dialog, so this holds only while both kinds share the same
        // lower edge.
        EXPECT_FLOAT_EQ(rect.y - box.y, 48.0f);
    }
}

TEST_F(FPageOkDialogTest, ReturnWinsOverEscapeInTheSameFrameAndCloses) {
    FPageOkDialog* dialog = YesNo(Note("return"), Note("escape"));
    // Both keys go down inside one input frame, so the single step below has to choose between
    // them.
    engine::Input::BeginFrame();
    engine::Input::FeedKey(engine::Key::Return, true, false);
    engine::Input::FeedKey(engine::Key::Escape, true, false);
    engine::Input::EndFrame();
    StepOne();
    EXPECT_EQ(Actions(), "return");
    EXPECT_TRUE(dialog->TransitionOutInProgress);
    Closes(dialog);
}

TEST_F(FPageOkDialogTest, DefaultKeyActionsAreTheButtonsListsAsTheyStoodThen) {
    auto dialog = engine::Make<FPageOkDialog>("OkDialog");
    dialog->SetupText("Title", "Body", true, 24.0f);
    dialog->SetupDoubleButton("Keep", Note("keep"), "Revert", Note("revert"), {}, {});
    dialog->SetupDefaultKeyActions();
    dialog->AddButton0Press("later", Note("later"));
    dialog->SetupFinalize();
    Hud().PushPage(dialog.Get(), true, false);
    StepInterface(20);
    // Escape has taken over the list of Button1; the second half shows that Return takes that of
    // Button0.
    PressAndRelease(engine::Key::Escape);
    EXPECT_EQ(Actions(), "revert");
    Closes(dialog.Get());

    actions.clear();
    FPageOkDialog* again = Hud().OpenYesNoDialog("T", "B", "Keep", Note("keep"), "Revert", Note("revert"), {}, {},
                                                 Style::Fade, Back::Button1);
    // The dialog was opened with empty key actions. Calling this on a page already on the stack
    // still gives its keys the button lists.
    again->SetupDefaultKeyActions();
    StepInterface(20);
    PressAndRelease(engine::Key::Return);
    EXPECT_EQ(Actions(), "keep");
    Closes(again);
}

TEST_F(FPageOkDialogTest, AnOkDialogWithoutKeyActionsClosesOnlyByItsButton) {
    FPageOkDialog* dialog = Hud().OpenOkDialog("Notice", "Body", Note("ok"), {}, {}, Style::Fade, Back::None);
    StepInterface(20);
    PressAndRelease(engine::Key::Return);
    PressAndRelease(engine::Key::Escape);
    // Long enough for a close to finish, had either key begun one; checked sooner, a closing
    // dialog could still count as open.
    StepInterface(20);
    EXPECT_TRUE(Hud().PageOpen(dialog));
    EXPECT_EQ(Actions(), "");
    Tap(Centre(*dialog->Button0()));
    EXPECT_EQ(Actions(), "ok");
    Closes(dialog);
}

TEST_F(FPageOkDialogTest, ADialogActsOnceThoughKeysAndTapsComeAgainWhileItCloses) {
    FPageOkDialog* dialog = YesNo(Note("return"), Note("escape"));
    // Read while the dialog stands still, so the later tap aims at the button's resting place.
    const engine::Vector2 yes = Centre(*dialog->Button0());
    PressAndRelease(engine::Key::Return);
    PressAndRelease(engine::Key::Return);
    Tap(yes);
    PressAndRelease(engine::Key::Escape);
    // Called directly, past all input handling: the rule of one action per dialog holds for the
    // action methods too, not just for keys and taps.
    dialog->DoButton1Action();
    EXPECT_EQ(Actions(), "return");
    Closes(dialog);

    actions.clear();
    FPageOkDialog* tapped = YesNo(Note("return"));
    // The same rule in the other order: the tap comes first and the key is ignored.
    Tap(Centre(*tapped->Button0()));
    PressAndRelease(engine::Key::Return);
    EXPECT_EQ(Actions(), "yes");
    Closes(tapped);
}

TEST_F(FPageOkDialogTest, KeysReachOnlyTheTopDialogAndNotTheOneThatTheKeyOpened) {
    // Return on the first question opens a second one in the same frame: that Return answers only the first.
    FPageOkDialog* second = nullptr;
    // Captures second by reference, so that pointer stays null until Return runs this action.
    FPageOkDialog* first = YesNo([&] {
        actions.push_back("first");
        second = Hud().OpenYesNoDialog("Sure?", "Body", "Yes", Note("second yes"), "No", Note("second no"),
                                       Note("second"), {}, Style::Right, Back::Button1);
    });
    PressAndRelease(engine::Key::Return);
    ASSERT_NE(second, nullptr);
    // Had the new dialog heard the same press, this would read "first second".
    EXPECT_EQ(Actions(), "first");
    StepInterface(20);
    EXPECT_TRUE(Hud().PageOpen(second));
    EXPECT_FALSE(Hud().PageOpen(first));

    // A dialog under another page hears no keys.
    auto over = Page("Over");
    Hud().PushPage(over.Get(), false, false);
    PressAndRelease(engine::Key::Return);
    EXPECT_EQ(Actions(), "first");
    // With the covering page popped, second is on top again and the next Return is its own.
    Hud().PopPage(over.Get(), false);
    PressAndRelease(engine::Key::Return);
    EXPECT_EQ(Actions(), "first second");
}

TEST_F(FPageOkDialogTest, TouchesOutsideTheBoxReachNothingBelow) {
    FPageOkDialog* dialog = YesNo();
    // The box reaches to x 414 and y 272, so this point is outside it and over the button below.
    // The next one, at the centre, is inside the box but on neither of its buttons.
    Tap({540.0f, 340.0f});
    Tap({0.0f, 0.0f});
    EXPECT_EQ(belowLog->Joined(), "");
    EXPECT_TRUE(Hud().PageOpen(dialog));
    EXPECT_EQ(Actions(), "");
}

TEST_F(FPageOkDialogTest, AWaitDialogsSpinnerSitsAboveItsButtonOrWhereTheButtonWouldBe) {
    // The last argument says whether the button shows. A hidden Button0 still exists, so its
    // pointer can be used, but it is disabled as well.
    FPageOkDialog* waiting = Hud().OpenWaitDialog("Wait", "Body", {}, {}, {}, Style::Fade, false);
    StepInterface(20);
    const float bottom = OnStage(*waiting->Background()).y;
    ASSERT_NE(waiting->Spinner(), nullptr);
    EXPECT_FALSE(waiting->Button0()->Visible());
    EXPECT_FALSE(waiting->Button0()->Enabled());
    EXPECT_FLOAT_EQ(Centre(*waiting->Spinner()).y - bottom, 128.0f);
    EXPECT_FLOAT_EQ(OnStage(*waiting->Spinner()).width, 64.0f);
    EXPECT_EQ(waiting->AndroidBackButton, Back::None);
    ui2d::FSprite* spinner = waiting->Spinner();
    // Turning on a spinner that already turns keeps the same sprite, and turning it off twice does
    // no harm, so callers need not track its state.
    waiting->TurnOnSpinner();
    EXPECT_EQ(waiting->Spinner(), spinner);
    // It turns.
    const float turned = spinner->Rotation();
    StepInterface(10);
    EXPECT_NE(spinner->Rotation(), turned);
    waiting->TurnOffSpinner();
    waiting->TurnOffSpinner();
    EXPECT_EQ(waiting->Spinner(), nullptr);
    Hud().CloseOkDialogs();

    FPageOkDialog* cancellable =
        Hud().OpenWaitDialog("Wait", "Body", Note("cancel"), {}, Note("cancel"), Style::Fade, true);
    StepInterface(20);
    // With its button shown, the spinner stands 64 higher than in the dialog before: 192 against
    // 128 above the bottom.
    EXPECT_FLOAT_EQ(Centre(*cancellable->Spinner()).y - bottom, 192.0f);
    EXPECT_EQ(cancellable->AndroidBackButton, Back::Button0);
    // A tabbed page turns its wait into a message: button shown, new text, spinner off.
    cancellable->SetButton0Visible(true);
    cancellable->SetButton0Text("Very Well");
    cancellable->SetBodyText("Done.");
    cancellable->TurnOffSpinner();
    StepInterface();
    EXPECT_EQ(cancellable->Button0()->Text(), "Very Well");
    EXPECT_EQ(cancellable->BodyLabel()->Text(), "Done.");
    PressAndRelease(engine::Key::Escape);
    EXPECT_EQ(Actions(), "cancel");
}

TEST_F(FPageOkDialogTest, ClosingTheDialogsOnTopPopsThemAtOnceWithoutTheirActions) {
    FPageOkDialog* first = YesNo(Note("return"));
    FPageOkDialog* second = YesNo(Note("return"));
    auto over = Page("Over");
    Hud().PushPage(over.Get(), false, false);
    // Closes from the top down and stops at the first page that is no such dialog. Over is on top
    // here, so both dialogs under it stay.
    Hud().CloseOkDialogs();
    EXPECT_EQ(StackNames(), "Below OkDialog OkDialog Over");

    Hud().PopPage(over.Get(), false);
    Hud().CloseOkDialogs();
    // No step runs between the call and this check, so the dialogs leave the stack without waiting
    // for a transition.
    EXPECT_EQ(StackNames(), "Below");
    EXPECT_FALSE(Hud().PageOpen(first) || Hud().PageOpen(second));
    EXPECT_FALSE(below->Darkened());
    EXPECT_EQ(Actions(), "");
}

TEST_F(FPageOkDialogTest, SetUpMistakesAssertAndLeaveAWorkingDialog) {
    FLogLines lines;
    auto dialog = engine::Make<FPageOkDialog>("OkDialog");
    // The box comes into being in SetupText, so button and key set-up before it log a line and
    // change nothing.
    dialog->SetupSingleButton("Ok", 192.0f, Note("early"), {}, {});
    dialog->SetupKeyActions(Note("early"), {});
    EXPECT_EQ(dialog->Button0(), nullptr);
    EXPECT_FALSE(dialog->HasReturnAction());
    dialog->SetupText("Title", "Body", true, 24.0f);
    dialog->SetupModel(nullptr, "Idle");
    EXPECT_EQ(dialog->Visual(), nullptr);
    dialog->SetupSingleButton("Ok", 192.0f, Note("ok"), Note("return"), {});
    // This dialog has a single button, so there is no Button1 to change; the call must leave the
    // rest working.
    dialog->SetButton1Background("Button004.png");
    // SetupFinalize has not run: the log notes that once, and the dialog still shows and answers
    // Return.
    Hud().PushPage(dialog.Get(), true, false);
    StepInterface(20);
    EXPECT_EQ(lines.CountContaining("SetupSingleButton called with null mDialog!"), 1u);
    EXPECT_EQ(lines.CountContaining("SetupKeyActions called with null mDialog!"), 1u);
    EXPECT_EQ(lines.CountContaining("SetupModel called with null FVisualDefinition!"), 1u);
    EXPECT_EQ(lines.CountContaining("OkDialog OkDialog is not finalized before being added to stage."), 1u);
    // Title and body keep the plain layout across the box.
    EXPECT_FLOAT_EQ(OnStage(*dialog->BodyLabel()).width, 748.0f);
    PressAndRelease(engine::Key::Return);
    EXPECT_EQ(Actions(), "return");
    Closes(dialog.Get());
}

TEST_F(FPageOkDialogTest, APictureMovesTitleAndBodyToItsRight) {
    FPageOkDialog* dialog =
        Hud().OpenSpriteOkDialog("Dialog003.png", "BlackSquare.png", "", {128.0f, 128.0f}, "Garrick", "Body", "Onward",
                                 240, Note("ok"), {}, {}, Style::Fade, Back::Button0);
    StepInterface(20);
    const engine::Rect box = OnStage(*dialog->Background());
    ASSERT_NE(dialog->Visual(), nullptr);
    EXPECT_EQ(dialog->Visual()->Children().size(), 2u);
    const engine::Rect picture = OnStage(*dialog->Visual());
    EXPECT_FLOAT_EQ(picture.x - box.x, 48.0f);
    const engine::Rect title = OnStage(*dialog->TitleLabel());
    const engine::Rect body = OnStage(*dialog->BodyLabel());
    EXPECT_FLOAT_EQ(box.x + box.width - (title.x + title.width), 36.0f);
    EXPECT_FLOAT_EQ(title.width, 718.0f - 36.0f);
    EXPECT_FLOAT_EQ(body.width, 590.0f);
    // The body hangs directly under the title: its upper edge, y plus height, meets the title's
    // lower edge.
    EXPECT_FLOAT_EQ(body.y + body.height, title.y);
    EXPECT_FLOAT_EQ(body.height, 248.0f);
    // 144 is the top of a button of the usual height: 48 of space plus 96. A body reaching lower
    // would run into it.
    EXPECT_GE(body.y, box.y + 144.0f);
    EXPECT_FLOAT_EQ(OnStage(*dialog->Button0()).width, 240.0f);
}

TEST_F(FPageOkDialogTest, AVisualDefinitionGivesTheDialogItsPictureOrAnAssertion) {
    game::FVisualDefinition sprite;
    // The first name picks a sprite; missingTree further down fills the second one, a tree name,
    // instead.
    sprite.SetData("Dialog003", "", "", "");
    FPageOkDialog* dialog = Hud().OpenVisualOkDialog(&sprite, "Idle", "Garrick", "Body", "Onward", 240, Note("ok"), {},
                                                     {}, Style::Fade, Back::Button0);
    StepInterface(20);
    ASSERT_NE(dialog->Visual(), nullptr);
    const engine::Rect box = OnStage(*dialog->Background());
    const engine::Rect picture = OnStage(*dialog->Visual());
    EXPECT_FLOAT_EQ(picture.x - box.x, 44.0f);
    EXPECT_FLOAT_EQ(picture.width, 160.0f);
    EXPECT_FLOAT_EQ(picture.height, 330.0f);
    EXPECT_FLOAT_EQ(OnStage(*dialog->BodyLabel()).width, 590.0f);
    dialog->Close();
    StepInterface(20);

    FLogLines lines;
    game::FVisualDefinition missingTree;
    missingTree.SetData("", "NoSuchTree", "", "");
    dialog = Hud().OpenVisualOkDialog(&missingTree, "Idle", "Garrick", "Body", "Onward", 240, Note("ok"), {}, {},
                                      Style::Fade, Back::Button0);
    StepInterface(20);
    // An unknown tree still opens the dialog, just without a picture, and the body gets the plain
    // width of 748 instead of 590.
    EXPECT_EQ(dialog->Visual(), nullptr);
    EXPECT_EQ(lines.CountContaining("No visual create for itemtype: NoSuchTree"), 1u);
    EXPECT_FLOAT_EQ(OnStage(*dialog->BodyLabel()).width, 748.0f);
}

TEST_F(FPageOkDialogTest, ACustomBoxTakesTheCallersLookAndItsBugButtonReportsABug) {
    int bugs = 0;
    // ReportBug is static and this function refers to a local variable, so it has to be cleared
    // before the test ends.
    FPageOkDialog::ReportBug = [&bugs] { ++bugs; };
    auto dialog = engine::Make<FPageOkDialog>("OkDialog");
    FPageOkDialog::BackgroundLook look;
    look.background = "Dialog003.png";
    look.backgroundBorder = "UIBorder001.png";
    look.size = {600.0f, 400.0f};
    look.titleText = "Grant";
    look.titleTextSize = {500.0f, 80.0f};
    // The title's offset counts from the top of the box, those of body and button from the bottom.
    // In a box from -200 to 200 the title's upper edge is 200 - 20 = 180 and its lower edge 180 -
    // 80 = 100; the body starts at -200 + 120 = -80 and the button at -200 + 24 = -176.
    look.titleTextOffset = {0.0f, -20.0f};
    look.bodyText = "A brass plate";
    look.bodyTextSize = {500.0f, 150.0f};
    look.bodyTextOffset = {0.0f, 120.0f};
    look.buttonText = "Take";
    look.buttonBackground = "Button004.png";
    look.buttonSize = {240.0f, 80.0f};
    look.buttonOffset = {0.0f, 24.0f};
    // Sets up box, texts, button and key actions in one call, so SetupText and SetupSingleButton
    // are not called here.
    dialog->SetupBackground(look, Note("take"), Note("return"), {});
    dialog->SetupBugAndOptionButton();
    dialog->SetupFinalize();
    Hud().PushPage(dialog.Get(), true, false);
    StepInterface(20);

    const engine::Rect box = OnStage(*dialog->Background());
    EXPECT_EQ(box, (engine::Rect{-300.0f, -200.0f, 600.0f, 400.0f}));
    ASSERT_NE(dialog->BackgroundBorder(), nullptr);
    EXPECT_EQ(dialog->BackgroundBorder()->Name, "OkDialog.BackgroundBorder");
    EXPECT_EQ(OnStage(*dialog->TitleLabel()), (engine::Rect{-250.0f, 100.0f, 500.0f, 80.0f}));
    EXPECT_EQ(OnStage(*dialog->BodyLabel()), (engine::Rect{-250.0f, -80.0f, 500.0f, 150.0f}));
    EXPECT_EQ(OnStage(*dialog->Button0()), (engine::Rect{-120.0f, -176.0f, 240.0f, 80.0f}));
    const engine::Rect bug = OnStage(*dialog->BugButton());
    EXPECT_FLOAT_EQ(box.x + box.width - (bug.x + bug.width), 16.0f);
    // The option button, 72 wide, ends 16 to the left of the bug button, which itself ends 16
    // inside the box.
    EXPECT_FLOAT_EQ(OnStage(*dialog->OptionButton()).x + 72.0f, bug.x - 16.0f);

    // Neither of these taps closes the dialog or runs its action, and only the second one counts
    // as a bug.
    Tap(Centre(*dialog->OptionButton()));
    Tap(Centre(*dialog->BugButton()));
    EXPECT_EQ(bugs, 1);
    EXPECT_TRUE(Hud().PageOpen(dialog.Get()));
    Tap(Centre(*dialog->Button0()));
    EXPECT_EQ(Actions(), "take");
    Closes(dialog.Get());
    FPageOkDialog::ReportBug = nullptr;
}

TEST_F(FPageOkDialogTest, TheMenusQuestionsAreAskedOnTheHudsDialog) {
    int confirmed = 0;
    game::FMenuDialogs::Reset();
    game::FMenuDialogs::Confirm("Title", "Body", [&confirmed] { ++confirmed; });
    // Read without a step in between: Confirm has the dialog on the stack by the time it returns.
    auto* dialog = dynamic_cast<FPageOkDialog*>(Hud().TopPage());
    ASSERT_NE(dialog, nullptr);
    StepInterface(20);
    PressAndRelease(engine::Key::Return);
    // Comes while the dialog is closing, so the callback must not run again.
    PressAndRelease(engine::Key::Return);
    EXPECT_EQ(confirmed, 1);
    Closes(dialog);
}

}  // namespace
}  // namespace hud_tests
