#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "support/CapturedLog.h"
#include "support/RenderFixture.h"
#include "support/TempFolder.h"

namespace {

using engine::Color;
using engine::Color32;
using testing_support::PixelNear;

constexpr Color32 cBlack{0, 0, 0, 255};
constexpr Color32 cRed{255, 0, 0, 255};
constexpr Color32 cGreen{0, 255, 0, 255};
constexpr Color32 cBlue{0, 0, 255, 255};

class RenderSceneTest : public testing_support::RenderFixture {};

/// A renderer of the game's whose drawing code fails.
class FailingRenderer : public engine::Renderer {
public:
    void AddDraws(engine::DrawList&) override { throw std::runtime_error("cannot draw"); }
};

TEST_F(RenderSceneTest, BlendModesMixWithWhatIsBehind) {
    struct Case {
        const char* shader;
        Color32 texel;
        Color background;
        Color32 expected;
    };
    const Case cases[] = {
        {"Engine/Sprite", {255, 0, 0, 128}, {0, 0, 1}, {128, 0, 127, 255}},
        {"Engine/SpriteAdditive", {255, 0, 0, 128}, {0, 0.5f, 1}, {128, 128, 255, 255}},
        {"Engine/SpritePremultiplied", {128, 0, 0, 128}, {0, 0, 1}, {128, 0, 127, 255}},
        {"Engine/UnlitTexture", {255, 0, 0, 0}, {0, 0, 1}, {255, 0, 0, 255}},
    };
    auto* camera = MakeCamera();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shader);
        camera->SetBackgroundColor(c.background);
        auto texture = SolidTexture(c.texel);
        auto* sprite = MakeSprite(texture.Get(), {32, 24}, {16, 16});
        sprite->SetMaterial(engine::Material::Shared(c.shader));
        const auto pixels = RenderAndCapture();
        EXPECT_TRUE(PixelNear(pixels, 32, 24, c.expected));
        sprite->Go().Destroy();
        engine::GameObject::ProcessDestroys();
    }
}

TEST_F(RenderSceneTest, ColourAndAdditiveTintOfASprite) {
    MakeCamera();
    auto white = SolidTexture({255, 255, 255, 255});
    auto* sprite = MakeSprite(white.Get(), {32, 24}, {16, 16});
    sprite->SetColor({1.0f, 0.0f, 0.0f, 1.0f});
    sprite->SetAdditiveTint({0.0f, 0.0f, 0.5f, 0.0f});
    EXPECT_TRUE(PixelNear(RenderAndCapture(), 32, 24, {255, 0, 128, 255}));
}

// Glyph pages hold coverage only: they draw in the sprite's colour with the coverage as alpha.
TEST_F(RenderSceneTest, OneChannelPicturesDrawAsCoverage) {
    MakeCamera(Color(0, 0, 1));
    auto glyphs = engine::Texture::Create(4, 4, engine::TextureFormat::Alpha8);
    glyphs->SetRawData({0, 0, 4, 4}, std::vector<std::uint8_t>(16, 128));
    MakeSprite(glyphs.Get(), {32, 24}, {16, 16})->SetColor({1, 0, 0, 1});
    EXPECT_TRUE(PixelNear(RenderAndCapture(), 32, 24, {128, 0, 127, 255}));
}

TEST_F(RenderSceneTest, NegativeScaleAndFlipsMirrorThePicture) {
    MakeCamera();
    // Left half red, right half blue; bottom red, top blue for the vertical case.
    auto wide = engine::Texture::Create(2, 1);
    wide->SetPixel(0, 0, cRed);
    wide->SetPixel(1, 0, cBlue);
    wide->SetFilter(engine::FilterMode::Point);
    auto tall = engine::Texture::Create(1, 2);
    tall->SetPixel(0, 0, cRed);
    tall->SetPixel(0, 1, cBlue);
    tall->SetFilter(engine::FilterMode::Point);

    MakeSprite(wide.Get(), {12, 36}, {16, 8});
    auto* scaled = MakeSprite(wide.Get(), {32, 36}, {16, 8});
    scaled->Go().SetLocalScale(scaled->Go().LocalScale() * engine::Vector3(-1.0f, 1.0f, 1.0f));
    auto* flipped = MakeSprite(wide.Get(), {52, 36}, {16, 8});
    flipped->SetFlipX(true);
    MakeSprite(tall.Get(), {12, 12}, {8, 16});
    auto* flippedY = MakeSprite(tall.Get(), {32, 12}, {8, 16});
    flippedY->SetFlipY(true);
    auto* both = MakeSprite(wide.Get(), {52, 12}, {16, 8});
    both->SetFlipX(true);  // flipping a sprite that is also scaled by -1 shows it the right way round
    both->Go().SetLocalScale(both->Go().LocalScale() * engine::Vector3(-1.0f, 1.0f, 1.0f));

    const auto pixels = RenderAndCapture();
    testing_support::SavePng(pixels, "RenderSceneTest.Flips");
    EXPECT_TRUE(PixelNear(pixels, 8, 36, cRed));
    EXPECT_TRUE(PixelNear(pixels, 16, 36, cBlue));
    EXPECT_TRUE(PixelNear(pixels, 28, 36, cBlue));
    EXPECT_TRUE(PixelNear(pixels, 36, 36, cRed));
    EXPECT_TRUE(PixelNear(pixels, 48, 36, cBlue));
    EXPECT_TRUE(PixelNear(pixels, 56, 36, cRed));
    EXPECT_TRUE(PixelNear(pixels, 12, 8, cRed));
    EXPECT_TRUE(PixelNear(pixels, 12, 16, cBlue));
    EXPECT_TRUE(PixelNear(pixels, 32, 8, cBlue));
    EXPECT_TRUE(PixelNear(pixels, 32, 16, cRed));
    EXPECT_TRUE(PixelNear(pixels, 48, 12, cRed));
    EXPECT_TRUE(PixelNear(pixels, 56, 12, cBlue));
}

TEST_F(RenderSceneTest, ACullingMaskLeavesOtherLayersOut) {
    auto* camera = MakeCamera();
    auto red = SolidTexture(cRed);
    auto* onThree = MakeSprite(red.Get(), {16, 24}, {8, 8});
    onThree->Go().SetLayer(3);
    MakeSprite(red.Get(), {48, 24}, {8, 8});
    camera->SetCullingMask(engine::Camera::cEverything & ~(1u << 3));
    auto pixels = RenderAndCapture();
    EXPECT_TRUE(PixelNear(pixels, 16, 24, cBlack));
    EXPECT_TRUE(PixelNear(pixels, 48, 24, cRed));

    camera->SetCullingMask(1u << 3);
    pixels = RenderAndCapture();
    EXPECT_TRUE(PixelNear(pixels, 16, 24, cRed));
    EXPECT_TRUE(PixelNear(pixels, 48, 24, cBlack));
}

TEST_F(RenderSceneTest, AViewportPastTheScreenShowsItsDrawnPartAroundTheCamera) {
    MakeCamera(Color::Black(), "Background");
    auto* right = MakeCamera(Color(0, 1, 0), "Right");
    right->SetDepth(1.0f);
    right->SetViewportRect({0.5f, 0.0f, 1.0f, 1.0f});  // reaches a half screen past the right edge
    auto red = SolidTexture(cRed);
    // Under the camera, which is the centre of the drawn right half, not of the whole viewport.
    MakeSprite(red.Get(), {32, 24}, {8, 8});
    const auto pixels = RenderAndCapture();
    testing_support::SavePng(pixels, "RenderSceneTest.ViewportPastTheScreen");
    EXPECT_TRUE(PixelNear(pixels, 20, 24, cBlack)) << "outside the viewport";
    EXPECT_TRUE(PixelNear(pixels, 36, 24, cGreen));
    EXPECT_TRUE(PixelNear(pixels, 48, 24, cRed));
    EXPECT_TRUE(PixelNear(pixels, 60, 24, cGreen));
    EXPECT_TRUE(PixelNear(pixels, 48, 40, cGreen));
}

// The 2D framework's scissor: a smaller viewport with a projection corrected so that what shows inside it is
// exactly what the full-screen camera shows there.
TEST_F(RenderSceneTest, AViewportWithACorrectedProjectionActsAsAScissor) {
    auto* camera = MakeCamera(Color(0, 0, 1));
    auto red = SolidTexture(cRed);
    auto green = SolidTexture(cGreen);
    MakeSprite(red.Get(), {20, 20}, {16, 16});
    MakeSprite(green.Get(), {40, 28}, {16, 16});
    const auto full = RenderAndCapture();

    const engine::Rect r{0.25f, 0.25f, 0.5f, 0.5f};
    const engine::Matrix4 p = camera->ProjectionMatrix();
    const engine::Matrix4 a = glm::scale(glm::translate(engine::Matrix4(1.0f), {1 / r.width - 1, 1 / r.height - 1, 0}),
                                         {1 / r.width, 1 / r.height, 1});
    const engine::Matrix4 b = glm::translate(engine::Matrix4(1.0f), {-2 * r.x / r.width, -2 * r.y / r.height, 0});
    camera->SetViewportRect(r);
    camera->SetProjectionMatrix(b * a * p);
    auto* under = MakeCamera(Color::Black(), "Under");
    under->SetDepth(-1.0f);
    under->SetCullingMask(0);
    const auto clipped = RenderAndCapture();
    testing_support::SavePng(clipped, "RenderSceneTest.Scissor");
    for (int y = 0; y < cHeight; y += 3) {
        for (int x = 0; x < cWidth; x += 3) {
            const bool inside = x >= 16 && x < 48 && y >= 12 && y < 36;
            ASSERT_TRUE(PixelNear(clipped, x, y, inside ? full.At(x, y) : cBlack)) << (inside ? "inside" : "outside");
        }
    }
}

TEST_F(RenderSceneTest, CamerasDrawInDepthOrderAndOnDemandWhileInactive) {
    auto* low = MakeCamera(Color(1, 0, 0), "Low");
    auto* high = MakeCamera(Color(0, 1, 0), "High");
    high->SetDepth(5.0f);
    low->SetDepth(1.0f);
    EXPECT_TRUE(PixelNear(RenderAndCapture(), 2, 2, cGreen));

    low->SetDepth(10.0f);
    EXPECT_TRUE(PixelNear(RenderAndCapture(), 2, 2, cRed));

    // A camera that only clears depth draws over what came before.
    auto blue = SolidTexture(cBlue);
    MakeSprite(blue.Get(), {32, 24}, {8, 8});
    high->SetDepth(20.0f);
    high->SetClearFlags(engine::CameraClear::Depth);
    auto pixels = RenderAndCapture();
    EXPECT_TRUE(PixelNear(pixels, 2, 2, cRed));
    EXPECT_TRUE(PixelNear(pixels, 32, 24, cBlue));

    // Inactive, it is left out of the frame but still draws when asked.
    high->Go().SetActive(false);
    low->SetClearFlags(engine::CameraClear::Nothing);
    low->SetCullingMask(0);
    engine::Camera::RenderAll();
    int postRenders = 0;
    high->PostRender().Add(high, "count", [&](engine::Camera*) { ++postRenders; });
    high->SetClearFlags(engine::CameraClear::SolidColor);
    high->Render();
    EXPECT_EQ(postRenders, 1);
    EXPECT_TRUE(PixelNear(testing_support::CaptureScreen(), 2, 2, cGreen));
}

TEST_F(RenderSceneTest, APostRenderHandlerMayRenderAnotherCamera) {
    auto* helper = MakeCamera(Color(1, 0, 0), "Helper");
    auto* overlay = MakeCamera(Color(0, 1, 0), "Overlay");
    overlay->Go().SetActive(false);
    overlay->SetViewportRect({0.0f, 0.0f, 0.5f, 1.0f});
    helper->PostRender().Add(helper, "overlay", [overlay](engine::Camera*) { overlay->Render(); });
    const auto pixels = RenderAndCapture();
    EXPECT_TRUE(PixelNear(pixels, 8, 24, cGreen));
    EXPECT_TRUE(PixelNear(pixels, 56, 24, cRed));
}

TEST_F(RenderSceneTest, ARendererThatThrowsIsLoggedAndTheRestIsDrawn) {
    testing_support::CapturedLog log;
    MakeCamera();
    auto failing = engine::GameObject::Create("Failing");
    failing->AddComponent<FailingRenderer>()->SetMaterial(engine::Material::Shared("Engine/Sprite"));
    auto red = SolidTexture(cRed);
    MakeSprite(red.Get(), {32, 24}, {16, 16});
    EXPECT_TRUE(PixelNear(RenderAndCapture(), 32, 24, cRed));
    EXPECT_EQ(log.CountContaining("cannot draw"), 1u);
}

// An opaque sprite over the whole view is written without blending, and what lies under it is not drawn at all;
// anything short of that (a transparent texel, a see-through colour, a column left open) draws both, blended.
TEST_F(RenderSceneTest, WhatAnOpaqueSpriteHidesWholeIsLeftOut) {
    struct Case {
        const char* what;
        engine::Vector2 coverCenter, coverSize;
        float coverAlpha;
        bool transparentTexel;
        int draws;
        Color32 atCentre, atRightEdge;
    };
    constexpr Color32 cHalfGreenOverRed{128, 128, 0, 255};
    const Case cases[] = {
        {"opaque over the whole view", {32, 24}, {64, 48}, 1.0f, false, 1, cGreen, cGreen},
        {"larger than the view", {32, 24}, {80, 60}, 1.0f, false, 1, cGreen, cGreen},
        {"a see-through colour", {32, 24}, {64, 48}, 0.5f, false, 2, cHalfGreenOverRed, cHalfGreenOverRed},
        {"one column short", {31.5f, 24}, {63, 48}, 1.0f, false, 2, cGreen, cRed},
        {"a transparent texel", {32, 24}, {64, 48}, 1.0f, true, 2, cGreen, cGreen},
    };
    auto* camera = MakeCamera();
    auto red = SolidTexture(cRed);
    MakeSprite(red.Get(), {32, 24}, {64, 48}, "Under");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto green = SolidTexture(cGreen, 16, 16);
        // Texel (0, 0) is drawn over the view's bottom-left four pixels.
        if (c.transparentTexel) green->SetPixel(0, 0, {0, 0, 0, 0});
        auto* cover = MakeSprite(green.Get(), c.coverCenter, c.coverSize, "Cover");
        cover->SetSortingOrder(1);
        cover->SetColor({1, 1, 1, c.coverAlpha});
        const auto pixels = RenderAndCapture();
        EXPECT_EQ(camera->LastDrawCount(), c.draws);
        EXPECT_TRUE(PixelNear(pixels, 32, 24, c.atCentre));
        EXPECT_TRUE(PixelNear(pixels, 63, 24, c.atRightEdge));
        if (c.transparentTexel) {
            EXPECT_TRUE(PixelNear(pixels, 0, 0, cRed));
        }
        cover->Go().Destroy();
        engine::GameObject::ProcessDestroys();
    }
}

// Sprites skip the depth test only while nothing has written depth since the camera cleared it.
TEST_F(RenderSceneTest, DepthWrittenByAnOpaqueDrawStillHidesWhatLiesBehind) {
    MakeCamera();
    auto white = SolidTexture({255, 255, 255, 255});
    auto* nearer = MakeSprite(white.Get(), {24, 24}, {16, 16}, "Nearer");
    auto unlit = engine::Material::Create("Engine/UnlitColor");
    unlit->SetColor("_Color", Color(0, 0, 1));
    nearer->SetMaterial(unlit.Get());
    nearer->Go().SetPosition(PixelToWorld({24, 24}, -1.0f));
    auto red = SolidTexture(cRed);
    MakeSprite(red.Get(), {40, 24}, {32, 16}, "Behind");
    const auto pixels = RenderAndCapture();
    EXPECT_TRUE(PixelNear(pixels, 28, 24, cBlue)) << "the sprite behind fails the depth test there";
    EXPECT_TRUE(PixelNear(pixels, 50, 24, cRed));
}

// A picture read from a file is on the card once drawn, and its copy in memory goes: its pixels come from the file
// again when they are read, which of them are opaque is still known without it, and a changed picture keeps its own.
TEST_F(RenderSceneTest, APictureFromAFileLetsItsPixelsGoOnceDrawn) {
    testing_support::CapturedLog log;
    testing_support::TempFolder folder;
    auto source = SolidTexture(cGreen, 8, 8);
    source->SetPixel(7, 7, {0, 0, 0, 0});
    const auto png = source->EncodeToPng();
    const auto write = [&](const char* name) {
        const auto path = folder.Path() / name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
        return path;
    };
    auto picture = engine::Texture::LoadFile(write("Picture.png"));
    auto changed = engine::Texture::LoadFile(write("Changed.png"));
    ASSERT_TRUE(picture && changed);
    changed->SetPixel(0, 0, cRed);
    MakeCamera();
    MakeSprite(picture.Get(), {16, 24}, {16, 16}, "Picture");
    MakeSprite(changed.Get(), {48, 24}, {16, 16}, "Changed");
    auto pixels = RenderAndCapture();
    EXPECT_TRUE(PixelNear(pixels, 16, 24, cGreen));
    EXPECT_TRUE(PixelNear(pixels, 40, 16, cRed));
    EXPECT_EQ(picture->GetPixel(7, 7), (Color32{0, 0, 0, 0})) << "read from the file again";
    EXPECT_EQ(picture->GetPixel(3, 3), cGreen);

    RenderAndCapture();
    std::filesystem::remove_all(folder.Path());
    EXPECT_FALSE(picture->IsOpaque());
    EXPECT_TRUE(picture->IsOpaqueBetween({0, 0}, {0.5f, 0.5f}));
    EXPECT_FALSE(picture->IsOpaqueBetween({0.5f, 0.5f}, {1, 1}));
    EXPECT_EQ(log.Problems(), 0u);
    EXPECT_EQ(changed->GetPixel(0, 0), cRed);
    EXPECT_EQ(changed->GetPixel(3, 3), cGreen);
    EXPECT_EQ(picture->GetPixel(3, 3), (Color32{0, 0, 0, 0})) << "the file is gone";
    EXPECT_EQ(log.CountContaining("Picture.png"), 1u);
    pixels = RenderAndCapture();
    EXPECT_TRUE(PixelNear(pixels, 16, 24, cGreen)) << "the card keeps its copy";
}

// A material's "_MainTex_ST" scales (xy) and moves (zw) the coordinates at which the texture is read; unset, it is
// (1, 1, 0, 0). The texture is red on its left half and green on its right, and repeats.
TEST_F(RenderSceneTest, TheMainTexturesScaleAndOffsetMoveWhatIsRead) {
    struct Case {
        const char* what;
        std::optional<engine::Vector4> scaleOffset;
        Color32 left, right;
    };
    const Case cases[] = {
        {"unset", std::nullopt, cRed, cGreen},
        {"identity", engine::Vector4(1, 1, 0, 0), cRed, cGreen},
        {"scrolled by half", engine::Vector4(1, 1, 0.5f, 0), cGreen, cRed},
        {"scrolled a whole turn and a half", engine::Vector4(1, 1, -1.5f, 0), cGreen, cRed},
        {"scaled by half", engine::Vector4(0.5f, 1, 0, 0), cRed, cRed},
    };
    MakeCamera();
    auto texture = engine::Texture::Create(4, 1);
    const Color32 texels[] = {cRed, cRed, cGreen, cGreen};
    texture->SetPixels32({0, 0, 4, 1}, texels);
    texture->SetFilter(engine::FilterMode::Point);
    texture->SetWrap(engine::WrapMode::Repeat);
    // 32 pixels wide: the left quarter reads uv 0.125 and the right quarter 0.875 when unmoved.
    auto* sprite = MakeSprite(texture.Get(), {32, 24}, {32, 16});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto material = engine::Material::Create("Engine/Sprite");
        if (c.scaleOffset) material->SetVector("_MainTex_ST", *c.scaleOffset);
        sprite->SetMaterial(material.Get());
        const auto pixels = RenderAndCapture();
        EXPECT_TRUE(PixelNear(pixels, 20, 24, c.left));
        EXPECT_TRUE(PixelNear(pixels, 43, 24, c.right));
    }
}

// A sprite over the opaque quarter of its picture (with a texel to spare for filtering) is drawn without blending,
// unless its material moves the coordinates onto the clear half, which must then blend with what is behind.
TEST_F(RenderSceneTest, ASpriteScrolledOntoClearTexelsIsBlended) {
    MakeCamera(Color(0, 0, 1));
    auto texture = engine::Texture::Create(8, 1);
    const Color32 cClearGreen{0, 255, 0, 0};
    const Color32 texels[] = {cRed, cRed, cRed, cRed, cClearGreen, cClearGreen, cClearGreen, cClearGreen};
    texture->SetPixels32({0, 0, 8, 1}, texels);
    texture->SetFilter(engine::FilterMode::Point);
    auto object = engine::GameObject::Create("Half");
    object->SetPosition(PixelToWorld({32, 24}));
    object->SetLocalScale({8.0f, 16.0f, 1.0f});
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    auto sprite = engine::Sprite::Create(texture.Get(), engine::Rect{0, 0, 2, 1});
    renderer->SetSprite(sprite.Get());
    auto material = engine::Material::Create("Engine/Sprite");
    renderer->SetMaterial(material.Get());
    EXPECT_TRUE(PixelNear(RenderAndCapture(), 32, 24, cRed));
    material->SetVector("_MainTex_ST", {1, 1, 0.5f, 0});
    EXPECT_TRUE(PixelNear(RenderAndCapture(), 32, 24, cBlue));
}

}  // namespace
