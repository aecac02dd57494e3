/*
 * Opens the HUD's keyboard page through the framework hook and checks what its box shows and what
 * the finish callback hears. Typing and keys go straight into ScreenKeyboard, and the next
 * StepInterface lets the page act on them. Open installs a callback that records into finishes,
 * while FieldOnAPage builds a real text field whose tap opens the same page. ScreenKeyboard is
 * reached through static calls, so its state is reset after each test.
 */
#include <gtest/gtest.h>

#include "engine/platform/ScreenKeyboard.h"
#include "services/reports/ReportFixture.h"
#include "text/FTextEntry.h"

namespace hud_tests {
namespace {

using engine::ScreenKeyboard;

/// The HUD's keyboard page, opened through the framework's keyboard hook as a text field opens it, with a
/// finish callback that writes down what it hears.
class FPageKeyboardTest : public ReportFixture {
protected:
    void TearDown() override {
        // The keyboard's state would outlast the fixture, so it is cleared first; the form is let
        // go before the base fixture tears down the stage.
        ScreenKeyboard::Reset();
        mForm = nullptr;
        ReportFixture::TearDown();
    }
    game::FPageKeyboard& Keyboard() { return *Hud().PageKeyboard; }
    void Open(const std::string& text) {
        // A fatal assertion in a helper leaves only the helper, so the calling test would still
        // run on.
        ASSERT_TRUE(ui2d::Tessera::OpenAppKeyboard);
        ui2d::Tessera::OpenAppKeyboard(
            [this](bool didFinish, std::string typed) {
                // Folding the flag and the text into one string lets a single comparison check
                // both: a confirmed "Lamp" is recorded as "done:Lamp".
                finishes.push_back((didFinish ? "done:" : "cancelled:") + typed);
            },
            ui2d::FKeyboardOptions::DefaultEmail, text, "name@example");
        StepInterface(40);
    }
    bool Gone() { return !Hud().PageOpen(&Keyboard()); }
    /// A text field at the centre of a page of its own, as a form holds one.
    text::FTextEntry* FieldOnAPage() {
        // The member keeps the page alive after the return. The field's own Ref is local, so the
        // returned raw pointer relies on the parent form holding its child.
        mForm = Page("Form");
        auto field = engine::Make<text::FTextEntry>("Field", "DefaultStyle", 32.0f, ui2d::HorizSide::Left,
                                                    ui2d::VertSide::CenterY, 20, false, true);
        field->SetParent(mForm.Get());
        field->DockInside(mForm.Get(), ui2d::InnerDock::Center, 400.0f, 60.0f);
        Hud().PushPage(mForm.Get(), false, false);
        return field.Get();
    }

    std::vector<std::string> finishes;
    engine::Ref<TestPage> mForm;
};

TEST_F(FPageKeyboardTest, TheBoxMirrorsTheTypingWithoutEmojiAndConfirmingHandsTheTextBack) {
    Open("Lamp");
    ASSERT_TRUE(Keyboard().On);
    ASSERT_TRUE(ScreenKeyboard::IsVisible());
    EXPECT_EQ(ScreenKeyboard::Text(), "Lamp");
    EXPECT_EQ(ScreenKeyboard::CurrentRequest().placeholder, "name@example");
    EXPECT_EQ(ScreenKeyboard::CurrentRequest().type, ui2d::FKeyboardOptions::DefaultEmail.KeyboardType);
    // The four escaped bytes form one UTF-8 character, which is dropped, while the space before it
    // stays. "Lamp" thus becomes "Lamper <3"; the box shows the "<" escaped as markup, but the
    // callback gets it plain.
    ScreenKeyboard::TakeText("er \xF0\x9F\x94\xA5<3");
    StepInterface();
    EXPECT_EQ(Keyboard().EntryText()->Text(), "Lamper &lt;3");
    EXPECT_EQ(Keyboard().InstructionText()->Text(), "");
    ScreenKeyboard::TakeKeyPress(engine::Key::Return);
    StepInterface();
    EXPECT_EQ(finishes, std::vector<std::string>{"done:Lamper <3"});
    EXPECT_FALSE(ScreenKeyboard::IsVisible());
    // The callback and the hiding of the keyboard come within one step, but the page needs more
    // frames to slide out.
    StepInterface(20);
    EXPECT_TRUE(Gone());
}

TEST_F(FPageKeyboardTest, ConfirmingNothingReportsAnEmptyText) {
    Open("");
    ScreenKeyboard::TakeKeyPress(engine::Key::Return);
    StepInterface();
    EXPECT_EQ(finishes, std::vector<std::string>{"done:"});
}

TEST_F(FPageKeyboardTest, ATapOnTheBoxKeepsItOpenAndATapOutsideCancelsWithTheTextSoFar) {
    Open("Lamp");
    Tap(CentreOf(*Keyboard().Box()));
    StepInterface(2);
    EXPECT_TRUE(finishes.empty());
    EXPECT_TRUE(Keyboard().On);
    // Typing before the outside tap shows that a cancel carries the text as it stands, "Lamp" plus
    // "s", not the text the page opened with.
    ScreenKeyboard::TakeText("s");
    Tap({0.0f, 300.0f});
    StepInterface(2);
    EXPECT_EQ(finishes, std::vector<std::string>{"cancelled:Lamps"});
    StepInterface(20);
    EXPECT_TRUE(Gone());
    EXPECT_FALSE(ScreenKeyboard::IsVisible());
}

TEST_F(FPageKeyboardTest, TheBackKeySlidesOutTellingNobodyAndAFieldKeepsItsText) {
    text::FTextEntry* field = FieldOnAPage();
    field->SetText("Old", false);
    StepInterface();
    Tap(CentreOf(*field));
    StepInterface(40);
    ASSERT_TRUE(Keyboard().On);
    ScreenKeyboard::TakeText(" and new");
    StepInterface();
    // While the keyboard is open it takes Escape itself; the HUD hands the back key on otherwise.
    PressAndRelease(engine::Key::Escape);
    EXPECT_TRUE(Keyboard().TransitionOutInProgress);
    StepInterface(20);
    EXPECT_TRUE(Gone());
    // The typed " and new" goes with the page, because the back key ends it without a finish.
    EXPECT_EQ(field->Text(), "Old");
    EXPECT_FALSE(ScreenKeyboard::IsVisible());
}

TEST_F(FPageKeyboardTest, ACancelBeforeThePageHasLeftStillReportsAndAFieldTakesAConfirmedText) {
    Open("Lamp");
    // No frame runs between the back key and Escape, so the page is still sliding out and must
    // still report.
    Keyboard().HandleBackKey();
    ScreenKeyboard::TakeKeyPress(engine::Key::Escape);
    StepInterface();
    EXPECT_EQ(finishes, std::vector<std::string>{"cancelled:Lamp"});
    StepInterface(20);
    ASSERT_TRUE(Gone());

    text::FTextEntry* field = FieldOnAPage();
    StepInterface();
    Tap(CentreOf(*field));
    StepInterface(40);
    ScreenKeyboard::TakeText("Tom & Jo");
    ScreenKeyboard::TakeKeyPress(engine::Key::Return);
    StepInterface();
    EXPECT_EQ(field->PlainText(), u"Tom & Jo");
}

TEST_F(FPageKeyboardTest, OpeningAgainWhileOpenReportsToTheNewestCallback) {
    Open("one");
    std::vector<std::string> second;
    // The second request takes over the callback but not the text: the box keeps "one" and ignores
    // "two". The vector is captured by reference, so it must live until the callback has run.
    ui2d::Tessera::OpenAppKeyboard([&second](bool, std::string typed) { second.push_back(typed); },
                                   ui2d::FKeyboardOptions::Default, "two", "");
    ScreenKeyboard::TakeKeyPress(engine::Key::Return);
    StepInterface();
    EXPECT_TRUE(finishes.empty());
    EXPECT_EQ(second, std::vector<std::string>{"one"});
}

}  // namespace
}  // namespace hud_tests
