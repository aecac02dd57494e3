/*
 * Puts a button with a background and a foreground sprite on the stage, plays touches, typed keys
 * and focus changes into it, and checks its look and the handlers that ran. Touches travel from
 * Down, Move and Up through Deliver to the button's collider and end as entries in the ButtonLog.
 * Colours and scale are tweened, so a test steps more frames with Settle before it compares them.
 * The last test needs no stage, as it only reads offsets from a static function.
 */
#include "ui2d/FUIButton.h"

#include <gtest/gtest.h>

#include "anim/actions/FNodeActionList.h"
#include "ui2d/FSlicedSprite.h"
#include "ui2d/FSprite.h"
#include "ui2d/TouchFixture.h"

using engine::Color;
using engine::Make;
using engine::Ref;
using engine::Vector2;
using ui2d::FTouch;
using ui2d::FUIButton;

namespace {

constexpr engine::Color32 cWhite{255, 255, 255, 255};
const Color cRed{1, 0, 0, 1};
const Color cBlue{0, 0, 1, 1};

/// Writes down which of a button's handlers ran, in order.
class ButtonLog final : public engine::Object {
public:
    std::vector<std::string> events;
    // The direction given with each tab, in the order received. It is kept apart from events so
    // that the joined text reads the same for both directions.
    std::vector<bool> tabs;

    void Listen(FUIButton& button) {
        button.AddHandleTap(this, &ButtonLog::Tap);
        button.AddHandleMove(this, &ButtonLog::Moved);
        button.AddHandleRelease(this, &ButtonLog::Release);
        button.AddHandleCancel(this, &ButtonLog::Cancel);
        button.AddHandleDisabled(this, &ButtonLog::Disabled);
        button.AddHandleEnter(this, &ButtonLog::Enter);
        button.AddHandleEscape(this, &ButtonLog::Escape);
        button.AddHandleBackquote(this, &ButtonLog::Backquote);
        button.AddHandleTab(this, &ButtonLog::Tab);
    }
    void Tap(FUIButton*, FTouch) { events.push_back("tap"); }
    void Moved(FUIButton*, FTouch) { events.push_back("move"); }
    void Release(FUIButton*, FTouch) { events.push_back("release"); }
    void Cancel(FUIButton*, FTouch) { events.push_back("cancel"); }
    void Disabled(FUIButton*, FTouch) { events.push_back("disabled"); }
    void Enter(ui2d::FNode*, std::string) { events.push_back("enter"); }
    void Escape(ui2d::FNode*, std::string) { events.push_back("escape"); }
    void Backquote(ui2d::FNode*, std::string) { events.push_back("backquote"); }
    void Tab(ui2d::FNode*, std::string, bool forward) {
        events.push_back("tab");
        tabs.push_back(forward);
    }
    std::string Joined() const {
        std::string text;
        for (const auto& event : events) text += (text.empty() ? "" : ", ") + event;
        return text;
    }
};

class FUIButtonTest : public ui2d_tests::SpriteTouchFixture {
protected:
    // The button is centred on the stage origin, so its edges are at 20 and 10 points. The tests
    // work out their touch points from these halves.
    static constexpr float cWidth = 40, cHeight = 20;

    void SetUp() override {
        SpriteTouchFixture::SetUp();
        // The atlas has to be loaded before the sprites are set below, because they are asked for
        // by name.
        LoadAtlas(
            "Atlases/Buttons",
            {{"Box.png", 8, 8, cWhite}, {"Icon.png", 8, 8, cWhite}, {"Spinner.png", 8, 8}, {"BlackSquare.png", 8, 8}});
        mButton = Make<FUIButton>("Play");
        Stage().AddChild(mButton.Get());
        mButton->DockInside(&Stage(), ui2d::InnerDock::Center, cWidth, cHeight);
        mButton->SetBackground("Box.png");
        mButton->SetForeground("Icon.png");
        // Two different colours, so that a tint landing on the wrong sprite is noticed.
        mButton->BackgroundColorPressed = cRed;
        mButton->ForegroundColorPressed = cBlue;
        mLog = Make<ButtonLog>();
        mLog->Listen(*mButton);
        StepOne();
    }
    void TearDown() override {
        mButton = nullptr;
        mLog = nullptr;
        // A static callback that outlives the button; it is cleared so that nothing from one test
        // is called in the next.
        FUIButton::TopHudPage = nullptr;
        SpriteTouchFixture::TearDown();
    }
    /// Long enough for the press and release tweens to end.
    void Settle() {
        // The spinner test below shows 60 steps to a second, so six frames are 0.1 s.
        for (int i = 0; i < 6; ++i) StepOne();
    }

    Ref<FUIButton> mButton;
    Ref<ButtonLog> mLog;
};

TEST_F(FUIButtonTest, APressTintsAndShrinksAndTheReleaseRestores) {
    // The button puts its own prefix before the name it is given, and the collider puts another
    // before that: Play, ButtonPlay, ColliderButtonPlay.
    EXPECT_EQ(mButton->Name, "ButtonPlay");
    EXPECT_EQ(mButton->Collider()->Name, "ColliderButtonPlay");
    Down({0, 0});
    Deliver();
    // Right after Deliver the tweens have only begun, and the colours and the scale could still be
    // in between.
    Settle();
    EXPECT_EQ(mButton->Background()->Color(), cRed);
    EXPECT_EQ(mButton->Foreground()->Color(), cBlue);
    EXPECT_FLOAT_EQ(mButton->Scale(), 0.95f);
    EXPECT_TRUE(mButton->Pressed());
    Up({0, 0});
    Deliver();
    Settle();
    EXPECT_EQ(mButton->Background()->Color(), Color::White());
    EXPECT_EQ(mButton->Foreground()->Color(), Color::White());
    EXPECT_FLOAT_EQ(mButton->Scale(), 1.0f);
    EXPECT_FALSE(mButton->Pressed());
    EXPECT_EQ(mLog->Joined(), "tap, release");
}

TEST_F(FUIButtonTest, AnEndFortyPointsAwayCancels) {
    // Keeps the right edge at 20 while pressed. With the usual pressed scale of 0.95 it would move
    // to 19 and shift the distances below by a point.
    mButton->ScalePressed = 1.0f;
    struct Case {
        float beyondRightEdge;
        const char* expected;
    };
    // The limit itself already cancels: lifting at x = 20 + 39 = 59 releases, at 20 + 40 = 60
    // cancels.
    const Case cases[] = {{39, "tap, move, release"}, {40, "tap, move, cancel"}};
    for (const Case& c : cases) {
        mLog->events.clear();
        Down({0, 0});
        Deliver();
        Move({cWidth / 2 + c.beyondRightEdge, 0});
        Deliver();
        Up({cWidth / 2 + c.beyondRightEdge, 0});
        Deliver();
        Settle();
        EXPECT_EQ(mLog->Joined(), c.expected) << c.beyondRightEdge;
        // A cancel has to bring back the normal look just as a release does.
        EXPECT_EQ(mButton->Background()->Color(), Color::White()) << c.beyondRightEdge;
    }
}

TEST_F(FUIButtonTest, ADisabledButtonAnswersOnlyThroughItsDisabledHandlers) {
    mButton->Disable(true, false);
    EXPECT_EQ(mButton->Color(), FUIButton::cDisabledTint);
    Down({0, 0});
    Deliver();
    Move({1, 1});
    Deliver();
    Up({1, 1});
    Deliver();
    Settle();
    // The whole press, move and lift gives one entry, and none of the tap, move or release
    // handlers runs.
    EXPECT_EQ(mLog->Joined(), "disabled");
    EXPECT_EQ(mButton->Background()->Color(), Color::White()) << "no pressed look";
    EXPECT_FALSE(mButton->CanGainFocus());

    mButton->Enable(true, false);
    EXPECT_EQ(mButton->Color(), Color::White());
    // Enabling an enabled button changes nothing, unless forced.
    mButton->SetColor(cRed);
    mButton->Enable(true, false);
    EXPECT_EQ(mButton->Color(), cRed);
    mButton->Enable(true, true);
    EXPECT_EQ(mButton->Color(), Color::White());
    // Disable without a colour change never tints white either.
    mButton->SetColor(cRed);
    mButton->Disable(false, false);
    EXPECT_EQ(mButton->Color(), cRed);
}

TEST_F(FUIButtonTest, AnEmptyBackgroundNameHidesItUntilTheNextName) {
    ui2d::FSlicedSprite* background = mButton->Background();
    mButton->SetBackground("");
    EXPECT_FALSE(background->HasParent());
    mButton->SetBackground("Icon.png");
    // Hiding only takes the sprite off the button. The same object comes back with the next name,
    // so a pointer to it stays valid in between.
    EXPECT_EQ(mButton->Background(), background);
    // It has to return at index 0, or it would be drawn over the foreground.
    EXPECT_EQ(mButton->GetChildAt(0), background) << "drawn first";
}

TEST_F(FUIButtonTest, ALargerColliderScaleWidensTheTouchArea) {
    mButton->SetColliderScale({2, 1});
    StepOne();
    // x = 20 + 10 = 30 is outside the button, but the collider, twice as wide, reaches to 40.
    Tap({cWidth / 2 + 10, 0});
    EXPECT_EQ(mLog->Joined(), "tap, release");
}

TEST_F(FUIButtonTest, TypedControlCharactersReachTheFocusedButtonOnly) {
    auto& platform = static_cast<testing_support::FakeTesseraPlatform&>(Driver().Platform());
    // The newline and the return each count as enter, and the x is a character that no handler
    // answers.
    platform.typed = u"`\n\rx";
    StepOne();
    EXPECT_EQ(mLog->Joined(), "") << "no focus";

    Driver().AddFocusNode(mButton.Get());
    // The same text is still waiting on the platform, so this step differs from the one above by
    // the focus alone.
    StepOne();
    // Cleared before the next step, or the same characters would be reported once more.
    platform.typed.clear();
    // Tab stays down for two frames and gives an entry in each. Shift is held only in the first,
    // hence false (backward) and then true (forward) in tabs.
    platform.tab = platform.shift = true;
    StepOne();
    platform.shift = false;
    StepOne();
    platform.tab = false;
    platform.escape = true;
    StepOne();
    platform.escape = false;
    EXPECT_EQ(mLog->Joined(), "backquote, enter, enter, tab, tab, escape");
    EXPECT_EQ(mLog->tabs, (std::vector<bool>{false, true}));
}

TEST_F(FUIButtonTest, FocusSwapsTheBackgroundAndShowsTheFrame) {
    mButton->FocusBackgroundSprite = "Icon.png";
    mButton->NonFocusBackgroundSprite = "Box.png";
    // The frame is 2 points larger than the 40 by 20 button on each side.
    mButton->SetFocusSprite("Box.png", {44, 24});
    Driver().AddFocusNode(mButton.Get());
    EXPECT_EQ(mButton->Background()->Element()->Name, "Icon.png");
    EXPECT_TRUE(mButton->FocusSprite()->HasParent());
    Driver().RemoveFocusNode(mButton.Get());
    EXPECT_EQ(mButton->Background()->Element()->Name, "Box.png");
    EXPECT_FALSE(mButton->FocusSprite()->HasParent());
}

TEST_F(FUIButtonTest, AFlashPulsesTheAdditiveTintUntilCleared) {
    mButton->Flash();
    for (int i = 0; i < 6; ++i) StepOne();
    const Color tint = mButton->AdditiveTintColor();
    // Only the sign is checked, because the exact value depends on where in the pulse the sixth
    // frame falls.
    EXPECT_GT(tint.g, 0.0f);
    mButton->ClearFlash();
    EXPECT_EQ(mButton->AdditiveTintColor(), Color::Clear());
    // Further frames show that no running tween writes the tint again after it was cleared.
    for (int i = 0; i < 6; ++i) StepOne();
    EXPECT_EQ(mButton->AdditiveTintColor(), Color::Clear());
}

TEST_F(FUIButtonTest, TheSpinnerTurnsUntilTurnedOff) {
    anim::FNodeActionList::Install();
    auto button = Make<FUIButton>("Busy");
    Stage().AddChild(button.Get());
    button->DockInside(&Stage(), ui2d::InnerDock::Center, 40, 20);
    StepOne();
    button->TurnOnSpinner();
    ui2d::FSprite* spinner = button->Spinner();
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->Color(), FUIButton::cSpinnerTint);
    for (int i = 0; i < 30; ++i) StepOne();
    // 30 frames are 0.5 s, a third of a turn, so 360 / 3 = 120 degrees. A frame adds 4 degrees, so
    // the tolerance of 1 would reveal a single frame too many or too few.
    EXPECT_NEAR(spinner->Rotation(), 120.0f, 1.0f) << "a whole turn every 1.5 s";
    EXPECT_NEAR(spinner->Extents().width, 20.0f, 1e-3f);
    button->TurnOffSpinner();
    EXPECT_EQ(button->Spinner(), nullptr);
    EXPECT_FALSE(spinner->HasParent());
}

TEST(FUIButtonTooltipOffsets, EachDockHasItsGap) {
    using ui2d::OuterDock;
    // The offset moves the tooltip away from the button on the sides the dock names: a corner gets
    // 20 points on both axes, while a dock aligned along one side gets them only across that side.
    EXPECT_EQ(FUIButton::TooltipOffset(OuterDock::TopLeft), (Vector2{-20, 20}));
    EXPECT_EQ(FUIButton::TooltipOffset(OuterDock::TopAlignRight), (Vector2{0, 20}));
    EXPECT_EQ(FUIButton::TooltipOffset(OuterDock::RightAlignBottom), (Vector2{20, 0}));
    EXPECT_EQ(FUIButton::TooltipOffset(OuterDock::LeftAlignTop), (Vector2{-20, 0}));
    EXPECT_EQ(FUIButton::TooltipOffset(OuterDock::BottomRight), (Vector2{20, -20}));
    // A number forced into the enum by a cast falls through to no gap at all.
    EXPECT_EQ(FUIButton::TooltipOffset(static_cast<OuterDock>(16)), (Vector2{0, 0}));
}

}  // namespace
