// A label that walks with its figure under root motion: its layers move after the figure, its glyphs stay written.
#include <gtest/gtest.h>

#include <vector>

#include "LabelStageFixture.h"
#include "ui2d/FRenderLayerSpriteAtlas.h"

namespace text {
namespace {

using engine::Vector3;
using ui2d::FNode;

class FLabelRootMotionTest : public LabelStageFixture {
protected:
    void TearDown() override {
        FNode::RootMotionEnabled = false;
        LabelStageFixture::TearDown();
    }
};

TEST_F(FLabelRootMotionTest, TheLabelsLayersFollowTheFigureAndItsGlyphsStay) {
    LoadSpriteStyle("Walk", {16}, AsciiCharacters());
    auto figure = engine::Make<FNode>("Figure");
    mStage->AddChild(figure.Get());
    auto label = engine::Make<FLabel>("Name", "Walk", "Hi", 16.0f, false, true, false);
    figure->AddChild(label.Get());
    FNode::RootMotionEnabled = true;
    figure->SetRootMotionRecursive(figure.Get());
    // A new label lays its text out again on its first few redraws; it stands still after them.
    for (int i = 0; i < 6; ++i) Frame();
    ASSERT_EQ(label->LastRenderLayers().size(), 1u);
    auto* layer = static_cast<ui2d::FRenderLayerSpriteAtlas*>(label->LastRenderLayers()[0]);
    const std::vector<Vector3> written = layer->mVertices;
    ASSERT_EQ(written.size(), 8u);
    const std::uint64_t uploads = ui2d::FRenderLayerSpriteAtlas::UploadCount;

    figure->SetPosition({0.0f, -6.0f});
    Frame();
    ASSERT_EQ(label->LastRenderLayers().size(), 1u);
    EXPECT_EQ(label->LastRenderLayers()[0], layer);
    EXPECT_EQ(layer->mVertices, written);
    EXPECT_EQ(ui2d::FRenderLayerSpriteAtlas::UploadCount, uploads);
    EXPECT_EQ(layer->RootMotionPosition, Vector3(0.0f, -6.0f, 0.0f));
    EXPECT_EQ(label->LastRootMotionPosition(), Vector3(0.0f, -6.0f, 0.0f));

    figure->SetPosition({4.0f, -6.0f});
    Frame();
    EXPECT_EQ(layer->mVertices, written);
    EXPECT_EQ(layer->RootMotionPosition, Vector3(4.0f, -6.0f, 0.0f));
}

// Its layers are asked for under root motion, so that they move for it alone: a label drawn right after it that
// stands still, in the same style, takes a layer of its own and stays where it is.
TEST_F(FLabelRootMotionTest, ALabelOutsideRootMotionNeverSharesTheLayersThatMove) {
    LoadSpriteStyle("Walk", {16}, AsciiCharacters());
    auto figure = engine::Make<FNode>("Figure");
    mStage->AddChild(figure.Get());
    auto walker = engine::Make<FLabel>("Name", "Walk", "Hi", 16.0f, false, true, false);
    figure->AddChild(walker.Get());
    FNode::RootMotionEnabled = true;
    figure->SetRootMotionRecursive(figure.Get());
    auto still = engine::Make<FLabel>("Sign", "Walk", "Ho", 16.0f, false, true, false);
    mStage->AddChild(still.Get());
    for (int i = 0; i < 6; ++i) Frame();
    ASSERT_EQ(walker->LastRenderLayers().size(), 1u);
    ASSERT_EQ(still->LastRenderLayers().size(), 1u);
    EXPECT_TRUE(walker->LastRenderLayers()[0]->UseRootMotion);
    EXPECT_NE(still->LastRenderLayers()[0], walker->LastRenderLayers()[0]);

    figure->SetPosition({0.0f, 12.0f});
    Frame();
    ASSERT_EQ(still->LastRenderLayers().size(), 1u);
    EXPECT_NE(still->LastRenderLayers()[0], walker->LastRenderLayers()[0]);
    EXPECT_EQ(still->LastRenderLayers()[0]->RootMotionPosition, Vector3(0.0f));
    EXPECT_EQ(walker->LastRenderLayers()[0]->RootMotionPosition, Vector3(0.0f, 12.0f, 0.0f));
}

}  // namespace
}  // namespace text
