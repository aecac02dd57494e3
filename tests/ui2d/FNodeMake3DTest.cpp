// The bake of an interface tree into 3D scene objects, and a second bake that reuses them.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "FLogLines.h"
#include "engine/render/MeshRenderer.h"
#include "support/AtlasFiles.h"
#include "text/F3DTracker.h"
#include "text/LabelStageFixture.h"
#include "ui2d/FCameraBatch.h"
#include "ui2d/FRenderLayerSpriteAtlas.h"
#include "ui2d/FRenderer.h"
#include "ui2d/FSlicedSprite.h"
#include "ui2d/FSprite.h"

namespace ui2d_tests {
namespace {

using engine::GameObject;
using engine::Make;
using engine::Ref;
using engine::Vector2;
using engine::Vector3;
using text::F3DTracker;

constexpr engine::Color32 cWhite{255, 255, 255, 255};

/// The mesh a baked node's object shows: the one below it that draws (its layer's object).
const engine::Mesh* BakedMesh(const GameObject& object) {
    // Looks only at direct children and returns the first renderer's mesh. The result is null when
    // the node baked no layer, as for a culled node, so check it before use wherever that can
    // happen.
    for (const auto& child : object.Children())
        if (const auto* renderer = child->GetComponent<engine::MeshRenderer>()) return renderer->GetMesh();
    return nullptr;
}

/// A panel on the stage holding a sprite, a sliced sprite, a label and a hidden sprite, in that order.
class FNodeMake3DTest : public text::LabelStageFixture {
protected:
    engine::Vector2Int DisplaySize() const override { return {320, 192}; }

    void SetUp() override {
        LabelStageFixture::SetUp();
        testing_support::WriteAtlas(mAssets.Path(), "Atlases/Bake",
                                    {{"Icon.png", 8, 8, cWhite}, {"Frame.png", 32, 32, cWhite}},
                                    R"({"frames": {"Frame.png": {"borderSize": {"left": 8, "top": 8, "right": 8,
                                       "bottom": 8}}}})");
        ui2d::FAtlasManager::Shared().LoadAtlas("Atlases/Bake", ui2d::FAtlas::eUnloadStrategy::NeverUnload,
                                                engine::FilterMode::Point);
        // A second atlas, so that a test can change the icon to a picture that its present layer
        // cannot draw.
        testing_support::WriteAtlas(mAssets.Path(), "Atlases/Other", {{"Badge.png", 8, 8, cWhite}});
        ui2d::FAtlasManager::Shared().LoadAtlas("Atlases/Other", ui2d::FAtlas::eUnloadStrategy::NeverUnload,
                                                engine::FilterMode::Point);
        LoadDynamicSans();
        // The layer counters are static, so counts left by an earlier test would otherwise carry
        // over.
        ui2d::FRenderer::ClearStats();

        mPanel = Make<ui2d::FNode>("Panel");
        mStage->AddChild(mPanel.Get());
        // The panel spans -100 to 100 and -50 to 50 around the stage's centre. The clipping tests
        // place sprites on either side of that right edge.
        mPanel->DockInside(mStage.Get(), ui2d::InnerDock::Center, Vector2{200.0f, 100.0f});
        mIcon = Make<ui2d::FSprite>("Icon", "Icon.png");
        // An 8 by 8 picture centred here covers x from -44 to -36 and y from 6 to 14, the quad
        // expected in the first test.
        mIcon->SetPosition({-40.0f, 10.0f});
        mPanel->AddChild(mIcon.Get());
        mFrame = Make<ui2d::FSlicedSprite>("Frame", "Frame.png", 8.0f);
        // At 64 wide and the picture's 32 high, the frame covers x from -2 to 62 and y from -16 to
        // 16.
        mFrame->SetWidth(64.0f);
        mFrame->SetPosition({30.0f, 0.0f});
        mPanel->AddChild(mFrame.Get());
        mCaption = Make<text::FLabel>("Caption", "DefaultStyle", "Hi", 20.0f, false, true, false);
        mPanel->AddChild(mCaption.Get());
        mCaption->DockInside(mPanel.Get(), ui2d::InnerDock::Center, Vector2{80.0f, 30.0f});
        mGhost = Make<ui2d::FSprite>("Ghost", "Icon.png");
        mPanel->AddChild(mGhost.Get());
        // The ghost stays in the tree, last among the children, so it still takes an object and a
        // depth in the bake although it is hidden.
        mGhost->SetVisible(false);
        // The interface draws the tree once, as it does before anything would bake it.
        StepFrames(1);
    }

    void TearDown() override {
        mPanel = nullptr;
        mIcon = nullptr;
        mFrame = nullptr;
        mCaption = nullptr;
        mGhost = nullptr;
        LabelStageFixture::TearDown();
    }

    // Bakes the panel and returns its top object. Passing an earlier top object asks for that one
    // to be reused; null makes a new one.
    GameObject* Bake(GameObject* existing = nullptr) {
        constexpr bool cForce = false, cUpdateDepth = true, cCheckStage = true;
        return mPanel->Make3D(cForce, cUpdateDepth, nullptr, existing, cCheckStage);
    }

    /// The positions the stage's layers hold for the node now (the bake's own layers are not the stage's).
    std::vector<Vector3> DrawnVertices(const ui2d::FNode& node) {
        const auto& pooled = mStage->Renderer().AllLayers();
        std::vector<Vector3> vertices;
        for (const auto& span : node.RenderLayerTracking()) {
            const auto* layer = dynamic_cast<const ui2d::FRenderLayerSpriteAtlas*>(span->mLayer.Get());
            // A node's spans may point at layers made by a bake, so a layer that is not among the
            // stage's own is passed over. Without this test the result could mix baked vertices
            // with drawn ones.
            if (!layer || std::find(pooled.begin(), pooled.end(), span->mLayer.Get()) == pooled.end()) continue;
            // A layer can hold quads of several nodes, so only the stretch that this span
            // describes is copied.
            vertices.insert(vertices.end(), layer->mVertices.begin() + span->mStartingVert,
                            layer->mVertices.begin() + span->mStartingVert + span->mNumVerts);
        }
        return vertices;
    }

    Ref<ui2d::FNode> mPanel;
    Ref<ui2d::FSprite> mIcon;
    Ref<ui2d::FSlicedSprite> mFrame;
    Ref<text::FLabel> mCaption;
    Ref<ui2d::FSprite> mGhost;
};

TEST_F(FNodeMake3DTest, EachNodeBecomesANamedObjectRankedInDrawingOrder) {
    // Taken before the bake, because baking removes the label from its 2D layers and there would
    // be nothing left to compare the baked mesh with.
    const std::vector<Vector3> captionIn2D = DrawnVertices(*mCaption);
    ASSERT_FALSE(captionIn2D.empty());

    GameObject* top = Bake();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->Name(), "Make3DPanel");
    // The mark that a bake is running must be gone once it returns.
    EXPECT_FALSE(mPanel->Making3D());
    ASSERT_EQ(top->ChildCount(), 4);
    const std::vector<std::string> names = {"Make3DIcon", "Make3DFrame", "Make3DCaption", "Make3DGhost_Invis"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(top->Child(i)->Name(), names[std::size_t(i)]);
    EXPECT_FALSE(top->Child(3)->ActiveSelf()) << "a hidden node's object is baked inactive";
    EXPECT_TRUE(top->Child(0)->ActiveSelf());

    auto* topTracker = top->GetComponent<F3DTracker>();
    ASSERT_NE(topTracker, nullptr);
    EXPECT_EQ(topTracker->TopTracker.Get(), topTracker);
    // The panel has depth 1 and its four children 2 to 5 in child order. The hidden ghost counts
    // too, and the five trackers include the panel's own.
    EXPECT_EQ(topTracker->RegisteredDepths, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(topTracker->ChildTrackers.size(), 5u);
    EXPECT_EQ(topTracker->FontTrackers.size(), 1u) << "the label's font is watched";
    for (int i = 0; i < 4; ++i) {
        auto* tracker = top->Child(i)->GetComponent<F3DTracker>();
        ASSERT_NE(tracker, nullptr);
        EXPECT_EQ(tracker->TesseraDepth, i + 2);
        EXPECT_EQ(mPanel->GetChildAt(i)->RenderOrder3D(), i + 2);
        EXPECT_EQ(tracker->TopTracker.Get(), topTracker);
    }
    // One layer for each child, the hidden one included. The panel draws nothing itself and adds
    // none.
    EXPECT_EQ(ui2d::FRenderer::NewLayers, 4);
    EXPECT_EQ(ui2d::FRenderer::ReusedLayers, 0);

    // The sprite's quad, in stage points, with the quad's two triangles.
    const engine::Mesh* icon = BakedMesh(*top->Child(0));
    ASSERT_NE(icon, nullptr);
    const std::vector<Vector3> iconQuad = {{-44, 14, 0}, {-36, 14, 0}, {-36, 6, 0}, {-44, 6, 0}};
    EXPECT_EQ(icon->Vertices(), iconQuad);
    // The corners run top left, top right, bottom right, bottom left, and the two triangles share
    // the diagonal from corner 0 to corner 2.
    EXPECT_EQ(icon->Triangles(), (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(DrawnVertices(*mIcon), iconQuad) << "the sprite stays in its 2D layer";

    // The sliced sprite's nine pieces, its corners at their own size.
    const engine::Mesh* frame = BakedMesh(*top->Child(1));
    ASSERT_NE(frame, nullptr);
    // Nine pieces of four vertices each. They share no vertices, since each piece has picture
    // coordinates of its own.
    ASSERT_EQ(frame->VertexCount(), 36);
    const std::vector<Vector3> firstPiece(frame->Vertices().begin(), frame->Vertices().begin() + 4);
    // The first piece is the bottom left corner, 8 by 8 from (-2, -16). Its corners run bottom
    // left, top left, top right, bottom right, unlike the plain sprite's.
    EXPECT_EQ(firstPiece, (std::vector<Vector3>{{-2, -16, 0}, {-2, -8, 0}, {6, -8, 0}, {6, -16, 0}}));

    // The label's glyphs where the 2D drawing had them, with the glyph streams of a dynamic font; the label has
    // left its 2D layers.
    const engine::Mesh* caption = BakedMesh(*top->Child(2));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->Vertices(), captionIn2D);
    EXPECT_EQ(caption->UV(1).size(), captionIn2D.size());
    EXPECT_TRUE(mCaption->LastRenderLayers().empty());
    EXPECT_TRUE(mCaption->RenderLayerTracking().empty());

    // Each layer object sits under its node's object at the origin; the trackers' start ranks their materials.
    for (int i = 0; i < 3; ++i) {
        const GameObject& layerObject = *top->Child(i)->Child(0);
        EXPECT_EQ(layerObject.Position(), Vector3(0.0f));
        EXPECT_TRUE(layerObject.ActiveSelf());
    }
    // The materials are ranked when the trackers start, which needs a frame, so depths and queues
    // can be read only after this step.
    StepFrames(1);
    for (int i = 0; i < 3; ++i) {
        auto* tracker = top->Child(i)->GetComponent<F3DTracker>();
        ASSERT_EQ(tracker->RenderLayers.size(), 1u);
        // The first child, at depth 2 in the tree, gets the base offset plus 1. The material's
        // queue takes the same number, which keeps the baked objects drawing in tree order.
        EXPECT_EQ(tracker->LocalDepth, F3DTracker::cBakeBaseOffset + i + 1);
        EXPECT_EQ(tracker->RenderLayers[0]->GetUniqueMaterial()->RenderQueueValue(), tracker->LocalDepth);
    }
}

TEST_F(FNodeMake3DTest, ARebakeReusesWhatStayedInPlaceAndDropsTheRest) {
    GameObject* top = Bake();
    ASSERT_NE(top, nullptr);
    GameObject* iconObject = top->Child(0);
    GameObject* frameObject = top->Child(1);
    // Objects and layers are remembered by address, so the checks after the rebake can tell a
    // reused one from a new one with equal contents.
    const ui2d::FRenderLayerSpriteAtlas* iconLayer = iconObject->GetComponent<F3DTracker>()->RenderLayers[0].Get();
    auto* topTracker = top->GetComponent<F3DTracker>();

    // The icon moves; the frame goes; the ghost is put back last, which gives it a new place.
    mIcon->SetPosition({-40.0f, 20.0f});
    mPanel->RemoveChild(mFrame.Get());
    mPanel->AddChild(mGhost.Get());
    ui2d::FRenderer::ClearStats();
    // The order matters: PrepForRecycle readies the earlier objects for reuse, the bake takes back
    // those it can use, and CleanUnRecycled drops the others. Cleaning up before the bake would
    // leave nothing reclaimed.
    topTracker->PrepForRecycle();
    EXPECT_EQ(Bake(top), top);
    topTracker->CleanUnRecycled();

    // The objects that were not reused go at the frame's end.
    ASSERT_EQ(top->ChildCount(), 5);
    EXPECT_EQ(top->Child(0), iconObject);
    EXPECT_EQ(iconObject->GetComponent<F3DTracker>()->RenderLayers[0].Get(), iconLayer);
    EXPECT_EQ(BakedMesh(*iconObject)->Vertices(),
              (std::vector<Vector3>{{-44, 24, 0}, {-36, 24, 0}, {-36, 16, 0}, {-44, 16, 0}}));
    EXPECT_EQ(top->Child(1), frameObject);
    EXPECT_TRUE(frameObject->IsDestroyPending());
    EXPECT_EQ(top->Child(2)->Name(), "Make3DCaption");
    EXPECT_FALSE(top->Child(2)->IsDestroyPending());
    EXPECT_TRUE(top->Child(3)->IsDestroyPending()) << "the ghost's object of its old place";
    EXPECT_EQ(top->Child(4)->Name(), "Make3DGhost_Invis");
    EXPECT_EQ(ui2d::FRenderer::ReusedLayers, 2) << "the icon's and the caption's layers";
    EXPECT_EQ(ui2d::FRenderer::NewLayers, 1) << "the ghost in its new place";
    // Depths close up after the removal: panel 1, icon 2, caption 3, ghost 4.
    EXPECT_EQ(topTracker->RegisteredDepths, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(topTracker->ChildTrackers.size(), 4u);

    StepFrames(1);
    // Once the two marked objects are gone, 5 - 2 = 3 children are left.
    EXPECT_EQ(top->ChildCount(), 3);
}

TEST_F(FNodeMake3DTest, BakedQuadsCarryThePicturesCornersAndTheNodesTint) {
    mIcon->SetAlpha(0.5f);
    GameObject* top = Bake();
    ASSERT_NE(top, nullptr);

    const engine::Mesh* icon = BakedMesh(*top->Child(0));
    ASSERT_NE(icon, nullptr);
    const ui2d::FAtlasElement& picture = *mIcon->Element();
    // The picture's corners must come in the same order as the quad's positions, clockwise from
    // the top left; any other order would turn or mirror the picture.
    EXPECT_EQ(icon->UV(0), (std::vector<Vector2>{picture.uvTopLeft, picture.uvTopRight, picture.uvBottomRight,
                                                 picture.uvBottomLeft}));
    // The node's alpha reaches the mesh through the vertex colours, with the same half-transparent
    // white on all four corners.
    EXPECT_EQ(icon->Colors(), std::vector<engine::Color>(4, engine::Color(1.0f, 1.0f, 1.0f, 0.5f)));

    // The frame's bottom-left corner piece takes the picture's own corner (borders of 8 in 32), and its centre
    // piece spans the inner lines.
    const engine::Mesh* frame = BakedMesh(*top->Child(1));
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->VertexCount(), 36);
    const ui2d::FAtlasElement& framePicture = *mFrame->Element();
    const Vector2 bottomLeft = framePicture.uvBottomLeft;
    // A border of 8 in a 32 pixel picture is a quarter of each side. Working from the picture's
    // own corners keeps the expectation independent of where it lies in the atlas.
    const Vector2 up = (framePicture.uvTopLeft - bottomLeft) * 0.25f;
    const Vector2 right = (framePicture.uvBottomRight - bottomLeft) * 0.25f;
    const std::vector<Vector2> cornerUVs{bottomLeft, bottomLeft + up, bottomLeft + right + up, bottomLeft + right};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(frame->UV(0)[i].x, cornerUVs[i].x, 1e-6f) << i;
        EXPECT_NEAR(frame->UV(0)[i].y, cornerUVs[i].y, 1e-6f) << i;
    }
    // Vertices 16 to 19 are the fifth of the nine pieces, the centre. Borders of 8 taken from -2
    // to 62 and from -16 to 16 leave 6 to 54 and -8 to 8.
    const std::vector<Vector3> centre(frame->Vertices().begin() + 16, frame->Vertices().begin() + 20);
    EXPECT_EQ(centre, (std::vector<Vector3>{{6, -8, 0}, {6, 8, 0}, {54, 8, 0}, {54, -8, 0}}));
}

TEST_F(FNodeMake3DTest, ARebakeWithoutPreparingReusesEveryObjectAndLayerInPlace) {
    GameObject* top = Bake();
    ASSERT_NE(top, nullptr);
    std::vector<GameObject*> objects;
    for (int i = 0; i < top->ChildCount(); ++i) objects.push_back(top->Child(i));
    ui2d::FRenderer::ClearStats();

    mIcon->SetPosition({-40.0f, 20.0f});
    // PrepForRecycle is left out on purpose. The second bake must still find each object and layer
    // in its place and not add a second set beside them.
    EXPECT_EQ(Bake(top), top);
    ASSERT_EQ(top->ChildCount(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(top->Child(i), objects[std::size_t(i)]) << i;
        EXPECT_FALSE(top->Child(i)->IsDestroyPending()) << i;
        // A layer that was added again instead of reused would show here as a count of 2.
        EXPECT_EQ(top->Child(i)->GetComponent<F3DTracker>()->RenderLayers.size(), 1u) << i;
    }
    // All four children's layers count as reused, the hidden ghost's among them.
    EXPECT_EQ(ui2d::FRenderer::ReusedLayers, 4);
    EXPECT_EQ(ui2d::FRenderer::NewLayers, 0);
    EXPECT_EQ(BakedMesh(*top->Child(0))->Vertices(),
              (std::vector<Vector3>{{-44, 24, 0}, {-36, 24, 0}, {-36, 16, 0}, {-44, 16, 0}}))
        << "the reused layer holds the moved quad alone";
}

TEST_F(FNodeMake3DTest, ShaderValuesReachEveryLayerOfTheBakeAndGoingDestroysThemAll) {
    GameObject* top = Bake();
    ASSERT_NE(top, nullptr);
    // Held here, so that the layers outlive the bake's objects and show whether they were destroyed.
    std::vector<Ref<ui2d::FRenderLayerSpriteAtlas>> layers;
    for (int i = 0; i < top->ChildCount(); ++i)
        for (const auto& layer : top->Child(i)->GetComponent<F3DTracker>()->RenderLayers)
            layers.emplace_back(layer.Get());
    ASSERT_EQ(layers.size(), 4u);

    top->GetComponent<F3DTracker>()->SetShaderValueUnique("_Fade", 0.25f);
    // The value is set once, on the top tracker, and has to reach the layers held by each of the
    // children's trackers.
    for (const auto& layer : layers) EXPECT_EQ(layer->GetUniqueMaterial()->GetFloat("_Fade"), 0.25f);

    top->Destroy();
    // Destruction takes effect as the frame runs, so the layers' flags are read only after a step.
    StepFrames(1);
    for (const auto& layer : layers) EXPECT_TRUE(layer->Destroyed);
}

TEST_F(FNodeMake3DTest, ALayerReusedForAPictureOfAnotherAtlasDrawsFromThatAtlasInItsPlace) {
    GameObject* top = Bake();
    // Lets the trackers start and rank the materials, so that the queue remembered below is the
    // final one.
    StepFrames(1);
    ui2d::FRenderLayerSpriteAtlas* layer = top->Child(0)->GetComponent<F3DTracker>()->RenderLayers[0].Get();
    const int queue = layer->GetUniqueMaterial()->RenderQueueValue();
    const ui2d::FAtlas* before = layer->Atlas();
    mIcon->SetSprite("Badge.png");
    top->GetComponent<F3DTracker>()->PrepForRecycle();
    Bake(top);

    ui2d::FAtlas* other = mIcon->Element()->Atlas.Get();
    // If both pictures came from one atlas, the checks below would pass without the layer having
    // changed anything.
    ASSERT_NE(other, before);
    EXPECT_EQ(layer->Atlas(), other);
    EXPECT_EQ(top->Child(0)->GetComponent<F3DTracker>()->RenderLayers[0].Get(), layer);
    bool reloaded = false;
    // The texture has to change together with the atlas; otherwise the badge's picture coordinates
    // would pick from the old texture.
    EXPECT_EQ(layer->GetUniqueMaterial()->MainTexture(), other->GetOrLoadTexture(reloaded));
    // Changing the atlas must not lose the rank given at the start, or the icon would move in the
    // drawing order.
    EXPECT_EQ(layer->GetUniqueMaterial()->RenderQueueValue(), queue);
    // Four vertices mean that the badge's quad replaced the icon's old one and was not added to
    // it.
    EXPECT_EQ(BakedMesh(*top->Child(0))->VertexCount(), 4);
}

TEST_F(FNodeMake3DTest, ANodeShownAgainShowsInTheObjectItsRebakeReuses) {
    GameObject* top = Bake();
    GameObject* ghost = top->Child(3);
    ASSERT_FALSE(ghost->ActiveSelf());
    mGhost->SetVisible(true);
    top->GetComponent<F3DTracker>()->PrepForRecycle();
    Bake(top);
    EXPECT_EQ(top->Child(3), ghost);
    // The object was baked inactive, so reusing it has to switch it on as well as fill it.
    EXPECT_TRUE(ghost->ActiveSelf());
}

TEST_F(FNodeMake3DTest, ARebakedLabelThatDrawsLessLeavesNoOldGlyphsInItsLayers) {
    GameObject* top = Bake();
    const engine::Mesh* caption = BakedMesh(*top->Child(2));
    ASSERT_NE(caption, nullptr);
    ASSERT_GT(caption->VertexCount(), 0);
    // With no quads allowed the label draws no glyphs, which leaves its reused layer nothing new
    // to write over the old ones.
    mCaption->SetMaxQuads(0);
    top->GetComponent<F3DTracker>()->PrepForRecycle();
    Bake(top);
    // The same mesh must come back emptied. A new mesh would not show that the old glyphs were
    // cleared.
    EXPECT_EQ(BakedMesh(*top->Child(2)), caption);
    EXPECT_EQ(caption->VertexCount(), 0);
}

TEST_F(FNodeMake3DTest, WhatLiesOutsideAClippingNodeIsCulledFromTheBake) {
    auto outside = Make<ui2d::FSprite>("Outside", "Icon.png");
    // The sprite covers 146 to 154 across, wholly beyond the panel's right edge at 100.
    outside->SetPosition({150.0f, 0.0f});
    mPanel->AddChild(outside.Get());
    mPanel->ClipToExtents = true;
    StepFrames(1);

    GameObject* top = Bake();
    ASSERT_EQ(top->ChildCount(), 5);
    // The culled node still gets its named object, so the tree's places stay the same whether or
    // not something is in view. It just has no layer object below it.
    GameObject* culled = top->Child(4);
    EXPECT_EQ(culled->Name(), "Make3DOutside");
    EXPECT_EQ(culled->ChildCount(), 0) << "a culled node bakes no mesh";
    EXPECT_FALSE(culled->IsDestroyPending());
    EXPECT_NE(BakedMesh(*top->Child(0)), nullptr) << "what lies inside is baked";
    engine::Rect clip;
    // The clip stack is shared, so a rectangle left on it would go on clipping whatever is drawn
    // next.
    EXPECT_FALSE(ui2d::FCameraBatch::GetTopClippingRect(clip)) << "the bake pops the clip it pushed";
}

TEST_F(FNodeMake3DTest, ANodeThatLeftTheClipShowsNothingInTheObjectItsRebakeReuses) {
    auto drifter = Make<ui2d::FSprite>("Drifter", "Icon.png");
    // At 60 the sprite covers 56 to 64, inside the panel, so the first bake gives it a quad. Moved
    // to 150 it lies outside.
    drifter->SetPosition({60.0f, 0.0f});
    mPanel->AddChild(drifter.Get());
    mPanel->ClipToExtents = true;
    StepFrames(1);
    GameObject* top = Bake();
    GameObject* drifterObject = top->Child(4);
    ASSERT_EQ(BakedMesh(*drifterObject)->VertexCount(), 4);

    // Culled now, it bakes as a fresh bake would: no quad, not even the one of its old place.
    drifter->SetPosition({150.0f, 0.0f});
    top->GetComponent<F3DTracker>()->PrepForRecycle();
    Bake(top);
    top->GetComponent<F3DTracker>()->CleanUnRecycled();
    // The object must survive the clean-up although its node now draws nothing, for the node is
    // still in the tree. Its mesh stays but has no vertices.
    ASSERT_EQ(top->Child(4), drifterObject);
    EXPECT_EQ(BakedMesh(*drifterObject)->VertexCount(), 0);
}

TEST_F(FNodeMake3DTest, WithoutAStageABakeAsksForOneOrMakesObjectsWithoutMeshes) {
    auto loose = Make<ui2d::FSprite>("Loose", "Icon.png");
    EXPECT_EQ(loose->Make3D(false, true, nullptr, nullptr, true), nullptr);
    // The refusal must also leave the node unmarked, or it would seem to be in the middle of a
    // bake for good.
    EXPECT_FALSE(loose->Making3D());

    // Without the test the node bakes, but draws nothing without its stage's layers: its empty object goes.
    GameObject* object = loose->Make3D(false, true, nullptr, nullptr, false);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->Name(), "Make3DLoose");
    // The returned object is already marked for destruction, so it can be examined here but not
    // kept beyond the frame.
    EXPECT_TRUE(object->IsDestroyPending());
}

TEST_F(FNodeMake3DTest, PrintedStatsCountTheBakesLayers) {
    Bake();
    // The log is opened after the bake, so it holds only what arrives from then on, and the line
    // of counts must be found in it exactly once.
    FLogLines lines;
    ui2d::FRenderer::PrintStats("bake");
    EXPECT_EQ(lines.CountContaining("bake  newlayers:4  reusedlayers:0"), 1u);
}

}  // namespace
}  // namespace ui2d_tests
