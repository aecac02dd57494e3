/*
 * Tests text meshes standing in the world, and the trackers that rank depths, reuse nodes and
 * count atlas uses for baked 3D content. The text tests load a font, build a sign and measure the
 * vertices of its generated lines, with one test reading rendered pixels. The tracker tests call
 * the trackers directly, without running a bake. Both fixtures own their objects through
 * references and let them go before the base fixture's teardown; the tracker fixture also resets
 * static atlas state.
 */
#include "text/FFontMesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "engine/scene/ObjectTemplate.h"
#include "support/PixelCapture.h"
#include "text/F3DTracker.h"
#include "text/LabelStageFixture.h"
#include "ui2d/FAtlas.h"
#include "ui2d/FAtlasManager.h"

namespace text {
namespace {

using engine::GameObject;

/// The x and y range of a mesh's vertices in its object's space.
struct Extent {
    // The range starts inside out, so the first vertex sets both ends. The upper ends need
    // lowest(), because min() of a float is the smallest positive value and would hide negative
    // extents.
    float minX = std::numeric_limits<float>::max(), maxX = std::numeric_limits<float>::lowest();
    float minY = std::numeric_limits<float>::max(), maxY = std::numeric_limits<float>::lowest();
    void Add(const engine::Mesh& mesh) {
        for (const auto& v : mesh.Vertices()) {
            minX = std::min(minX, v.x);
            maxX = std::max(maxX, v.x);
            minY = std::min(minY, v.y);
            maxY = std::max(maxY, v.y);
        }
    }
};

class FFontMeshTest : public LabelStageFixture {
protected:
    engine::Vector2Int DisplaySize() const override { return {320, 192}; }

    void TearDown() override {
        mSign = nullptr;
        LabelStageFixture::TearDown();
    }

    // Each call replaces the sign held by the fixture, so a test that needs the earlier text's
    // figures has to take them first.
    FFontMesh* MakeText(const std::string& text, float targetHeight) {
        mSign = GameObject::Create("Sign");
        auto* mesh = mSign->AddComponent<FFontMesh>();
        // A plain field that rebuilds nothing by itself, so it is set before SetText lays out the
        // lines.
        mesh->TargetHeight = targetHeight;
        mesh->SetText(text);
        return mesh;
    }

    static const engine::Mesh& LineMesh(const FFontMesh& text, std::size_t line) {
        // The checked at() turns a missing line into an exception, which fails the test instead of
        // reading past the end.
        return *text.Lines().at(line)->GetComponent<FFontMeshTextLine>()->GetMesh();
    }

    engine::Ref<GameObject> mSign;
};

TEST_F(FFontMeshTest, ALineIsAsTallAsAskedAndCentredOnItsObject) {
    FFont* font = LoadDynamicSans();
    ASSERT_TRUE(font);
    FFontMesh* text = MakeText("Harbour", 2.0f);
    ASSERT_EQ(text->Lines().size(), 1u);
    GameObject* line = text->Lines()[0].Get();
    EXPECT_EQ(line->Name(), "FFontMeshTextLine_0");
    EXPECT_EQ(line->Parent(), mSign.Get());
    const engine::Mesh& mesh = LineMesh(*text, 0);
    // Each of the seven letters is a quad: 4 vertices, and 6 indices for its two triangles.
    EXPECT_EQ(mesh.VertexCount(), 7 * 4);
    EXPECT_EQ(mesh.IndexCount(), 7 * 6);
    Extent extent;
    extent.Add(mesh);
    EXPECT_NEAR((extent.minX + extent.maxX) * 0.5f, 0.0f, 0.1f) << "centred across";
    // Glyph boxes reach a little beyond the line's own height.
    EXPECT_LE(extent.maxY - extent.minY, 2.0f * 2.0f);
    EXPECT_GT(extent.maxY - extent.minY, 2.0f * 0.3f);
    auto* renderer = line->GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(renderer && renderer->GetMaterial());
    EXPECT_EQ(renderer->GetMaterial()->GetShader(), FFontMeshTextLine::LineShader());

    // A line of twice the height scales every vertex by two.
    FFontMesh* taller = MakeText("Harbour", 4.0f);
    Extent tallExtent;
    tallExtent.Add(LineMesh(*taller, 0));
    // `extent` holds copied numbers, so it stays valid although the first sign has been replaced.
    EXPECT_NEAR(tallExtent.maxY - tallExtent.minY, 2.0f * (extent.maxY - extent.minY), 1e-3f);
}

TEST_F(FFontMeshTest, LinesOfDifferentWidthsAreCentredOnEachOther) {
    LoadDynamicSans();
    FFontMesh* text = MakeText("A long first line\nab", 1.0f);
    ASSERT_EQ(text->Lines().size(), 2u);
    Extent first, second;
    first.Add(LineMesh(*text, 0));
    second.Add(LineMesh(*text, 1));
    // The size of one font unit at a line height of 1; the centres may differ by two such units.
    const float scale = 1.0f / text->Font()->LineHeight();
    EXPECT_NEAR((first.minX + first.maxX) * 0.5f, (second.minX + second.maxX) * 0.5f, scale * 2.0f);
    // 17 characters against 2, so a factor of three leaves ample room for differing letter widths.
    EXPECT_GT(first.maxX - first.minX, 3.0f * (second.maxX - second.minX));
}

TEST_F(FFontMeshTest, OnlyChangedSettingsRebuildTheLines) {
    LoadDynamicSans();
    FFontMesh* text = MakeText("Inn", 1.0f);
    // A weak handle does not keep the old line alive, yet still lets the test ask about it after
    // the rebuild.
    const engine::Weak<GameObject> before = text->Lines().at(0);
    text->SetBasePointSize(FFontMesh::cDefaultPointSize);
    text->SetText("Inn");
    EXPECT_EQ(text->Lines().at(0).Get(), before.Get()) << "the same values change nothing";
    text->SetBasePointSize(24);
    ASSERT_EQ(text->Lines().size(), 1u);
    EXPECT_NE(text->Lines().at(0).Get(), before.Get());
    // No frame has passed since the rebuild, so the old line is marked for destruction but can
    // still be reached.
    EXPECT_TRUE(before->IsDestroyPending());

    // The setter hands on a new text once.
    auto* setter = mSign->AddComponent<FFontMeshTextSetter>();
    setter->Text = "Mill";
    // The setter passes its text on during a frame, not at the assignment.
    StepFrames(1);
    EXPECT_EQ(text->Text(), "Mill");
    EXPECT_EQ(LineMesh(*text, 0).VertexCount(), 4 * 4);
}

TEST_F(FFontMeshTest, ATemplatesTextShowsFromTheStart) {
    LoadDynamicSans();
    // The template names the component by type, which the loader can resolve only once its factory
    // is registered.
    FFontMesh::RegisterFactory();
    auto prefab = engine::ObjectTemplate::LoadFile(mAssets.Write("Sign.json", R"({"name": "Sign", "components": [
        {"type": "FFontMesh", "fields": {"Text": "Inn", "TargetHeight": 0.5, "BasePointSize": 24}}]})"));
    ASSERT_TRUE(prefab);
    mSign = prefab->Instantiate();
    auto* text = mSign->GetComponent<FFontMesh>();
    // Fields are already applied when the instance is made; the lines are checked after a frame
    // has run.
    EXPECT_EQ(text->BasePointSize(), 24);
    StepFrames(1);
    ASSERT_EQ(text->Lines().size(), 1u);
    EXPECT_EQ(LineMesh(*text, 0).VertexCount(), 3 * 4);
}

TEST_F(FFontMeshTest, WithoutAFontTheTextStaysEmpty) {
    // No font is loaded in this test, so both the default style and the unknown one come up empty.
    FFontMesh* text = MakeText("Nothing", 1.0f);
    text->SetBaseFontStyle("NoSuchStyle");
    EXPECT_TRUE(text->Lines().empty());
    EXPECT_EQ(text->Font(), nullptr);
}

TEST_F(FFontMeshTest, APictureOfATextInTheWorld) {
    LoadDynamicSans();
    FFontMesh* text = MakeText("Inn\nof the Gull", 0.5f);
    text->SetBaseColor(engine::Color(1.0f, 0.8f, 0.2f, 1.0f));
    Frame();
    const testing_support::Pixels pixels = Frame();
    testing_support::SavePng(pixels, "FontMesh");
    // The colour is the label's (1.0, 0.8, 0.2) times 255. The tolerance of 60 also takes in
    // pixels slightly blended at the glyph edges.
    EXPECT_GT(testing_support::PixelsNear(pixels, {255, 204, 51, 255}, 0, 0, pixels.width, pixels.height, 60), 40);
}

class F3DTrackerTest : public testing_support::EngineFixture {
protected:
    void TearDown() override {
        // The pointer may still refer to an item local to the test body, which is gone by now.
        F3DTrackerAtlasHelper::CurrentExternalAtlasTrackingItem = nullptr;
        F3DTrackerAtlasHelper::ResetAtlasUseCount3d();
        // The switch is static; left on, it would make later tests count atlas uses.
        ui2d::FAtlasManager::AtlasUnloadingEnabled = false;
        mObjects.clear();
        EngineFixture::TearDown();
    }

    F3DTracker* Make(const char* name) {
        mObjects.push_back(GameObject::Create(name));
        return mObjects.back()->AddComponent<F3DTracker>();
    }
    std::vector<engine::Ref<GameObject>> mObjects;
};

TEST_F(F3DTrackerTest, DepthsRankInTheBakesOrder) {
    F3DTracker* top = Make("Top");
    // Registered out of order, the depths rank as 3, 5, 7, that is 0, 1, 2. A local depth is the
    // base plus the rank, so depth 5 from 3000 gives 3001, and the unregistered 4 gets the marker
    // value.
    for (int depth : {7, 0, 3, 5}) top->RegisterDepth(depth);
    EXPECT_EQ(top->RegisteredDepths.size(), 3u) << "depth 0 is not registered";
    EXPECT_EQ(top->GetLocalDepth(5, 3000), 3001);
    EXPECT_EQ(top->GetLocalDepth(3, 3000), 3000);
    EXPECT_EQ(top->GetLocalDepth(4, 3000), F3DTracker::cUnregisteredDepth);
    top->OffsetDepth = 10;
    // Rank 2 plus the offset of 10, from base 0.
    EXPECT_EQ(top->GetLocalDepth(7, 0), 12);

    F3DTracker* node = Make("Node");
    node->TopTracker = top;
    node->TesseraDepth = 7;
    top->RegisterTracker(*node);
    // Registering the same tracker again adds no second child.
    top->RegisterTracker(*node);
    EXPECT_EQ(top->ChildTrackers.size(), 1u);
    StepFrames(1);
    // Base 3000, rank 2 for depth 7 and the top tracker's offset of 10.
    EXPECT_EQ(node->LocalDepth, 3012) << "a baked node's start ranks it from 3000";
}

TEST_F(F3DTrackerTest, ARebakeKeepsOnlyTheTrackersItReuses) {
    F3DTracker* top = Make("Top");
    F3DTracker* kept = Make("Kept");
    F3DTracker* dropped = Make("Dropped");
    for (auto* tracker : {kept, dropped}) top->RegisterTracker(*tracker);
    auto root = engine::Make<ui2d::FNode>();
    auto child = engine::Make<ui2d::FNode>();
    root->AddChild(child.Get());
    kept->SetRecycleAddress({2, 0});
    // The first address stays; a later one is ignored.
    kept->SetRecycleAddress({1, 0});
    EXPECT_EQ(kept->LastRecycleAddress, (std::vector<int>{2, 0}));
    EXPECT_EQ(top->FindMatchingExistingTracker(*child), nullptr) << "a tracker without layers is not reused";
    EXPECT_EQ(top->GetFacetLayerByIndex(0), nullptr);

    top->RegisterDepth(4);
    // Starts a rebake: the registered depths are forgotten and the children wait to be claimed.
    // Recycling claims one, and CleanUnRecycled then destroys whatever was not claimed.
    top->PrepForRecycle();
    EXPECT_TRUE(top->Recycle);
    EXPECT_TRUE(top->RegisteredDepths.empty());
    top->Recycling(*kept);
    top->CleanUnRecycled();
    ASSERT_EQ(top->ChildTrackers.size(), 1u);
    EXPECT_EQ(top->ChildTrackers[0].Get(), kept);
    EXPECT_TRUE(dropped->Go().IsDestroyPending());
    EXPECT_FALSE(kept->Go().IsDestroyPending());
    EXPECT_TRUE(top->ToRecycle.empty());
}

TEST_F(F3DTrackerTest, BakedContentHoldsOneUseOfEachAtlasWhileAtlasesMayUnload) {
    engine::Ref<engine::Texture> texture = engine::Texture::Create(4, 4);
    engine::Ref<ui2d::FAtlas> atlas = ui2d::FAtlas::CreateFromTexture("Baked", texture.Get(), 0);
    // Atlas uses are booked on the current item, which gives them back together in Release.
    ExternalAtlasTrackingItem item;
    F3DTrackerAtlasHelper::CurrentExternalAtlasTrackingItem = &item;

    // Switched off, nothing is counted.
    F3DTrackerAtlasHelper::IncrementAtlas(*atlas);
    EXPECT_EQ(atlas->UseCount(), 0);
    EXPECT_EQ(F3DTrackerAtlasHelper::ReferencedAtlasCount(), 0u);

    ui2d::FAtlasManager::AtlasUnloadingEnabled = true;
    F3DTrackerAtlasHelper::IncrementAtlas(*atlas);
    F3DTrackerAtlasHelper::IncrementAtlas(*atlas);
    EXPECT_EQ(atlas->UseCount(), 1) << "one use per item, however often it draws from the atlas";
    EXPECT_EQ(atlas->UseCount3D(), 1);
    EXPECT_EQ(F3DTrackerAtlasHelper::ReferencedAtlasCount(), 1u);
    // Gives back the item's single use and empties its list, so the next increment counts as a
    // first one again.
    item.Release();
    EXPECT_EQ(atlas->UseCount(), 0);
    EXPECT_TRUE(item.mReservedAtlases.empty());

    F3DTrackerAtlasHelper::IncrementAtlas(*atlas);
    // Forgets the 3D counts and the list of referenced atlases, but leaves the use the item still
    // holds.
    F3DTrackerAtlasHelper::ResetAtlasUseCount3d();
    EXPECT_EQ(atlas->UseCount3D(), 0);
    EXPECT_EQ(atlas->UseCount(), 1) << "only the 3D count is cleared";
    EXPECT_EQ(F3DTrackerAtlasHelper::ReferencedAtlasCount(), 0u);
}

}  // namespace
}  // namespace text
