/*
 * Checks the grid of a sliced sprite: its 4 by 4 vertices, their texture coordinates and the
 * number of vertices drawn. The fixture loads one atlas with two white pictures, one with even
 * borders, the other with four different borders and no interior. A test puts a sprite on the
 * stage and edits it, then calls Frame() before it reads drawn counts or pixels, as those come out
 * of rendering.
 */
#include "ui2d/FSlicedSprite.h"

#include <gtest/gtest.h>

#include "SpriteStageFixture.h"

namespace ui2d_tests {
namespace {

using engine::Make;
using engine::Ref;
using engine::Vector2;
using ui2d::FSlicedSprite;

constexpr engine::Color32 cWhite{255, 255, 255, 255};

class FSlicedSpriteTest : public SpriteStageFixture {
protected:
    void SetUp() override {
        SpriteStageFixture::SetUp();
        testing_support::WriteAtlas(mAssets.Path(), "Atlases/Panels",
                                    {{"Panel.png", 32, 32, cWhite}, {"Frame.png", 32, 32, cWhite}},
                                    R"({"frames": {"Panel.png": {"borderSize": {"left": 8, "top": 8, "right": 8,
                                       "bottom": 8}}, "Frame.png": {"borderSize": {"left": 4, "top": 6, "right": 12,
                                       "bottom": 2}, "showSlicedInterior": false}}})");
        ui2d::FAtlasManager::Shared().LoadAtlas("Atlases/Panels", ui2d::FAtlas::eUnloadStrategy::NeverUnload,
                                                engine::FilterMode::Point);
    }

    Ref<FSlicedSprite> OnStage(Ref<FSlicedSprite> sprite) {
        Stage().AddChild(sprite.Get());
        return sprite;
    }
    /// The drawn vertex count of a sprite's one span.
    static int DrawnVertices(const FSlicedSprite& sprite) {
        const auto& tracking = sprite.RenderLayerTracking();
        return tracking.empty() ? 0 : tracking.front()->mNumVerts;
    }
    /// The grid's column lines after the sprite's own scale.
    static std::array<float, 4> ScaledColumns(FSlicedSprite& sprite) {
        // Local vertices don't include the node's scale. A picture 32 wide set to a width of 100
        // has a scale of 3.125, so a border of 8 has to be 2.56 in local units.
        const float scale = sprite.Width() / sprite.TextureRect().width;
        std::array<float, 4> columns{};
        // The grid is stored column by column, four vertices each, so every fourth vertex starts a
        // new column.
        for (int c = 0; c < 4; ++c) columns[std::size_t(c)] = sprite.LocalVertices()[std::size_t(c * 4)].x * scale;
        return columns;
    }
};

TEST_F(FSlicedSpriteTest, BordersKeepTheirSizeWhileTheMiddleStretches) {
    auto panel = OnStage(Make<FSlicedSprite>("panel", "Panel.png", 8.0f));
    panel->SetWidth(100.0f);
    Frame();
    const std::array<float, 4> columns = ScaledColumns(*panel);
    const std::array<float, 4> expected = {-50.0f, -42.0f, 42.0f, 50.0f};
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(columns[std::size_t(c)], expected[std::size_t(c)], 1e-4f) << c;
    EXPECT_EQ(DrawnVertices(*panel), 36);
}

TEST_F(FSlicedSpriteTest, BordersComeFromTheInfoFileAndDecideWhichPiecesAreDrawn) {
    struct Case {
        const char* element;
        float border;
        int vertices;
        engine::Vector4 borders;
    };
    // A border of -1 takes the info file's values, in the order left, top, right, bottom; 0 leaves
    // no borders. Each piece has four vertices: nine pieces make 36, eight without the interior
    // 32. With no borders just the interior remains, 4 for the panel and none for the frame.
    for (const Case& c : {Case{"Panel.png", -1.0f, 36, {8, 8, 8, 8}}, Case{"Panel.png", 0.0f, 4, {0, 0, 0, 0}},
                          Case{"Frame.png", -1.0f, 32, {4, 6, 12, 2}}, Case{"Frame.png", 0.0f, 0, {0, 0, 0, 0}}}) {
        SCOPED_TRACE(std::string(c.element) + " " + std::to_string(c.border));
        auto sprite = OnStage(Make<FSlicedSprite>("s", c.element, c.border));
        Frame();
        EXPECT_EQ(sprite->Borders(), c.borders);
        EXPECT_EQ(DrawnVertices(*sprite), c.vertices);
        sprite->Unparent();
    }
}

TEST_F(FSlicedSpriteTest, FlippingExchangesTheBordersAndMirrorsTheImage) {
    auto frame = OnStage(Make<FSlicedSprite>("frame", "Frame.png", -1.0f));
    // Copies, so the flips below can't alter them, and the exact comparison at the end shows that
    // flipping back leaves no remainder.
    const auto plainGrid = frame->LocalVertices();
    const auto plainUVs = frame->UVs();
    frame->FlipSprite(true, false);
    Frame();
    // Left border 4 and right 12 trade places; the texture's left column now lies on the right.
    EXPECT_FLOAT_EQ(frame->LocalVertices()[4].x - frame->LocalVertices()[0].x, 12.0f);
    EXPECT_FLOAT_EQ(frame->UVs()[15].x, plainUVs[0].x);
    frame->FlipSprite(false, false);
    Frame();
    EXPECT_EQ(frame->LocalVertices(), plainGrid);
    EXPECT_EQ(frame->UVs(), plainUVs);
}

TEST_F(FSlicedSpriteTest, WithoutSlicedCoordinatesTheWholeImageSpansTheGridOnce) {
    auto panel = OnStage(Make<FSlicedSprite>("panel", "Panel.png", 8.0f));
    panel->SetSlicedUVs(false);
    Frame();
    const ui2d::FAtlasElement& element = *panel->Element();
    // Vertex 0 is the grid's bottom left corner and vertex 15 its top right.
    EXPECT_EQ(panel->UVs()[0], element.uvBottomLeft);
    EXPECT_EQ(panel->UVs()[15], element.uvTopRight);
}

TEST_F(FSlicedSpriteTest, ASpriteScaledToNothingDrawsNothingAndComesBackWhenGivenASize) {
    auto panel = OnStage(Make<FSlicedSprite>("panel", "Panel.png", 8.0f));
    panel->SetSize(20.0f, 20.0f);
    testing_support::Pixels drawn = Frame();
    EXPECT_TRUE(testing_support::PixelNear(drawn, PixelAt({0, 0}).x, PixelAt({0, 0}).y, cWhite));

    panel->SetWidth(0.0f);
    drawn = Frame();
    EXPECT_TRUE(testing_support::PixelNear(drawn, PixelAt({0, 0}).x, PixelAt({0, 0}).y, {0, 0, 0, 255}));
    EXPECT_EQ(DrawnVertices(*panel), 0);

    panel->SetWidth(20.0f);
    drawn = Frame();
    // A width of 20 puts the edges at -10 and 10, so 9 is just inside and 11 just outside.
    EXPECT_TRUE(testing_support::PixelNear(drawn, PixelAt({9, 0}).x, PixelAt({9, 0}).y, cWhite));
    EXPECT_TRUE(testing_support::PixelNear(drawn, PixelAt({11, 0}).x, PixelAt({11, 0}).y, {0, 0, 0, 255}));
}

}  // namespace
}  // namespace ui2d_tests
