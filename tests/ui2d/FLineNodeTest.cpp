/*
 * Checks the corners, colours and drawn pixels of line and gradient nodes. The geometry test
 * redraws a line under a bare node and reads its vertices, so it needs no rendered frame. The
 * drawing tests put a node on the fixture's stage, let frames run and compare vertices or sampled
 * pixels, with PixelAt turning a stage point into a pixel. Setting up loads a white square atlas
 * after the base fixture is ready, so the colours seen come from the points and stops.
 */
#include "ui2d/FLineNode.h"

#include <gtest/gtest.h>

#include "ui2d/FLogLines.h"
#include "ui2d/SpriteStageFixture.h"

namespace ui2d {
namespace {

using engine::Color;
using engine::Color32;
using engine::Make;
using engine::Vector2;
using testing_support::PixelNear;

class FLineNodeTest : public ui2d_tests::SpriteStageFixture {
protected:
    void SetUp() override {
        SpriteStageFixture::SetUp();
        LoadAtlas("Atlases/White", {{"WhiteSquare.png", 4, 4, {255, 255, 255, 255}}});
    }
    /// The line's corners once its geometry is worked out.
    static std::vector<Vector2> Corners(std::vector<Vector2> points, float width) {
        // The points go in and the line is invalidated before the single redraw, since
        // LocalVertices is read straight after it and no later frame would bring it up to date.
        auto line = Make<FLineNode>(width);
        for (Vector2 p : points) line->AddPoint(p, Color::White());
        line->Invalidate();
        auto stage = Make<FNode>();
        stage->AddChild(line.Get());
        line->Redraw(true, false);
        return line->LocalVertices();
    }
    static void ExpectNear(Vector2 actual, Vector2 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-3f) << "x of (" << expected.x << ", " << expected.y << ")";
        EXPECT_NEAR(actual.y, expected.y, 1e-3f) << "y of (" << expected.x << ", " << expected.y << ")";
    }
};

TEST_F(FLineNodeTest, SegmentsMeetOnTheMitreOfEachCorner) {
    // One point makes no segment and so no vertices. Three points make two segments of four
    // vertices each, which gives 8.
    EXPECT_TRUE(Corners({{0, 0}}, 2).empty());
    EXPECT_EQ(Corners({{0, 0}, {10, 0}, {20, 5}}, 2).size(), 8u);

    const std::vector<Vector2> straight = Corners({{0, 0}, {10, 0}, {20, 0}}, 2);
    for (Vector2 v : straight) EXPECT_FLOAT_EQ(std::abs(v.y), 1);
    ExpectNear(straight[2], {10, 1});
    ExpectNear(straight[3], {10, -1});

    const std::vector<Vector2> corner = Corners({{0, 0}, {10, 0}, {10, 10}}, 2);
    // Vertices 0 to 3 belong to the first segment and 4 to 7 to the second. With a half-width of 1
    // the right-angled corner moves by (-1, 1) and (1, -1) from (10, 0), giving (9, 1) and (11,
    // -1). The second segment starts on the same two points in swapped order, so no gap opens
    // between them.
    ExpectNear(corner[0], {0, -1});
    ExpectNear(corner[1], {0, 1});
    ExpectNear(corner[2], {9, 1});
    ExpectNear(corner[3], {11, -1});
    ExpectNear(corner[4], {11, -1});
    ExpectNear(corner[5], {9, 1});

    // Straight back: the first segment's normal stands in for the mitre.
    const std::vector<Vector2> back = Corners({{0, 0}, {10, 0}, {0, 0}}, 2);
    ExpectNear(back[2], {10, 1});
    ExpectNear(back[3], {10, -1});

    // A corner that almost turns back has its mitre held at 20 half-widths.
    const std::vector<Vector2> sharp = Corners({{0, 0}, {10, 0}, {0, 0.1f}}, 2);
    // The half-width is 1, so the limit is 20 units. The turn leaves an angle of about 0.01
    // radians, for which an unlimited mitre would reach about 200 units.
    const Vector2 spike = sharp[2] - Vector2(10, 0);
    EXPECT_NEAR(std::sqrt(spike.x * spike.x + spike.y * spike.y), 20, 1e-3f);
}

TEST_F(FLineNodeTest, ALineIsDrawnInItsPointsColoursAndNothingWithTooFewColours) {
    auto line = Make<FLineNode>(4.0f);
    line->AddPoint({-20, 0}, Color(1, 0, 0));
    line->AddPoint({20, 0}, Color(1, 0, 0));
    line->AddPoint({20, 16}, Color(0, 0, 1));
    line->Invalidate();
    Stage().AddChild(line.Get());
    testing_support::Pixels pixels = Frame();
    const Color32 red{255, 0, 0, 255}, black{0, 0, 0, 255};
    EXPECT_TRUE(PixelNear(pixels, PixelAt({-10, 0}).x, PixelAt({-10, 0}).y, red));
    // A width of 4 covers y from -2 to 2, so y = 4 is background.
    EXPECT_TRUE(PixelNear(pixels, PixelAt({-10, 4}).x, PixelAt({-10, 4}).y, black));
    // The upright segment fades from red at y = 0 to blue at y = 16. At y = 14 it is seven eighths
    // blue, roughly 223 blue and 32 red.
    const Color32 top = pixels.At(PixelAt({20, 14}).x, PixelAt({20, 14}).y);
    EXPECT_GT(top.b, 200);
    EXPECT_LT(top.r, 60);

    FLogLines log;
    // Two colours for three points: the next frame reports it once and draws no part of the line.
    // The log has to exist before that frame to catch the report.
    line->SetColors({Color(1, 0, 0), Color(1, 0, 0)});
    pixels = Frame();
    EXPECT_EQ(log.CountContaining("FLineNode has fewer colours than points"), 1u);
    EXPECT_TRUE(PixelNear(pixels, PixelAt({-10, 0}).x, PixelAt({-10, 0}).y, black));
    line->SetColors({Color(0, 1, 0), Color(0, 1, 0), Color(0, 1, 0)});
    pixels = Frame();
    EXPECT_TRUE(PixelNear(pixels, PixelAt({-10, 0}).x, PixelAt({-10, 0}).y, Color32{0, 255, 0, 255}));
}

TEST_F(FLineNodeTest, AGradientBandsItsStopsInTheOrderAdded) {
    auto vertical = Make<FGradientNode>(true);
    vertical->SetWidth(100);
    vertical->SetHeight(50);
    vertical->AddPoint(0, Color(1, 0, 0));
    vertical->AddPoint(1, Color(0, 0, 1));
    Stage().AddChild(vertical.Get());
    StepFrames(1);
    ASSERT_EQ(vertical->LocalVertices().size(), 4u);
    // Stop 0 lies on the bottom edge, y = -25, and stop 1 on the top edge, y = 25. Two stops make
    // one band of four vertices.
    EXPECT_EQ(vertical->LocalVertices()[0], Vector2(-50, -25));
    EXPECT_EQ(vertical->LocalVertices()[1], Vector2(-50, 25));
    EXPECT_EQ(vertical->LocalColors()[0], Color(1, 0, 0));
    EXPECT_EQ(vertical->LocalColors()[1], Color(0, 0, 1));
    // Left on the stage, this 100 by 50 node would cover (0, 12), which is expected to be black
    // below.
    vertical->Unparent();

    auto sideways = Make<FGradientNode>(false);
    Stage().AddChild(sideways.Get());
    sideways->DockInside(&Stage(), InnerDock::Center, 40, 20);
    sideways->AddPoint(1, Color(0, 0, 1));
    sideways->AddPoint(0, Color(1, 0, 0));
    sideways->AddPoint(0.5f, Color(0, 1, 0));
    // The docked size is known from the first redraw; the bands follow at the next frame's update.
    StepFrames(1);
    const testing_support::Pixels pixels = Frame();
    EXPECT_FLOAT_EQ(sideways->Width(), 40);
    // Three stops make two bands. The first runs from x = 20 to x = -20, and the second starts
    // again at the red stop, which is why colour 4 is red.
    ASSERT_EQ(sideways->LocalVertices().size(), 8u);
    // Right to left, then back to the middle: the bands overlap as added.
    EXPECT_EQ(sideways->LocalVertices()[0], Vector2(20, -10));
    EXPECT_EQ(sideways->LocalVertices()[2], Vector2(-20, 10));
    EXPECT_EQ(sideways->LocalColors()[4], Color(1, 0, 0));
    const Color32 left = pixels.At(PixelAt({-19, 0}).x, PixelAt({-19, 0}).y);
    EXPECT_GT(left.r, 200);
    EXPECT_TRUE(PixelNear(pixels, PixelAt({0, 12}).x, PixelAt({0, 12}).y, Color32{0, 0, 0, 255}));
    sideways->ClearPoints();
    const testing_support::Pixels cleared = Frame();
    EXPECT_TRUE(PixelNear(cleared, PixelAt({-19, 0}).x, PixelAt({-19, 0}).y, Color32{0, 0, 0, 255}));
}

}  // namespace
}  // namespace ui2d
