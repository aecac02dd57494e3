#include "ui2d/FSprite.h"

#include <gtest/gtest.h>

#include <random>

#include "SpriteStageFixture.h"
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

/// What the screen should show: the sprites painted one over the other in tree order, back to front.
class Painter {
public:
    struct Sprite {
        Ref<FSprite> node;
        int parent = -1;  // -1: the stage
        std::vector<int> children;
        const AtlasPicture* picture = nullptr;
        Vector2 position{0.0f};
        Color tint = Color::White();
        bool visible = true;
        bool attached = true;
    };

    std::vector<Sprite> sprites;
    std::vector<int> roots;

    Pixels Paint(int width, int height) const {
        Pixels pixels{width, height, std::vector<Color32>(static_cast<std::size_t>(width * height), {0, 0, 0, 255})};
        for (int root : roots) PaintTree(pixels, root, {width * 0.5f, height * 0.5f}, Color::White());
        return pixels;
    }

private:
    void PaintTree(Pixels& pixels, int index, Vector2 origin, Color tint) const {
        const Sprite& s = sprites[static_cast<std::size_t>(index)];
        if (!s.visible) return;
        const Vector2 center = origin + s.position;
        const Color combined = tint * s.tint;
        const Color32 texel = s.picture->color;
        const Color32 shown{static_cast<std::uint8_t>(std::lround(texel.r * combined.r)),
                            static_cast<std::uint8_t>(std::lround(texel.g * combined.g)),
                            static_cast<std::uint8_t>(std::lround(texel.b * combined.b)), 255};
        const int left = static_cast<int>(center.x) - s.picture->width / 2;
        const int bottom = static_cast<int>(center.y) - s.picture->height / 2;
        for (int y = std::max(bottom, 0); y < std::min(bottom + s.picture->height, pixels.height); ++y)
            for (int x = std::max(left, 0); x < std::min(left + s.picture->width, pixels.width); ++x)
                pixels.data[static_cast<std::size_t>(y * pixels.width + x)] = shown;
        for (int child : s.children) PaintTree(pixels, child, center, combined);
    }
};

::testing::AssertionResult SamePicture(const Pixels& actual, const Pixels& expected) {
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

TEST_F(FSpriteTest, RandomEditsOfSpritesFromTwoAtlasesMatchAPlainPainterInEveryFrame) {
    std::mt19937 random(20261228);
    const std::vector<const AtlasPicture*> pictures = {&cRedGreen[0], &cRedGreen[1], &cBlueWhite[0], &cBlueWhite[1]};
    const std::vector<float> shades = {1.0f, 0.5f, 0.0f};
    auto pick = [&](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); };
    auto shade = [&] { return shades[static_cast<std::size_t>(pick(3))]; };
    Painter painter;

    auto attachedSprites = [&] {
        std::vector<int> live;
        for (int i = 0; i < static_cast<int>(painter.sprites.size()); ++i)
            if (painter.sprites[static_cast<std::size_t>(i)].attached) live.push_back(i);
        return live;
    };
    auto add = [&] {
        Painter::Sprite s;
        s.picture = pictures[static_cast<std::size_t>(pick(4))];
        const std::vector<int> live = attachedSprites();
        const bool underAnother = !live.empty() && pick(3) == 0;
        s.parent = underAnother ? live[static_cast<std::size_t>(pick(static_cast<int>(live.size())))] : -1;
        const int reach = underAnother ? 8 : 24;
        const int rx = pick(2 * reach + 1) - reach;
        const int ry = pick(2 * reach + 1) - reach;
        s.position = {static_cast<float>(rx), static_cast<float>(ry)};
        ui2d::FNode* parent = s.parent < 0 ? nullptr : painter.sprites[static_cast<std::size_t>(s.parent)].node.Get();
        s.node = MakeSprite(s.picture->name, s.position, parent);
        const int index = static_cast<int>(painter.sprites.size());
        if (s.parent < 0)
            painter.roots.push_back(index);
        else
            painter.sprites[static_cast<std::size_t>(s.parent)].children.push_back(index);
        painter.sprites.push_back(std::move(s));
    };
    auto detach = [&](int index) {
        std::vector<int> pending = {index};
        while (!pending.empty()) {
            const int at = pending.back();
            pending.pop_back();
            painter.sprites[static_cast<std::size_t>(at)].attached = false;
            for (int child : painter.sprites[static_cast<std::size_t>(at)].children) pending.push_back(child);
        }
    };

    for (int frame = 0; frame < 90; ++frame) {
        const int edits = pick(4);
        for (int e = 0; e < edits; ++e) {
            const std::vector<int> live = attachedSprites();
            const int op = live.empty() ? 0 : pick(6);
            if (op == 0 || live.size() < 3) {
                add();
                continue;
            }
            const int index = live[static_cast<std::size_t>(pick(static_cast<int>(live.size())))];
            Painter::Sprite& s = painter.sprites[static_cast<std::size_t>(index)];
            switch (op) {
                case 1: {
                    s.node->Unparent();
                    auto& siblings =
                        s.parent < 0 ? painter.roots : painter.sprites[static_cast<std::size_t>(s.parent)].children;
                    std::erase(siblings, index);
                    detach(index);
                    break;
                }
                case 2:
                    s.visible = !s.visible;
                    s.node->SetVisible(s.visible);
                    break;
                case 3: {
                    const int dx = pick(9) - 4;
                    const int dy = pick(9) - 4;
                    s.position += Vector2(static_cast<float>(dx), static_cast<float>(dy));
                    s.node->SetPosition(s.position);
                    break;
                }
                default: {
                    const float r = shade();
                    const float g = shade();
                    const float b = shade();
                    s.tint = {r, g, b, 1.0f};
                    s.node->SetColor(s.tint);
                    break;
                }
            }
        }
        const Pixels drawn = Frame();
        const Pixels expected = painter.Paint(cWidth, cHeight);
        const ::testing::AssertionResult same = SamePicture(drawn, expected);
        if (!same) {
            testing_support::SavePng(drawn, "sprites-drawn");
            testing_support::SavePng(expected, "sprites-expected");
        }
        ASSERT_TRUE(same) << "frame " << frame;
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
    Frame();
    EXPECT_LE(ui2d::FCameraBatch::Camera0()->LastDrawCount(), 2);
}

class FSpriteGeometryTest : public SpriteStageFixture {};

TEST_F(FSpriteGeometryTest, ATrimmedElementIsDrawnWhereItLayInTheUntrimmedPicture) {
    mAssets.Write("Atlases/TrimmedHD.json", R"({"frames": {"Trim.png": {"frame": {"x": 0, "y": 0, "w": 80, "h": 30},
        "rotated": false, "trimmed": true, "spriteSourceSize": {"x": 10, "y": 5, "w": 80, "h": 30},
        "sourceSize": {"w": 100, "h": 50}}}, "meta": {"size": {"w": 128, "h": 64}}})");
    ui2d::FAtlasManager::Shared().LoadAtlas("Atlases/Trimmed", ui2d::FAtlas::eUnloadStrategy::NeverUnload,
                                            engine::FilterMode::Point);
    auto sprite = engine::Make<ui2d::FSprite>("trim", "Trim.png");
    EXPECT_EQ(sprite->TextureRect(), (engine::Rect{-50, -25, 100, 50}));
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
    const std::array<Vector2, 6> full = {Vector2{0, 4}, {4, 4}, {4, -4}, {-4, -4}, {-4, 4}, {0, 4}};
    for (std::size_t i = 0; i < full.size(); ++i) {
        EXPECT_NEAR(wipe->MeshVertices()[i].x, full[i].x, 1e-3f) << i;
        EXPECT_NEAR(wipe->MeshVertices()[i].y, full[i].y, 1e-3f) << i;
    }
    wipe->SetPercentage(-0.2f);
    EXPECT_EQ(wipe->percentage(), 0.0f);
    wipe->ComputeWedge();
    for (std::size_t i = 1; i < 6; ++i) EXPECT_EQ(wipe->MeshVertices()[i], wipe->MeshVertices()[0]) << i;
    wipe->SetPercentage(1.7f);
    EXPECT_EQ(wipe->percentage(), 1.0f);
    wipe->SetBaseAngle(-90.0f);
    EXPECT_FLOAT_EQ(wipe->baseAngle(), 270.0f);
}

TEST_F(FSpriteGeometryTest, AHalfWipeShowsOneSideOfThePicture) {
    LoadAtlas("Atlases/Square", {{"Square.png", 16, 16, {255, 255, 255, 255}}});
    auto wipe = engine::Make<ui2d::FRadialWipeSprite>("Square.png", true, 0.0f, 0.5f);
    Stage().AddChild(wipe.Get());
    const Pixels drawn = Frame();
    EXPECT_TRUE(testing_support::PixelNear(drawn, PixelAt({4, 0}).x, PixelAt({4, 0}).y, {255, 255, 255, 255}));
    EXPECT_TRUE(testing_support::PixelNear(drawn, PixelAt({-4, 0}).x, PixelAt({-4, 0}).y, {0, 0, 0, 255}));
}

}  // namespace
}  // namespace ui2d_tests
