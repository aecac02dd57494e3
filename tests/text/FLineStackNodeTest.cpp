/*
 * Builds line stacks on a small off-screen stage and checks three results of adding lines: the
 * stack's own size, the labels inside its entries, and the pixels that reach the frame. A line may
 * state its font, size, justification and slot, or leave them to the stack's default fields. The
 * font has to be loaded before a stack gets its lines, and the stack has to be on the stage before
 * a frame is drawn.
 */
#include "text/FLineStackNode.h"

#include <gtest/gtest.h>

#include "LabelStageFixture.h"

namespace text {
namespace {

using engine::Vector2;

class FLineStackNodeTest : public LabelStageFixture {
protected:
    // The pixel limits below follow from this: a 180 wide stack centred in 200 covers x 10 to 190.
    engine::Vector2Int DisplaySize() const override { return {200, 120}; }
};

TEST_F(FLineStackNodeTest, LinesStackInTheirSlotsAndTheNodeTakesTheirSize) {
    LoadDynamicSans();
    auto stack = engine::Make<FLineStackNode>("Credits", ui2d::FNodeStack::Modes::FromTop, 0.0f);
    EXPECT_EQ(stack->DefaultFont, "DefaultStyle");
    EXPECT_FLOAT_EQ(stack->DefaultPointSize, 24);
    EXPECT_EQ(stack->DefaultJustify, ui2d::Sides::Left);
    EXPECT_EQ(stack->DefaultSize, Vector2(0, 0));
    stack->AddLine("Design", "DefaultStyle", 20, ui2d::Sides::Left, {100, 30});
    stack->AddLine("Programming", "DefaultStyle", 28, ui2d::Sides::CenterX, {180, 40});
    // Widths take the maximum and heights add up: max(100, 180) by 30 + 40.
    EXPECT_EQ(stack->Size(), Vector2(180, 70));
    ASSERT_EQ(stack->StackEntries().size(), 2u);

    mStage->AddChild(stack.Get());
    stack->DockInside(mStage.Get(), ui2d::InnerDock::Center, stack->Size());
    const testing_support::Pixels pixels = Frame();
    testing_support::SavePng(pixels, "LineStack");
    auto* first = static_cast<FLineStackEntry*>(stack->FindChildWithName("Credits.Line", false));
    ASSERT_NE(first, nullptr);
    FLabel* label = first->Entries().front()->Label();
    EXPECT_EQ(label->Text(), "Design");
    EXPECT_EQ(label->JustificationX(), ui2d::Sides::Left);
    EXPECT_EQ(label->JustificationY(), ui2d::Sides::CenterY);
    EXPECT_FLOAT_EQ(label->Extents().width, 100);
    // The first line's text lies in the upper rows, the wider second line's in the lower rows, both within the
    // stack's 180 points.
    int upper = 0, lower = 0;
    // Row 0 is at the bottom. The 70 high stack spans y 25 to 95 with the first slot from 65 up,
    // so row 60 parts the two texts.
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x) {
            const engine::Color32 c = pixels.At(x, y);
            if (c.r < 80) continue;
            EXPECT_TRUE(x >= 10 && x < 190) << x;
            (y >= 60 ? upper : lower)++;
        }
    EXPECT_GT(upper, 20);
    EXPECT_GT(lower, 20);
}

TEST_F(FLineStackNodeTest, ALineWithTheDefaultsTakesThem) {
    LoadDynamicSans();
    auto stack = engine::Make<FLineStackNode>("Notes", ui2d::FNodeStack::Modes::FromTop, 0.0f);
    stack->DefaultSize = {60, 20};
    stack->AddLine("One");
    // Defaults are read when a line is added, so this reaches the second line and leaves the slot
    // size at 60 by 20.
    stack->DefaultPointSize = 12;
    stack->AddLine("Two");
    EXPECT_EQ(stack->Size(), Vector2(60, 40));
    auto* second = static_cast<FLineStackEntry*>(stack->GetChildAt(1));
    EXPECT_EQ(second->Size(), Vector2(60, 20));
    FLabel* label = second->Entries().front()->Label();
    EXPECT_EQ(label->FontStyleName(), "Dynamic_DefaultStyle");
    EXPECT_FLOAT_EQ(label->DesiredPointSize(), 12);
}

}  // namespace
}  // namespace text
