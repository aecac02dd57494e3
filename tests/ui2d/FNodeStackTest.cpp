/*
 * Checks where a stack puts its entries in each mode, and how its entry list keeps in step with
 * its children when nodes are stacked again, detached or cleared. Build() makes a stack, adds the
 * entries and runs one frame, since the positions are settled by the frame and not by the call
 * that stacks. The tests then compare edges in the stack's own space, whose origin is its centre,
 * so it reaches from -50 to 50 across and from -150 to 150 upwards. Changes made after Build()
 * need another StepInterface() before their positions can be read.
 */
#include "ui2d/FNodeStack.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/TesseraFixture.h"

using engine::Make;
using engine::Rect;
using engine::Ref;
using engine::Vector2;
using ui2d::FNode;
using ui2d::FNodeStack;
using Modes = ui2d::FNodeStack::Modes;

namespace {

/// A stack of 100 x 300 points at the stage's centre.
class FNodeStackTest : public testing_support::TesseraFixture {
protected:
    void TearDown() override {
        // The references are let go while the base fixture is still up.
        mStack = nullptr;
        mEntries.clear();
        TesseraFixture::TearDown();
    }
    // Appends to mEntries without clearing it and leaves an earlier stack on the stage, so a test
    // that builds twice must unparent the stack and clear the entries in between. Entries beyond
    // the end of offsets get a zero offset.
    void Build(Modes mode, float margin, std::vector<Vector2> sizes, std::vector<Vector2> offsets = {}) {
        mStack = Make<FNodeStack>("Stack", mode, margin);
        Stage().AddChild(mStack.Get());
        mStack->DockInside(&Stage(), ui2d::InnerDock::Center, 100, 300);
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            mEntries.push_back(Make<FNode>("Entry" + std::to_string(i)));
            mStack->StackChild(mEntries.back().Get(), sizes[i], i < offsets.size() ? offsets[i] : Vector2{});
        }
        StepInterface();
    }
    /// An entry's rectangle in the stack's space, as (left, bottom, right, top).
    std::array<float, 4> Edges(std::size_t i) {
        const Rect r = mEntries.at(i)->Extents();
        return {r.x, r.y, r.XMax(), r.YMax()};
    }

    Ref<FNodeStack> mStack;
    std::vector<Ref<FNode>> mEntries;
};

using Edges4 = std::array<float, 4>;

TEST_F(FNodeStackTest, EachModePlacesItsEntries) {
    struct Case {
        Modes mode;
        std::array<Edges4, 3> expected;
    };
    // With a margin of 16, entries follow each other every 40 + 16 = 56 points downwards or 20 +
    // 16 = 36 across. Their order is the same in each mode: FromBottom and FromRight put the last
    // entry at the edge, not the first. A centred column is 3 * 40 + 2 * 16 = 152 high and so
    // starts at 76.
    const Case cases[] = {
        {Modes::FromTop, {{{-10, 110, 10, 150}, {-10, 54, 10, 94}, {-10, -2, 10, 38}}}},
        {Modes::FromBottom, {{{-10, -38, 10, 2}, {-10, -94, 10, -54}, {-10, -150, 10, -110}}}},
        {Modes::FromLeft, {{{-50, -20, -30, 20}, {-14, -20, 6, 20}, {22, -20, 42, 20}}}},
        {Modes::FromRight, {{{-42, -20, -22, 20}, {-6, -20, 14, 20}, {30, -20, 50, 20}}}},
        {Modes::CenteredY, {{{-10, 36, 10, 76}, {-10, -20, 10, 20}, {-10, -76, 10, -36}}}},
        {Modes::CenteredX, {{{-46, -20, -26, 20}, {-10, -20, 10, 20}, {26, -20, 46, 20}}}},
    };
    for (const Case& c : cases) {
        Build(c.mode, 16, {{20, 40}, {20, 40}, {20, 40}});
        for (std::size_t i = 0; i < 3; ++i) {
            const Edges4 edges = Edges(i);
            for (std::size_t e = 0; e < 4; ++e)
                EXPECT_NEAR(edges[e], c.expected[i][e], 1e-3f) << "mode " << int(c.mode) << " entry " << i;
        }
        mStack->Unparent();
        mEntries.clear();
    }
}

TEST_F(FNodeStackTest, ANegativeMarginOverlapsARowCentredOnTheStack) {
    // The row is 64 + 64 - 4 = 124 wide and starts at -62; the second entry starts at -62 + 64 - 4
    // = -2.
    Build(Modes::CenteredX, -4, {{64, 20}, {64, 20}});
    EXPECT_NEAR(Edges(0)[0], -62, 1e-3f);
    EXPECT_NEAR(Edges(1)[0], -2, 1e-3f);
    EXPECT_NEAR(Edges(1)[2], 62, 1e-3f);
}

TEST_F(FNodeStackTest, AVerticalOffsetRaisesTheFirstEntryAndLowersTheRest) {
    Build(Modes::CenteredY, 0, {{20, 40}, {20, 40}}, {{5, 10}, {0, 10}});
    // a = (40 + 10) / 2 * 2 = 50: the first top at 60, the second 10 below the first's bottom.
    EXPECT_NEAR(Edges(0)[3], 60, 1e-3f);
    // The horizontal offset simply shifts the centred entry: -10 + 5 = -5.
    EXPECT_NEAR(Edges(0)[0], -5, 1e-3f);
    EXPECT_NEAR(Edges(1)[3], 10, 1e-3f);
}

TEST_F(FNodeStackTest, StackingAnEntryAgainMovesItToTheEndAndTheTop) {
    Build(Modes::FromTop, 0, {{20, 40}, {20, 40}});
    // The list still holds two entries, so the old one is replaced, not doubled, and the new
    // height of 10 applies. The node also becomes the last child, which puts it on top when drawn.
    mStack->StackChild(mEntries[0].Get(), {20, 10}, {});
    ASSERT_EQ(mStack->StackEntries().size(), 2u);
    EXPECT_EQ(mStack->StackEntries().back().Node.Get(), mEntries[0].Get());
    EXPECT_EQ(mStack->GetChildAt(mStack->GetChildCount() - 1), mEntries[0].Get());
    StepInterface();
    EXPECT_NEAR(Edges(1)[3], 150, 1e-3f);
    EXPECT_NEAR(Edges(0)[3], 110, 1e-3f);

    // Taken from another parent, a node leaves it.
    auto elsewhere = NodeOnStage("Elsewhere");
    mStack->StackChild(elsewhere.Get(), {20, 10}, {});
    EXPECT_EQ(elsewhere->Parent(), mStack.Get());
    // A null node is ignored: the count of 3 comes from the two entries and the one taken from
    // elsewhere.
    mStack->StackChild(nullptr, {1, 1}, {});
    EXPECT_EQ(mStack->StackEntries().size(), 3u);
}

TEST_F(FNodeStackTest, DetachingAnEntryByAnyMeansDropsIt) {
    Build(Modes::FromTop, 0, {{20, 40}, {20, 40}, {20, 40}, {20, 40}});
    mEntries[0]->Unparent();
    mStack->RemoveChild(mEntries[1].Get());
    mStack->RemoveStackEntry(mEntries[2].Get());
    EXPECT_EQ(mStack->StackEntries().size(), 1u);
    EXPECT_EQ(mEntries[2]->Parent(), mStack.Get()) << "a removed entry stays a child";

    // With false the remaining entry is detached but stays usable, as stacking it again shows;
    // with true it is disposed. The test's own reference keeps it readable afterwards.
    mStack->ClearStack(false);
    EXPECT_TRUE(mStack->StackEntries().empty());
    EXPECT_FALSE(mEntries[3]->HasParent());
    EXPECT_FALSE(mEntries[3]->IsDisposed());
    mStack->StackChild(mEntries[3].Get(), {20, 40}, {});
    mStack->ClearStack(true);
    EXPECT_TRUE(mEntries[3]->IsDisposed());
}

TEST_F(FNodeStackTest, TheEntriesAfterARemovedOneCloseTheGapInTheNextFrame) {
    // The three ways share one signature so that the same loop can run them, though Unparent needs
    // no stack.
    const std::function<void(FNodeStack&, FNode&)> removals[] = {
        [](FNodeStack& stack, FNode& node) { stack.RemoveChild(&node); },
        [](FNodeStack&, FNode& node) { node.Unparent(); },
        [](FNodeStack& stack, FNode& node) { stack.RemoveStackEntry(&node); },
    };
    for (std::size_t way = 0; way < std::size(removals); ++way) {
        Build(Modes::FromTop, 16, {{20, 40}, {20, 40}, {20, 40}});
        removals[way](*mStack, *mEntries[1]);
        StepInterface();
        // The last entry now follows the first: its top 40 + 16 below the first's, where the middle one was.
        EXPECT_NEAR(Edges(0)[3], 150, 1e-3f) << "way " << way;
        EXPECT_NEAR(Edges(2)[3], 94, 1e-3f) << "way " << way;
        mStack->Unparent();
        mEntries.clear();
    }
}

TEST_F(FNodeStackTest, ANewModeWaitsForTheNextResize) {
    Build(Modes::FromTop, 0, {{20, 40}});
    mStack->SetMode(Modes::FromBottom);
    StepInterface();
    EXPECT_NEAR(Edges(0)[3], 150, 1e-3f);
    // A plain frame keeps the old layout, so the stack has to be marked dirty before the new mode
    // takes effect. Alignment() does not wait: the last check reads it right after SetMode, with
    // no frame between.
    mStack->MarkDirtyRecursive();
    StepInterface();
    EXPECT_NEAR(Edges(0)[1], -150, 1e-3f);
    EXPECT_EQ(mStack->Alignment(), ui2d::Sides::CenterX);
    mStack->SetMode(Modes::FromLeft);
    EXPECT_EQ(mStack->Alignment(), ui2d::Sides::CenterY);
}

TEST_F(FNodeStackTest, AFanSpreadsItsEntriesOnAnArc) {
    Build(Modes::FannedX, 0, {});
    mStack->FanDimensions = {500, 0};
    mStack->FanEndRotation = 30;
    mStack->FanRadius = 100;
    for (int i = 0; i < 4; ++i) {
        mEntries.push_back(Make<FNode>("Card"));
        mStack->StackChild(mEntries.back().Get(), {200, 50}, {});
    }
    StepInterface();
    // Four entries have four fifths of 500 points; 800 points of cards are squeezed into them.
    const float lefts[] = {-200, -100, 0, 100};
    // From -30 to 30 in three equal steps of 20 degrees.
    const float rotations[] = {-30, -10, 10, 30};
    // The outer cards, at 30 degrees, have a lift of zero; the inner two rise by the difference of
    // the cosines, about 35.6 points. The cards are 50 high, hence the 25 taken off for the bottom
    // edge.
    const float innerLift = 3 * 100 * (std::cos(10 * 0.017453292f) - std::cos(30 * 0.017453292f));
    const float lifts[] = {0, innerLift, innerLift, 0};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(Edges(i)[0], lefts[i], 1e-3f) << i;
        EXPECT_NEAR(Edges(i)[1], lifts[i] - 25, 1e-2f) << i;
        EXPECT_NEAR(mEntries[i]->Rotation(), rotations[i], 1e-3f) << i;
    }

    // A fan of one is neither turned nor lifted.
    mStack->ClearStack(false);
    mStack->StackChild(mEntries[0].Get(), {200, 50}, {});
    // The fan above turned this card to -30, so it is set straight by hand; the last check then
    // shows that the layout leaves a single card's rotation alone.
    mEntries[0]->SetRotation(0);
    StepInterface();
    EXPECT_NEAR(Edges(0)[1], -25, 1e-3f);
    EXPECT_EQ(mEntries[0]->Rotation(), 0);
}

}  // namespace
