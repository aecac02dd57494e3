/*
 * Drives a slider, a toggle, a progress bar and a rolling number counter on a test stage, and
 * checks what they show and what they tell their listeners. The fixtures build one widget in SetUp
 * and dock it at a known size, so the expected positions follow from plain arithmetic. Tests act
 * through setters or simulated touches, stepping frames where animation or layout has to catch up.
 * Callbacks are gathered in lists, so that their number and order can be checked, and the widget
 * is let go before the stage under it is torn down.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "menus/widgets/FUIPinballText.h"
#include "menus/widgets/FUIProgressBar.h"
#include "menus/widgets/FUISliderBar.h"
#include "menus/widgets/FUIToggleButton.h"
#include "menus/widgets/WidgetStageFixture.h"
#include "ui2d/FLogLines.h"

namespace game {
namespace {

using engine::Color;
using engine::Make;
using engine::Ref;
using engine::Vector2;

// The slider is 300 wide with a knob of 60, so the knob's centre can travel 300 - 60 = 240, from
// -120 to 120, for values from 0 to 10. The numbers in the tests rest on these sizes.
class FUISliderBarTest : public game_tests::WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        mSlider = Make<FUISliderBar>("Volume");
        Stage().AddChild(mSlider.Get());
        mSlider->DockInside(&Stage(), ui2d::InnerDock::Center, 300, 40);
        mSlider->SetSliderBar("Bar.png");
        mSlider->SetSliderButton("Knob.png", 60, 40);
        mSlider->MaxValue = 10;
        // Keeps the reported values in order, so that a test can check both how often the slider
        // spoke and what it said last.
        mSlider->AddHandleSliderValueChanged(this, "heard", [this](FUISliderBar*, float v) { mHeard.push_back(v); });
        StepOne();
    }
    void TearDown() override {
        mSlider = nullptr;
        WidgetFixture::TearDown();
    }
    float KnobX() { return mSlider->SliderButton()->Position().x; }

    Ref<FUISliderBar> mSlider;
    std::vector<float> mHeard;
};

TEST_F(FUISliderBarTest, TheKnobTouchesEachEndAndSettersTellNoOne) {
    EXPECT_EQ(mSlider->Name, "SliderBarVolume");
    EXPECT_FLOAT_EQ(KnobX(), -120);
    // 20 lies above the maximum of 10, so the value is held at 10 and the knob stops at the right
    // end.
    mSlider->SetSliderValue(20);
    EXPECT_FLOAT_EQ(mSlider->GetSliderValue(), 10);
    EXPECT_FLOAT_EQ(KnobX(), 120);
    // A quarter of the range is 2.5, and a quarter of the travel puts the knob at -120 + 0.25 *
    // 240 = -60.
    mSlider->SetNormalizedValue(0.25f);
    EXPECT_FLOAT_EQ(mSlider->GetSliderValue(), 2.5f);
    EXPECT_FLOAT_EQ(KnobX(), -60);
    EXPECT_TRUE(mHeard.empty());
}

TEST_F(FUISliderBarTest, AStepSnapsToTheNearestMultipleAndHalvesToTheEvenOne) {
    mSlider->QuantizeStep = 2.5f;
    // With steps of 2.5, 0.55 means 5.5, or 2.2 steps, and goes to 2 steps = 5. The ties are 0.375
    // (1.5 steps) and 0.625 (2.5 steps): both go to the even 2 steps, so 5 again. 0.7 is 2.8 steps
    // and goes to 7.5, while 1.2 and -1 are held at the ends. Both ties are exact in binary, so no
    // rounding error decides them.
    const std::vector<std::pair<float, float>> normalizedAndValue = {{0.55f, 5},   {0.375f, 5}, {0.625f, 5},
                                                                     {0.7f, 7.5f}, {1.2f, 10},  {-1, 0}};
    for (const auto& [normalized, value] : normalizedAndValue) {
        mSlider->SetNormalizedValue(normalized);
        EXPECT_FLOAT_EQ(mSlider->GetSliderValue(), value) << normalized;
    }
}

TEST_F(FUISliderBarTest, DraggingTheKnobReportsEachMoveOrOnlyTheEnd) {
    mSlider->QuantizeStep = 2.5f;
    // Starts on the knob at its left end and stops halfway along the travel, which is the value 5
    // and already a multiple of the step.
    Drag({-120, 0}, {0, 0}, 4);
    EXPECT_FLOAT_EQ(mSlider->GetSliderValue(), 5);
    EXPECT_FLOAT_EQ(KnobX(), 0);
    ASSERT_FALSE(mHeard.empty());
    EXPECT_FLOAT_EQ(mHeard.back(), 5);
    const std::size_t heardWhileDragging = mHeard.size();
    // At least two reports show that the moves were told too, not just the release.
    EXPECT_GE(heardWhileDragging, 2u);

    // Without snapping the value follows the finger; without continuous updates only the release tells.
    mSlider->QuantizeStep = -1;
    mSlider->ContinuousUpdates = false;
    // The finger goes 80 past the knob's right end, so the value is held at 10, and the whole drag
    // adds a single report.
    Drag({0, 0}, {200, 5}, 5);
    EXPECT_FLOAT_EQ(mSlider->GetSliderValue(), 10);
    EXPECT_EQ(mHeard.size(), heardWhileDragging + 1);
    // Letting go at 30 leaves the knob at (30 + 120) / 240 = 0.625 of its travel, so 6.25. The
    // tolerance of 0.05 is worth about 1.2 units of knob movement.
    Drag({120, 0}, {30, 0}, 3);
    EXPECT_NEAR(mSlider->GetSliderValue(), 6.25f, 0.05f);
    EXPECT_EQ(mHeard.size(), heardWhileDragging + 2);
}

TEST_F(FUISliderBarTest, AKnobAsWideAsTheBarOrWiderMovesNothing) {
    // A wider knob has no room either: it stays at the centre.
    for (const float knobWidth : {60.0f, 100.0f}) {
        // The bar is 60 wide, so the knobs leave a travel of 0 and of -40. Turning a finger's
        // position into a value would divide by zero in the first case and run backwards in the
        // second.
        auto slider = Make<FUISliderBar>("");
        Stage().AddChild(slider.Get());
        // Docked 60 above the centre, so that it covers 40 to 80 and stays clear of the fixture's
        // own slider, which covers -20 to 20.
        slider->DockInside(&Stage(), ui2d::InnerDock::Center, 60, 40, 0, 60);
        slider->SetSliderBar("Bar.png");
        slider->SetSliderButton("Knob.png", knobWidth, 40);
        slider->SetSliderValue(0.5f);
        StepOne();
        Drag({0, 60}, {40, 60}, 3);
        EXPECT_FLOAT_EQ(slider->GetSliderValue(), 0.5f) << knobWidth;
        EXPECT_FLOAT_EQ(slider->SliderButton()->Position().x, 0) << knobWidth;
        // Taken off the stage, so that the next pass does not put its slider on top of this one in
        // the same place.
        slider->Unparent();
    }
}

TEST_F(FUISliderBarTest, AnEmptyOrReversedRangeStaysSound) {
    // Both ends the same value: the knob sits at the left end rather than nowhere.
    mSlider->MinValue = mSlider->MaxValue = 3;
    mSlider->SetSliderValue(5);
    EXPECT_FLOAT_EQ(mSlider->GetSliderValue(), 3);
    EXPECT_FLOAT_EQ(KnobX(), -120);
    // Ends the other way round still hold the value between them.
    mSlider->MinValue = 10;
    mSlider->MaxValue = 0;
    // The range now runs from 10 down to 0. 20 is held at the nearer end, 10, and since that is
    // MinValue the knob belongs at the left.
    mSlider->SetSliderValue(20);
    EXPECT_FLOAT_EQ(mSlider->GetSliderValue(), 10);
    EXPECT_FLOAT_EQ(KnobX(), -120);
}

// The toggle's four kinds of callback write into one list, so a test can check their order against
// each other as well as their number.
class FUIToggleButtonTest : public game_tests::WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        mToggle = Make<FUIToggleButton>("Sound");
        mToggle->SetBackground("Bar.png");
        mToggle->SetForeground("ButtonOn.png");
        mToggle->SetForegroundUnchecked("ButtonOff.png");
        Stage().AddChild(mToggle.Get());
        mToggle->DockInside(&Stage(), ui2d::InnerDock::Center, 40, 40);
        mToggle->AddHandleCheckedChanged(
            this, "checked", [this](FUIToggleButton* t) { mEvents.push_back(t->Checked() ? "checked" : "unchecked"); });
        // Notes the state at the moment of release, which shows whether the flip came before this
        // handler or after it.
        mToggle->AddHandleRelease(this, "release", [this](ui2d::FUIButton*, ui2d::FTouch) {
            mEvents.push_back(std::string("release ") + (mToggle->Checked() ? "on" : "off"));
        });
        mToggle->AddHandleCancel(this, "cancel",
                                 [this](ui2d::FUIButton*, ui2d::FTouch) { mEvents.push_back("cancel"); });
        mToggle->AddHandleDisabled(this, "disabled",
                                   [this](ui2d::FUIButton*, ui2d::FTouch) { mEvents.push_back("disabled"); });
        StepOne();
    }
    void TearDown() override {
        mToggle = nullptr;
        WidgetFixture::TearDown();
    }
    // Asks about both sprites, so a toggle that shows both or neither does not pass as checked.
    bool ShowsChecked() { return mToggle->Foreground()->Visible() && !mToggle->ForegroundUnchecked()->Visible(); }

    Ref<FUIToggleButton> mToggle;
    std::vector<std::string> mEvents;
};

TEST_F(FUIToggleButtonTest, SettingTheStateTellsOnlyOfAChange) {
    // A new toggle starts out checked, so setting it to true below is no change and must stay
    // silent.
    EXPECT_TRUE(mToggle->Checked());
    EXPECT_TRUE(ShowsChecked());
    mToggle->SetChecked(true);
    EXPECT_TRUE(mEvents.empty());
    mToggle->SetChecked(false);
    EXPECT_EQ(mEvents, std::vector<std::string>{"unchecked"});
    EXPECT_TRUE(mToggle->ForegroundUnchecked()->Visible());
    EXPECT_FALSE(mToggle->Foreground()->Visible());
}

TEST_F(FUIToggleButtonTest, APressFlipsTheStateOnceBeforeTheReleaseHandlersAndAStrayEndCancels) {
    Tap({0, 0});
    // "release off" shows that the release handler already saw the new state.
    EXPECT_EQ(mEvents, (std::vector<std::string>{"unchecked", "release off"}));
    EXPECT_FALSE(ShowsChecked());
    mEvents.clear();
    // The toggle is 40 wide around the centre, so it reaches 20 to each side: the press at (5, 5)
    // is inside it, and the end at (100, 5) is well outside.
    Down({5, 5});
    Deliver();
    // Only the sprites shrink, not the toggle.
    StepFrames(6);
    EXPECT_FLOAT_EQ(mToggle->Scale(), 1);
    EXPECT_FLOAT_EQ(mToggle->ForegroundUnchecked()->Scale(), mToggle->ScalePressed);
    // Letting go outside must bring the cancel alone, with no flip and no release. The state stays
    // unchecked, as the first tap left it.
    Up({100, 5});
    Deliver();
    EXPECT_EQ(mEvents, std::vector<std::string>{"cancel"});
    EXPECT_FALSE(mToggle->Checked());
    // The sprites need frames to grow back to full size, just as they did to shrink.
    StepFrames(6);
    EXPECT_FLOAT_EQ(mToggle->ForegroundUnchecked()->Scale(), 1);
}

TEST_F(FUIToggleButtonTest, ADisabledToggleKeepsItsState) {
    mToggle->Disable(true, false);
    Tap({0, 0});
    // A tap on a disabled toggle is reported as such and nothing else: no change of state, no
    // release, no cancel.
    EXPECT_EQ(mEvents, std::vector<std::string>{"disabled"});
    EXPECT_TRUE(mToggle->Checked());
}

TEST_F(FUIToggleButtonTest, TheLabelSitsBesideTheBoxAtTheOffset) {
    mToggle->SetText("Sound", "DefaultStyle", 16, true, -10);
    StepOne();
    const float width = mToggle->Label()->TextWidth();
    // Makes sure there is a real text to measure; with an empty label the width would drop out of
    // the checks below.
    ASSERT_GT(width, 10);
    engine::Rect label = mToggle->Label()->Extents();
    // The box's left edge is at -20 and the offset moves 10 further left, so the label ends at
    // -30. For the right side further down, the same sum mirrored makes it start at 30.
    EXPECT_FLOAT_EQ(label.XMax(), -20 - 10);
    EXPECT_FLOAT_EQ(label.x, -20 - 10 - width);
    EXPECT_FLOAT_EQ(label.height, 40);
    // Used a second time, SetText moves the label to the other side at once, with no frame in
    // between. The text is the same, so the width measured before still holds.
    mToggle->SetText("Sound", "DefaultStyle", 16, false, 10);
    label = mToggle->Label()->Extents();
    EXPECT_FLOAT_EQ(label.x, 20 + 10);
    EXPECT_FLOAT_EQ(label.XMax(), 20 + 10 + width);
}

// The bar is 200 by 20 around the centre, so its left edge is at -100. The midground and the
// foreground use the same picture, and tests reach them through their own getters.
class FUIProgressBarTest : public game_tests::WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        mBar = Make<FUIProgressBar>("Health", "Bar.png", "Fill.png", "Fill.png");
        Stage().AddChild(mBar.Get());
        mBar->DockInside(&Stage(), ui2d::InnerDock::Center, 200, 20);
    }
    void TearDown() override {
        mBar = nullptr;
        WidgetFixture::TearDown();
    }
    static constexpr Color cRedColor{1, 0, 0}, cYellowColor{1, 1, 0}, cOrange{1, 0.5f, 0};

    Ref<FUIProgressBar> mBar;
};

TEST_F(FUIProgressBarTest, TheFillTakesTheColourOfTheFirstThresholdAtOrAboveTheValue) {
    // The points are added out of order and 0.25 is given twice, so the test covers both sorting
    // and ties: red was added before orange and wins.
    mBar->AddForegroundPoint(0.5f, cYellowColor);
    mBar->AddForegroundPoint(0.25f, cRedColor);
    mBar->AddForegroundPoint(0.25f, cOrange);
    // 0.2 and 0.25 fall to the point at 0.25, the value itself included; 0.3 is past it and takes
    // yellow from 0.5; 0.6 is above the last point and gets the default white.
    const std::vector<std::pair<float, Color>> valueAndColour = {
        {0.2f, cRedColor}, {0.25f, cRedColor}, {0.3f, cYellowColor}, {0.6f, Color::White()}};
    for (const auto& [value, colour] : valueAndColour) {
        EXPECT_EQ(mBar->GetForegroundColor(value), colour) << value;
        mBar->SetPercentage(value);
        EXPECT_EQ(mBar->Foreground()->Color(), colour) << value;
    }
    // The points belong to the foreground; the midground keeps its own colour.
    EXPECT_EQ(mBar->GetMidgroundColor(0.2f), Color::White());
    // Held within the bar, coloured for the value asked.
    mBar->AddForegroundPoint(1.0f, cOrange);
    // The stored percentage is held at 1, but the colour is looked up for 1.7. That is above the
    // new point at 1.0, so the fill is white and not orange.
    mBar->SetPercentage(1.7f);
    EXPECT_FLOAT_EQ(mBar->Percentage(), 1);
    EXPECT_EQ(mBar->Foreground()->Color(), Color::White());
    // A colour set outright overrides the points: 0.2 was red before and is now orange.
    mBar->SetForegroundColor(cOrange);
    EXPECT_EQ(mBar->GetForegroundColor(0.2f), cOrange);
}

TEST_F(FUIProgressBarTest, TheFillIsInsetByTheMarginAndShowsOnlyAboveZero) {
    mBar->SetInternalMargin(2);
    StepOne();
    // Before a percentage is set, the fill is not merely empty but is not on the bar at all.
    EXPECT_FALSE(mBar->Foreground()->HasParent());
    mBar->SetPercentage(0.5f);
    StepOne();
    for (ui2d::FSlicedSprite* fill : {mBar->Midground(), mBar->Foreground()}) {
        ASSERT_EQ(fill->Parent(), mBar.Get());
        const engine::Rect extents = fill->Extents();
        // Half of 200 is 100, and the expected width is 8 less, four times the margin of 2. The
        // height loses a margin at top and bottom, 20 - 4 = 16, and the left edge moves in from
        // -100 to -98.
        EXPECT_FLOAT_EQ(extents.width, 92);
        EXPECT_FLOAT_EQ(extents.height, 16);
        EXPECT_FLOAT_EQ(extents.x, -98);
    }
    // Both fills cover the same area here, so their order among the bar's children matters: the
    // foreground has to come after the midground.
    EXPECT_GT(mBar->GetChildIndex(mBar->Foreground()), mBar->GetChildIndex(mBar->Midground()));
    // A sliver smaller than the margins takes no width, rather than a negative one.
    mBar->SetPercentage(0.02f);
    StepOne();
    EXPECT_FLOAT_EQ(mBar->Foreground()->Extents().width, 0);
    EXPECT_FLOAT_EQ(mBar->Foreground()->Extents().x, -98);
    mBar->SetPercentage(0);
    StepOne();
    EXPECT_FALSE(mBar->Midground()->HasParent());
    EXPECT_FALSE(mBar->Foreground()->HasParent());
    // A change below the epsilon counts only when forced.
    mBar->SetPercentage(0.00005f);
    EXPECT_FLOAT_EQ(mBar->Percentage(), 0);
    mBar->SetPercentage(0.00005f, true, false);
    EXPECT_FLOAT_EQ(mBar->Percentage(), 0.00005f);
}

TEST_F(FUIProgressBarTest, MissingArtIsReportedAndAFlashPulsesToWhiteThenRed) {
    // Has to exist before the bar below is made, because the message is logged while that bar is
    // being constructed.
    FLogLines log;
    Make<FUIProgressBar>("Bad", "Bar.png", "", "Fill.png");
    EXPECT_EQ(log.CountContaining("FUIProgressBar constructed with invalid midground art!"), 1u);
    mBar->SetDefaultForegroundColor(Color(0, 0, 1));
    mBar->SetPercentage(0.5f);
    mBar->FlashForeground(Color(0, 1, 0), 1.0f);
    // About half of the one-second flash. High red and green together can be neither the blue
    // default nor the green passed in.
    StepFrames(30);
    const Color half = mBar->Foreground()->Color();
    EXPECT_NEAR(half.r, 1, 0.05f);
    EXPECT_NEAR(half.g, 1, 0.05f);
    // One frame more than the 60 that make up the second, so that rounding in the frame times
    // cannot leave the flash unfinished.
    StepFrames(31);
    EXPECT_EQ(mBar->Foreground()->Color(), Color(1, 0, 0));
}

class FUIPinballTextTest : public game_tests::WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        mCounter = Make<FUIPinballText>("Coins", "DefaultStyle", "123", 32.0f, true);
        Stage().AddChild(mCounter.Get());
        mCounter->DockInside(&Stage(), ui2d::InnerDock::Center, 200, 40);
    }
    void TearDown() override {
        mCounter = nullptr;
        WidgetFixture::TearDown();
    }
    /// The numbers shown frame by frame until the count ends (at most two seconds).
    std::vector<int> Roll() {
        // Stops as soon as the count is done, so the last number collected is the one it ended on.
        // If no count is running, the list comes back empty, so callers that use back() must start
        // one first.
        std::vector<int> shown;
        for (int frame = 0; frame < 120 && !mCounter->Done(); ++frame) {
            StepOne();
            // Reads the label as a plain whole number. A shortened one such as "1.000M" would come
            // out as 1, so this does not suit counts shown in millions.
            shown.push_back(std::stoi(mCounter->Label()->Text()));
        }
        return shown;
    }

    Ref<FUIPinballText> mCounter;
};

TEST_F(FUIPinballTextTest, ItRollsUpAndDownThroughWholeNumbersInTheTimeGiven) {
    // The count starts at 0, not at the "123" handed to the constructor.
    EXPECT_EQ(mCounter->Label()->Text(), "0");
    EXPECT_EQ(mCounter->DropShadow()->Text(), "0");
    mCounter->SetNumber(250, 1, false, "");
    EXPECT_EQ(mCounter->Mode, FUIPinballText::Modes::Up);
    std::vector<int> shown = Roll();
    // One second is about 60 frames; one more or less is allowed for rounding.
    EXPECT_NEAR(static_cast<double>(shown.size()), 60, 1);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_EQ(shown.back(), 250);
    EXPECT_TRUE(mCounter->Done());

    mCounter->SetNumber(10, 1, false, "");
    EXPECT_EQ(mCounter->Mode, FUIPinballText::Modes::Down);
    shown = Roll();
    // Read from the back, a falling count must be in rising order.
    EXPECT_TRUE(std::is_sorted(shown.rbegin(), shown.rend()));
    EXPECT_EQ(shown.back(), 10);
    EXPECT_EQ(mCounter->DropShadow()->Text(), "10");
}

TEST_F(FUIPinballTextTest, CountsToTheEndsOfTheIntegerRangeEndOnTheirGoal) {
    constexpr int cMost = std::numeric_limits<int>::max();
    constexpr int cLeast = std::numeric_limits<int>::min();
    // From zero to the largest, then down to the smallest, then the last hundred to the largest again, where the
    // steps are far smaller than the value.
    for (const auto& [start, goal] : {std::pair{0, cMost}, std::pair{cMost, cLeast}, std::pair{cMost - 100, cMost}}) {
        SCOPED_TRACE(goal);
        // A length of zero puts the counter at the start value at once, ready for the timed count.
        mCounter->SetNumber(start, 0, false, "");
        mCounter->SetNumber(goal, 1, false, "");
        std::vector<int> shown = Roll();
        EXPECT_TRUE(mCounter->Done());
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back(), goal);
        // Turns a falling count round, so that one check for rising order serves both directions.
        // Afterwards the front holds the smallest number shown, which must not lie below the lower
        // end.
        if (goal < start) std::reverse(shown.begin(), shown.end());
        EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end())) << "no number wraps round";
        EXPECT_GE(shown.front(), std::min(start, goal));
    }
}

TEST_F(FUIPinballTextTest, AnEqualTargetChangesNothingAndAZeroLengthSetsAtOnce) {
    mCounter->SetNumber(42, 0, false, "");
    EXPECT_EQ(mCounter->Label()->Text(), "42");
    EXPECT_TRUE(mCounter->Done());
    // The target is already shown, so no count starts, even though a length and a sound are given.
    mCounter->SetNumber(42, 1, false, "UISuccess");
    EXPECT_TRUE(mCounter->Done());
    EXPECT_EQ(mCounter->Goal(), 42);
}

TEST_F(FUIPinballTextTest, PausingHoldsTheCountAndARetargetAddsToTheGoal) {
    mCounter->SetNumber(100, 1, false, "");
    // A quarter of the way through the second, so the count is certainly still under way when it
    // is paused.
    StepFrames(15);
    mCounter->Paused = true;
    const int held = mCounter->Number();
    StepFrames(10);
    EXPECT_EQ(mCounter->Number(), held);
    mCounter->Paused = false;
    mCounter->AddNumber(5, 1, false, "");
    // The 5 is added to the goal of 100, not to the number reached when the count was paused.
    EXPECT_EQ(mCounter->Goal(), 105);
    const std::vector<int> shown = Roll();
    EXPECT_EQ(shown.back(), 105);
    mCounter->SetNumber(500, 1, false, "");
    StepFrames(5);
    // Jumps to the goal without another frame; five frames into a one-second count, the label
    // would otherwise still be far from 500.
    mCounter->Finish();
    EXPECT_EQ(mCounter->Label()->Text(), "500");
    EXPECT_TRUE(mCounter->Done());
}

TEST_F(FUIPinballTextTest, FormatsAndMillions) {
    mCounter->SetNumber(7, 0, false, "");
    mCounter->SetFormatString("{0:D3}");
    // A new format does not redraw the label by itself. It shows at the next SetNumber, even when
    // that gives the same number again.
    EXPECT_EQ(mCounter->Label()->Text(), "7");
    mCounter->SetNumber(7, 1, false, "");
    EXPECT_EQ(mCounter->Label()->Text(), "007");
    mCounter->SetFormatString("");
    mCounter->SetNumber(1234, 0, false, "");
    EXPECT_EQ(mCounter->Label()->Text(), "1234");
    mCounter->SetFormatString("{0:0}");
    mCounter->TruncateHighValue = true;
    mCounter->SetNumber(1000000, 0, false, "");
    // One million exactly is still written out in full; shortening starts just above it. 1000001
    // becomes "1.000M", and 2345678 is rounded to three decimals, 2.346.
    EXPECT_EQ(mCounter->Label()->Text(), "1000000");
    mCounter->SetNumber(1000001, 0, false, "");
    EXPECT_EQ(mCounter->Label()->Text(), "1.000M");
    mCounter->SetNumber(2345678, 0, false, "");
    EXPECT_EQ(mCounter->Label()->Text(), "2.346M");
}

/// The four controls on one stage, driven by fingers, as a picture to look at.
TEST_F(FUISliderBarTest, TheControlsInAPicture) {
    mSlider->DockInside(&Stage(), ui2d::InnerDock::Top, 300, 40, 0, -10);
    auto toggle = Make<FUIToggleButton>("Music");
    toggle->SetForeground("ButtonOn.png");
    toggle->SetForegroundUnchecked("ButtonOff.png");
    Stage().AddChild(toggle.Get());
    toggle->DockInside(&Stage(), ui2d::InnerDock::Center, 30, 30, 60, 10);
    toggle->SetText("Music", "DefaultStyle", 16, true, -10);
    auto bar = Make<FUIProgressBar>("Load", "Bar.png", "Fill.png", "Fill.png");
    bar->AddForegroundPoint(0.5f, Color(1, 0, 0));
    bar->SetDefaultForegroundColor(Color(0, 1, 0));
    bar->SetInternalMargin(3);
    Stage().AddChild(bar.Get());
    bar->DockInside(&Stage(), ui2d::InnerDock::Center, 240, 24, 0, -30);
    auto counter = Make<FUIPinballText>("Coins", "DefaultStyle", "", 24.0f, true);
    counter->Justify(ui2d::Sides::Left, ui2d::Sides::CenterY);
    Stage().AddChild(counter.Get());
    counter->DockInside(&Stage(), ui2d::InnerDock::BottomLeft, 200, 30, 10, 10);
    StepOne();

    // Takes the knob from its left end to 30. The y of 80 depends on the slider having been docked
    // anew at the top.
    Drag({-120, 80}, {30, 80}, 5);
    Tap({60, 10});
    bar->SetPercentage(0.75f);
    counter->SetNumber(1250, 0.5f, false, "");
    // The count lasts half a second, about 30 frames, so 39 leave it time to finish before the
    // picture is taken.
    StepFrames(39);
    const testing_support::Pixels picture = Picture("Controls");
    EXPECT_FALSE(toggle->Checked());
    EXPECT_EQ(counter->Label()->Text(), "1250");
    // The four points are the tapped toggle, the knob where the drag left it, and two on the bar.
    // The bar runs from -120 to 120, so at 75 percent the fill ends near 60: x = 0 is filled and x
    // = 100 is not. 0.75 lies above the red point at 0.5, so the fill has the default green.
    EXPECT_TRUE(testing_support::PixelNear(picture, PixelAt({60, 10}).x, PixelAt({60, 10}).y, game_tests::cRed, 3));
    EXPECT_TRUE(testing_support::PixelNear(picture, PixelAt({30, 80}).x, PixelAt({30, 80}).y, game_tests::cYellow, 3));
    EXPECT_TRUE(testing_support::PixelNear(picture, PixelAt({0, -30}).x, PixelAt({0, -30}).y, game_tests::cGreen, 3));
    EXPECT_TRUE(
        testing_support::PixelNear(picture, PixelAt({100, -30}).x, PixelAt({100, -30}).y, game_tests::cGrey, 3));
}

}  // namespace
}  // namespace game
