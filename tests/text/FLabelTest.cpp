/*
 * Exercises labels from their text to the vertices they write into sprite-atlas layers. Tests load
 * a dynamic or sprite style, make a label from it, then either call CreateTextQuads to lay the
 * text out directly or step a frame and read the layers it was drawn into. The configuration
 * switches, the reading direction, the quad pool and the upload and render counters are shared
 * static state. A switch is therefore set before the step it should affect, and a counter is
 * compared with a value taken earlier in the same test.
 */
#include "text/FLabel.h"

#include <gtest/gtest.h>

#include "LabelStageFixture.h"
#include "engine/Time.h"
#include "text/FTextBuilderPools.h"
#include "ui2d/FCameraBatch.h"
#include "ui2d/FRenderLayerSpriteAtlas.h"

namespace text {
namespace {

class FLabelTest : public LabelStageFixture {
protected:
    /// The label's one sprite-atlas layer, after a frame.
    ui2d::FRenderLayerSpriteAtlas* OnlyLayer(FLabel& label) {
        // The count check does not stop the test, so an empty list still reaches the return and
        // gives null there instead of calling front() on nothing. A layer of another type also
        // gives null, through the cast, which is why callers assert the pointer before they read
        // vertices.
        const auto layers = label.LastRenderLayers();
        EXPECT_EQ(layers.size(), 1u);
        return layers.empty() ? nullptr : dynamic_cast<ui2d::FRenderLayerSpriteAtlas*>(layers.front());
    }
};

// Laying out an empty text gives zero lines, not one empty line, so code that takes
// LetterQuadLines().front() needs text in the label first.
TEST_F(FLabelTest, AnEmptyLabelHasNoQuadsAndNoWidth) {
    LoadDynamicSans();
    auto label = MakeLabel("DefaultStyle", "", 32, {100, 40}, {}, true);
    label->CreateTextQuads();
    EXPECT_EQ(label->TotalQuads(), 0);
    EXPECT_EQ(label->TextWidth(), 0.0f);
    EXPECT_EQ(label->GetQuadLineCount(), 0);
}

// Shrinking wins over dots whether it is asked for in the constructor or later through
// ShrinkToFitContainer. The two labels differ in just one constructor flag besides their names, so
// that flag alone decides the first two results.
TEST_F(FLabelTest, ShrinkingToFitSwitchesDotsOff) {
    LoadDynamicSans();
    auto shrinking = engine::Make<FLabel>("a", "DefaultStyle", "x", 20.0f, true, true, true);
    auto cutting = engine::Make<FLabel>("b", "DefaultStyle", "x", 20.0f, false, true, true);
    EXPECT_FALSE(shrinking->IsConvertToEllipses());
    EXPECT_TRUE(cutting->IsConvertToEllipses());
    cutting->ShrinkToFitContainer(true);
    EXPECT_FALSE(cutting->IsConvertToEllipses());
}

TEST_F(FLabelTest, AStyleWithoutDynamicFontFallsBackToTheDefaultStrokeStyle) {
    LoadDynamicSans(FFont::DefaultStyleStroke);
    auto label = MakeLabel("NoSuchStyle", "Hi", 20, {100, 40});
    EXPECT_EQ(label->FontStyleName(), "Dynamic_DefaultStyleStroke");
    EXPECT_TRUE(label->IsDynamic());
    // The label must be tracked by the font it ended up with, not merely carry that font's style
    // name.
    EXPECT_TRUE(label->Font()->IsTracking(label.Get()));
}

TEST_F(FLabelTest, JustificationRoundsHalvesToEven) {
    LoadDynamicSans();
    auto label = MakeLabel("DefaultStyle", "x", 20, {200, 50});
    label->Extents();
    struct Case {
        ui2d::Sides side;
        float lineWidth;
        float offset;
    };
    // In a box 200 wide the edges lie at -100 and 100. Right gives 100 - 50.5 = 49.5, rounded to
    // 50. Centred lines give -51 / 2 = -25.5 and -53 / 2 = -26.5, and both become -26: rounding
    // halves up would turn the first into -25, and rounding them away from zero would turn the
    // second into -27. Left stays at the edge whatever the line width.
    for (const Case& c : {Case{ui2d::Sides::Right, 50.5f, 50.0f}, Case{ui2d::Sides::CenterX, 51.0f, -26.0f},
                          Case{ui2d::Sides::CenterX, 53.0f, -26.0f}, Case{ui2d::Sides::Left, 10.0f, -100.0f}}) {
        label->SetJustificationX(c.side);
        EXPECT_EQ(label->GetOffsetForJustificationX(c.lineWidth), c.offset) << c.lineWidth;
    }
    // The box is 50 high, so its edges lie at -25 and 25. Bottom moves the text's lower end from
    // -20 to -25, an offset of -5; Top moves its upper end from 0 to 25.
    label->SetJustificationY(ui2d::Sides::Bottom);
    EXPECT_EQ(label->GetOffsetForJustificationY(-20.0f, 0.0f), -5.0f);
    label->SetJustificationY(ui2d::Sides::Top);
    EXPECT_EQ(label->GetOffsetForJustificationY(-20.0f, 0.0f), 25.0f);
}

TEST_F(FLabelTest, AFontsCentringOffsetRaisesCentredTextByHalfOfIt) {
    LoadSpriteStyle("Plain", {16}, AsciiCharacters(), 4.0f);
    auto label = MakeLabel("Plain", "x", 16, {200, 50});
    ASSERT_EQ(label->Font()->VerticalCenteringOffset(), 4.0f);
    // Text from -20 to 0 has its middle at -10, so centring alone raises it by 10. Half of the
    // font's 4 adds 2 more, which makes 12.
    EXPECT_EQ(label->GetOffsetForJustificationY(-20.0f, 0.0f), 12.0f);
}

TEST_F(FLabelTest, ADynamicLabelShrinksThroughTheBuiltInSizesAndNeverBelowSix) {
    LoadDynamicSans();
    auto label = MakeLabel("DefaultStyle", "A rather long line of words", 32, {12, 4}, {}, true);
    label->CreateTextQuads();
    // Ten steps per rebuild: 28, 24, 20, 16, 12, 11, 10, 9, 8, 7.
    EXPECT_EQ(label->PointSize(), 7.0f);
    // The second rebuild goes on from 7 instead of starting again at 32, takes the one step left
    // to 6 and stops there, although the text still does not fit. A third changes nothing, and
    // ResetText brings back the size the label was made with.
    label->CreateTextQuads();
    EXPECT_EQ(label->PointSize(), 6.0f);
    label->CreateTextQuads();
    EXPECT_EQ(label->PointSize(), 6.0f);
    label->ResetText();
    EXPECT_EQ(label->PointSize(), 32.0f);
}

TEST_F(FLabelTest, ASpriteLabelStepsThroughItsStyleSizesAndComesBack) {
    LoadSpriteStyle("Plain", {48, 32, 24}, AsciiCharacters());
    auto label = MakeLabel("Plain", "Wide words here", 48, {40, 10}, {}, true);
    EXPECT_FALSE(label->IsDynamic());
    // One rebuild is enough to go from 48 through 32 to 24. Each size of a sprite style is a font
    // of its own, so size and font have to change together, and ResetText has to restore both.
    label->CreateTextQuads();
    EXPECT_EQ(label->PointSize(), 24.0f);
    EXPECT_EQ(label->Font()->Name(), "Plain24");
    label->ResetText();
    EXPECT_EQ(label->PointSize(), 48.0f);
    EXPECT_EQ(label->Font()->Name(), "Plain48");
}

TEST_F(FLabelTest, AClampedDynamicLabelDoesNotGrow) {
    LoadDynamicSans();
    auto label = MakeLabel("DefaultStyle", "ab", 20, {300, 90}, {}, true);
    label->Extents();
    // The box has ample room for larger text, so it is not the lack of space that keeps the label
    // at 10. The value of size is not read afterwards; the answer is the returned flag.
    label->SetPointSize(10);
    float size = 0.0f;
    EXPECT_FALSE(label->CanIncPointSize(size));
    label->CreateTextQuads();
    EXPECT_EQ(label->PointSize(), 10.0f);
}

TEST_F(FLabelTest, MaxQuadsLimitsWhatIsDrawnButKeepsTheLayout) {
    LoadDynamicSans();
    auto label = MakeLabel("DefaultStyle", "abcde", 16, {150, 40});
    label->SetMaxQuads(3);
    Frame();
    EXPECT_EQ(label->TotalQuads(), 5);
    ui2d::FRenderLayerSpriteAtlas* layer = OnlyLayer(*label);
    ASSERT_NE(layer, nullptr);
    // Four vertices make a quad, so three of the five letters give 12. The limit applies when the
    // layer is filled, which is why TotalQuads still counts all five.
    EXPECT_EQ(layer->VertexCount(), 12);
    label->SetMaxQuads(0);
    Frame();
    EXPECT_EQ(label->TotalQuads(), 5);
    // With a limit of zero the label has no layer at all, not an empty one, so OnlyLayer would
    // fail here.
    EXPECT_TRUE(label->LastRenderLayers().empty());
}

TEST_F(FLabelTest, EveryStreamOfADynamicLayerHasOneEntryPerVertexAlsoWithImages) {
    LoadDynamicSans();
    // The image needs its atlas loaded before the label that names the sprite is laid out.
    testing_support::WriteAtlas(mAssets.Path(), "Atlases/Icons", {{"Coin.png", 8, 8, {255, 200, 0, 255}}});
    ui2d::FAtlasManager::Shared().LoadAtlas("Atlases/Icons", ui2d::FAtlas::eUnloadStrategy::NeverUnload,
                                            engine::FilterMode::Point);
    auto label = MakeLabel("DefaultStyle", "a<image name='Coin.png'/>b", 16, {150, 40});
    Frame();
    int vertices = 0;
    for (ui2d::FRenderLayer* base : label->LastRenderLayers()) {
        auto* layer = dynamic_cast<ui2d::FRenderLayerSpriteAtlas*>(base);
        ASSERT_NE(layer, nullptr);
        // This holds for the image's layer too: it carries the three extra streams although it
        // shows no glyph, because streams of different lengths would no longer describe the same
        // vertices.
        EXPECT_TRUE(layer->UsingUV2_3_4());
        const std::size_t n = layer->mVertices.size();
        EXPECT_EQ(layer->mUVs.size(), n);
        EXPECT_EQ(layer->mColors.size(), n);
        EXPECT_EQ(layer->mUV2.size(), n);
        EXPECT_EQ(layer->mUV3.size(), n);
        EXPECT_EQ(layer->mUV4.size(), n);
        vertices += static_cast<int>(n);
    }
    // The image stands between the letters, so the text after it does not go back into the first
    // layer: a, image and b take one layer each, with 3 * 4 = 12 vertices in total.
    EXPECT_EQ(label->LastRenderLayers().size(), 3u);
    EXPECT_EQ(vertices, 12);
}

TEST_F(FLabelTest, ASpriteLabelFillsNoGlyphStreams) {
    LoadSpriteStyle("Plain", {16}, AsciiCharacters());
    auto label = MakeLabel("Plain", "abc", 16, {150, 40});
    Frame();
    ui2d::FRenderLayerSpriteAtlas* layer = OnlyLayer(*label);
    ASSERT_NE(layer, nullptr);
    EXPECT_FALSE(layer->UsingUV2_3_4());
    EXPECT_EQ(layer->VertexCount(), 12);
    EXPECT_TRUE(layer->mUV2.empty());
}

TEST_F(FLabelTest, RightToLeftTextIsDrawnFromItsEndAndTheLayoutStaysAsItIs) {
    LoadDynamicSans();
    FLoc::IsRightToLeft = true;
    auto label = MakeLabel("DefaultStyle", "abc", 16, {150, 40});
    // A limit of one quad shows which end the drawing starts from, since the single quad drawn
    // must be the last letter.
    label->SetMaxQuads(1);
    Frame();
    ui2d::FRenderLayerSpriteAtlas* layer = OnlyLayer(*label);
    ASSERT_NE(layer, nullptr);
    const auto& quads = label->LetterQuadLines().front()->LetterQuadGroups.front()->Quads;
    const float lastLeft = quads.back()->topLeft.x;
    const float firstVertexX = layer->mVertices.front().x;
    // Two more populations must not flip the order.
    label->Invalidate();
    Frame();
    label->Invalidate();
    Frame();
    layer = OnlyLayer(*label);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->mVertices.front().x, firstVertexX);
    EXPECT_EQ(label->LetterQuadLines().front()->LetterQuadGroups.front()->Quads.back()->topLeft.x, lastLeft);
    // The drawn vertex lies to the right of the whole first letter, so c was drawn and not a,
    // while the quads keep their order in the layout. The lines are fetched anew because a new
    // layout may replace what quads refers to.
    EXPECT_GT(firstVertexX, label->LetterQuadLines().front()->LetterQuadGroups.front()->Quads.front()->topRight.x);
}

TEST_F(FLabelTest, TheGeometryCacheDrawsWhatTheDirectPathDraws) {
    LoadDynamicSans();
    auto label = MakeLabel("DefaultStyle", "Cache <color hex='FF0000'>me</color>", 16, {150, 40});
    Frame();
    std::vector<engine::Vector3> direct;
    for (ui2d::FRenderLayer* base : label->LastRenderLayers())
        for (const auto& v : dynamic_cast<ui2d::FRenderLayerSpriteAtlas*>(base)->mVertices) direct.push_back(v);
    // The direct path has to be drawn and copied first, since both paths belong to the same label.
    // Invalidate then forces a redraw that goes through the cache.
    core::FConfigCore::LabelGeomCache = true;
    label->Invalidate();
    label->SetPosition({0, 0});
    Frame();
    std::vector<engine::Vector3> cached;
    for (ui2d::FRenderLayer* base : label->LastRenderLayers())
        for (const auto& v : dynamic_cast<ui2d::FRenderLayerSpriteAtlas*>(base)->mVertices) cached.push_back(v);
    EXPECT_FALSE(label->GeomCache().IsDirty);
    // The coloured word does not split the cache: one entry holds the whole text.
    EXPECT_EQ(label->GeomCache().Entries.size(), 1u);
    ASSERT_EQ(cached.size(), direct.size());
    for (std::size_t i = 0; i < cached.size(); ++i) {
        EXPECT_NEAR(cached[i].x, direct[i].x, 1e-4f);
        EXPECT_NEAR(cached[i].y, direct[i].y, 1e-4f);
    }
}

TEST_F(FLabelTest, ALabelWhoseTextGoesAwayTakesItsGlyphsOutOfItsLayer) {
    LoadDynamicSans();
    auto label = MakeLabel("DefaultStyle", "abc", 16, {150, 40});
    Frame();
    ui2d::FRenderLayerSpriteAtlas* layer = OnlyLayer(*label);
    ASSERT_NE(layer, nullptr);
    label->SetText("");
    Frame();
    // After the text is gone the label lists no layers, so the old glyphs can be looked for just
    // through the pointer kept from the earlier frame.
    EXPECT_EQ(layer->VertexCount(), 0);
    EXPECT_TRUE(label->LastRenderLayers().empty());
}

TEST_F(FLabelTest, JoiningTheStageTellsItOnce) {
    LoadDynamicSans();
    auto label = engine::Make<FLabel>("Label", "DefaultStyle", "x", 16.0f);
    Frame();
    EXPECT_FALSE(mStage->NeedsDepthUpdate());
    mStage->AddChild(label.Get());
    EXPECT_TRUE(mStage->NeedsDepthUpdate());
    // The redraws after joining have to run out first, so that the flag is down and a second
    // notice could be seen to raise it.
    StepFrames(FLabel::cInvalidationRedraws + 2);
    ASSERT_FALSE(mStage->NeedsDepthUpdate());
    label->HandleAddedToStage();
    EXPECT_FALSE(mStage->NeedsDepthUpdate());
}

TEST_F(FLabelTest, ARebuiltGlyphPageInvalidatesTheLabelsOfTheFont) {
    FFont* font = LoadDynamicSans();
    auto label = MakeLabel("DefaultStyle", "abc", 16, {150, 40});
    Frame();
    // No frame is stepped after this call, so the frame the label notes down must equal the
    // current count.
    font->OnFontRebuilt(font->KilnFont());
    EXPECT_EQ(label->BadTextureFrame(), engine::Time::FrameCount());
}

TEST_F(FLabelTest, ACharacterTheFontLacksShowsAsAQuestionMarkAndFailsNoOtherLabel) {
    LoadDynamicSans();
    auto missing = MakeLabel("DefaultStyle", "a\u6F22b", 16, {150, 40}, {0, 20});
    auto plain = MakeLabel("DefaultStyle", "ok", 16, {150, 40}, {0, -20});
    Frame();
    EXPECT_FALSE(missing->FailureToGetChar());
    EXPECT_FALSE(plain->FailureToGetChar());
    EXPECT_EQ(missing->TotalQuads(), 3);
    // The replacement takes the missing letter's own place, so a, ? and b still make three quads.
    // Neither label reports a failure, because the substitute counts as a character found.
    EXPECT_EQ(missing->LetterQuadLines().front()->LetterQuadGroups.front()->Quads[1]->charInfo->charID, u'?');
    EXPECT_EQ(plain->TotalQuads(), 2);
}

TEST_F(FLabelTest, ALetterTheSpriteFontLacksFallsBackToTheStylesDynamicFont) {
    LoadSpriteStyle("Plain", {16}, AsciiCharacters());
    LoadDynamicSans("Plain");
    core::FConfigCore::DynamicFonts = true;
    core::FConfigCore::HybridDynamicFonts = true;
    core::FConfigCore::DynamicFontsFallback = true;
    auto label = MakeLabel("Plain", "caf\u00E9", 16, {150, 40});
    EXPECT_FALSE(label->IsDynamic());
    Frame();
    // The label starts out on the sprite font and changes over during these frames. Afterwards all
    // four letters are laid out, with the accented one last, and the label as a whole counts as
    // dynamic.
    Frame();
    EXPECT_TRUE(label->IsDynamic());
    EXPECT_EQ(label->FallBackFont(), FFont::DynamicFonts.at("Dynamic_Plain").Get());
    EXPECT_FALSE(label->MaxFallBackReached());
    EXPECT_FALSE(label->FailureToGetChar());
    EXPECT_EQ(label->TotalQuads(), 4);
    EXPECT_EQ(label->LetterQuadLines().front()->LetterQuadGroups.front()->Quads[3]->charInfo->charID, u'\u00E9');
}

TEST_F(FLabelTest, AnIdleLabelUploadsNothingAndAMovedOneWritesItselfAgain) {
    LoadDynamicSans();
    auto label = MakeLabel("DefaultStyle", "Still", 16, {150, 40});
    // A new label redraws for several frames by itself; the upload count has to be taken after
    // that, or those uploads would look like idle work.
    StepFrames(FLabel::cInvalidationRedraws + 2);
    const auto uploads = ui2d::FRenderLayerSpriteAtlas::UploadCount;
    StepFrames(3);
    EXPECT_EQ(ui2d::FRenderLayerSpriteAtlas::UploadCount, uploads);
    ui2d::FRenderLayerSpriteAtlas* layer = OnlyLayer(*label);
    ASSERT_NE(layer, nullptr);
    const float x = layer->mVertices.front().x;
    label->SetPosition(label->Position() + engine::Vector2(5, 0));
    Frame();
    layer = OnlyLayer(*label);
    ASSERT_NE(layer, nullptr);
    EXPECT_GT(ui2d::FRenderLayerSpriteAtlas::UploadCount, uploads);
    EXPECT_FLOAT_EQ(layer->mVertices.front().x, x + 5);
}

TEST_F(FLabelTest, LettersNewToTheGlyphPageRenderWhatTheDrawCollectedBeforeThem) {
    LoadDynamicSans();
    auto first = MakeLabel("DefaultStyle", "ab", 16, {150, 40}, {0, 20});
    auto second = MakeLabel("DefaultStyle", "ab", 16, {150, 40}, {0, -20});
    Frame();
    Frame();
    // Both measurements change the text, so the cost of a new layout is in each and cancels out.
    // The letters of "ba" are already on the page from "ab"; those of "xyz" are not, and adding
    // them costs one extra render of what was collected so far.
    const auto batchesOfAFrameWith = [&](const char* text) {
        second->SetText(text);
        const int before = ui2d::FCameraBatch::RenderCount;
        Frame();
        return ui2d::FCameraBatch::RenderCount - before;
    };
    const int usual = batchesOfAFrameWith("ba");
    EXPECT_EQ(batchesOfAFrameWith("xyz"), usual + 1);
}

TEST_F(FLabelTest, WhilePoolingALabelsNextLayoutReusesTheQuadsOfItsLast) {
    core::FConfigCore::PoolFLetterQuad = true;
    LoadDynamicSans();
    auto label = MakeLabel("DefaultStyle", "abc", 16, {150, 40});
    Frame();
    // The addresses are kept for comparison alone and are not followed after the text changes.
    // Three old quads cover the two that "xy" needs, so both must come from the old set.
    std::vector<const FLetterQuad*> oldQuads;
    std::vector<const FCharInfo*> oldRecords;
    for (const auto& quad : label->LetterQuadLines().front()->LetterQuadGroups.front()->Quads) {
        oldQuads.push_back(quad.get());
        oldRecords.push_back(quad->charInfo.get());
    }
    label->SetText("xy");
    Frame();
    const auto& quads = label->LetterQuadLines().front()->LetterQuadGroups.front()->Quads;
    ASSERT_EQ(quads.size(), 2u);
    for (const auto& quad : quads) {
        EXPECT_NE(std::find(oldQuads.begin(), oldQuads.end(), quad.get()), oldQuads.end());
        // The record is filled again in place with the new letter's metrics.
        EXPECT_NE(std::find(oldRecords.begin(), oldRecords.end(), quad->charInfo.get()), oldRecords.end());
    }
    EXPECT_EQ(quads[0]->charInfo->charID, u'x');
    EXPECT_EQ(quads[1]->charInfo->charID, u'y');

    // The pool is static and may already hold quads, so its growth is measured: the two quads of
    // "xy" come back.
    const std::size_t pooled = FTextBuilderPools::FLetterQuadPool.Size();
    label->SetText("");
    Frame();
    EXPECT_EQ(FTextBuilderPools::FLetterQuadPool.Size(), pooled + 2)
        << "a label left without text gives its quads back";
}

TEST_F(FLabelTest, WhilePoolingASpriteFontsMetricsAreNeverRefilledByADynamicLayout) {
    core::FConfigCore::PoolFLetterQuad = true;
    LoadSpriteStyle("Plain", {16}, AsciiCharacters());
    LoadDynamicSans("Plain");
    auto label = MakeLabel("Plain", "aaa", 16, {150, 40});
    Frame();
    ASSERT_FALSE(label->IsDynamic());
    // This is a reference to the live record, with a copy of its values beside it. If a pooled
    // quad took the record along, laying out "WWW" would write the metrics of W into it, and the
    // sprite font's a would change.
    const FCharInfo& spriteA = *label->LetterQuadLines().front()->LetterQuadGroups.front()->Quads[0]->charInfo;
    const FCharInfo before = spriteA;
    // Laid out in another font the label gives back quads that still show the sprite font's glyphs.
    core::FConfigCore::DynamicFonts = true;
    label->SetFont("Dynamic_Plain", 16, false);
    Frame();
    ASSERT_TRUE(label->IsDynamic());
    auto other = MakeLabel("Dynamic_Plain", "WWW", 16, {150, 40}, {0, -30});
    Frame();
    ASSERT_TRUE(other->IsDynamic());
    EXPECT_EQ(spriteA.charID, u'a');
    EXPECT_EQ(spriteA.width, before.width);
    EXPECT_EQ(spriteA.uvTopLeft, before.uvTopLeft);
}

}  // namespace
}  // namespace text
