/*
 * Checks how a scrollbar follows its list: where it sits, how long its thumb is, when it fades and
 * that nothing is drawn outside the clip. The tests move the list, step a frame so the bar catches
 * up, and then read the thumb. Thumb length is the list's length times the visible share of the
 * content, and its place runs from one gutter end to the other as the list goes between its scroll
 * limits. The last test works on captured pixels instead of extents.
 */
#include "menus/widgets/FUIScrollbar.h"

#include <gtest/gtest.h>

#include "menus/widgets/FUIScrollListHorizontal.h"
#include "menus/widgets/FUIScrollListItemButton.h"
#include "menus/widgets/FUIScrollListVertical.h"
#include "menus/widgets/WidgetStageFixture.h"

namespace game {
namespace {

using engine::Make;
using engine::Ref;
using engine::Vector2;

// The list is kept under its vertical type so that the helpers can reach its scrollbar. Bar and
// Thumb need a prior call to List, since mList is null until then.
class FUIScrollbarTest : public game_tests::WidgetFixture {
protected:
    void TearDown() override {
        mList = nullptr;
        WidgetFixture::TearDown();
    }

    /// A list with a scrollbar at the stage's centre, holding `count` buttons of the given height.
    FUIScrollListVertical& List(Vector2 size, float itemHeight, int count) {
        mList = Make<FUIScrollListVertical>("List", size, itemHeight, true);
        Stage().AddChild(mList.Get());
        mList->DockInside(&Stage(), ui2d::InnerDock::Center, size);
        for (int k = 0; k < count; ++k) {
            auto item = Make<FUIScrollListItemButton>("Row");
            // Odd rows are blue and even ones green, which lets the pixel test tell rows from the
            // black outside.
            item->Initialize(k, mList->DefaultListItemSize(), {}, k % 2 ? "Item.png" : "ItemSelected.png", "", {});
            mList->AddItem(item.Get());
        }
        mList->LayoutListContents();
        StepOne();
        mList->ScrollToTop();
        StepOne();
        return *mList;
    }
    FUIScrollbar& Bar() { return *mList->Scrollbar(); }
    // Returns the extents as they are at the call, so tests ask again after each step.
    engine::Rect Thumb() { return Bar().Thumb()->Extents(); }

    Ref<FUIScrollListVertical> mList;
};

TEST_F(FUIScrollbarTest, ItRunsDownTheListsRightEdgeAndItsThumbTakesNoTouch) {
    List({200, 150}, 30, 10);
    EXPECT_EQ(Bar().Name, "List.scrollbar");
    EXPECT_EQ(Bar().List(), mList.Get());
    const engine::Rect bar = Bar().Extents();
    // The list's right edge is at 100, and a bar 16 wide inside it begins at 84.
    EXPECT_FLOAT_EQ(bar.x, 84);
    EXPECT_FLOAT_EQ(bar.width, 16);
    EXPECT_FLOAT_EQ(bar.height, 150);
    EXPECT_EQ(Bar().Gutter()->ElementName(), "ScrollBarGutter.png");
    // Disabled, so the thumb itself takes no touches.
    EXPECT_FALSE(Bar().Thumb()->Collider()->Enabled);
}

TEST_F(FUIScrollbarTest, ContentThatFitsHidesTheBarWithAFullLengthThumb) {
    // Five rows of 60 make exactly 300, so content equal to the list's height still counts as
    // fitting.
    List({200, 300}, 60, 5);
    EXPECT_FALSE(Bar().Visible());
    EXPECT_FLOAT_EQ(Thumb().height, 300);
}

TEST_F(FUIScrollbarTest, TheThumbShowsTheVisibleShareAndStaysInTheGutterWhenPulledBeyond) {
    FUIScrollListVertical& list = List({200, 300}, 60, 10);
    EXPECT_TRUE(Bar().Visible());
    // 600 of content in a list of 300 shows half, so the thumb is half of 300.
    EXPECT_FLOAT_EQ(Thumb().height, 150);
    EXPECT_FLOAT_EQ(Thumb().YMax(), 150);
    list.ScrollToBottom();
    StepOne();
    // The gutter spans 150 to -150; a thumb of 150 resting on its lower end has its top at 0.
    EXPECT_FLOAT_EQ(Thumb().YMax(), 0);
    // The list accepts a position past its limit and is still beyond it a frame later, so the
    // thumb has to be held back by the bar.
    list.SetScrollPosition(0, list.GetMaxScrollY() + 80);
    StepOne();
    EXPECT_GT(list.ScrollPosition().y, list.GetMaxScrollY());
    EXPECT_FLOAT_EQ(Thumb().YMax(), 0);
    list.SetScrollPosition(0, 0);
    StepOne();
    // Position 0 is midway between the limits: the thumb has 150 of travel, and half of that below
    // 150 is 75.
    EXPECT_FLOAT_EQ(Thumb().YMax(), 75);
}

TEST_F(FUIScrollbarTest, ItFadesOutAtRestAndInWhileDragged) {
    List({200, 150}, 30, 10);
    // Read here because the frames run by List may already have begun the fade.
    const float start = Bar().Alpha();
    StepFrames(30);
    // Half a second at one per second, after the frames of the set-up.
    EXPECT_NEAR(Bar().Alpha(), start - 0.5f, 0.02f);
    // One more second is longer than the rest of the fade, so this also shows that alpha stops at
    // 0.
    StepFrames(60);
    EXPECT_FLOAT_EQ(Bar().Alpha(), 0);
    Down({0, 0});
    Deliver();
    for (int i = 1; i <= 16; ++i) {
        // Goes from 16 to 46 in steps of 2. Sixteen frames suffice to bring the bar from 0 to 1,
        // far quicker than it fades out.
        Move({0, 2.0f * static_cast<float>(i) + 14});
        Deliver();
    }
    EXPECT_FLOAT_EQ(Bar().Alpha(), 1);
    Up({0, 46});
    Deliver();
}

TEST_F(FUIScrollbarTest, AResizeMovesTheGutterAndHidesTheBarUntilTheListMoves) {
    FUIScrollListVertical& list = List({200, 150}, 30, 10);
    list.UpdateSizes({200, 100}, list.DefaultListItemSize());
    // Checked without stepping a frame: UpdateSizes itself must pass the new height on to the bar
    // and gutter.
    EXPECT_EQ(Bar().Size(), Vector2(16, 100));
    EXPECT_EQ(Bar().GutterSize(), Vector2(16, 100));
    EXPECT_FALSE(Bar().ShouldBeVisible);
}

TEST_F(FUIScrollbarTest, AHorizontalBarRunsAlongTheBottomWithTheRightEndAtTheStart) {
    auto list = Make<FUIScrollListHorizontal>("Row", Vector2(300, 100), 100.0f, true);
    Stage().AddChild(list.Get());
    list->DockInside(&Stage(), ui2d::InnerDock::Center, {300, 100});
    for (int k = 0; k < 6; ++k) {
        auto item = Make<FUIScrollListItemButton>("Cell");
        item->Initialize(k, list->DefaultListItemSize(), {}, "Item.png", "", {});
        list->AddItem(item.Get());
    }
    list->LayoutListContents();
    StepOne();
    list->ScrollToTop();
    StepOne();
    // Taken from the local list, because mList stays null in this test and Bar would dereference
    // it.
    FUIHorizontalScrollbar& bar = *list->Scrollbar();
    EXPECT_FLOAT_EQ(bar.Extents().y, -50);
    EXPECT_FLOAT_EQ(bar.Extents().height, 32);
    const engine::Rect atStart = bar.Thumb()->Extents();
    // Six cells of 100 in a list of 300 show half, hence 150.
    EXPECT_FLOAT_EQ(atStart.width, 150);
    // ScrollToTop takes a horizontal list to its right end, so the thumb touches the gutter's
    // right edge.
    EXPECT_FLOAT_EQ(atStart.XMax(), 150);
    list->SetScrollPosition(list->GetMaxScrollX(), 0);
    StepOne();
    EXPECT_FLOAT_EQ(bar.Thumb()->Extents().x, -150);
    list->Unparent();
}

/// Six rows of alternating colours in a clipping list of 120 x 100 with its scrollbar, dragged up past its end and
/// back down past its start: nothing may be drawn outside the list.
TEST_F(FUIScrollbarTest, ADraggedListShowsNothingOutsideItsClip) {
    List({120, 100}, 30, 6);
    // Returns an assertion result instead of a bool, so a failure names the first lit pixel.
    const auto outsideIsBlack = [](const testing_support::Pixels& pixels) {
        for (int y = 0; y < pixels.height; ++y)
            for (int x = 0; x < pixels.width; ++x) {
                // The list of 120 x 100 in the middle of 320 x 200 covers 160 - 60 to 160 + 60 and
                // 100 - 50 to 100 + 50, upper bounds excluded.
                const bool inside = x >= 100 && x < 220 && y >= 50 && y < 150;
                if (!inside && !testing_support::ColorsNear(pixels.At(x, y), game_tests::cBlack, 3))
                    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is lit";
            }
        return ::testing::AssertionSuccess();
    };
    Down({0, 0});
    Deliver();
    std::vector<float> fingers;
    for (float y = 16; y <= 140; y += 4) fingers.push_back(y);
    for (float y = 140; y >= -60; y -= 4) fingers.push_back(y);
    for (float finger : fingers) {
        Move({0, finger});
        // Each move is delivered inside the capture, so the frame it produces is the one checked,
        // and the first bad frame ends the test.
        ASSERT_TRUE(outsideIsBlack(testing_support::CaptureFrame([&] { Deliver(); }))) << "finger at " << finger;
    }
    Up({0, -60});
    Deliver();
    StepFrames(20);
    // Puts the view at a known row, so the picture does not depend on where the drag left it. Row
    // 3's centre is 105 down a content of 180, far enough from both ends to be centred.
    mList->ScrollToIndex(3, true);
    // Asks for the bar explicitly, so that it is not left to the fade whether the picture contains
    // it.
    mList->Scrollbar()->ShouldBeVisible = true;
    const testing_support::Pixels picture = Picture("ScrollListWithScrollbar");
    EXPECT_TRUE(outsideIsBlack(picture));
    // Rows of both colours show inside, and the scrollbar's thumb at the right edge.
    EXPECT_TRUE(testing_support::PixelNear(picture, 160, 100, game_tests::cBlue, 3) ||
                testing_support::PixelNear(picture, 160, 100, game_tests::cGreen, 3));
}

}  // namespace
}  // namespace game
