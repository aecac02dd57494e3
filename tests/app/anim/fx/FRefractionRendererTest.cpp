/*
 * Renders real frames through the refraction effect and checks both the picture and the command
 * buffers that make it. The fixture registers a blur shader and a mirroring glass shader, and
 * Glass builds a pane whose FRefractHelper marks it as glass. With the renderer on a camera, one
 * buffer copies and blurs the frame and a second draws the panes from that copy. The first test
 * reads pixels; the second counts recorded commands while glass comes and goes and the component
 * is switched off and on.
 */
#include "anim/fx/FRefractionRenderer.h"

#include <gtest/gtest.h>

#include "anim/fx/FRefractHelper.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "support/PixelCapture.h"
#include "support/RenderFixture.h"

namespace {

using engine::Color32;
using engine::GameObject;
using game::FRefractHelper;
using game::FRefractionRenderer;

// A blur of three taps along "offsets", as content's blur shader does it.
constexpr const char* cBlurFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D _MainTex;
uniform vec4 offsets;
in vec2 vUV;
out vec4 fragColor;
void main() {
    fragColor = (texture(_MainTex, vUV - offsets.xy) + texture(_MainTex, vUV) + texture(_MainTex, vUV + offsets.xy))
                / 3.0;
}
)";

// Glass that shows what lies behind it mirrored left to right, from the blurred copy.
constexpr const char* cRefractFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D _GrabBlurTexture;
uniform vec4 _ScreenSize;
out vec4 fragColor;
void main() {
    vec2 uv = gl_FragCoord.xy / _ScreenSize.xy;
    fragColor = vec4(texture(_GrabBlurTexture, vec2(1.0 - uv.x, uv.y)).rgb, 1.0);
}
)";

class FRefractionRendererTest : public testing_support::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // The blur goes under the name the renderer itself declares, the glass shader under the
        // name Glass gives its material. Both are registered before a test builds anything that
        // needs them.
        engine::Shader::CreateWithStandardVertex(FRefractionRenderer::cBlurShaderName, cBlurFragment,
                                                 engine::BlendMode::Opaque);
        engine::Shader::CreateWithStandardVertex("Test/Refract", cRefractFragment, engine::BlendMode::Opaque);
        // The glass shader divides gl_FragCoord by this to get coordinates from 0 to 1, so it has
        // to match the size of the captured picture.
        engine::Shader::SetGlobalVector("_ScreenSize", engine::Vector4(cWidth, cHeight, 0, 0));
    }
    void TearDown() override {
        engine::CommandBuffer::ReleaseTemporaryTargets();
        RenderFixture::TearDown();
    }

    /// A pane of glass covering the screen pixels from `low` to `high`.
    GameObject* Glass(engine::Vector2 low, engine::Vector2 high) {
        auto pane = GameObject::Create("Glass");
        auto mesh = engine::Mesh::Create();
        mesh->SetVertices(
            {PixelToWorld(low), PixelToWorld({high.x, low.y}), PixelToWorld(high), PixelToWorld({low.x, high.y})});
        // The two triangles share the diagonal from low to high, corners 0 and 2, and together
        // fill the rectangle.
        mesh->SetTriangles({0, 1, 2, 0, 2, 3});
        mesh->RecalculateBounds();
        auto* renderer = pane->AddComponent<engine::MeshRenderer>();
        renderer->SetMesh(mesh.Get());
        renderer->SetMaterial(engine::Material::Create("Test/Refract").Get());
        pane->AddComponent<FRefractHelper>();
        return pane.Get();
    }
};

TEST_F(FRefractionRendererTest, GlassShowsWhatLiesBehindItBentAndSoftened) {
    engine::Camera* camera = MakeCamera();
    // The camera's own pass skips the glass layer, which leaves drawing the pane to the refraction
    // renderer's buffer.
    camera->SetCullingMask(~(1u << FRefractHelper::cRefractLayer));
    camera->Go().AddComponent<FRefractionRenderer>();
    MakeSprite(SolidTexture(Color32{255, 0, 0, 255}).Get(), {16, 24}, {32, 48}, "Red");
    MakeSprite(SolidTexture(Color32{0, 0, 255, 255}).Get(), {48, 24}, {32, 48}, "Blue");
    GameObject* glass = Glass({12, 12}, {52, 36});
    // No frame has run yet, so the layer is already set when the helper is added.
    EXPECT_EQ(glass->Layer(), FRefractHelper::cRefractLayer);
    StepFrames(1);
    const testing_support::Pixels pixels = RenderAndCapture();
    testing_support::SavePng(pixels, "Refraction");
    // Outside the glass the scene as it is; inside it mirrored, and soft where the colours meet.
    EXPECT_TRUE(testing_support::PixelNear(pixels, 4, 24, Color32{255, 0, 0, 255}));
    EXPECT_TRUE(testing_support::PixelNear(pixels, 60, 24, Color32{0, 0, 255, 255}));
    // The picture is 64 pixels wide, so pixel 16 looks up column 47, which is blue, and pixel 48
    // looks up column 15, which is red. The tolerance of 8 leaves room for the blur.
    EXPECT_TRUE(testing_support::PixelNear(pixels, 16, 24, Color32{0, 0, 255, 255}, 8));
    EXPECT_TRUE(testing_support::PixelNear(pixels, 48, 24, Color32{255, 0, 0, 255}, 8));
    // The middle column mirrors onto the border between the sprites, so the blurred copy holds
    // some of both colours there. An unblurred one would leave red or blue near 0.
    const Color32 seam = pixels.At(32, 24);
    EXPECT_GT(seam.r, 40);
    EXPECT_GT(seam.b, 40);
}

TEST_F(FRefractionRendererTest, EachCameraRecordsItsOwnBuffersAndDisablingForgetsThem) {
    engine::Camera* first = MakeCamera(engine::Color::Black(), "First");
    engine::Camera* second = MakeCamera(engine::Color::Black(), "Second");
    auto* one = first->Go().AddComponent<FRefractionRenderer>();
    auto* two = second->Go().AddComponent<FRefractionRenderer>();
    first->Render();
    second->Render();
    const game::FRefractCameraEntry* entry = one->EntryFor(first);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->Capture->Name(), "BlurRefractionCapture");
    EXPECT_EQ(entry->Render->Name(), "BlurRefractionRender");
    // Each renderer keeps an entry per camera, and two cameras must not share a buffer.
    EXPECT_NE(two->EntryFor(second)->Capture.Get(), entry->Capture.Get());
    // Without glass the frame is still copied and blurred, and nothing is drawn.
    EXPECT_EQ(entry->Capture->CommandCount(), 15u);
    EXPECT_EQ(entry->Render->CommandCount(), 0u);
    const auto attached = first->GetCommandBuffers(FRefractionRenderer::cCameraEvent);
    ASSERT_EQ(attached.size(), 2u);
    EXPECT_EQ(attached[0], entry->Capture.Get());

    GameObject* glass = Glass({0, 0}, {8, 8});
    first->Render();
    EXPECT_EQ(one->EntryFor(first)->Render->CommandCount(), 1u);
    EXPECT_EQ(one->EntryFor(first)->Capture->CommandCount(), 15u) << "recorded again, not added to";
    // A disabled helper takes its pane out of the next recording but leaves the object on the
    // glass layer.
    glass->GetComponent<FRefractHelper>()->SetEnabled(false);
    first->Render();
    EXPECT_EQ(one->EntryFor(first)->Render->CommandCount(), 0u);
    EXPECT_EQ(glass->Layer(), FRefractHelper::cRefractLayer);

    // Disabling detaches both buffers and drops the entry, so the entry pointer taken above must
    // not be read from here on.
    one->SetEnabled(false);
    EXPECT_TRUE(first->GetCommandBuffers(FRefractionRenderer::cCameraEvent).empty());
    EXPECT_FALSE(one->EntryFor(first));
    one->SetEnabled(true);
    first->Render();
    // Two buffers again, not four: the old pair was detached before the new one was made.
    EXPECT_EQ(first->GetCommandBuffers(FRefractionRenderer::cCameraEvent).size(), 2u);
}

}  // namespace
