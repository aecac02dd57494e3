/*
 * Checks how materials, shaders, meshes and render targets combine into pixels. The tests build a
 * quad or sprite with a known material, render it on the 64 by 48 screen and compare single pixels
 * with colours worked out by hand. Small shaders written here expose one input at a time, such as
 * a uv set or a uniform. Shader globals, shared materials and the log callback reach beyond one
 * object, so tests copy shared materials before changing them and clear the callback when done.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "support/RenderFixture.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::Material;
using engine::Shader;
using engine::Vector2;
using engine::Vector3;
using testing_support::PixelNear;

constexpr Color32 cBlack{0, 0, 0, 255};
constexpr Color32 cRed{255, 0, 0, 255};

// Shows the extra uv sets as colour: red from uv1.x, green from uv1.y, blue from uv3.w.
constexpr const char* cExtraUVs = R"(#version 300 es
precision mediump float;
in vec2 vUV1;
in vec4 vUV3;
out vec4 fragColor;
void main() { fragColor = vec4(vUV1, vUV3.w, 1.0); }
)";

// Gives a grey of _Brightness multiplied by _Tint. If either is zero the colour is black, so a
// test of one has to set the other.
constexpr const char* cBrightness = R"(#version 300 es
precision mediump float;
uniform float _Brightness;
uniform vec4 _Tint;
out vec4 fragColor;
void main() { fragColor = vec4(vec3(_Brightness), 1.0) * _Tint; }
)";

// Turns each colour channel around and forces alpha to 1, so black becomes white and red becomes
// cyan.
constexpr const char* cInvert = R"(#version 300 es
precision mediump float;
uniform sampler2D _MainTex;
in vec2 vUV;
out vec4 fragColor;
void main() { fragColor = vec4(1.0 - texture(_MainTex, vUV).rgb, 1.0); }
)";

// Adds a quad whose vertex order is fixed, since the tests give colours and uvs corner by corner.
class MaterialTest : public testing_support::RenderFixture {
protected:
    // A quad of `pixels` size at the screen centre, drawn with `material`; corners bottom left first.
    engine::MeshRenderer* MakeQuad(Material* material, Vector2 pixels) {
        auto object = engine::GameObject::Create("Quad");
        auto* renderer = object->AddComponent<engine::MeshRenderer>();
        auto mesh = engine::Mesh::Create();
        // 32 pixels make one unit and the quad is centred on its object: a width of 48 pixels
        // gives corners at -0.75 and 0.75.
        const Vector2 half = pixels * 0.5f / 32.0f;
        // Runs bottom left, bottom right, top right, top left. Per-vertex lists set later must
        // have four entries in this same order.
        mesh->SetVertices({{-half.x, -half.y, 0}, {half.x, -half.y, 0}, {half.x, half.y, 0}, {-half.x, half.y, 0}});
        mesh->SetTriangles({0, 1, 2, 0, 2, 3});
        renderer->SetMesh(mesh.Get());
        renderer->SetMaterial(material);
        return renderer;
    }
};

TEST_F(MaterialTest, MeshStreamsReachTheShader) {
    MakeCamera();
    auto* mesh = MakeQuad(Material::Shared("Engine/Sprite"), {48, 32})->GetMesh();
    mesh->SetColors({{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}});
    mesh->SetTints({{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 1, 0}});
    auto pixels = RenderAndCapture();
    testing_support::SavePng(pixels, "MaterialTest.VertexColours");
    // The quad covers x 8 to 56 and y 8 to 40, with y counted from the bottom, so each sample lies
    // just inside a corner. The tolerance of 20 takes up the small share blended in from the other
    // corners.
    EXPECT_TRUE(PixelNear(pixels, 9, 9, {245, 0, 10, 255}, 20)) << "red corner";
    EXPECT_TRUE(PixelNear(pixels, 54, 9, {10, 245, 0, 255}, 20)) << "green corner";
    EXPECT_TRUE(PixelNear(pixels, 9, 38, {245, 245, 255, 255}, 20)) << "white corner, tinted blue";

    auto extra = Material::Create(Shader::CreateWithStandardVertex("Test/ExtraUVs", cExtraUVs).Get());
    auto* renderer = MakeQuad(extra.Get(), {16, 16});
    auto* second = renderer->GetMesh();
    // uv1 of (1, 0) gives full red and no green, and the w of uv3 gives full blue, so magenta
    // shows that both extra sets arrived, the latter with all four components.
    second->SetUV(1, {{1, 0}, {1, 0}, {1, 0}, {1, 0}});
    second->SetUV3({{0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}});
    // Both quads are centred on the same point; this one is moved towards the camera so that it is
    // the one seen at the centre.
    renderer->Go().SetPosition({0, 0, -1});
    pixels = RenderAndCapture();
    EXPECT_TRUE(PixelNear(pixels, 32, 24, {255, 0, 255, 255}));
}

TEST_F(MaterialTest, SamplingFollowsTheFilterAndWrapModes) {
    MakeCamera();
    // Red on the left, blue on the right; the quad shows it twice across (uv 0 to 2).
    auto picture = engine::Texture::Create(2, 1);
    picture->SetPixel(0, 0, cRed);
    picture->SetPixel(1, 0, {0, 0, 255, 255});
    // A copy, because the shared material would carry the picture into whatever else draws with
    // it.
    auto material = Material::Copy(*Material::Shared("Engine/UnlitTexture"));
    material->SetMainTexture(picture.Get());
    auto* mesh = MakeQuad(material.Get(), {64, 48})->GetMesh();
    // Two repeats over 64 pixels make each pixel 1/32 of uv, and the values above 1 are what bring
    // the wrap mode into play.
    mesh->SetUV(0, {{0, 0}, {2, 0}, {2, 1}, {0, 1}});

    constexpr Color32 cBlue{0, 0, 255, 255};
    struct Case {
        engine::FilterMode filter;
        engine::WrapMode wrap;
        int x;  // one pixel is 1/32 of uv
        Color32 expected;
    };
    // Pixel 40 has its centre at uv 40.5 / 32 = 1.27: Repeat brings it to 0.27, red; Clamp to the
    // right edge, blue; Mirror to 0.73, blue. At pixel 56, uv 1.77 becomes 0.77 under Repeat and
    // 0.23 under Mirror. With Bilinear, uv 0.516 lies 0.53 of the way from the red texel's centre
    // to the blue one's, giving about 120 red and 135 blue.
    const Case cases[] = {
        {engine::FilterMode::Point, engine::WrapMode::Repeat, 40, cRed},  // uv 1.27
        {engine::FilterMode::Point, engine::WrapMode::Repeat, 56, cBlue},
        {engine::FilterMode::Point, engine::WrapMode::Clamp, 40, cBlue},
        {engine::FilterMode::Point, engine::WrapMode::Mirror, 40, cBlue},
        {engine::FilterMode::Point, engine::WrapMode::Mirror, 56, cRed},
        {engine::FilterMode::Point, engine::WrapMode::Clamp, 16, cBlue},  // uv 0.52: past the middle
        {engine::FilterMode::Bilinear, engine::WrapMode::Clamp, 16, {120, 0, 135, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "filter " << static_cast<int>(c.filter) << " wrap "
                                          << static_cast<int>(c.wrap) << " x " << c.x);
        // The same texture is drawn again for each case, so a changed filter or wrap must also
        // take effect after it has been used.
        picture->SetFilter(c.filter);
        picture->SetWrap(c.wrap);
        EXPECT_TRUE(PixelNear(RenderAndCapture(), c.x, 24, c.expected, 8));
    }
}

TEST_F(MaterialTest, UniformsComeFromTheMaterialThenTheGlobalsThenZero) {
    MakeCamera();
    auto shader = Shader::CreateWithStandardVertex("Test/Brightness", cBrightness, engine::BlendMode::Opaque);
    auto material = Material::Create(shader.Get());
    MakeQuad(material.Get(), {16, 16});
    // Set first, since an unset tint would be zero too and keep the quad black whatever the
    // brightness.
    material->SetColor("_Tint", Color::White());

    EXPECT_TRUE(PixelNear(RenderAndCapture(), 32, 24, cBlack)) << "unset: zero";
    Shader::SetGlobalFloat("_Brightness", 0.5f);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_Brightness"), 0.5f);
    EXPECT_TRUE(PixelNear(RenderAndCapture(), 32, 24, {128, 128, 128, 255}));
    material->SetFloat("_Brightness", 1.0f);
    material->SetVector("_Tint", {1, 0, 0, 1});
    EXPECT_TRUE(PixelNear(RenderAndCapture(), 32, 24, cRed)) << "the material's own value wins";
    // Clearing the material's value uncovers the global again: 0.5 times the red tint is 128 in
    // red.
    material->ClearProperty("_Brightness");
    EXPECT_TRUE(PixelNear(RenderAndCapture(), 32, 24, {128, 0, 0, 255}));
}

TEST_F(MaterialTest, RenderQueuesOrderTransparentDrawsOfOneSortingLayer) {
    MakeCamera();
    auto first = Material::Copy(*Material::Shared("Engine/Sprite"));
    auto second = Material::Copy(*first);
    first->SetColor("_Color", {1, 0, 0, 1});
    second->SetColor("_Color", {0, 0, 1, 1});
    MakeQuad(first.Get(), {16, 16});
    MakeQuad(second.Get(), {16, 16});
    // The quad made first gets the higher queue, so red on top can't come from the order of
    // creation.
    first->SetRenderQueue(3001);
    second->SetRenderQueue(3000);
    EXPECT_TRUE(PixelNear(RenderAndCapture(), 32, 24, cRed)) << "the higher queue draws last";
    // A renderer's own material leaves the shared one alone.
    auto* own = MakeQuad(first.Get(), {8, 8});
    // The first call gives the renderer its own copy, and later calls return that same one. At
    // queue 2999 this quad draws before the other two and stays beneath them at the centre.
    own->InstanceMaterial()->SetRenderQueue(2999);
    EXPECT_NE(own->GetMaterial(), first.Get());
    EXPECT_EQ(own->InstanceMaterial(), own->GetMaterial());
    EXPECT_EQ(first->RenderQueueValue(), 3001);
    // Drops the override and goes back to the transparent queue, which ties with the second
    // material's 3000.
    first->ResetRenderQueue();
    EXPECT_EQ(first->RenderQueueValue(), engine::RenderQueue::cTransparent);
    EXPECT_TRUE(PixelNear(RenderAndCapture(), 32, 24, {0, 0, 255, 255})) << "equal queues: the later one on top";
}

TEST_F(MaterialTest, AShaderThatDoesNotCompileIsLoggedOnceAndDrawsNothing) {
    std::vector<std::string> errors;
    // The callback fills a local vector, so it has to be cleared before the test returns.
    engine::Log::SetCallback(
        [&](engine::LogLevel level, std::string_view message, std::string_view, const engine::Object*) {
            if (level == engine::LogLevel::Error) errors.emplace_back(message);
        });
    MakeCamera();
    auto broken = Shader::CreateWithStandardVertex("Test/Broken", "#version 300 es\nvoid main() { nonsense; }\n");
    auto material = Material::Create(broken.Get());
    MakeQuad(material.Get(), {16, 16});
    EXPECT_TRUE(PixelNear(RenderAndCapture(), 32, 24, cBlack));
    // A second render with the broken shader, to show that the failure is not logged again for
    // each frame.
    RenderAndCapture();
    engine::Log::SetCallback(nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Test/Broken"), std::string::npos) << errors[0];
    std::string error;
    // Asking directly still returns the failure and its text, although the log has already had its
    // one message.
    EXPECT_FALSE(broken->Compile(&error));
    EXPECT_FALSE(error.empty());
    // Failing to compile does not take the shader out of the lookup by name.
    EXPECT_EQ(Shader::Find("Test/Broken"), broken.Get());
}

TEST_F(MaterialTest, WarmingUpDrawsTheNamedShadersAndNamesThoseThatCannotDraw) {
    std::vector<std::string> errors;
    engine::Log::SetCallback(
        [&](engine::LogLevel level, std::string_view message, std::string_view, const engine::Object*) {
            if (level == engine::LogLevel::Error) errors.emplace_back(message);
        });
    auto good = Shader::CreateWithStandardVertex("Test/WarmGood", cBrightness);
    auto broken = Shader::CreateWithStandardVertex("Test/WarmBroken", "#version 300 es\nvoid main() { nonsense; }\n");
    auto later = Shader::CreateWithStandardVertex("Test/WarmLater", cBrightness);
    const std::string_view names[] = {"Test/WarmGood", "Test/WarmBroken", "Test/WarmUnknown"};
    // The result keeps the order of the names passed in, and holds both the shader that fails to
    // compile and the name that belongs to none.
    const std::vector<std::string> cannotDraw{"Test/WarmBroken", "Test/WarmUnknown"};
    // Other shaders may already hold programs, so the test compares against this count and not
    // against a fixed number.
    const int compiledBefore = Shader::CompiledCount();
    EXPECT_EQ(Shader::WarmUp(names), cannotDraw);
    EXPECT_EQ(Shader::CompiledCount(), compiledBefore + 1) << "only the named shader that compiles holds a program";
    EXPECT_EQ(Shader::WarmUp(names), cannotDraw) << "a second warm-up changes nothing";
    engine::Log::SetCallback(nullptr);
    EXPECT_EQ(errors.size(), 1u) << "the broken shader is logged once";
    // Asking for a uniform needs the compiled program, so this call compiles the shader and raises
    // the count by one more.
    EXPECT_TRUE(later->HasUniform("_Tint")) << "a shader left out is compiled when first used";
    EXPECT_EQ(Shader::CompiledCount(), compiledBefore + 2);

    // What is drawn after the warm-up lands on the screen as before.
    MakeCamera();
    auto material = Material::Create(good.Get());
    material->SetFloat("_Brightness", 1.0f);
    material->SetColor("_Tint", Color(1, 0, 0));
    MakeQuad(material.Get(), {16, 16});
    EXPECT_TRUE(PixelNear(RenderAndCapture(), 32, 24, cRed));
}

TEST_F(MaterialTest, ACameraDrawsIntoARenderTargetThatOthersDrawWith) {
    auto* screen = MakeCamera(Color(0, 0, 1), "Screen");
    screen->SetCullingMask(1u << 0);
    auto target = engine::RenderTexture::Create(16, 16);
    auto* offscreen = MakeCamera(Color(1, 0, 0), "Offscreen");
    offscreen->SetTargetTexture(target.Get());
    // An empty mask leaves only the background, so the target is plain red. It also keeps the
    // sprite made below, which shows this target, from being drawn into the target it samples.
    offscreen->SetCullingMask(0);
    // Rendered by hand so that the target can be read before any full frame is drawn.
    offscreen->Render();
    const auto drawn = testing_support::CaptureTarget(*target);
    EXPECT_TRUE(PixelNear(drawn, 8, 8, cRed));

    // The target is a texture like any other.
    MakeSprite(target.Get(), {32, 24}, {16, 16});
    auto pixels = RenderAndCapture();
    EXPECT_TRUE(PixelNear(pixels, 32, 24, cRed));
    EXPECT_TRUE(PixelNear(pixels, 4, 4, {0, 0, 255, 255}));
    // ToTexture brings the target's pixels back into a texture that can be read one by one.
    EXPECT_EQ(target->ToTexture()->GetPixel(3, 3), cRed);
}

TEST_F(MaterialTest, APostEffectDrawsTheCameraThroughItsMaterial) {
    auto* camera = MakeCamera(Color(0, 0, 0));
    auto invert =
        Material::Create(Shader::CreateWithStandardVertex("Test/Invert", cInvert, engine::BlendMode::Opaque).Get());
    // The effect works on the camera's finished picture, not on single objects: the red sprite
    // turns cyan and the black background around it turns white.
    camera->SetPostEffect(invert.Get());
    auto red = SolidTexture(cRed);
    MakeSprite(red.Get(), {32, 24}, {16, 16});
    auto pixels = RenderAndCapture();
    testing_support::SavePng(pixels, "MaterialTest.PostEffect");
    EXPECT_TRUE(PixelNear(pixels, 32, 24, {0, 255, 255, 255}));
    EXPECT_TRUE(PixelNear(pixels, 4, 4, {255, 255, 255, 255}));
}

}  // namespace
