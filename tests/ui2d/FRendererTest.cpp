/*
 * Drives the stage's FRenderer and the static FCameraBatch directly, taking render layers as
 * drawing nodes would. A request either shares the open layer or opens another, which joins the
 * camera's batch and gets its depth there. CloseCurrentLayer ends the sharing, RenderPendingCamera
 * draws the batch, and ReleaseLiveLayer moves a layer to the pool, from which a later request can
 * take it again. The batch and the full depth update switch are static, so a test has to leave
 * them as it found them.
 */
#include "ui2d/FRenderer.h"

#include <gtest/gtest.h>

#include "engine/Time.h"
#include "support/TesseraFixture.h"
#include "ui2d/FCameraBatch.h"
#include "ui2d/FRenderLayerSpriteAtlas.h"

namespace ui2d_tests {
namespace {

using engine::Ref;
using ui2d::FAtlas;
using ui2d::FCameraBatch;
using ui2d::FRenderer;
using ui2d::FRenderLayerSpriteAtlas;
using ui2d::FShader;

class FRendererTest : public testing_support::TesseraFixture {
protected:
    void SetUp() override {
        TesseraFixture::SetUp();
        mTexture = engine::Texture::Create(4, 4);
        mAtlasA = FAtlas::CreateFromTexture("A", mTexture.Get(), 0);
        mAtlasB = FAtlas::CreateFromTexture("B", mTexture.Get(), 1);
    }
    // The renderer and the batch let go of their layers while the atlases and the texture those
    // layers draw with still exist. The base comes last because Stage() is used here.
    void TearDown() override {
        Stage().Renderer().Clear();
        FCameraBatch::Shutdown();
        mAtlasA = mAtlasB = nullptr;
        mTexture = nullptr;
        TesseraFixture::TearDown();
    }

    // The renderer hands the layer back through its first argument and keeps ownership, so the
    // tests hold plain pointers. The vertex count is the room the request needs.
    FRenderLayerSpriteAtlas* Take(FAtlas* atlas, int vertices = 4, bool noSharing = false) {
        FRenderLayerSpriteAtlas* layer = nullptr;
        Stage().Renderer().GetRenderLayerSpriteAtlas(layer, noSharing, atlas, FShader::Normal(), vertices, false,
                                                     false);
        return layer;
    }
    FRenderLayerSpriteAtlas* TakeMoving(engine::Vector3 rootPosition) {
        FRenderLayerSpriteAtlas* layer = nullptr;
        Stage().Renderer().GetRenderLayerSpriteAtlas(layer, false, mAtlasA.Get(), FShader::Normal(), 4, false, false,
                                                     true, rootPosition);
        return layer;
    }
    /// Appends a quad as a sprite would, tracked for `node`.
    static void AppendQuad(FRenderLayerSpriteAtlas& layer, ui2d::FNode& node, float marker) {
        // The start of the span is read before anything is appended, since VertexCount grows with
        // the vertices. The tracking record covers four vertices and two triangles, which must
        // match what follows.
        const int first = layer.VertexCount();
        node.NewRLTracking(&layer, first, layer.IndexCount(), 2, 4);
        for (int i = 0; i < 4; ++i) {
            // The marker goes into x of each vertex, so a test can tell whose quad sits at a given
            // place after a removal.
            layer.mVertices.push_back({marker, static_cast<float>(i), 0.0f});
            layer.mUVs.push_back({0, 0});
            layer.mColors.push_back(engine::Color::White());
            layer.mColors2.push_back({0, 0, 0, 0});
        }
        layer.AddSimpleQuadList(first, 4);
    }

    Ref<engine::Texture> mTexture;
    Ref<FAtlas> mAtlasA, mAtlasB;
};

TEST_F(FRendererTest, RequestsOfOneKeyShareTheOpenLayerUntilAnotherKeyOrAFullLayerComesBetween) {
    FRenderLayerSpriteAtlas* first = Take(mAtlasA.Get());
    EXPECT_EQ(Take(mAtlasA.Get()), first);
    FRenderLayerSpriteAtlas* other = Take(mAtlasB.Get());
    EXPECT_NE(other, first);
    // The layer of atlas B now lies between, and sharing the first layer would draw this request
    // beneath it. A third layer is opened although the key is the same.
    FRenderLayerSpriteAtlas* third = Take(mAtlasA.Get());
    EXPECT_NE(third, first);
    EXPECT_EQ(FCameraBatch::CurrentCameraRenderLayers().size(), 3u);
    EXPECT_EQ(third->Depth(), 2);

    // A layer of another key that joins the batch in between (an unchanged node's) also splits.
    Stage().Renderer().HackUpdateCameraRenderLayer(other);
    EXPECT_NE(Take(mAtlasA.Get()), third);

    FRenderLayerSpriteAtlas* roomy = Take(mAtlasB.Get());
    // Brings the layer near its vertex limit: 65530 + 5 = 65535 still fits, while 65530 + 8 =
    // 65538 opens another layer.
    roomy->mVertices.resize(65530);
    EXPECT_EQ(Take(mAtlasB.Get(), 5), roomy);
    EXPECT_NE(Take(mAtlasB.Get(), 8), roomy);
    // C++ leaves open which of the two calls runs first. The layers must differ either way, as an
    // unshared request neither joins an open layer nor lets a later one join it.
    EXPECT_NE(Take(mAtlasB.Get(), 4, true), Take(mAtlasB.Get()));
}

TEST_F(FRendererTest, OnlyQuadsUnderTheSameRootMotionShareALayerAndARecycledLayerForgetsItsMove) {
    FRenderLayerSpriteAtlas* plain = Take(mAtlasA.Get());
    // Even a move of zero makes a layer of its own, because the use of root motion is part of the
    // key and not just the offset.
    FRenderLayerSpriteAtlas* moving = TakeMoving({0, 0, 0});
    EXPECT_NE(moving, plain);
    EXPECT_TRUE(moving->UseRootMotion);
    EXPECT_FALSE(plain->UseRootMotion);
    EXPECT_EQ(TakeMoving({0, 0, 0}), moving);

    const engine::Vector3 stageAt = moving->GetRenderGO()->LocalPosition();
    moving->SetRootPosition({3, 4, 0});
    EXPECT_EQ(moving->GetRenderGO()->LocalPosition(), stageAt + engine::Vector3(3, 4, 0));
    // The layer is matched by the position it has now, not by the one it was requested with.
    EXPECT_EQ(TakeMoving({3, 4, 0}), moving);
    FRenderLayerSpriteAtlas* elsewhere = TakeMoving({3, 5, 0});
    EXPECT_NE(elsewhere, moving);
    EXPECT_NE(Take(mAtlasA.Get()), elsewhere);

    // Cleared for a moment, the layer stands where the stage is and still knows where it was moved.
    moving->TempClearRootPosition();
    EXPECT_EQ(moving->GetRenderGO()->LocalPosition(), stageAt);
    EXPECT_EQ(moving->RootMotionPosition, engine::Vector3(3, 4, 0));

    // Moves the layer's object away from the stage again, so the checks after recycling have an
    // offset that must disappear.
    moving->SetRootPosition({3, 4, 0});
    Stage().Renderer().ReleaseLiveLayer(moving, false);
    // Without this the next request might be matched with the layer that was open, and the test
    // would not reach the pool.
    Stage().Renderer().CloseCurrentLayer();
    FRenderLayerSpriteAtlas* recycled = Take(mAtlasA.Get());
    ASSERT_EQ(recycled, moving);
    EXPECT_FALSE(recycled->UseRootMotion);
    EXPECT_EQ(recycled->RootMotionPosition, engine::Vector3(0, 0, 0));
    EXPECT_EQ(recycled->GetRenderGO()->LocalPosition(), stageAt);
}

TEST_F(FRendererTest, RemovingAMiddleSpanShiftsTheLaterOnesAndKeepsTheirIndicesPointingAtThem) {
    FRenderLayerSpriteAtlas* layer = Take(mAtlasA.Get());
    auto a = engine::Make<ui2d::FNode>("a"), b = engine::Make<ui2d::FNode>("b"), c = engine::Make<ui2d::FNode>("c");
    AppendQuad(*layer, *a, 1.0f);
    AppendQuad(*layer, *b, 2.0f);
    AppendQuad(*layer, *c, 3.0f);
    // Removes vertices 4 to 7 and indices 6 to 11. The third quad moves from vertex 8 to 4 and
    // from index 12 to 6, and its indices drop by 4, so 8, 9, 10 become 4, 5, 6.
    b->ClearRenderLayerTracking(false);

    ASSERT_EQ(layer->Tracking().size(), 2u);
    const ui2d::FRLTracking& third = *c->RenderLayerTracking().front();
    EXPECT_EQ(third.mStartingVert, 4);
    EXPECT_EQ(third.mStartingIndex, 6);
    ASSERT_EQ(layer->VertexCount(), 8);
    EXPECT_EQ(layer->mTriangles, (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
    EXPECT_EQ(layer->mVertices[4].x, 3.0f);
    EXPECT_TRUE(layer->LayerMeshDirty());

    // After the layer is recycled the node's record is stale and removes nothing.
    layer->AdvanceGeneration();
    a->ClearRenderLayerTracking(false);
    EXPECT_EQ(layer->VertexCount(), 8);
}

TEST_F(FRendererTest, ALayersObjectIsNamedAfterItsDepthStageContentsAndBoundNodes) {
    FRenderLayerSpriteAtlas* layer = Take(mAtlasA.Get());
    auto node = engine::Make<ui2d::FNode>("Panel");
    AppendQuad(*layer, *node, 1.0f);
    layer->AddBoundNode(node.Get());
    // Depth and bound nodes have to be set before UpdateName, which builds the stored name from
    // the layer's state at that moment.
    layer->SetDepth(7);
    layer->UpdateName();
    EXPECT_EQ(layer->Name(), "FRenderLayer 7 (UI) [2] (A Normal)Panel");

    // At rest it has no depth to show; layers left undrawn are renamed for a search among them.
    layer->RemoveFromWorld();
    EXPECT_EQ(layer->ComputeName(), "FRenderLayer X (UI) (A Normal)");
    // A layer last drawn four frames ago counts as inactive in the listing.
    layer->LastFrameRendered = static_cast<int>(engine::Time::FrameCount()) - 4;
    FRenderer::DebugListNames({Ref<ui2d::FRenderLayer>(layer)}, "menu");
    EXPECT_EQ(layer->Name(), "menu_inactive_1") << "with the one span it still tracks";
}

TEST_F(FRendererTest, LayersOutOfUseRestInAPoolOfFiftyAndComeBackRenumbered) {
    FRenderer& renderer = Stage().Renderer();
    FRenderLayerSpriteAtlas* layer = Take(mAtlasA.Get());
    const int generation = layer->Generation();
    renderer.CloseCurrentLayer();
    renderer.ReleaseLiveLayer(layer, false);
    EXPECT_TRUE(layer->IsInOldList);
    EXPECT_FALSE(layer->IsActive());

    FRenderLayerSpriteAtlas* again = Take(mAtlasA.Get());
    EXPECT_EQ(again, layer);
    // The higher generation makes tracking records from the layer's earlier use stale, so they
    // cannot remove spans from its new contents.
    EXPECT_GT(again->Generation(), generation);
    EXPECT_FALSE(again->IsInOldList);

    std::vector<FRenderLayerSpriteAtlas*> released;
    // All the layers are taken before the first is released. Releasing inside the loop would let
    // each request reuse the pooled layer, and the pool would never fill.
    for (int i = 0; i < FRenderer::kMaxOldLayers + 1; ++i) {
        renderer.CloseCurrentLayer();
        released.push_back(Take(mAtlasB.Get(), 4, true));
    }
    renderer.CloseCurrentLayer();
    for (FRenderLayerSpriteAtlas* each : released) renderer.ReleaseLiveLayer(each, false);
    EXPECT_EQ(renderer.OldLayers().size(), static_cast<std::size_t>(FRenderer::kMaxOldLayers));
    // One layer more than the pool holds was released, and the one that had rested longest is
    // destroyed to make room.
    EXPECT_TRUE(released.front()->Destroyed);
}

TEST_F(FRendererTest, ALayerNotRenderedForElevenFramesAndHoldingNothingReturnsToThePool) {
    FRenderer& renderer = Stage().Renderer();
    FRenderLayerSpriteAtlas* layer = Take(mAtlasA.Get());
    renderer.CloseCurrentLayer();
    // Drawing the batch stamps the layer with the current frame, from which its age is counted. An
    // age of 10 frames keeps it and 11 releases it.
    FCameraBatch::RenderPendingCamera();
    const int rendered = layer->LastFrameRendered;
    StepFrames(10);
    ASSERT_EQ(engine::Time::FrameCount() - rendered, 10);
    renderer.CleanUnRenderedLayers();
    EXPECT_FALSE(layer->IsInOldList);
    StepFrames(1);
    renderer.CleanUnRenderedLayers();
    EXPECT_TRUE(layer->IsInOldList);
}

TEST_F(FRendererTest, ALayerKeepsAHigherDepthUntilAFullDepthUpdateCompactsIt) {
    FRenderLayerSpriteAtlas* first = Take(mAtlasA.Get());
    FRenderLayerSpriteAtlas* second = Take(mAtlasB.Get());
    FCameraBatch::RenderPendingCamera();
    second->SetDepth(5);
    FCameraBatch::AddCurrentCameraRenderLayer(first);
    FCameraBatch::AddCurrentCameraRenderLayer(second);
    // Adding the same layer twice in one batch must not raise its depth.
    FCameraBatch::AddCurrentCameraRenderLayer(second);
    EXPECT_EQ(second->Depth(), 5);
    FCameraBatch::RenderPendingCamera();

    // The switch is static and is turned off again straight after the two calls, or later tests
    // would compact their depths too. With it on, the second layer drops from 5 to its place in
    // the batch, 1, and its material's queue follows to 3001.
    ui2d::FStage::DoFullDepthUpdate = true;
    FCameraBatch::AddCurrentCameraRenderLayer(first);
    FCameraBatch::AddCurrentCameraRenderLayer(second);
    ui2d::FStage::DoFullDepthUpdate = false;
    EXPECT_EQ(second->Depth(), 1);
    EXPECT_EQ(second->GetSharedMaterial()->RenderQueueValue(), 3001);
}

}  // namespace
}  // namespace ui2d_tests
