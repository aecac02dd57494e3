/*
 * Renders small stages of sprites, mostly under a clipping node, and checks the pixels that come
 * back. The two long tests paint an expected picture from black in each frame, applying the
 * culling and cutting rules on their own, and compare it whole; others probe single pixels, and
 * the last checks the camera's scissor directly. Sprites stand at whole points and have even
 * sizes, one point being one pixel, so the painter needs no blended edges. Edits to nodes are
 * judged by the picture the next Frame() returns, so where Frame() stands between the edits is
 * part of each test.
 */
#include <gtest/gtest.h>

#include <random>

#include "SpriteStageFixture.h"
#include "ui2d/FScissorRect.h"

namespace ui2d_tests {
namespace {

using engine::Rect;
using engine::Vector2Int;

constexpr Color32 cWhite{255, 255, 255, 255};
constexpr Color32 cBlue{0, 0, 255, 255};
constexpr float cClipHalf = 12.0f;
constexpr int cWhiteSize = 4;

class FClipTest : public SpriteStageFixture {
protected:
    void SetUp() override {
        SpriteStageFixture::SetUp();
        // Red has an atlas of its own, so that a test can replace that atlas's texture without
        // touching white or blue.
        LoadAtlas("Atlases/Red", {{"Red.png", 8, 8, cRed}});
        LoadAtlas("Atlases/Rest", {{"White.png", cWhiteSize, cWhiteSize, cWhite}, {"Blue.png", 8, 8, cBlue}});
    }

    /// A node clipping to a square of 24 points around the stage's centre.
    Ref<FNode> MakeClip() {
        auto clip = engine::Make<FNode>("clip");
        Stage().AddChild(clip.Get());
        clip->DockInside(&Stage(), ui2d::InnerDock::Center, 2 * cClipHalf, 2 * cClipHalf);
        // Children are cut to the extents that the docking gave the node, 12 points either way
        // from the centre.
        clip->ClipToExtents = true;
        return clip;
    }

    // Paints a half-open area, so a rect from 10 to 14 covers pixels 10 to 13, and ignores
    // whatever lies off the picture. Bounds are truncated to int, so callers should pass
    // whole-pixel areas.
    static void Fill(Pixels& pixels, Rect area, Color32 color) {
        for (int y = std::max(0, int(area.y)); y < std::min(pixels.height, int(area.YMax())); ++y)
            for (int x = std::max(0, int(area.x)); x < std::min(pixels.width, int(area.XMax())); ++x)
                pixels.data[std::size_t(y * pixels.width + x)] = color;
    }
    // Turns a centre in stage points, whose origin is mid-screen, into a square in pixels: size 4
    // at x = 0 spans cWidth / 2 - 2 to cWidth / 2 + 2.
    static Rect OnScreen(Vector2 center, float size) {
        return {center.x + cWidth / 2 - size / 2, center.y + cHeight / 2 - size / 2, size, size};
    }
    // Raising max to at least min gives rects that don't meet an empty result instead of a
    // negative size, and Fill then paints nothing.
    static Rect Intersect(Rect a, Rect b) {
        const Vector2 min = glm::max(a.Min(), b.Min());
        const Vector2 max = glm::max(min, glm::min(a.Max(), b.Max()));
        return Rect::MinMax(min, max);
    }
};

::testing::AssertionResult SamePicture(const Pixels& actual, const Pixels& expected) {
    // Compares over the expected picture's size and stops at the first mismatch. The tolerance of
    // 3 absorbs rounding in tinted colours.
    for (int y = 0; y < expected.height; ++y)
        for (int x = 0; x < expected.width; ++x)
            if (!testing_support::ColorsNear(actual.At(x, y), expected.At(x, y), 3))
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") differs";
    return ::testing::AssertionSuccess();
}

TEST_F(FClipTest, AScrolledListShowsNothingOutsideItsClipAndLeavesNoGhosts) {
    // Creation order is drawing order here: red comes before the clip and blue after it, both well
    // outside its 24 points.
    MakeSprite("Red.png", {-26, 0});
    Ref<FNode> clip = MakeClip();
    auto content = engine::Make<FNode>("content");
    content->UseChildExtents = true;
    clip->AddChild(content.Get());
    std::vector<Vector2> rows;
    for (int k = 0; k < 6; ++k) {
        rows.push_back({0.0f, -20.0f + 8.0f * k});
        MakeSprite("White.png", rows.back(), content.Get());
    }
    MakeSprite("Blue.png", {26, 0});

    const Rect clipOnScreen = OnScreen({0, 0}, 2 * cClipHalf);
    // One point a frame, so that rows are culled while their quads still reach into the clip.
    for (int frame = 0; frame < 30; ++frame) {
        // Scroll runs from -15 to 14. In frame 8 it is -7, which puts the last row (20) at 13:
        // past the edge at 12 and so culled, though its quad spans 11 to 15. One frame earlier it
        // stood at 12, was kept, and was cut to 10 to 12.
        const float scroll = -15.0f + frame;
        content->SetPosition({0.0f, scroll});
        // The counter is static and keeps growing, so the batches of one frame are the difference
        // across Frame().
        const int batchesBefore = ui2d::FCameraBatch::RenderCount;
        const Pixels drawn = Frame();
        // Before the clip, inside it, after it.
        EXPECT_EQ(ui2d::FCameraBatch::RenderCount - batchesBefore, 3);

        // Painting from black each time makes a quad left over from an earlier scroll position
        // show up as a difference.
        Pixels expected{cWidth, cHeight, std::vector<Color32>(std::size_t(cWidth * cHeight), cBlack)};
        Fill(expected, OnScreen({-26, 0}, 8), cRed);
        for (Vector2 row : rows) {
            const Vector2 center = row + Vector2(0.0f, scroll);
            // A row whose centre lies outside the clip is culled; one inside is cut at the clip's edge.
            const bool culled = std::abs(center.y) > cClipHalf;
            if (!culled) Fill(expected, Intersect(OnScreen(center, cWhiteSize), clipOnScreen), cWhite);
        }
        Fill(expected, OnScreen({26, 0}, 8), cBlue);
        ASSERT_TRUE(SamePicture(drawn, expected)) << "frame " << frame;
    }
}

/// A sprite that steps into the clip in the frame after its group's tint changed must show at once: the tint forces
/// a redraw of the sprite's extents that finds them unchanged, and the move that follows is measured again.
TEST_F(FClipTest, RandomMovesAndTintsUnderAClipMatchAPlainPainterInEveryFrame) {
    // The fixed seed repeats the same edits on each run with the same standard library, so a
    // failing frame number can be reproduced.
    std::mt19937 random(20261230);
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const std::vector<float> shades = {1.0f, 0.5f, 0.0f};
    Ref<FNode> clip = MakeClip();
    auto group = engine::Make<FNode>("group");
    clip->AddChild(group.Get());
    constexpr int cSprites = 8;
    constexpr int cReach = 20;
    std::vector<Ref<ui2d::FSprite>> sprites;
    std::vector<Vector2> places;
    for (int k = 0; k < cSprites; ++k) {
        // Braces evaluate their elements left to right, so x is drawn before y whatever the
        // compiler.
        places.push_back({float(pick(-cReach, cReach)), float(pick(-cReach, cReach))});
        sprites.push_back(MakeSprite("White.png", places.back(), group.Get()));
    }
    engine::Color tint = engine::Color::White();
    Vector2 groupAt{0.0f, 0.0f};

    const Rect clipOnScreen = OnScreen({0, 0}, 2 * cClipHalf);
    for (int frame = 0; frame < 400; ++frame) {
        // With one to three edits a frame, a tint and a move can fall in the same frame or in
        // neighbouring ones.
        const int edits = pick(1, 3);
        for (int e = 0; e < edits; ++e) {
            const int op = pick(0, 9);
            // Of ten values, two change the tint, one moves the group and seven move a single
            // sprite.
            if (op < 2) {
                const float r = shades[std::size_t(pick(0, 2))];
                const float g = shades[std::size_t(pick(0, 2))];
                // Blue stays at 1, so even the darkest tint (0, 0, 1) stands out from the black
                // background.
                tint = {r, g, 1.0f, 1.0f};
                group->SetColor(tint);
            } else if (op < 3) {
                // The two draws are separate statements because the evaluation order of function
                // arguments is unspecified, which would change the sequence between compilers.
                const int dx = pick(-2, 2);
                const int dy = pick(-2, 2);
                groupAt = glm::clamp(groupAt + Vector2(float(dx), float(dy)), Vector2(-6.0f), Vector2(6.0f));
                group->SetPosition(groupAt);
            } else {
                const std::size_t k = std::size_t(pick(0, cSprites - 1));
                const int dx = pick(-6, 6);
                const int dy = pick(-6, 6);
                // Sprites may go 20 points from the group and the group 6 from the centre, so they
                // keep crossing the clip's edge at 12 in both directions.
                places[k] = glm::clamp(places[k] + Vector2(float(dx), float(dy)), Vector2(float(-cReach)),
                                       Vector2(float(cReach)));
                sprites[k]->SetPosition(places[k]);
            }
        }
        const Pixels drawn = Frame();

        Pixels expected{cWidth, cHeight, std::vector<Color32>(std::size_t(cWidth * cHeight), cBlack)};
        // A shade of 0.5 gives lround(127.5) = 128; a renderer that rounds to 127 still passes the
        // comparison.
        const Color32 shown{std::uint8_t(std::lround(255 * tint.r)), std::uint8_t(std::lround(255 * tint.g)), 255, 255};
        // Sprites may overlap, but they share one opaque colour, so the painting order does not
        // matter.
        for (Vector2 place : places) {
            const Vector2 center = groupAt + place;
            const bool culled = std::abs(center.x) > cClipHalf || std::abs(center.y) > cClipHalf;
            if (!culled) Fill(expected, Intersect(OnScreen(center, cWhiteSize), clipOnScreen), shown);
        }
        ASSERT_TRUE(SamePicture(drawn, expected)) << "frame " << frame;
    }
}

TEST_F(FClipTest, ANodeCulledAloneTakesItsQuadsOutOfTheLayerItSharesWithStillNeighbours) {
    Ref<FNode> clip = MakeClip();
    MakeSprite("White.png", {-6, 0}, clip.Get());
    auto leaving = MakeSprite("White.png", {0, 0}, clip.Get());
    MakeSprite("White.png", {6, 0}, clip.Get());
    // Draws all three first, so that the next frame has an existing quad to take away.
    Frame();
    // Its centre leaves the clip while its quad still reaches a point into it: neither where it was nor where it
    // went shows anything.
    leaving->SetPosition({0.0f, cClipHalf + 1.0f});
    const Pixels drawn = Frame();
    // The moved sprite is centred at 13 and spans 11 to 15. The probe at 11.5 lies inside both
    // that quad and the clip, so it would be white if the node were merely cut and not culled.
    const Vector2Int reach = PixelAt({0.0f, cClipHalf - 0.5f});
    EXPECT_TRUE(testing_support::PixelNear(drawn, reach.x, reach.y, cBlack));
    EXPECT_TRUE(testing_support::PixelNear(drawn, PixelAt({0, 0}).x, PixelAt({0, 0}).y, cBlack));
    EXPECT_TRUE(testing_support::PixelNear(drawn, PixelAt({6, 0}).x, PixelAt({6, 0}).y, cWhite));
}

TEST_F(FClipTest, NodesHiddenWithTheirTreeLeaveTheSharedLayerAtOnce) {
    auto group = engine::Make<FNode>("group");
    Stage().AddChild(group.Get());
    MakeSprite("White.png", {-10, 0});
    MakeSprite("White.png", {0, 0}, group.Get());
    MakeSprite("White.png", {10, 0});
    Pixels shown = Frame();
    ASSERT_TRUE(testing_support::PixelNear(shown, PixelAt({0, 0}).x, PixelAt({0, 0}).y, cWhite));

    // The neighbours at -10 and 10 are not touched, so the hidden quad has to leave a layer that
    // is otherwise unchanged.
    group->SetVisibleRecursive(false);
    Pixels hidden = Frame();
    EXPECT_TRUE(testing_support::PixelNear(hidden, PixelAt({0, 0}).x, PixelAt({0, 0}).y, cBlack));
    EXPECT_TRUE(testing_support::PixelNear(hidden, PixelAt({10, 0}).x, PixelAt({10, 0}).y, cWhite));

    group->SetVisibleRecursive(true);
    shown = Frame();
    EXPECT_TRUE(testing_support::PixelNear(shown, PixelAt({0, 0}).x, PixelAt({0, 0}).y, cWhite));
}

// Runs hiding one node and hiding its whole tree, each with and without a clip, since a move made
// during hiding must be caught up with in all four cases.
TEST_F(FClipTest, ANodeHiddenWhileItsParentMovedShowsWhereItNowIs) {
    struct Case {
        bool clipped;
        bool recursive;  // hidden and shown with its whole tree
    };
    for (const Case c : {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
        const std::string name = std::string(c.clipped ? "clipped" : "unclipped") + (c.recursive ? ", tree" : "");
        Ref<FNode> clip = c.clipped ? MakeClip() : nullptr;
        auto parent = engine::Make<FNode>("parent");
        (clip ? clip.Get() : &Stage())->AddChild(parent.Get());
        auto holder = engine::Make<FNode>("holder");
        parent->AddChild(holder.Get());
        MakeSprite("White.png", {0, 0}, holder.Get());
        Frame();
        auto show = [&](bool value) { c.recursive ? holder->SetVisibleRecursive(value) : holder->SetVisible(value); };
        show(false);
        Frame();
        parent->SetPosition({6.0f, 0.0f});
        // This frame handles the move while the sprite is hidden; without it, moving and showing
        // would fall into one frame and the case would not be tested.
        Frame();
        show(true);
        // The second frame checks that the right place holds once nothing changes any more. The
        // sprite is 4 wide, so the probes at 0 and 6 cannot both lie in it.
        for (int frame = 0; frame < 2; ++frame) {
            const Pixels drawn = Frame();
            EXPECT_TRUE(testing_support::PixelNear(drawn, PixelAt({6, 0}).x, PixelAt({6, 0}).y, cWhite))
                << name << ", frame " << frame;
            EXPECT_TRUE(testing_support::PixelNear(drawn, PixelAt({0, 0}).x, PixelAt({0, 0}).y, cBlack))
                << name << ", frame " << frame;
        }
        // A white sprite left at 6 would satisfy the next case by itself, so the case's top node
        // is cleaned up and a frame is run.
        FNode::Cleanup(clip ? clip.Get() : parent.Get());
        Frame();
    }
}

TEST_F(FClipTest, ANewAtlasTextureShowsInAClippedBatchDrawnBeforeTheStageRedrawEnds) {
    Ref<FNode> clip = MakeClip();
    MakeSprite("Red.png", {0, 0}, clip.Get());
    // An unclipped sprite after the clip starts a new batch, which renders the clipped one there and then.
    MakeSprite("Blue.png", {26, 0});
    Pixels drawn = Frame();
    ASSERT_TRUE(testing_support::PixelNear(drawn, PixelAt({0, 0}).x, PixelAt({0, 0}).y, cRed));

    ui2d::FAtlas* atlas = ui2d::FAtlasManager::Shared().GetAtlas("Atlases/Red");
    const engine::Vector2 size = atlas->TextureSize();
    // The replacement has the old texture's size and is white all over, so the sprite's existing
    // texture coordinates must give white.
    Ref<engine::Texture> white = engine::Texture::Create(int(size.x), int(size.y));
    white->Fill(cWhite);
    white->Apply();
    atlas->SetTexture(white.Get());
    // The atlas already has its new texture here; this call comes before the frame so that the
    // batches can take it over.
    ui2d::Tessera::Instance()->HandleUpdateTextures();
    drawn = Frame();
    EXPECT_TRUE(testing_support::PixelNear(drawn, PixelAt({0, 0}).x, PixelAt({0, 0}).y, cWhite));
}

TEST_F(FClipTest, TheScissorIsClampedToTheScreenAndCorrectsTheProjection) {
    engine::Camera* camera = ui2d::FCameraBatch::Camera0();
    // Read before the scissor is set, since that call changes the camera's projection.
    const engine::Matrix4 full = camera->ProjectionMatrix();
    ui2d::FScissorRect::SetScissorRect(*camera, {-0.25f, 0.5f, 0.75f, 0.75f});
    // Horizontally -0.25 to 0.5 is clamped to 0 to 0.5, and vertically 0.5 to 1.25 becomes 0.5 to
    // 1.
    EXPECT_EQ(camera->ViewportRect(), (Rect{0.0f, 0.5f, 0.5f, 0.5f}));
    // The corner of the rectangle maps where the full-screen camera put it.
    const engine::Vector4 corner = camera->ProjectionMatrix() * glm::inverse(full) * engine::Vector4(0, 0, 0, 1);
    // The screen's centre is the right, lower corner of the clamped rectangle, so the corrected
    // projection must send it to (1, -1).
    EXPECT_NEAR(corner.x, 1.0f, 1e-5f);
    EXPECT_NEAR(corner.y, -1.0f, 1e-5f);
}

}  // namespace
}  // namespace ui2d_tests
