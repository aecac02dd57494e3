/*
 * Tests sprites through the whole path from node edits to screen pixels. The random test makes
 * each edit twice, on the real nodes and on the records of a simple software painter, and compares
 * the two pictures after every frame; a step that updates one side and not the other shows up as a
 * wrong pixel. The tests after it fix particular cases: drawing order between meshes, shared draw
 * calls and uploads, trimmed pictures, docked sizes and the wedge of a radial wipe.
 */
#include "ui2d/FSprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "SpriteStageFixture.h"
#include "hardening/RunLength.h"
#include "ui2d/FRadialWipeSprite.h"
#include "ui2d/FRenderLayerSpriteAtlas.h"
#include "ui2d/FRenderer.h"

namespace ui2d_tests {
namespace {

using engine::Color;
using engine::Color32;
using engine::Ref;
using engine::Vector2;
using testing_support::AtlasPicture;
using testing_support::Pixels;
using ui2d::FSprite;

// Each picture is one opaque colour, which lets the painter use a single texel for the whole
// sprite. Even sizes let it halve width and height without a remainder.
const std::vector<AtlasPicture> cRedGreen = {{"Red.png", 8, 8, {255, 0, 0, 255}},
                                             {"Green.png", 6, 10, {0, 255, 0, 255}}};
const std::vector<AtlasPicture> cBlueWhite = {{"Blue.png", 10, 6, {0, 0, 255, 255}},
                                              {"White.png", 4, 4, {255, 255, 255, 255}}};

class FSpriteTest : public SpriteStageFixture {
protected:
    void SetUp() override {
        SpriteStageFixture::SetUp();
        LoadAtlas("Atlases/RedGreen", cRedGreen);
        LoadAtlas("Atlases/BlueWhite", cBlueWhite);
    }
};

/// What the screen should show: the sprites painted back to front in tree order, each blended over what lies
/// below by its alpha. The clipped group's sprites show only inside the clip, and one whose centre lies outside it
/// is left out with everything below it.
class Painter {
public:
    static constexpr int cStage = -1;
    static constexpr int cGroup = -2;  // the clipped group, among the stage's children and as a parent
    static constexpr int cClipHalf = 12;

    // One record per sprite ever added. Parent and children are indices into the sprites list, so
    // a removed sprite keeps its record and is marked as not attached; erasing it would shift the
    // indices of those after it.
    struct Sprite {
        Ref<FSprite> node;
        int parent = cStage;
        std::vector<int> children;
        const AtlasPicture* picture = nullptr;
        Vector2 position{0.0f};
        Color tint = Color::White();
        bool visible = true;
        bool attached = true;
    };

    std::vector<Sprite> sprites;
    // Holds sprite indices in drawing order, with cGroup among them at the place where the clipped
    // group is drawn.
    std::vector<int> roots;
    std::vector<int> groupChildren;
    Vector2 groupAt{0.0f};

    // Gives the list that holds the sprites of this parent, in drawing order. For a sprite parent
    // the list lies inside its record, so the reference is no longer valid once the sprites list
    // grows.
    std::vector<int>& Siblings(int parent) {
        if (parent == cStage) return roots;
        if (parent == cGroup) return groupChildren;
        return sprites[static_cast<std::size_t>(parent)].children;
    }

    // Starts from opaque black with the stage's origin in the middle of the canvas, and row 0 at
    // the bottom. The clip stays around that middle, while groupAt shifts just the group's sprites
    // beneath it.
    Pixels Paint(int width, int height) const {
        Canvas canvas{width, height, std::vector<Color>(static_cast<std::size_t>(width * height), Color::Black())};
        const Vector2 center{width * 0.5f, height * 0.5f};
        const Clip clip{center - Vector2(cClipHalf), center + Vector2(cClipHalf)};
        for (int root : roots) {
            if (root != cGroup) {
                PaintTree(canvas, root, center, Color::White(), nullptr);
                continue;
            }
            for (int child : groupChildren) PaintTree(canvas, child, center + groupAt, Color::White(), &clip);
        }
        Pixels pixels{width, height, {}};
        for (const Color& c : canvas.data) pixels.data.push_back({Byte(c.r), Byte(c.g), Byte(c.b), 255});
        return pixels;
    }

private:
    struct Canvas {
        int width;
        int height;
        std::vector<Color> data;
    };
    struct Clip {
        Vector2 min;
        Vector2 max;
    };

    // Needs a value from 0 to 1, since it doesn't clamp; Stored clamps before it calls this.
    // Halves round up: 0.5 gives 127.5 and so 128.
    static std::uint8_t Byte(float value) { return static_cast<std::uint8_t>(std::lround(value * 255.0f)); }
    /// As the frame buffer keeps it: eight bits a channel after every blend.
    static float Stored(float value) { return static_cast<float>(Byte(std::clamp(value, 0.0f, 1.0f))) / 255.0f; }

    // Paints a sprite, then its children over it in order, handing down its centre and its
    // combined tint. Both early returns come before the children, so a hidden sprite, or one with
    // its centre outside the clip, takes its whole tree with it.
    void PaintTree(Canvas& canvas, int index, Vector2 origin, Color tint, const Clip* clip) const {
        const Sprite& s = sprites[static_cast<std::size_t>(index)];
        if (!s.visible) return;
        const Vector2 center = origin + s.position;
        // Touching the clip's edge is inside.
        if (clip &&
            (center.x < clip->min.x || center.x > clip->max.x || center.y < clip->min.y || center.y > clip->max.y))
            return;
        // Tints multiply down the tree, alpha included: a child at 0.5 under a parent at 0.5 is
        // blended at 0.25.
        const Color combined = tint * s.tint;
        const Color32 texel = s.picture->color;
        const Color source{texel.r / 255.0f * combined.r, texel.g / 255.0f * combined.g, texel.b / 255.0f * combined.b,
                           combined.a};
        // Positions are whole numbers, so with an even canvas size the cast drops nothing.
        int left = static_cast<int>(center.x) - s.picture->width / 2;
        int bottom = static_cast<int>(center.y) - s.picture->height / 2;
        int right = left + s.picture->width;
        int top = bottom + s.picture->height;
        if (clip) {
            // The clip also cuts the pixels of sprites whose centre is inside. Right and top are
            // exclusive in the loops below, so a half size of 12 leaves 24 pixels each way.
            left = std::max(left, static_cast<int>(clip->min.x));
            bottom = std::max(bottom, static_cast<int>(clip->min.y));
            right = std::min(right, static_cast<int>(clip->max.x));
            top = std::min(top, static_cast<int>(clip->max.y));
        }
        // Sprites may wander off the canvas; these limits keep the index inside the data.
        for (int y = std::max(bottom, 0); y < std::min(top, canvas.height); ++y)
            for (int x = std::max(left, 0); x < std::min(right, canvas.width); ++x) {
                Color& below = canvas.data[static_cast<std::size_t>(y * canvas.width + x)];
                // Rounding after every blend matters when sprites overlap. Half red over black
                // stores 128; half green over that leaves red at 64 and green at 128.
                below = {Stored(source.r * source.a + below.r * (1.0f - source.a)),
                         Stored(source.g * source.a + below.g * (1.0f - source.a)),
                         Stored(source.b * source.a + below.b * (1.0f - source.a)), 1.0f};
            }
        for (int child : s.children) PaintTree(canvas, child, center, combined, clip);
    }
};

::testing::AssertionResult SamePicture(const Pixels& actual, const Pixels& expected) {
    // Allows a difference of 3 in a channel, for rounding, and stops at the first pixel beyond it,
    // scanning row by row from row 0.
    for (int y = 0; y < expected.height; ++y)
        for (int x = 0; x < expected.width; ++x)
            if (!testing_support::ColorsNear(actual.At(x, y), expected.At(x, y), 3)) {
                const Color32 a = actual.At(x, y), e = expected.At(x, y);
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") is " << int(a.r) << "," << int(a.g) << "," << int(a.b)
                       << ", expected " << int(e.r) << "," << int(e.g) << "," << int(e.b);
            }
    return ::testing::AssertionSuccess();
}

/// Sprites of two atlases, some of them half transparent, added, taken away, hidden and shown (alone or with their
/// trees, also while a parent moves), moved, tinted and given pictures of the other atlas; some of them in a group
/// that moves under a clip. MERIDIAN_PAINTER_FRAMES sets the frames (a short run by default), MERIDIAN_SEED the
/// seed; a failure names both.
TEST_F(FSpriteTest, RandomEditsOfSpritesFromTwoAtlasesMatchAPlainPainterInEveryFrame) {
    const long frames = hardening_tests::RunLength("MERIDIAN_PAINTER_FRAMES", 240);
    const auto seed = static_cast<unsigned>(hardening_tests::RunLength("MERIDIAN_SEED", 20261228));
    std::mt19937 random(seed);
    // Pointers into the two constant lists above, which never change, so the records can keep
    // them.
    const std::vector<const AtlasPicture*> pictures = {&cRedGreen[0], &cRedGreen[1], &cBlueWhite[0], &cBlueWhite[1]};
    const std::vector<float> shades = {1.0f, 0.5f, 0.0f};
    // Draws from 0 to count - 1. The count must be at least 1, which is why callers check for an
    // empty list first.
    auto pick = [&](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); };
    auto shade = [&] { return shades[static_cast<std::size_t>(pick(3))]; };
    Painter painter;

    auto clip = engine::Make<FNode>("clip");
    auto group = engine::Make<FNode>("group");
    // Hidden sprites are included, so they can be edited while out of sight and shown again later.
    auto attachedSprites = [&] {
        std::vector<int> live;
        for (int i = 0; i < static_cast<int>(painter.sprites.size()); ++i)
            if (painter.sprites[static_cast<std::size_t>(i)].attached) live.push_back(i);
        return live;
    };
    // Draws a parent, a picture and a position, then enters the sprite in both the node tree and
    // the painter. If a sprite parent is drawn while none is attached, the stage takes its place.
    auto add = [&] {
        Painter::Sprite s;
        s.picture = pictures[static_cast<std::size_t>(pick(4))];
        const std::vector<int> live = attachedSprites();
        const int where = pick(4);
        s.parent = where == 0 && !live.empty() ? live[static_cast<std::size_t>(pick(static_cast<int>(live.size())))]
                   : where == 1                ? Painter::cGroup
                                               : Painter::cStage;
        // The group's reach of 16 goes beyond the clip's 12, so some of its sprites start out left
        // out. One at x = 14 comes into view once the group has moved to -2 or further left.
        const int reach = s.parent >= 0 ? 8 : s.parent == Painter::cGroup ? 16 : 24;
        // Each draw has its own statement because the order in which a call's arguments are
        // evaluated is unspecified, and a seed must replay the same edits.
        const int rx = pick(2 * reach + 1) - reach;
        const int ry = pick(2 * reach + 1) - reach;
        s.position = {static_cast<float>(rx), static_cast<float>(ry)};
        FNode* parent = s.parent >= 0                 ? painter.sprites[static_cast<std::size_t>(s.parent)].node.Get()
                        : s.parent == Painter::cGroup ? group.Get()
                                                      : nullptr;
        s.node = MakeSprite(s.picture->name, s.position, parent);
        // The list's size is the index the new record is about to get, so this has to come before
        // the push_back below.
        painter.Siblings(s.parent).push_back(static_cast<int>(painter.sprites.size()));
        painter.sprites.push_back(std::move(s));
    };
    // Everything in a sprite's tree, the sprite first.
    auto tree = [&](int index) {
        std::vector<int> all = {index};
        // The list grows while it is walked, so the loop uses an index and reads the size anew
        // each time; iterators could be invalidated by the push_back.
        for (std::size_t at = 0; at < all.size(); ++at)
            for (int child : painter.sprites[static_cast<std::size_t>(all[at])].children) all.push_back(child);
        return all;
    };

    add();
    add();
    Stage().AddChild(clip.Get());
    clip->DockInside(&Stage(), ui2d::InnerDock::Center, 2.0f * Painter::cClipHalf, 2.0f * Painter::cClipHalf);
    clip->ClipToExtents = true;
    clip->AddChild(group.Get());
    // Entered at the same point at which the stage received the clip node, so both sides draw the
    // group above the stage sprites added so far and below later ones.
    painter.roots.push_back(Painter::cGroup);

    for (long frame = 0; frame < frames; ++frame) {
        // Zero to four edits; a frame with none checks that an untouched scene is still drawn the
        // same.
        const int edits = pick(5);
        for (int e = 0; e < edits; ++e) {
            const std::vector<int> live = attachedSprites();
            // With fewer than four sprites attached every edit adds one, so removals can't empty
            // the scene for long and the draws from live below have something to pick.
            const int op = live.size() < 4 ? 0 : pick(12);
            if (op == 0) {
                add();
                continue;
            }
            int index = live[static_cast<std::size_t>(pick(static_cast<int>(live.size())))];
            // Parents move more often than the rest, so that their hidden children miss the move.
            if (op == 5 || op == 6) {
                std::vector<int> parents;
                for (int i : live)
                    if (!painter.sprites[static_cast<std::size_t>(i)].children.empty()) parents.push_back(i);
                if (!parents.empty()) index = parents[static_cast<std::size_t>(pick(static_cast<int>(parents.size())))];
            }
            // This reference stays valid for the rest of the edit, because adding, which can move
            // the records, has already left through the continue above.
            Painter::Sprite& s = painter.sprites[static_cast<std::size_t>(index)];
            switch (op) {
                case 1: {
                    s.node->Unparent();
                    std::erase(painter.Siblings(s.parent), index);
                    // The descendants leave the stage along with the node. They stay in its list
                    // of children, but without the mark they are no longer picked for edits.
                    for (int gone : tree(index)) painter.sprites[static_cast<std::size_t>(gone)].attached = false;
                    break;
                }
                case 2:
                case 3:
                    // Flips just this sprite's own flag. Its children keep theirs, so they come
                    // back as they were when the parent is shown again.
                    s.visible = !s.visible;
                    s.node->SetVisible(s.visible);
                    break;
                case 4: {
                    const bool value = !s.visible;
                    // Overwrites the flag of every descendant with the new value, so a child
                    // hidden by itself earlier becomes visible when the tree is shown.
                    for (int below : tree(index)) painter.sprites[static_cast<std::size_t>(below)].visible = value;
                    s.node->SetVisibleRecursive(value);
                    break;
                }
                case 5:
                case 6: {
                    const int dx = pick(9) - 4;
                    const int dy = pick(9) - 4;
                    s.position += Vector2(static_cast<float>(dx), static_cast<float>(dy));
                    s.node->SetPosition(s.position);
                    break;
                }
                case 7: {
                    // The draw may hit the current picture, so setting the same one again is
                    // covered too. Pictures differ in size, but the centre stays put.
                    s.picture = pictures[static_cast<std::size_t>(pick(4))];
                    s.node->SetSprite(s.picture->name);
                    break;
                }
                case 8: {
                    const int dx = pick(5) - 2;
                    const int dy = pick(5) - 2;
                    // Staying within 6 of the middle keeps the group near the clip, so its sprites
                    // keep crossing the edge in both directions.
                    painter.groupAt =
                        glm::clamp(painter.groupAt + Vector2(float(dx), float(dy)), Vector2(-6.0f), Vector2(6.0f));
                    group->SetPosition(painter.groupAt);
                    break;
                }
                // Operations 9 to 11, so tinting is drawn three times as often as removing. Alpha
                // is 0.5 or 1, never 0; sprites vanish through the visible flag instead.
                default: {
                    const float r = shade();
                    const float g = shade();
                    const float b = shade();
                    const float a = pick(2) == 0 ? 0.5f : 1.0f;
                    s.tint = {r, g, b, a};
                    s.node->SetColor(s.tint);
                    break;
                }
            }
        }
        const Pixels drawn = Frame();
        const Pixels expected = painter.Paint(cWidth, cHeight);
        const ::testing::AssertionResult same = SamePicture(drawn, expected);
        if (!same) {
            // Saved before the assertion, since a failing ASSERT_TRUE returns from the test at
            // once.
            testing_support::SavePng(drawn, "sprites-drawn");
            testing_support::SavePng(expected, "sprites-expected");
        }
        ASSERT_TRUE(same) << "seed " << seed << ", frame " << frame;
    }
}

/// Three sprites of one atlas, the middle one in a mesh of its own from an earlier frame. When the first moves and
/// the last changes in one frame, the last must not join the first one's new mesh: that mesh would then be drawn
/// after the middle one's, and the first sprite over the middle one.
TEST_F(FSpriteTest, ASpriteRedrawnAfterAnUnchangedNeighbourOfItsAtlasKeepsTheOnesBelowItBelow) {
    const Color half{1.0f, 1.0f, 1.0f, 0.5f};
    auto lower = MakeSprite("Red.png", {-2, 0});
    auto middle = MakeSprite("Green.png", {2, 0});
    auto upper = MakeSprite("Red.png", {20, 0});
    lower->SetColor(half);
    middle->SetColor(half);
    Frame();
    // The middle sprite changes alone: it and the one above it go into a mesh after the lower one's.
    middle->SetColor({1.0f, 1.0f, 1.0f, 0.5f + 1e-3f});
    Frame();
    // Red now covers -5 to 3 and green -1 to 5, so the pixel at 1 lies in both. The upper sprite,
    // from 16 to 24, touches neither and matters just for its mesh.
    lower->SetPosition({-1, 0});
    upper->SetColor({1.0f, 1.0f, 0.0f, 1.0f});
    for (int frame = 0; frame < 2; ++frame) {
        const Pixels drawn = Frame();
        // Half green over half red: the overlap of the two.
        EXPECT_TRUE(testing_support::PixelNear(drawn, PixelAt({1, 0}).x, PixelAt({1, 0}).y, {64, 128, 0, 255}))
            << "frame " << frame;
    }
}

TEST_F(FSpriteTest, NeighboursFromOneAtlasShareADrawCallAndAnIdleFrameUploadsNothing) {
    MakeSprite("Red.png", {-20, 0});
    MakeSprite("Green.png", {-10, 0});
    auto blue = MakeSprite("Blue.png", {0, 0});
    MakeSprite("Red.png", {10, 0});
    MakeSprite("Green.png", {20, 0});
    Frame();
    // Red and green, then blue, then red and green again: three meshes in drawing order.
    EXPECT_EQ(ui2d::FCameraBatch::Camera0()->LastDrawCount(), 3);
    EXPECT_EQ(Stage().Renderer().LiveLayers().size(), 3u);

    // Read after the first frame, which has done the uploads for the new sprites, so the next
    // frame starts with nothing left to send.
    const std::uint64_t uploads = ui2d::FRenderLayerSpriteAtlas::UploadCount;
    const Pixels before = Frame();
    EXPECT_EQ(ui2d::FRenderLayerSpriteAtlas::UploadCount, uploads);
    EXPECT_EQ(ui2d::FCameraBatch::Camera0()->LastDrawCount(), 3);

    // Taking the blue sprite away lets its neighbours join again into one mesh of the same picture.
    blue->Unparent();
    const Pixels after = Frame();
    EXPECT_GT(ui2d::FRenderLayerSpriteAtlas::UploadCount, uploads);
    EXPECT_TRUE(testing_support::PixelNear(before, PixelAt({0, 0}).x, PixelAt({0, 0}).y, {0, 0, 255, 255}));
    EXPECT_TRUE(testing_support::PixelNear(after, PixelAt({0, 0}).x, PixelAt({0, 0}).y, {0, 0, 0, 255}));
    // The check is an upper bound: it asks that the meshes on both sides of the gap come down from
    // three draws, not that they end up as exactly one.
    Frame();
    EXPECT_LE(ui2d::FCameraBatch::Camera0()->LastDrawCount(), 2);
}

// Loads no atlas by itself; each test makes the one whose sizes it needs.
class FSpriteGeometryTest : public SpriteStageFixture {};

TEST_F(FSpriteGeometryTest, ATrimmedElementIsDrawnWhereItLayInTheUntrimmedPicture) {
    mAssets.Write("Atlases/TrimmedHD.json", R"({"frames": {"Trim.png": {"frame": {"x": 0, "y": 0, "w": 80, "h": 30},
        "rotated": false, "trimmed": true, "spriteSourceSize": {"x": 10, "y": 5, "w": 80, "h": 30},
        "sourceSize": {"w": 100, "h": 50}}}, "meta": {"size": {"w": 128, "h": 64}}})");
    ui2d::FAtlasManager::Shared().LoadAtlas("Atlases/Trimmed", ui2d::FAtlas::eUnloadStrategy::NeverUnload,
                                            engine::FilterMode::Point);
    auto sprite = engine::Make<ui2d::FSprite>("trim", "Trim.png");
    EXPECT_EQ(sprite->TextureRect(), (engine::Rect{-50, -25, 100, 50}));
    // The file measures from the top left, the rectangle from the centre with y upwards. The left
    // edge is -50 + 10 = -40, and the bottom is 25 - 5 - 30 = -10.
    EXPECT_EQ(sprite->LocalRect(), (engine::Rect{-40, -10, 80, 30}));
    sprite->SetWidth(200.0f);
    EXPECT_FLOAT_EQ(sprite->Width(), 200.0f);
    // The same element again does not re-initialise the node.
    sprite->SetColor({1, 0, 0, 1});
    sprite->SetSprite("Trim.png");
    EXPECT_FLOAT_EQ(sprite->Width(), 200.0f);
}

/// Before, the stretch made for the old picture stayed, so a small picture docked in place of a big one showed huge.
TEST_F(FSpriteGeometryTest, ADockedSpriteKeepsItsSizeWhenItsPictureChangesAndAFreeOneTakesThePictures) {
    LoadAtlas("Atlases/Sizes", {{"Small.png", 8, 8, {255, 255, 255, 255}}, {"Big.png", 48, 24, {255, 0, 0, 255}}});
    auto docked = engine::Make<ui2d::FSprite>("docked", "Small.png");
    Stage().AddChild(docked.Get());
    docked->DockInside(&Stage(), ui2d::InnerDock::Center, 64.0f, 64.0f);
    Frame();
    ASSERT_FLOAT_EQ(docked->Width(), 64.0f);
    // Docking stretched the 8 wide picture eight times to reach 64; the same stretch on the 48
    // wide one would give 384. The size is read without a frame in between, so it has to be right
    // straight away.
    docked->SetElementByName("Big.png");
    EXPECT_FLOAT_EQ(docked->Width(), 64.0f);
    EXPECT_FLOAT_EQ(docked->Height(), 64.0f);

    auto free = engine::Make<ui2d::FSprite>("free", "Small.png");
    Stage().AddChild(free.Get());
    free->SetElementByName("Big.png");
    Frame();
    EXPECT_FLOAT_EQ(free->Width(), 48.0f) << "a sprite nothing docks shows its picture's own size";
}

TEST_F(FSpriteGeometryTest, AFullRadialWipeWalksTheCornersAndAnEmptyOneCollapses) {
    LoadAtlas("Atlases/Square", {{"Square.png", 8, 8, {255, 255, 255, 255}}});
    auto wipe = engine::Make<ui2d::FRadialWipeSprite>("Square.png", true, 0.0f, 1.0f);
    wipe->ComputeWedge();
    // The walk starts at the top middle, goes clockwise through the four corners and ends where it
    // began. A side of 8 puts the corners at 4.
    const std::array<Vector2, 6> full = {Vector2{0, 4}, {4, 4}, {4, -4}, {-4, -4}, {-4, 4}, {0, 4}};
    for (std::size_t i = 0; i < full.size(); ++i) {
        EXPECT_NEAR(wipe->MeshVertices()[i].x, full[i].x, 1e-3f) << i;
        EXPECT_NEAR(wipe->MeshVertices()[i].y, full[i].y, 1e-3f) << i;
    }
    wipe->SetPercentage(-0.2f);
    EXPECT_EQ(wipe->percentage(), 0.0f);
    // The wedge is computed again before the vertices are read, since this sprite is on no stage
    // and no frame is drawn. At zero all six vertices fall on the first.
    wipe->ComputeWedge();
    for (std::size_t i = 1; i < 6; ++i) EXPECT_EQ(wipe->MeshVertices()[i], wipe->MeshVertices()[0]) << i;
    wipe->SetPercentage(1.7f);
    EXPECT_EQ(wipe->percentage(), 1.0f);
    wipe->SetBaseAngle(-90.0f);
    // Angles wrap into one turn, -90 + 360 = 270, whereas the percentage is clamped at its ends.
    EXPECT_FLOAT_EQ(wipe->baseAngle(), 270.0f);
}

TEST_F(FSpriteGeometryTest, AHalfWipeShowsOneSideOfThePicture) {
    LoadAtlas("Atlases/Square", {{"Square.png", 16, 16, {255, 255, 255, 255}}});
    auto wipe = engine::Make<ui2d::FRadialWipeSprite>("Square.png", true, 0.0f, 0.5f);
    Stage().AddChild(wipe.Get());
    const Pixels drawn = Frame();
    // Half a turn clockwise from the top covers the right side, so x = 4 is white and x = -4 keeps
    // the background. Both points lie well within the picture, which reaches from -8 to 8.
    EXPECT_TRUE(testing_support::PixelNear(drawn, PixelAt({4, 0}).x, PixelAt({4, 0}).y, {255, 255, 255, 255}));
    EXPECT_TRUE(testing_support::PixelNear(drawn, PixelAt({-4, 0}).x, PixelAt({-4, 0}).y, {0, 0, 0, 255}));
}

}  // namespace
}  // namespace ui2d_tests
