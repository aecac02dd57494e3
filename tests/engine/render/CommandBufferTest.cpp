/*
 * Checks that steps recorded in a command buffer run inside a camera's render, at the event the
 * buffer was added for. The tests record steps, hand the buffer to a camera with AddCommandBuffer
 * and let RenderAndCapture run them. The outcome is read afterwards from captured pixels, from
 * temporary targets looked up by name, from a shader global or from the log.
 */
#include <gtest/gtest.h>

#include "engine/render/CommandBuffer.h"
#include "support/CapturedLog.h"
#include "support/RenderFixture.h"

namespace {

using engine::CameraEvent;
using engine::Color32;
using engine::CommandBuffer;
using engine::RenderTargetRef;
using testing_support::PixelNear;

constexpr Color32 cRed{255, 0, 0, 255};
constexpr Color32 cGreen{0, 255, 0, 255};
constexpr Color32 cBlack{0, 0, 0, 255};

class CommandBufferTest : public testing_support::RenderFixture {};

TEST_F(CommandBufferTest, ATemporaryTargetTakesWhatTheCameraDrew) {
    engine::Camera* camera = MakeCamera();
    auto red = SolidTexture(cRed);
    MakeSprite(red.Get(), {16, 24}, {8, 8});
    auto grab = CommandBuffer::Create("Grab");
    grab->GetTemporaryRT("_Grab");
    grab->Blit(RenderTargetRef::CameraTarget(), RenderTargetRef::Temporary("_Grab"));
    grab->SetGlobalTexture("_GrabTexture", "_Grab");
    camera->AddCommandBuffer(CameraEvent::AfterEverything, grab.Get());
    // Adding the same buffer again for the same event leaves one entry, so the grab is not run
    // twice in a render.
    camera->AddCommandBuffer(CameraEvent::AfterEverything, grab.Get());
    EXPECT_EQ(camera->GetCommandBuffers(CameraEvent::AfterEverything).size(), 1u);
    RenderAndCapture();

    // The buffer has no release step, so the target can still be found by name once the render is
    // over.
    engine::RenderTexture* target = CommandBuffer::TemporaryTarget("_Grab");
    ASSERT_TRUE(target);
    EXPECT_EQ(target->Size(), engine::Vector2Int(cWidth, cHeight));
    const testing_support::Pixels grabbed = testing_support::CaptureTarget(*target);
    EXPECT_TRUE(PixelNear(grabbed, 16, 24, cRed));
    // The sprite covers x 12 to 20 and y 20 to 28, so x = 48 shows the camera's black background.
    EXPECT_TRUE(PixelNear(grabbed, 48, 24, cBlack));
    const engine::ShaderValue* global = engine::Shader::GetGlobal("_GrabTexture");
    ASSERT_TRUE(global);
    // std::get throws if the global holds another kind of value, so this checks the type as well
    // as the identity.
    EXPECT_EQ(std::get<engine::Ref<engine::Texture>>(*global).Get(), target);
}

TEST_F(CommandBufferTest, BlitsRunAtTheirPointOfTheRender) {
    engine::Camera* camera = MakeCamera();
    auto red = SolidTexture(cRed);
    MakeSprite(red.Get(), {16, 24}, {8, 8});
    auto green = SolidTexture(cGreen);
    auto fill = CommandBuffer::Create("Fill");
    fill->Blit(RenderTargetRef::Of(green.Get()), RenderTargetRef::CameraTarget());
    // Before the transparent queues, where the sprites are: the sprite lands on the green.
    camera->AddCommandBuffer(CameraEvent::AfterForwardOpaque, fill.Get());
    auto pixels = RenderAndCapture();
    EXPECT_TRUE(PixelNear(pixels, 16, 24, cRed));
    EXPECT_TRUE(PixelNear(pixels, 48, 24, cGreen));
    // After everything: the green covers the sprite too.
    camera->RemoveCommandBuffers(CameraEvent::AfterForwardOpaque);
    camera->AddCommandBuffer(CameraEvent::AfterEverything, fill.Get());
    pixels = RenderAndCapture();
    EXPECT_TRUE(PixelNear(pixels, 16, 24, cGreen));
    camera->RemoveCommandBuffer(CameraEvent::AfterEverything, fill.Get());
    pixels = RenderAndCapture();
    EXPECT_TRUE(PixelNear(pixels, 48, 24, cBlack));
}

TEST_F(CommandBufferTest, AReleasedTargetIsGoneAndABlitIntoNothingIsLogged) {
    engine::Camera* camera = MakeCamera();
    auto steps = CommandBuffer::Create("Steps");
    steps->GetTemporaryRT("_Half", 32, 24);
    steps->ReleaseTemporaryRT("_Half");
    steps->Blit(RenderTargetRef::CameraTarget(), RenderTargetRef::Temporary("_Missing"));
    camera->AddCommandBuffer(CameraEvent::BeforeForwardOpaque, steps.Get());
    // Capturing starts after the steps are recorded, so the one message counted comes from running
    // them in the render.
    testing_support::CapturedLog log;
    RenderAndCapture();
    EXPECT_EQ(log.CountContaining("no temporary target _Missing"), 1u);
    EXPECT_FALSE(CommandBuffer::TemporaryTarget("_Half"));
    EXPECT_FALSE(CommandBuffer::TemporaryTarget("_Missing"));
}

}  // namespace
