// Labels as they come out on screen: pictures of the kinds of text the game shows, and what pixels can check.
#include <gtest/gtest.h>

#include <algorithm>

#include "LabelStageFixture.h"
#include "text/RightToLeftText.h"
#include "text/Utf16.h"
#include "ui2d/FRenderLayerSpriteAtlas.h"

namespace text {
namespace {

constexpr const char* cWrapped = "The quick brown fox jumps over the lazy dog, twice.";
constexpr const char* cMarkedUp =
    "Gold <color hex='FFD020'>coins</color> <image name='Coin.png'/> and "
    "<color name='Sky'>sky</color> text";
constexpr const char* cShrunk = "Much too long for this box";
constexpr const char* cArabic = "مرحبا بكم في اللعبة الجديدة";
constexpr const char* cHebrew = "שלום וברוכים הבאים למשחק";
constexpr int cPictureWidth = 320;
constexpr int cPictureHeight = 240;

// Draws labels on a small display and reads the pixels back. Labels are placed from the screen's
// centre, so {0, 50} is above the middle, while pixel columns count from the left and rows from
// the bottom.
class FLabelPixelsTest : public LabelStageFixture {
protected:
    engine::Vector2Int DisplaySize() const override { return {cPictureWidth, cPictureHeight}; }

    // The base fixture has to run first, since it provides the asset folder the icon atlas is
    // written to. The atlas holds the coin that the marked up sample names.
    void SetUp() override {
        LabelStageFixture::SetUp();
        testing_support::WriteAtlas(mAssets.Path(), "Atlases/Icons", {{"Coin.png", 10, 10, {255, 200, 0, 255}}});
        ui2d::FAtlasManager::Shared().LoadAtlas("Atlases/Icons", ui2d::FAtlas::eUnloadStrategy::NeverUnload,
                                                engine::FilterMode::Point);
        // Answers the same light blue for whatever colour name is asked, which is enough for the
        // one name in the samples.
        FTextHost::ColorByName = [](const std::string&) { return engine::Color(0.4f, 0.7f, 1.0f, 1.0f); };
    }

    void TearDown() override {
        // Lets go of the labels before the base fixture takes down the stage they were shown on.
        mLabels.clear();
        LabelStageFixture::TearDown();
    }

    /// Three labels down the screen: wrapped, marked up and shrunk to fit.
    void ShowLatinSamples(const std::string& style) {
        auto wrapped = MakeLabel(style, cWrapped, 16, {150, 60}, {-80, 70});
        wrapped->ClipAndWrap(true);
        MakeLabel(style, cMarkedUp, 14, {300, 24}, {0, 10});
        auto shrunk = MakeLabel(style, cShrunk, 32, {120, 30}, {0, -40}, true);
        // The marked up label is left out, so index 0 is the wrapped label and index 1 the shrunk
        // one. The tests rely on this order.
        mLabels = {wrapped, shrunk};
    }

    /// Arabic and Hebrew, wrapped and right-justified, as the string tables of those languages hand them over.
    void ShowRightToLeftSamples(const std::string& style) {
        // The flag is static and is set before the labels are made, so that their first layout
        // already runs from right to left.
        FLoc::IsRightToLeft = true;
        auto arabic = MakeLabel(style, RightToLeftText::FixAr(cArabic), 18, {150, 60}, {70, 40});
        auto hebrew = MakeLabel(style, RightToLeftText::FixHe(cHebrew), 18, {150, 60}, {-80, -40});
        for (FLabel* label : {arabic.Get(), hebrew.Get()}) {
            label->ClipAndWrap(true);
            label->SetJustificationX(ui2d::Sides::Right);
        }
        mLabels = {arabic, hebrew};
    }

    /// Every character the samples need, as the sprite fonts must hold them.
    static std::u16string SampleCharacters() {
        // Uses the strings after the fixing step, because those are what the labels draw. The raw
        // strings may lack characters that step puts in, such as the joined forms of Arabic
        // letters.
        return AsciiCharacters() + ToUtf16(RightToLeftText::FixAr(cArabic)) + ToUtf16(RightToLeftText::FixHe(cHebrew));
    }

    /// The columns of the screen where anything is lit, between two rows.
    static std::pair<int, int> LitColumns(const testing_support::Pixels& pixels, int fromY, int toY) {
        int left = pixels.width, right = -1;
        for (int y = fromY; y < toY; ++y)
            for (int x = 0; x < pixels.width; ++x) {
                const engine::Color32 c = pixels.At(x, y);
                if (c.r > 40 || c.g > 40 || c.b > 40) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        return {left, right};
    }

    std::vector<engine::Ref<FLabel>> mLabels;
};

TEST_F(FLabelPixelsTest, PicturesOfDynamicFontLabels) {
    LoadDynamicSans();
    ShowLatinSamples("DefaultStyle");
    // The picture of this first frame is thrown away. New labels are still settling their text, so
    // the second frame is the one examined.
    Frame();
    testing_support::Pixels pixels = Frame();
    testing_support::SavePng(pixels, "LabelsDynamicLatin");
    EXPECT_GT(mLabels[0]->GetQuadLineCount(), 1);
    EXPECT_LT(mLabels[1]->PointSize(), 32.0f);
    // The box is 120 wide, and three pixels more are allowed for rounding.
    EXPECT_LE(mLabels[1]->TextWidth(), 123.0f);
    // Empties the stage so that the next picture shows only the new samples. The old labels live
    // on in mLabels until the next call replaces them.
    mStage->RemoveChildren();
    ShowRightToLeftSamples("DefaultStyle");
    Frame();
    pixels = Frame();
    testing_support::SavePng(pixels, "LabelsDynamicRightToLeft");
    for (const auto& label : mLabels) {
        EXPECT_EQ(label->GetQuadLineCount(), 2);
        EXPECT_FALSE(label->FailureToGetChar());
    }
}

TEST_F(FLabelPixelsTest, PicturesOfSpriteFontLabels) {
    // The list holds each size the samples ask for, 16, 14, 32 and 18, and goes down to 10 to
    // leave room for shrinking.
    LoadSpriteStyle("DefaultStyle", {32, 24, 18, 16, 14, 12, 10}, SampleCharacters());
    ShowLatinSamples("DefaultStyle");
    Frame();
    testing_support::Pixels pixels = Frame();
    testing_support::SavePng(pixels, "LabelsSpriteLatin");
    EXPECT_GT(mLabels[0]->GetQuadLineCount(), 1);
    // Too long even at the smallest size of the style, which is where shrinking stops.
    EXPECT_EQ(mLabels[1]->PointSize(), 10.0f);
    mStage->RemoveChildren();
    ShowRightToLeftSamples("DefaultStyle");
    Frame();
    pixels = Frame();
    testing_support::SavePng(pixels, "LabelsSpriteRightToLeft");
    for (const auto& label : mLabels) {
        // Makes sure the sprite font held all the characters, so that the label did not turn to a
        // dynamic font.
        EXPECT_FALSE(label->IsDynamic());
        EXPECT_EQ(label->GetQuadLineCount(), 2);
    }
}

TEST_F(FLabelPixelsTest, ClippedTextStaysInsideItsBox) {
    LoadDynamicSans();
    // The box's right edge is at screen column 160 + 40 = 200.
    auto label = MakeLabel("DefaultStyle", "WWWWWWWWWWWWWWWWWWWW", 20, {80, 30}, {}, false);
    label->SetJustificationX(ui2d::Sides::Left);
    label->SetClipX(true);
    Frame();
    const testing_support::Pixels pixels = Frame();
    testing_support::SavePng(pixels, "LabelClipped");
    // The left edge is at column 160 - 40 = 120, so this looks inside the box. It guards against a
    // blank picture passing the check that follows.
    EXPECT_GT(LitPixels(pixels, 120, 200), 0);
    // Starts one column past the edge, because column 200 may hold a partly covered pixel.
    EXPECT_EQ(LitPixels(pixels, 201, cPictureWidth), 0);
}

TEST_F(FLabelPixelsTest, AWidenedGlyphShowsNothingOfItsNeighboursOnThePage) {
    LoadDynamicSans();
    // The bar is drawn alone for a frame so that it gets its place on the glyph page before the
    // brackets do.
    auto label = MakeLabel("DefaultStyle", "|", 40, {60, 60});
    Frame();
    // Glyphs of the bar's height go on its shelf of the page, right after it, two texels of gap between.
    auto neighbours = MakeLabel("DefaultStyle", "[]()", 40, {300, 60}, {0, 80});
    Frame();
    // Hidden but still on the page. Anything lit outside the bar's box must now have been read
    // from their glyphs through the bar's own quad.
    neighbours->SetVisible(false);
    Frame();
    const testing_support::Pixels pixels = Frame();
    testing_support::SavePng(pixels, "LabelMasked");
    const FLetterQuad& quad = *label->LetterQuadLines().front()->LetterQuadGroups.front()->Quads.front();
    // The glyph's own box on screen, the label sitting at the screen's centre, and one pixel for filtering.
    const int left = static_cast<int>(std::floor(quad.bottomLeft.x)) + cPictureWidth / 2 - 1;
    const int right = static_cast<int>(std::ceil(quad.topRight.x)) + cPictureWidth / 2 + 1;
    const int bottom = static_cast<int>(std::floor(quad.bottomLeft.y)) + cPictureHeight / 2 - 1;
    const int top = static_cast<int>(std::ceil(quad.topRight.y)) + cPictureHeight / 2 + 1;
    int inside = 0, outside = 0;
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x) {
            // Dark pixels are passed over. The limit is the same 40 that LitColumns uses, here on
            // red alone.
            if (pixels.At(x, y).r <= 40) continue;
            const bool in = x >= left && x <= right && y >= bottom && y <= top;
            // The choice yields one of the two counters itself, and that one is raised.
            ++(in ? inside : outside);
        }
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0);
}

TEST_F(FLabelPixelsTest, RightToLeftTextRevealsItsFirstLetterAtTheRight) {
    LoadDynamicSans();
    FLoc::IsRightToLeft = true;
    // As the Hebrew table hands it over: reversed, so the first letter read is drawn last, at the right.
    auto label = MakeLabel("DefaultStyle", RightToLeftText::FixHe("אבגד"), 24, {200, 40});
    // Limits the label to one letter. In reading order that is the first, which the reversed
    // string holds at its end.
    label->SetMaxQuads(1);
    Frame();
    testing_support::Pixels pixels = Frame();
    testing_support::SavePng(pixels, "LabelRightToLeftFirstLetter");
    const auto [left, right] = LitColumns(pixels, 0, cPictureHeight);
    // Stops here if nothing was drawn; with a right side of -1 the comparisons below would mean
    // nothing.
    ASSERT_GE(right, 0);
    label->ClearMaxQuads();
    Frame();
    pixels = Frame();
    const auto [fullLeft, fullRight] = LitColumns(pixels, 0, cPictureHeight);
    // The single letter ends where the full word ends, give or take a pixel.
    EXPECT_NEAR(right, fullRight, 1);
    // The left side must be well to the right of the word's, which shows that the other three
    // letters were really held back.
    EXPECT_GT(left, fullLeft + 20);
}

TEST_F(FLabelPixelsTest, OutlinedAndShadowedGlyphsShowTheirFontsColours) {
    FFont* outlined = LoadDynamicSans("Outlined", FFontShader::DynamicFontOutline);
    FFont* shadowed = LoadDynamicSans("Shadowed", FFontShader::DynamicFontOutlineShadow);
    ASSERT_TRUE(outlined && shadowed);
    // Outline, shadow and text get red, blue and yellow, so that the colour of a pixel tells which
    // part of the glyph it belongs to.
    outlined->OutlineColor = {1, 0, 0, 1};
    shadowed->OutlineColor = {1, 0, 0, 1};
    shadowed->ShadowColor = {0, 0, 1, 1};
    auto top = MakeLabel("Outlined", "Outline", 32, {300, 60}, {0, 50});
    auto bottom = MakeLabel("Shadowed", "Shadow", 32, {300, 60}, {0, -50});
    top->SetColor({1, 1, 0, 1});
    bottom->SetColor({1, 1, 0, 1});
    Frame();
    const testing_support::Pixels pixels = Frame();
    testing_support::SavePng(pixels, "LabelsOutlineShadow");
    // Counts the pixels that pass a test in the rows from fromY up to, but not including, toY.
    const auto count = [&](int fromY, int toY, auto&& test) {
        int n = 0;
        for (int y = fromY; y < toY; ++y)
            for (int x = 0; x < pixels.width; ++x) n += test(pixels.At(x, y)) ? 1 : 0;
        return n;
    };
    // The limits leave a gap between the colours. Blended pixels on the border of two parts fall
    // into none of them and are not counted.
    const auto red = [](engine::Color32 c) { return c.r > 150 && c.g < 60 && c.b < 60; };
    const auto yellow = [](engine::Color32 c) { return c.r > 200 && c.g > 200 && c.b < 60; };
    const auto blue = [](engine::Color32 c) { return c.b > 150 && c.r < 60 && c.g < 60; };
    // Rows count from the bottom, so those from 120 upwards hold the outlined label and those
    // below 120 the shadowed one.
    const int middle = cPictureHeight / 2;
    EXPECT_GT(count(middle, cPictureHeight, red), 0);
    EXPECT_GT(count(middle, cPictureHeight, yellow), 0);
    EXPECT_EQ(count(middle, cPictureHeight, blue), 0);
    EXPECT_GT(count(0, middle, red), 0);
    EXPECT_GT(count(0, middle, blue), 0);
}

/// Whether `moved` is `before` carried `dx` pixels to the right, with something lit to compare.
::testing::AssertionResult ShiftedRight(const testing_support::Pixels& before, const testing_support::Pixels& moved,
                                        int dx) {
    // Counts the lit pixels compared. Two black pictures would match for any shift, so a count of
    // zero is a failure.
    int lit = 0;
    for (int y = 0; y < before.height; ++y)
        for (int x = 0; x < before.width; ++x) {
            // Columns that had nothing to their left must be black. With a shift of 40, column 50
            // is compared with the old column 10, while column 10 would need column -30.
            const engine::Color32 was = x - dx >= 0 ? before.At(x - dx, y) : engine::Color32{0, 0, 0, 255};
            // Allows a small difference per colour, since blending need not give exactly the same
            // values twice.
            if (!testing_support::ColorsNear(moved.At(x, y), was, 4))
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") differs";
            if (was.r > 40) ++lit;
        }
    if (lit == 0) return ::testing::AssertionFailure() << "nothing was drawn";
    return ::testing::AssertionSuccess();
}

TEST_F(FLabelPixelsTest, ALabelUnderRootMotionIsCarriedByItsLayersAndWrittenAgainWhereItStands) {
    LoadDynamicSans();
    // Switches root motion on for this test only. The destructor switches it off again even when
    // an ASSERT leaves the test early, so the static flag does not leak into other tests.
    struct RootMotionSwitch {
        RootMotionSwitch() { ui2d::FNode::RootMotionEnabled = true; }
        ~RootMotionSwitch() { ui2d::FNode::RootMotionEnabled = false; }
    } on;
    auto figure = engine::Make<ui2d::FNode>("figure");
    mStage->AddChild(figure.Get());
    auto label = engine::Make<FLabel>("Label", "DefaultStyle", "Walk", 20.0f, false, true, false);
    figure->AddChild(label.Get());
    label->DockInside(figure.Get(), ui2d::InnerDock::Center, {80, 30});
    // Makes the figure the root of motion for itself and the label below it, which is why moving
    // the figure can carry the label's layers.
    figure->SetRootMotionRecursive(figure.Get());
    // A new label lays its text out again over its first few frames.
    constexpr int cSettlingFrames = 6;
    for (int frame = 0; frame < cSettlingFrames; ++frame) Frame();
    const testing_support::Pixels before = Frame();
    const std::vector<ui2d::FRenderLayer*> layers = label->LastRenderLayers();
    // Stops the test unless there is exactly one layer, because its first element is used next.
    ASSERT_EQ(layers.size(), 1u);
    auto* layer = dynamic_cast<ui2d::FRenderLayerSpriteAtlas*>(layers.front());
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->UseRootMotion);
    // This is a copy. A reference would follow the layer and make the comparison below pass
    // whatever happened.
    const std::vector<engine::Vector3> written = layer->mVertices;

    constexpr int cStep = 40;
    // Only the figure moves. The picture must shift by 40 while the vertices stay as they were, so
    // the whole shift comes from the position stored on the layer.
    figure->SetPosition({float(cStep), 0.0f});
    EXPECT_TRUE(ShiftedRight(before, Frame(), cStep));
    EXPECT_EQ(layer->mVertices, written);
    EXPECT_EQ(layer->RootMotionPosition, engine::Vector3(cStep, 0, 0));

    // Written again, the glyphs stand where the label is, and their layers are not carried a second time.
    figure->SetColor({1.0f, 1.0f, 0.999f, 1.0f});
    EXPECT_TRUE(ShiftedRight(before, Frame(), cStep));
    // The layers are asked for again, since the rewrite may have put the glyphs in others. Their
    // motion is back at zero because the new vertices already contain the 40 pixels. Without that
    // the label would appear 80 to the right.
    for (ui2d::FRenderLayer* now : label->LastRenderLayers()) EXPECT_EQ(now->RootMotionPosition, engine::Vector3(0.0f));
}

TEST_F(FLabelPixelsTest, AShadowedGlyphWithoutOutlineCastsItsShadowDownAndRight) {
    FFont* plain = LoadDynamicSans("Plain", FFontShader::DynamicFont);
    FFont* shadowed = LoadDynamicSans("ShadowOnly", FFontShader::DynamicFontShadow);
    ASSERT_TRUE(plain && shadowed);
    // Both fonts get both colours, although neither shader draws an outline and the plain one
    // draws no shadow either. A part that showed by mistake would be seen.
    for (FFont* font : {plain, shadowed}) {
        font->OutlineColor = {1, 0, 0, 1};
        font->ShadowColor = {0, 0, 1, 1};
    }
    auto top = MakeLabel("Plain", "I", 40, {300, 60}, {0, 50});
    auto bottom = MakeLabel("ShadowOnly", "I", 40, {300, 60}, {0, -50});
    top->SetColor({1, 1, 0, 1});
    bottom->SetColor({1, 1, 0, 1});
    Frame();
    const testing_support::Pixels pixels = Frame();
    testing_support::SavePng(pixels, "LabelsShadowOnly");
    const auto red = [](engine::Color32 c) { return c.r > 150 && c.g < 60 && c.b < 60; };
    const auto yellow = [](engine::Color32 c) { return c.r > 200 && c.g > 200 && c.b < 60; };
    const auto blue = [](engine::Color32 c) { return c.b > 150 && c.r < 60 && c.g < 60; };
    // The columns and rows where each colour shows, in one half of the picture.
    struct Extent {
        // The limits start turned inside out, so the first matching pixel sets all four. An empty
        // extent keeps left at 1 << 20 and right at -1.
        int count = 0, left = 1 << 20, right = -1, bottom = 1 << 20, top = -1;
    };
    // Looks at rows fromY up to, but not including, toY, and widens the box with each pixel that
    // passes the test.
    const auto extent = [&](int fromY, int toY, auto&& test) {
        Extent e;
        for (int y = fromY; y < toY; ++y)
            for (int x = 0; x < pixels.width; ++x)
                if (test(pixels.At(x, y))) {
                    ++e.count;
                    e.left = std::min(e.left, x);
                    e.right = std::max(e.right, x);
                    e.bottom = std::min(e.bottom, y);
                    e.top = std::max(e.top, y);
                }
        return e;
    };
    const int middle = cPictureHeight / 2;
    EXPECT_EQ(extent(middle, cPictureHeight, blue).count, 0) << "a plain glyph has no shadow";
    const Extent glyph = extent(0, middle, yellow);
    const Extent shadow = extent(0, middle, blue);
    // Both parts have to be visible before their edges are compared, because the start values of
    // an empty extent would decide the result.
    ASSERT_GT(glyph.count, 0);
    ASSERT_GT(shadow.count, 0);
    EXPECT_EQ(extent(0, middle, red).count, 0) << "and no outline";
    // Rows count from the bottom: the shadow reaches further right and further down than the glyph.
    EXPECT_GT(shadow.right, glyph.right);
    EXPECT_LT(shadow.bottom, glyph.bottom);
}

}  // namespace
}  // namespace text
