/*
 * Checks the blocky view on rendered pixels while its block size is tweened up, down and up again.
 * A small white square on black lies at the bottom-left corner of an 8-pixel block, so growing the
 * blocks spreads white over pixels that were black. Between captures the test also reads the
 * component's state: a tween enables it, a block size of 1 needs no post effect, and disabling
 * drops its material.
 */
#include "anim/fx/Pixelate.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Shader.h"
#include "engine/tween/TweenEngine.h"
#include "support/PixelCapture.h"
#include "support/RenderFixture.h"
#include "world/FWorldShaders.h"

namespace {

using testing_support::PixelNear;

class PixelateTest : public testing_support::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        game::Pixelate::RegisterFactory();
        // The world camera's own: each block of the picture shows the colour of its bottom-left pixel.
        mShader = game::FWorldShaders::Find(game::FWorldShaders::cPixelate);
        mCamera = MakeCamera();
        mWhite = SolidTexture(engine::Color32{255, 255, 255, 255});
        // A white square over pixels 8 to 11 on both axes.
        MakeSprite(mWhite.Get(), {10, 10}, {4, 4});
    }
    void TearDown() override {
        // The shader and texture handles are let go before the base fixture tears rendering down.
        mShader = nullptr;
        mWhite = nullptr;
        RenderFixture::TearDown();
    }

    engine::Camera* mCamera = nullptr;
    engine::Ref<engine::Shader> mShader;
    engine::Ref<engine::Texture> mWhite;
};

TEST_F(PixelateTest, TheViewTurnsToBlocksAndBackWhenSwitchedOff) {
    constexpr engine::Color32 cWhite{255, 255, 255, 255};
    constexpr engine::Color32 cBlack{0, 0, 0, 255};
    auto* pixelate = mCamera->Go().AddComponent<game::Pixelate>();
    pixelate->Shader = mShader;
    auto sharp = RenderAndCapture();
    EXPECT_TRUE(PixelNear(sharp, 9, 9, cWhite));
    EXPECT_TRUE(PixelNear(sharp, 14, 14, cBlack));

    pixelate->SetEnabled(false);
    pixelate->TweenToBlockSize(8);
    EXPECT_TRUE(pixelate->Enabled()) << "a tween switches the effect on";
    // The tween needs frames to run; by the end of these 40 the size has arrived at its target.
    StepFrames(40);
    EXPECT_EQ(pixelate->BlockSize, 8);
    auto blocky = RenderAndCapture();
    testing_support::SavePng(blocky, "Pixelate");
    EXPECT_TRUE(PixelNear(blocky, 14, 14, cWhite)) << "the block of pixels 8 to 15 takes pixel 8's colour";
    // Pixel 17 belongs to the next block, 16 to 23, which takes its colour from black pixel 16.
    EXPECT_TRUE(PixelNear(blocky, 17, 9, cBlack));
    ASSERT_TRUE(pixelate->EffectMaterial());

    pixelate->TweenToBlockSize(1);
    StepFrames(40);
    EXPECT_EQ(pixelate->BlockSize, 1);
    EXPECT_TRUE(pixelate->Enabled());
    const auto sharpAgain = RenderAndCapture();
    EXPECT_EQ(mCamera->PostEffect(), nullptr) << "a block of one pixel is the picture itself, drawn without a copy";
    // Pixel 11 is the last white one and 12 the first black one, so the edge is sharp to the pixel
    // again.
    EXPECT_TRUE(PixelNear(sharpAgain, 11, 11, cWhite));
    EXPECT_TRUE(PixelNear(sharpAgain, 12, 12, cBlack));

    // The blocks are brought back first, so that switching off happens while the effect is in use.
    // No frame is stepped before the checks, so the cleanup cannot wait for one.
    pixelate->TweenToBlockSize(8);
    StepFrames(40);
    pixelate->SetEnabled(false);
    EXPECT_EQ(pixelate->EffectMaterial(), nullptr) << "its material goes at once";
    EXPECT_EQ(mCamera->PostEffect(), nullptr);
    EXPECT_TRUE(PixelNear(RenderAndCapture(), 14, 14, cBlack));
}

}  // namespace
