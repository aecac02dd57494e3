/*
 * Checks a health bar's three concerns: the frame built from random pieces, the fill with its two
 * end caps, and the percentage it stores. The first two are read from bars laid out on the stage
 * at 512 by 64, the last from bars that are not put on the stage, since just the stored value
 * matters there.
 */
#include <gtest/gtest.h>

#include <string>

#include "hud/world/FHealthBar.h"
#include "hud/world/WorldPageFixture.h"
#include "ui2d/FAtlasElement.h"
#include "ui2d/FNodeStack.h"
#include "ui2d/FSlicedSprite.h"
#include "ui2d/FSprite.h"

namespace game {
namespace {

class FHealthBarTest : public hud_world_tests::WorldWithInterface {
protected:
    // Docking gives the bar its size, the percentage sets its fill, and asking for the extents and
    // stepping a frame lays it out, so the parts can be measured as soon as this returns.
    engine::Ref<FHealthBar> Bar(float percentage) {
        auto bar = engine::Make<FHealthBar>("Boss");
        Stage().AddChild(bar.Get());
        bar->DockInside(&Stage(), ui2d::InnerDock::Center, 512.0f, 64.0f);
        bar->SetPercentage(percentage);
        bar->Extents();
        StepFrames(1);
        return bar;
    }
    // A part that is not shown is taken off the bar, so its parent tells, not a visibility flag.
    static bool Shows(const FHealthBar& bar, const ui2d::FNode* part) { return part->Parent() == &bar; }
};

TEST_F(FHealthBarTest, AWideBarBuildsItsFrameOnceFromTheSecondPiecesOn) {
    auto bar = Bar(0.0f);
    const auto& pieces = bar->Background()->StackEntries();
    ASSERT_EQ(pieces.size(), 7u) << "512 / 64 pieces, less one";
    EXPECT_FLOAT_EQ(pieces[0].Offset.x, FHealthBar::cFirstPieceOffset);
    for (std::size_t i = 1; i < pieces.size(); ++i) EXPECT_FLOAT_EQ(pieces[i].Offset.x, 0.0f);
    // The piece names strung together record which random pieces were picked; picking afresh at
    // the second layout would be likely to change the string.
    std::string pattern;
    for (const auto& piece : pieces) pattern += piece.Node->Name;
    bar->SetPercentage(0.25f);
    bar->Extents();
    StepFrames(1);
    std::string again;
    for (const auto& piece : bar->Background()->StackEntries()) again += piece.Node->Name;
    EXPECT_EQ(again, pattern) << "laid out again, the frame keeps its random pieces";
}

TEST_F(FHealthBarTest, TheFillFollowsThePercentageAndEndsSquareWhenFull) {
    auto empty = Bar(0.0f);
    EXPECT_FALSE(Shows(*empty, empty->Foreground()));
    EXPECT_FALSE(Shows(*empty, empty->LeftFillCap()));
    EXPECT_FALSE(Shows(*empty, empty->RightFillCap()));

    auto half = Bar(0.5f);
    ASSERT_TRUE(Shows(*half, half->Foreground()));
    // The fill has 32 less than the bar's width to cover: 480, of which half is 240.
    EXPECT_FLOAT_EQ(half->Foreground()->Extents().width, (512.0f - 32.0f) * 0.5f);
    EXPECT_EQ(half->RightFillCap()->ElementName(), "Healthbar_Cap.png");
    EXPECT_FLOAT_EQ(half->RightFillCap()->Extents().width, 16.0f) << "a quarter of the height";
    // The fill and the cap each measure in their own coordinates, so their touching edges are
    // compared in global ones.
    const float fillRight = half->Foreground()->LocalToGlobal({half->Foreground()->Extents().XMax(), 0.0f}).x;
    const float capLeft = half->RightFillCap()->LocalToGlobal({half->RightFillCap()->Extents().x, 0.0f}).x;
    EXPECT_NEAR(capLeft, fillRight, 0.01f) << "the rounded end follows the fill";

    auto full = Bar(1.0f);
    // At full the right cap changes both picture and width, from a quarter of the height to the
    // whole 64.
    EXPECT_EQ(full->RightFillCap()->ElementName(), "Healthbar_Right.png");
    EXPECT_FLOAT_EQ(full->RightFillCap()->Extents().width, 64.0f);
}

TEST_F(FHealthBarTest, SmallChangesAreIgnoredUnlessForcedAndValuesAreClamped) {
    struct Case {
        float start, next;
        bool force;
        float stored;
    };
    // A step of 0.00005 is dropped unless forced, while 0.1 is taken. Out of range, -0.5 is stored
    // as 0 and 1.5 as 1.
    const Case cases[] = {
        {0.5f, 0.50005f, false, 0.5f}, {0.5f, 0.50005f, true, 0.50005f}, {0.5f, 0.6f, false, 0.6f},
        {0.5f, -0.5f, false, 0.0f},    {0.5f, 1.5f, false, 1.0f},
    };
    for (const Case& c : cases) {
        auto bar = engine::Make<FHealthBar>("Bar");
        // The start is forced so that it is stored however close it lies to the value of a new
        // bar.
        bar->SetPercentage(c.start, true, false);
        bar->SetPercentage(c.next, c.force, false);
        EXPECT_FLOAT_EQ(bar->Percentage(), c.stored) << c.start << " then " << c.next << (c.force ? " forced" : "");
    }
}

}  // namespace
}  // namespace game
