/*
 * Builds a text node made of two labels, a front one and a shadow behind it, and checks that size
 * and text reach both. Setting the node's text writes to the two labels, but reading it asks only
 * the front one, so the shadow can differ without the node noticing.
 */
#include "text/FLabelDropshadow.h"

#include <gtest/gtest.h>

#include "LabelStageFixture.h"

namespace text {
namespace {

using FLabelDropshadowTest = LabelStageFixture;

TEST_F(FLabelDropshadowTest, BothLabelsFillTheNodeAndTheShadowSitsDownAndRight) {
    LoadDynamicSans();
    auto node = engine::Make<FLabelDropshadow>("Item", "DefaultStyle", "Sword", 16.0f);
    mStage->AddChild(node.Get());
    node->DockInside(mStage.Get(), ui2d::InnerDock::Center, {200, 50}, {10, 5});
    node->Extents();
    for (FLabel* label : {node->Label(), node->DropShadow()}) {
        EXPECT_EQ(label->Extents().width, 200.0f);
        EXPECT_EQ(label->Extents().height, 50.0f);
        EXPECT_EQ(label->Name, "Item.DropShadow");
    }
    // The vertical axis points up, so -2 moves the shadow down.
    EXPECT_EQ(node->DropShadow()->Position(), engine::Vector2(2, -2));
    EXPECT_EQ(node->Label()->Position(), engine::Vector2(0, 0));
    // The shadow is the first child, ahead of the front label.
    EXPECT_EQ(node->GetChildAt(0), node->DropShadow());
    EXPECT_EQ(node->DropShadow()->Color(), engine::Color(0, 0, 1, 1));
    EXPECT_EQ(node->Label()->Color(), engine::Color::White());
}

TEST_F(FLabelDropshadowTest, TheTextIsTheFrontLabels) {
    LoadDynamicSans();
    auto node = engine::Make<FLabelDropshadow>("Item", "DefaultStyle", "Old", 16.0f);
    node->SetText("New");
    EXPECT_EQ(node->Label()->Text(), "New");
    EXPECT_EQ(node->DropShadow()->Text(), "New");
    node->DropShadow()->SetText("Shadow only");
    // The shadow was changed on its own, and the node still answers with the front label's text.
    EXPECT_EQ(node->Text(), "New");
    EXPECT_FALSE(node->Label()->UsesMarkup());
}

}  // namespace
}  // namespace text
