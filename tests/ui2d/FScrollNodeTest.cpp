/*
 * Plays finger touches into an FScrollNode and checks how it divides them between its own
 * scrolling and the items inside it. Down, Move, Rest and Up queue a finger's state and Deliver
 * runs the frame that handles it, so the order of these calls is the gesture. The first fixture
 * reads scroll position, flags and the item's touch log, covering limits, drags, glides, springing
 * back and zoom. The second draws a clipped list and compares whole frames with a simple painter's
 * picture. Both scroll to the top before a test begins.
 */
#include "ui2d/FScrollNode.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/PixelCapture.h"
#include "ui2d/FDimNode.h"
#include "ui2d/TouchFixture.h"

using engine::Make;
using engine::Ref;
using engine::Vector2;
using ui2d::FScrollNode;
using ui2d::FUICollider;
using ui2d_tests::TouchLog;

namespace {

/// A scroll view whose glide a test can set, as the scroll lists do.
class GlidingScrollNode final : public FScrollNode {
public:
    explicit GlidingScrollNode(std::string name) : FScrollNode(std::move(name)) {}
    // Sets the glide directly, so a test can pick an exact speed without playing a fling.
    void Glide(Vector2 velocity) {
        mVelocity = velocity;
        mGliding = true;
    }
};

/// A view of 200 x 100 points at the stage's centre over content 200 points wide and `height` high, with an item
/// of 200 x 100 at the content's top that answers only through the view.
class FScrollNodeTest : public ui2d_tests::TouchFixture {
protected:
    static constexpr float cViewWidth = 200, cViewHeight = 100;

    void SetUp() override {
        TouchFixture::SetUp();
        Build(400);
    }
    void TearDown() override {
        mView = nullptr;
        mContent = nullptr;
        mItem = nullptr;
        mItemLog = nullptr;
        TouchFixture::TearDown();
    }
    // Replaces the view and its content, so a test can call it again for another size. The item's
    // centre is 50 points below the content's top, at y = 150 for a height of 400. Scrolled to the
    // top at -150, it lies at the stage's centre, which is why touches at (0, 0) hit it.
    void Build(float height, float width = cViewWidth) {
        if (mView) mView->Unparent();
        mView = Make<GlidingScrollNode>("List");
        Stage().AddChild(mView.Get());
        mView->DockInside(&Stage(), ui2d::InnerDock::Center, cViewWidth, cViewHeight);
        mContent = Make<ui2d::FDimNode>("Content");
        mView->AddChild(mContent.Get());
        mContent->DockInside(mView.Get(), ui2d::InnerDock::Center, width, height);
        mView->SetNodeToScroll(mContent.Get());
        mItem = ColliderOnStage("Item", {0, height / 2 - 50}, {200, 100}, mContent.Get());
        // Ties the item to the view's collider, so the view can pass a touch on to it or cancel
        // it.
        mItem->SetParentContainerCollider(mView->Collider());
        mItemLog = Make<TouchLog>();
        mItemLog->Listen(*mItem);
        // Runs a frame on the new layout before the scroll to the top, which depends on the sizes
        // of view and content.
        StepOne();
        mView->ScrollToTop();
        StepOne();
    }
    float ScrollY() { return mView->ScrollPosition().y; }

    Ref<GlidingScrollNode> mView;
    Ref<ui2d::FDimNode> mContent;
    Ref<FUICollider> mItem;
    Ref<TouchLog> mItemLog;
};

TEST_F(FScrollNodeTest, LimitsAndEdges) {
    EXPECT_FLOAT_EQ(mView->Width(), cViewWidth);
    // The limit is half of what the content has beyond the view: (400 - 100) / 2 = 150. The top is
    // the negative end, and scrolling down raises y. At scale 2 the content is 400 x 800, giving
    // (800 - 100) / 2 = 350 and (400 - 200) / 2 = 100.
    EXPECT_FLOAT_EQ(mView->GetMinScrollY(), -150);
    EXPECT_FLOAT_EQ(mView->GetMaxScrollY(), 150);
    EXPECT_FLOAT_EQ(mView->GetMinScrollX(), 0);
    EXPECT_TRUE(mView->IsAtTop());
    EXPECT_FALSE(mView->IsAtBottom());
    mView->ScrollDown(100);
    EXPECT_FLOAT_EQ(ScrollY(), -50);
    mView->ScrollDown(1000);
    EXPECT_TRUE(mView->IsAtBottom());
    mView->ScrollUp(1000);
    EXPECT_FLOAT_EQ(ScrollY(), -150);
    mView->ScrollToBottom();
    EXPECT_FLOAT_EQ(ScrollY(), 150);
    mContent->SetScale(2);
    EXPECT_FLOAT_EQ(mView->GetMinScrollY(), -350) << "limits follow the scaled content";
    EXPECT_FLOAT_EQ(mView->GetMinScrollX(), -100);
}

TEST_F(FScrollNodeTest, ATapReachesTheItemAsABeganAndAnEnd) {
    Down({0, 0});
    Deliver();
    // Stays under the drag threshold, so the touch remains a tap and the content does not move.
    Move({5, -8});
    Deliver();
    Rest({5, -8});
    Deliver();
    Up({5, -8});
    Deliver();
    EXPECT_EQ(mItemLog->Joined(), "press, release");
    EXPECT_FLOAT_EQ(ScrollY(), -150);
    EXPECT_EQ(Touches().TheSingleTouchable(), nullptr);
}

TEST_F(FScrollNodeTest, ADragOfTheThresholdCancelsTheItemAndMovesTheWholeWay) {
    Down({0, 0});
    Deliver();
    // At 15 points the drag begins. The item's press is cancelled and the view takes the touch
    // over. The distance covered up to the threshold counts too, so the content goes from -150 to
    // -135 at once.
    Move({0, 15});
    Deliver();
    EXPECT_TRUE(mView->Dragging());
    EXPECT_EQ(mItemLog->Joined(), "press, cancel");
    EXPECT_FLOAT_EQ(ScrollY(), -135);
    EXPECT_EQ(Touches().TheSingleTouchable(), mView->Collider());
    Move({0, 25});
    Deliver();
    EXPECT_FLOAT_EQ(ScrollY(), -125);
    Up({0, 25});
    Deliver();
    EXPECT_EQ(mItemLog->Joined(), "press, cancel");
    EXPECT_TRUE(mView->Gliding());
}

TEST_F(FScrollNodeTest, AVerticalListIgnoresSidewaysTravel) {
    Down({0, 0});
    Deliver();
    // The content is as wide as the view, so there is nothing to scroll sideways. Even 60 points
    // do not start a drag, and the item still gets its release.
    Move({60, 0});
    Deliver();
    Up({60, 0});
    Deliver();
    EXPECT_FALSE(mView->Dragging());
    EXPECT_EQ(mItemLog->Joined(), "press, release");
    EXPECT_FLOAT_EQ(mView->ScrollPosition().x, 0);
}

TEST_F(FScrollNodeTest, PulledPastItsLimitTheContentResistsAndSpringsBack) {
    Down({0, 0});
    Deliver();
    mView->SetScrollPosition(0, -180);  // 30% of the view past the top
    EXPECT_TRUE(mView->OutOfBounds());
    // Starts the drag, so that the next single point of travel can be measured without the
    // threshold.
    Move({0, -15});
    Deliver();
    const float before = ScrollY();
    Move({0, -16});
    Deliver();
    const float follow = before - ScrollY();
    EXPECT_GT(follow, 0.07f);
    EXPECT_LT(follow, 0.095f) << "about e^-2.4 of the finger's travel";
    // Ten points back towards the content, from -16 to -6, move it by the full ten.
    Move({0, -6});
    Deliver();
    EXPECT_NEAR(ScrollY() - (before - follow), 10.0f, 1e-3f) << "moving back is never damped";
}

TEST_F(FScrollNodeTest, LeftOutsideItSpringsBackAtSixPerSecondWithStepsOfATenthAtMost) {
    mView->SetScrollPosition(0, -190);
    StepOne();
    // A step removes 6 x dt of the overshoot. At 1/60 of a second that is a tenth, so 40 becomes
    // 36.
    EXPECT_NEAR(ScrollY(), -150 - 40 * (1 - 6.0f / 60), 1e-3f);
    // The step is cut to 0.1 s, so 36 shrinks to 36 x 0.4 = 14.4. Uncut, the factor would be 1 -
    // 1.8 = -0.8 and would throw the content across the limit.
    StepSeconds(0.3);
    EXPECT_NEAR(ScrollY(), -150 - 36 * (1 - 6 * 0.1f), 1e-3f);
    for (int i = 0; i < 200; ++i) StepOne();
    EXPECT_NEAR(ScrollY(), -150, 0.01f);
}

TEST_F(FScrollNodeTest, AFlingGlidesAtItsSpeedOnceThenAtMostTheCap) {
    // The content is tall enough that no limit interferes with the glide.
    Build(100000);
    const float perFrame = 8000.0f / 60;
    Down({0, 0});
    Deliver();
    for (int i = 1; i <= 3; ++i) {
        Move({0, perFrame * i});
        Deliver();
    }
    // The finger moves 8000 / 60 = 133.3 points a frame. The release frame applies its last move
    // and also a first glide step at that speed, so the content covers twice the distance. The cap
    // of 5000 shows from the next frame on, at 83.3 points.
    const float beforeEnd = ScrollY();
    Up({0, perFrame * 4});
    Deliver();
    EXPECT_TRUE(mView->Gliding());
    EXPECT_NEAR(ScrollY() - beforeEnd, 2 * perFrame, 0.05f) << "the last move, then a glide step at 8000";
    const float afterEnd = ScrollY();
    StepOne();
    EXPECT_NEAR(ScrollY() - afterEnd, 5000.0f / 60, 0.05f);
    EXPECT_LE(mView->Velocity().y, 5000.0f);
}

TEST_F(FScrollNodeTest, OnlyASlowGlideLetsATouchReachTheItems) {
    struct Case {
        float speed;
        bool reachesItem;
    };
    // A touch during the slower glide counts as a new press and reaches the item. During the
    // faster one it is a drag from the start, so the item hears nothing.
    for (const Case c : {Case{20, true}, Case{40, false}}) {
        mItemLog->events.clear();
        mView->Glide({0, c.speed});
        Down({0, 0});
        Deliver();
        EXPECT_FALSE(mView->Gliding()) << "a touch stops the glide";
        EXPECT_EQ(mView->Dragging(), !c.reachesItem) << c.speed;
        EXPECT_EQ(mItemLog->events.size(), c.reachesItem ? 1u : 0u) << c.speed;
        Up({0, 0});
        Deliver();
        // Puts the item back under the finger for the next case.
        mView->ScrollToTop();
    }
}

TEST_F(FScrollNodeTest, ContentThatFitsStaysCentredUnlessAllowedToMove) {
    Build(50);
    mView->SetScrollPosition(0, 20);
    for (int i = 0; i < 200; ++i) StepOne();
    EXPECT_NEAR(ScrollY(), 0, 0.01f);
    // The spring comes close to 0 without having to reach it, so the drag is compared with the
    // position where the content settled.
    const float centred = ScrollY();
    Down({0, 0});
    Deliver();
    Move({0, 20});
    Deliver();
    EXPECT_FLOAT_EQ(ScrollY(), centred);
    Up({0, 20});
    Deliver();

    mView->CanScrollWhenHeightFits = true;
    // With the flag set, the spare room becomes the range: (100 - 50) / 2 = 25 each way. A
    // position of 20 lies inside it and is left alone.
    EXPECT_FLOAT_EQ(mView->GetMinScrollY(), -25);
    mView->SetScrollPosition(0, 20);
    for (int i = 0; i < 10; ++i) StepOne();
    EXPECT_FLOAT_EQ(ScrollY(), 20);
}

TEST_F(FScrollNodeTest, APinchZoomsUpToTheHardLimit) {
    mView->SetHardMaxZoomScale(1.5f);
    Down({0, 0});
    Deliver();
    Down({20, 0}, 1);
    Deliver();
    // The fingers go from 20 to 40 points apart, which would double the zoom, but the hard limit
    // stops it at 1.5.
    Move({40, 0}, 1);
    Rest({0, 0});
    Deliver();
    EXPECT_FLOAT_EQ(mView->ZoomScale(), 1.5f);
    Up({40, 0}, 1);
    Up({0, 0});
    Deliver();
    // With -1 no hard limit applies. The zoom accepts 3 and then springs back to the soft limit of
    // 2.
    mView->SetHardMaxZoomScale(-1);
    mView->SetZoomScale(3);
    EXPECT_FLOAT_EQ(mView->ZoomScale(), 3) << "the soft limit only springs back";
    for (int i = 0; i < 100; ++i) StepOne();
    EXPECT_NEAR(mView->ZoomScale(), 2, 0.01f);
}

TEST_F(FScrollNodeTest, ASecondFingerCancelsTheItemsPress) {
    Down({0, 0});
    Deliver();
    Down({30, 0}, 1);
    Rest({0, 0});
    Deliver();
    EXPECT_EQ(mItemLog->Joined(), "press, cancel");
    // One finger stays down after the other leaves. It must not press the item again, so the log
    // remains as it was.
    Up({30, 0}, 1);
    Rest({0, 0});
    Deliver();
    Up({0, 0});
    Deliver();
    EXPECT_EQ(mItemLog->Joined(), "press, cancel");
    EXPECT_FALSE(mView->TouchStarted());
    EXPECT_EQ(Touches().TheSingleTouchable(), nullptr);
}

/// A list of six rows of 4 x 4 white squares, 8 points apart, in a view of 24 x 24 that clips, drawn on the
/// small test display between a red and a blue square outside the view.
class FScrollNodePixelsTest : public ui2d_tests::SpriteTouchFixture {
protected:
    static constexpr float cViewHalf = 12;
    static constexpr int cRows = 6;
    static constexpr float cRowPitch = 8;
    static constexpr engine::Color32 cBlack{0, 0, 0, 255}, cRed{255, 0, 0, 255}, cBlue{0, 0, 255, 255},
        cWhite{255, 255, 255, 255};

    void SetUp() override {
        SpriteTouchFixture::SetUp();
        LoadAtlas("Atlases/List", {{"Row.png", 4, 4, cWhite}, {"Red.png", 8, 8, cRed}, {"Blue.png", 8, 8, cBlue}});
        MakeSprite("Red.png", {-26, 0});
        mView = Make<FScrollNode>("List");
        Stage().AddChild(mView.Get());
        mView->DockInside(&Stage(), ui2d::InnerDock::Center, 2 * cViewHalf, 2 * cViewHalf);
        mView->ClipToExtents = true;
        mContent = Make<ui2d::FDimNode>("Rows");
        mView->AddChild(mContent.Get());
        mContent->DockInside(mView.Get(), ui2d::InnerDock::Center, 2 * cViewHalf, cRows * cRowPitch);
        mView->SetNodeToScroll(mContent.Get());
        for (int k = 0; k < cRows; ++k) MakeSprite("Row.png", {0, RowY(k)}, mContent.Get());
        // Blue is added after the list and red before it, so the picture shows whether the list's
        // clipping spills over to what is drawn on either side of it.
        MakeSprite("Blue.png", {26, 0});
        Frame();
        mView->ScrollToTop();
    }
    void TearDown() override {
        mView = nullptr;
        mContent = nullptr;
        SpriteTouchFixture::TearDown();
    }
    // Spreads the rows evenly around the content's centre, from 20 for the first down to -20 for
    // the last.
    static float RowY(int k) { return (cRows - 1) * cRowPitch / 2 - cRowPitch * static_cast<float>(k); }

    /// What a plain painter shows with the content at `scroll`: a row whose centre lies outside the view is
    /// culled, one inside is cut at the view's edges.
    testing_support::Pixels Expected(float scroll) const {
        testing_support::Pixels pixels{cWidth, cHeight, std::vector<engine::Color32>(cWidth * cHeight, cBlack)};
        const auto fill = [&pixels](float cx, float cy, float half, float clip, engine::Color32 color) {
            for (int y = 0; y < cHeight; ++y)
                for (int x = 0; x < cWidth; ++x) {
                    // Uses the pixel's centre, measured from the middle of the display, where the
                    // stage has its origin.
                    const float px = static_cast<float>(x) + 0.5f - cWidth / 2;
                    const float py = static_cast<float>(y) + 0.5f - cHeight / 2;
                    if (std::abs(px - cx) < half && std::abs(py - cy) < half && std::abs(px) < clip &&
                        std::abs(py) < clip)
                        pixels.data[static_cast<std::size_t>(y * cWidth + x)] = color;
                }
        };
        // A clip this wide keeps the view's edges from applying to the two outer squares.
        const float anywhere = cWidth;
        fill(-26, 0, 4, anywhere, cRed);
        fill(26, 0, 4, anywhere, cBlue);
        for (int k = 0; k < cRows; ++k) {
            const float centre = RowY(k) + scroll;
            // A row centred at 11 covers 9 to 13 and is cut at 12. One centred at 13 covers 11 to
            // 15 and is left out entirely, although a point of it would lie inside the view.
            if (std::abs(centre) <= cViewHalf) fill(0, centre, 2, cViewHalf, cWhite);
        }
        return pixels;
    }

    Ref<FScrollNode> mView;
    Ref<ui2d::FDimNode> mContent;
};

TEST_F(FScrollNodePixelsTest, ADraggedListShowsNothingOutsideItsViewAndLeavesNoGhosts) {
    Down({0, 0});
    Deliver();
    // Up past the bottom and back down past the top, a point a frame once the drag has begun.
    std::vector<float> fingers;
    // Begins at 15, where the drag starts at once, and runs far beyond the 12 points at which the
    // list's range ends.
    for (float y = 15; y <= 45; y += 1) fingers.push_back(y);
    for (float y = 45; y >= -15; y -= 1) fingers.push_back(y);
    for (float finger : fingers) {
        Move({0, finger});
        // The capture surrounds Deliver because the frame is drawn in there. The expected picture
        // uses the position reached afterwards, so it holds however strongly the pull past a limit
        // is damped. Every pixel of the display is compared in each frame, so a row left over from
        // an earlier frame would show.
        const testing_support::Pixels drawn = testing_support::CaptureFrame([&] { Deliver(); });
        const float scroll = mView->ScrollPosition().y;
        const testing_support::Pixels expected = Expected(scroll);
        for (int y = 0; y < cHeight; ++y)
            for (int x = 0; x < cWidth; ++x)
                ASSERT_TRUE(testing_support::ColorsNear(drawn.At(x, y), expected.At(x, y), 3))
                    << "pixel (" << x << ", " << y << ") with the content at " << scroll;
    }
    Up({0, -15});
    Deliver();
}

}  // namespace
