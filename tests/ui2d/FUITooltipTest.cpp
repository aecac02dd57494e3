/*
 * Checks the layout of a tooltip panel on its own, and then the tooltip and the label of a button.
 * The first fixture prepares a font and an atlas and docks an owner node for the panel; the second
 * adds a page with a button and sets TopHudPage, the static callback that decides whether the
 * button may show its tooltip. Show gives the new size at once, while the button's delay and its
 * colour tweens need frames, which Hold steps.
 */
#include "ui2d/FUITooltip.h"

#include <gtest/gtest.h>

#include "anim/actions/FDelayedDestroyQueue.h"
#include "text/LabelStageFixture.h"
#include "ui2d/FDimNode.h"
#include "ui2d/FNodeTweens.h"
#include "ui2d/FSlicedSprite.h"
#include "ui2d/FUIButton.h"

using engine::Color;
using engine::Make;
using engine::Ref;
using engine::Vector2;
using ui2d::FUIButton;
using ui2d::FUITooltip;
using ui2d::FUITooltipLine;
using ui2d::HorizSide;

namespace {

// At the size used by Line this is wider than 200 points, so it takes several text lines with
// wrapping and a single one without.
constexpr const char* cLongText = "a tooltip line long enough to wrap at two hundred points";

/// Labels over the system's sans font as "DefaultStyle", and the tooltip's black panel in an atlas.
class FUITooltipTest : public text::LabelStageFixture {
protected:
    void SetUp() override {
        LabelStageFixture::SetUp();
        // The queue is static, so it is reset before use, and again in TearDown, to keep entries
        // of one test out of the next.
        anim::FDelayedDestroyQueue::Reset();
        anim::FDelayedDestroyQueue::Init();
        ui2d::RegisterNodeTweenProperties();
        // The font style and the atlas have to be ready before the first tooltip is shown, since
        // its labels and its panel are taken from them.
        LoadDynamicSans();
        testing_support::WriteAtlas(mAssets.Path(), "Atlases/Tips", {{"BlackSquare.png", 8, 8, {0, 0, 0, 255}}});
        ui2d::FAtlasManager::Shared().LoadAtlas("Atlases/Tips", ui2d::FAtlas::eUnloadStrategy::NeverUnload,
                                                engine::FilterMode::Point);
        mOwner = Make<ui2d::FDimNode>("Owner");
        mStage->AddChild(mOwner.Get());
        mOwner->DockInside(mStage.Get(), ui2d::InnerDock::Center, 40, 20);
        mTooltip = Make<FUITooltip>("Tip");
        mOwner->AddChild(mTooltip.Get());
    }
    void TearDown() override {
        mTooltip = nullptr;
        mOwner = nullptr;
        FUIButton::TopHudPage = nullptr;
        anim::FDelayedDestroyQueue::Reset();
        LabelStageFixture::TearDown();
    }
    static FUITooltipLine Line(const std::string& text, bool wrap) {
        // Lines differ only in text and wrapping, so a change of height between two layouts can
        // come from nothing else.
        return {text, true, wrap, "DefaultStyle", 20, Color::White(), HorizSide::CenterX};
    }

    Ref<ui2d::FDimNode> mOwner;
    Ref<FUITooltip> mTooltip;
};

TEST_F(FUITooltipTest, AnEmptyListGivesOnlyTheMargins) {
    mTooltip->Show(200, {});
    // The default margin is 16 on each side: 200 + 2 * 16 = 232 wide, and 32 high with no lines.
    EXPECT_EQ(mTooltip->TooltipSize(), (Vector2{232, 32}));
    mTooltip->Show(-50, {});
    EXPECT_EQ(mTooltip->TooltipSize(), (Vector2{32, 32})) << "a negative width counts as none";
}

TEST_F(FUITooltipTest, AWrappedLineTakesAsManyTextLinesAsItNeeds) {
    mTooltip->Show(200, {Line("x", false)});
    // Taking off the two margins leaves the height of one text line, the unit for the checks
    // below.
    const float oneLine = mTooltip->TooltipSize().y - 32;
    ASSERT_GT(oneLine, 0);
    mTooltip->Show(200, {Line(cLongText, false)});
    EXPECT_NEAR(mTooltip->TooltipSize().y - 32, oneLine, 1e-3f);
    mTooltip->Show(200, {Line(cLongText, true)});
    // Anything above one and a half lines means that at least a second line was added, while the
    // width below stays at what was asked for plus the margins.
    EXPECT_GT(mTooltip->TooltipSize().y - 32, 1.5f * oneLine);
    EXPECT_EQ(mTooltip->TooltipSize().x, 232);

    // Two lines follow each other from the top with no gap.
    mTooltip->Show(200, {Line("x", false), Line("y", false)});
    EXPECT_NEAR(mTooltip->TooltipSize().y - 32, 2 * oneLine, 1e-3f);
    // The extents of the labels are read only after a frame has been stepped; the size above is
    // known right after Show.
    Frame();
    ui2d::FSlicedSprite* panel = mTooltip->Background();
    ASSERT_EQ(panel->GetChildCount(), 2);
    // The panel is centred on its own origin, so its top is at half its height and the first line
    // starts one margin below it. The second begins where the first ends.
    EXPECT_NEAR(panel->GetChildAt(0)->Extents().YMax(), mTooltip->TooltipSize().y / 2 - 16, 1e-3f);
    EXPECT_NEAR(panel->GetChildAt(1)->Extents().YMax(), panel->GetChildAt(0)->Extents().y, 1e-3f);
}

TEST_F(FUITooltipTest, ShowingAgainDisposesTheLabelsOfTheLastLayout) {
    mTooltip->Show(200, {Line("first", false)});
    // Held in a Ref, so that the label can still be asked for its state after the panel has let go
    // of it.
    Ref<ui2d::FNode> old = mTooltip->Background()->GetChildAt(0);
    mTooltip->Show(200, {Line("second", false)});
    EXPECT_EQ(mTooltip->Background()->GetChildCount(), 1);
    EXPECT_TRUE(old->IsDisposed());
    EXPECT_FALSE(old->HasParent());
}

TEST_F(FUITooltipTest, ABorderIsKeptOverTheNewLines) {
    auto framed = Make<FUITooltip>("Framed", "BlackSquare.png", "BlackSquare.png", Vector2{8, 4});
    mOwner->AddChild(framed.Get());
    framed->Show(100, {Line("x", false), Line("y", false)});
    framed->Show(100, {Line("z", false)});
    ui2d::FSlicedSprite* panel = framed->Background();
    // The border and the one new line: both labels of the first layout are gone, while the border
    // is neither removed nor added a second time.
    ASSERT_EQ(panel->GetChildCount(), 2);
    EXPECT_EQ(panel->GetChildAt(0), framed->Border());
    // The margin passed to the constructor replaces the default one: 100 + 2 * 8 = 116.
    EXPECT_EQ(framed->TooltipSize().x, 116);
}

/// A button under a page that stands for the HUD's top page.
class FUIButtonTooltipTest : public FUITooltipTest {
protected:
    void SetUp() override {
        FUITooltipTest::SetUp();
        mPage = Make<ui2d::FNode>("Page");
        mStage->AddChild(mPage.Get());
        mButton = Make<FUIButton>("Help");
        mPage->AddChild(mButton.Get());
        mButton->DockInside(mPage.Get(), ui2d::InnerDock::Center, 60, 30);
        mButton->AddTooltipTextLine("Plain words", false, Color::White(), HorizSide::Left);
        // The lambda captures the fixture and must not outlive it; the base TearDown clears the
        // callback.
        FUIButton::TopHudPage = [this] { return mPage.Get(); };
        Frame();
    }
    void TearDown() override {
        mButton = nullptr;
        mPage = nullptr;
        FUITooltipTest::TearDown();
    }
    void Hold(int frames) {
        for (int i = 0; i < frames; ++i) Frame();
    }

    Ref<ui2d::FNode> mPage;
    Ref<FUIButton> mButton;
};

TEST_F(FUIButtonTooltipTest, AHeldButtonShowsItsTooltipAboveItAfterHalfASecond) {
    // Calls the button's tap handling directly with an empty touch, so the button counts as held
    // until CheckHandleRelease.
    mButton->CheckHandleTap({});
    // Half a second is 30 frames. After 29 the tooltip must not be there yet, and two more frames
    // take the count to 31, past the limit.
    Hold(29);
    EXPECT_FALSE(mButton->Tooltip()->HasParent());
    Hold(2);
    ASSERT_EQ(mButton->Tooltip()->Parent(), mButton.Get());
    const engine::Rect place = mButton->Tooltip()->Extents();
    // The tooltip is a child of the button, so its place is measured from the button's centre. The
    // button is 30 high, which puts its top at 15.
    EXPECT_NEAR(place.y, 15 + 20, 1e-3f) << "20 points above the button's top";
    // Less the two margins of 16 this leaves 400 points for the text.
    EXPECT_NEAR(place.width, 432, 1e-3f);

    // Greyed with the button, the tooltip keeps its colour.
    mButton->Disable(true, false);
    Hold(1);
    // The concatenated colour takes in the tints of the parents, so white means that the button's
    // disabled tint is kept out.
    EXPECT_EQ(mButton->Tooltip()->ConcatenatedColor(), Color::White());

    mButton->CheckHandleRelease({});
    Hold(1);
    EXPECT_FALSE(mButton->Tooltip()->HasParent());
}

TEST_F(FUIButtonTooltipTest, OnlyAButtonUnderTheTopPageShowsOne) {
    auto other = Make<ui2d::FNode>("OtherPage");
    mStage->AddChild(other.Get());
    // This lambda refers to a local variable, so it has to be replaced before the test returns, as
    // happens below.
    FUIButton::TopHudPage = [&other] { return other.Get(); };
    mButton->CheckHandleTap({});
    // Well past the 30 frames of the delay, so it is the page and not the time that holds the
    // tooltip back.
    Hold(40);
    EXPECT_FALSE(mButton->Tooltip()->HasParent());
    // Having no callback counts as having no top page. The button is still held, and no tooltip
    // may appear.
    FUIButton::TopHudPage = nullptr;
    Hold(1);
    EXPECT_FALSE(mButton->Tooltip()->HasParent());

    FUIButton::TopHudPage = [this] { return mPage.Get(); };
    // The page is the right one again and the button is still held, so only the missing lines can
    // keep the tooltip away.
    mButton->ClearTooltip();
    Hold(40);
    EXPECT_FALSE(mButton->Tooltip()->HasParent()) << "no lines, no tooltip";
}

TEST_F(FUIButtonTooltipTest, TheLabelKeepsItsFirstStyleAndFollowsTheForegroundColours) {
    mButton->SetText("Go", "DefaultStyle", 20, 4);
    text::FLabel* label = mButton->Label();
    ASSERT_NE(label, nullptr);
    // Once the label exists, a further call changes its text only. The other style, size and
    // border given here are ignored, as the checks below show.
    mButton->SetText("Again", "OtherStyle", 40, 0);
    EXPECT_EQ(mButton->Label(), label);
    EXPECT_EQ(label->FontStyleName(), "Dynamic_DefaultStyle");
    EXPECT_EQ(label->DesiredPointSize(), 20);
    EXPECT_EQ(mButton->Text(), "Again");
    EXPECT_EQ(label->Name, "ButtonHelpButtonLabel");
    Frame();
    // 60 - 2 * 4 = 52. The border of 0 from the second call would have given the full 60.
    EXPECT_NEAR(label->Extents().width, 52, 1e-3f) << "inset by the border on each side";

    mButton->ForegroundColorPressed = {0, 1, 0, 1};
    mButton->HandleTouchBegin(mButton->Collider(), {});
    // The label takes the pressed foreground colour through a tween, so frames have to pass before
    // it is compared, and likewise after the release.
    Hold(5);
    EXPECT_EQ(label->Color(), (Color{0, 1, 0, 1}));
    mButton->HandleTouchRelease(mButton->Collider(), {});
    Hold(5);
    EXPECT_EQ(label->Color(), Color::White());
    mButton->SetForegroundColor(Color{1, 0, 0, 1});
    // Set directly, the colour reaches the label at once, with no frame in between.
    EXPECT_EQ(label->Color(), (Color{1, 0, 0, 1}));
}

}  // namespace
