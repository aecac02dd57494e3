#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <glm/gtc/quaternion.hpp>

#include "engine/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Light.h"
#include "engine/render/LightProbeGroup.h"
#include "engine/render/Lighting.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShapes.h"
#include "engine/scene/ComponentFactories.h"
#include "engine/scene/ComponentFields.h"
#include "support/RenderFixture.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::Vector3;
using testing_support::PixelNear;

constexpr float cPixelsPerUnit = 32.0f;

class LightingTest : public testing_support::RenderFixture {
protected:
    void TearDown() override {
        engine::Screen::Reset();
        RenderFixture::TearDown();
    }

    engine::Light* MakeLight(engine::LightType type, Vector3 position, float intensity, float range = 10.0f) {
        auto object = engine::GameObject::Create("Light");
        object->SetPosition(position);
        auto* light = object->AddComponent<engine::Light>();
        light->Type = type;
        light->Intensity = intensity;
        light->Range = range;
        return light;
    }

    // A directional light whose rays leave +z turned by `degrees` about the y axis (towards +x).
    engine::Light* MakeSun(float degrees, float intensity) {
        auto* sun = MakeLight(engine::LightType::Directional, Vector3(0.0f), intensity);
        sun->Go().SetRotation(glm::angleAxis(glm::radians(degrees), Vector3(0.0f, 1.0f, 0.0f)));
        return sun;
    }

    static std::uint8_t Byte(float value) { return static_cast<std::uint8_t>(std::lround(value * 255.0f)); }
    static Color32 Grey(float value) { return {Byte(value), Byte(value), Byte(value), 255}; }
};

// The top quad faces the camera and the light before it; the bottom one's normals face away, so only its
// uploaded normals keep it at the ambient.
TEST_F(LightingTest, PointLightFallsOffWithDistanceAndStopsAtItsRange) {
    engine::Lighting::SetAmbient({0.1f, 0.1f, 0.1f});
    MakeCamera();
    MakeLitQuad({32, 36}, {64, 24});
    MakeLitQuad({32, 12}, {64, 24}, 0.0f, Color::White(), {0.0f, 0.0f, 1.0f});
    // Half a unit before the top quad's left end, reaching 1.5 units.
    auto* light = MakeLight(engine::LightType::Point, PixelToWorld({8, 36}, -0.5f), 1.0f, 1.5f);

    const auto lit = RenderAndCapture();
    testing_support::SavePng(lit, "LightingTest.PointLight");
    // Straight before the light: d = 0.5, falloff (1 - 1/9)^2.
    EXPECT_TRUE(PixelNear(lit, 8, 36, Grey(0.1f + 64.0f / 81.0f), 4));
    // 0.75 units along: d = 0.9, falloff 0.4096, n.l = 0.5 / 0.9.
    EXPECT_TRUE(PixelNear(lit, 32, 36, Grey(0.1f + 0.4096f * 0.5f / 0.9014f), 4));
    // Beyond the range nothing is added.
    EXPECT_TRUE(PixelNear(lit, 62, 36, Grey(0.1f), 1));
    EXPECT_TRUE(PixelNear(lit, 8, 12, Grey(0.1f), 1));

    light->Intensity = 0.0f;
    EXPECT_TRUE(PixelNear(RenderAndCapture(), 8, 36, Grey(0.1f), 1));
}

TEST_F(LightingTest, AmbientAndEmissionWithoutLightsAndUnlitDrawsAsBefore) {
    engine::Lighting::SetAmbient({0.5f, 0.5f, 0.5f});
    MakeCamera();
    auto* lit = MakeLitQuad({16, 24}, {16, 16}, 0.0f, {1.0f, 0.0f, 0.0f});
    lit->GetMaterial()->SetColor("_EmissionColor", {0.0f, 0.0f, 0.5f});
    // The same colour through the unlit shader, beside it and under a light that reaches it.
    auto* unlit = MakeLitQuad({48, 24}, {16, 16}, 0.0f, {1.0f, 0.0f, 0.0f});
    unlit->GetMaterial()->SetShader(engine::Shader::Find("Engine/UnlitColor"));
    MakeLight(engine::LightType::Point, PixelToWorld({48, 24}, -0.5f), 1.0f, 1.0f);

    const auto pixels = RenderAndCapture();
    EXPECT_TRUE(PixelNear(pixels, 16, 24, {128, 0, 128, 255}, 1));
    EXPECT_TRUE(PixelNear(pixels, 48, 24, {255, 0, 0, 255}, 0));
}

// The light travels along +x and +z: a caster half a unit before the receiver throws its shadow half a unit
// (16 pixels) to its right.
TEST_F(LightingTest, ShadowsFollowTheFlagsAndTheQualityLevel) {
    struct Case {
        const char* name;
        bool casts;
        bool receives;
        int quality;
        bool shadowed;
    };
    const Case cases[] = {
        {"casts and receives", true, true, 2, true},
        {"medium map", true, true, 1, true},
        {"highest map", true, true, 3, true},
        {"caster does not cast", false, true, 2, false},
        {"receiver does not receive", true, false, 2, false},
        {"lowest quality: no shadows", true, true, 0, false},
    };
    engine::Lighting::SetAmbient({0.1f, 0.1f, 0.1f});
    MakeCamera();
    MakeSun(45.0f, 1.0f);
    auto* receiver = MakeLitQuad({32, 24}, {64, 48});
    auto casterObject = engine::GameObject::Create("Caster");
    casterObject->SetPosition(PixelToWorld({16, 24}, -0.5f));
    casterObject->SetLocalScale(Vector3(8.0f / cPixelsPerUnit));
    auto* caster = casterObject->AddComponent<engine::MeshRenderer>();
    caster->SetMesh(engine::MeshShapes::Sphere().Get());
    caster->SetMaterial(engine::Material::Create("Engine/UnlitColor").Get());
    const float lit = 0.1f + std::sqrt(0.5f);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        caster->CastShadows = c.casts;
        receiver->ReceiveShadows = c.receives;
        engine::Screen::SetQualityLevel(c.quality);
        const auto pixels = RenderAndCapture();
        if (&c == cases) testing_support::SavePng(pixels, "LightingTest.Shadow");
        EXPECT_TRUE(PixelNear(pixels, 32, 24, Grey(c.shadowed ? 0.1f : lit), 2));
        // Away from the shadow, and at the edges of the fitted map, the receiver is lit.
        EXPECT_TRUE(PixelNear(pixels, 48, 24, Grey(lit), 2));
        EXPECT_TRUE(PixelNear(pixels, 1, 1, Grey(lit), 2));
        EXPECT_TRUE(PixelNear(pixels, 62, 46, Grey(lit), 2));
    }
}

TEST_F(LightingTest, ProbesGiveTheAmbientWeightedByNearness) {
    engine::Lighting::SetAmbient({0.2f, 0.2f, 0.2f});
    MakeCamera();
    auto probes = engine::GameObject::Create("Probes");
    auto* group = probes->AddComponent<engine::LightProbeGroup>();
    // Probes one unit left and right of the group, which stands on the upper row of quads.
    probes->SetPosition(PixelToWorld({32, 40}));
    group->Probes = {{{-1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}}, {{1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}}};
    MakeLitQuad({0, 40}, {8, 8});                           // on the red probe
    MakeLitQuad({16, 40}, {8, 8});                          // a quarter of the way: 9 parts red to 1 blue
    MakeLitQuad({32, 40}, {8, 8});                          // midway
    MakeLitQuad({32, 12}, {8, 8})->UseLightProbes = false;  // the scene's ambient

    const auto pixels = RenderAndCapture();
    EXPECT_TRUE(PixelNear(pixels, 1, 40, {255, 0, 0, 255}, 1));
    EXPECT_TRUE(PixelNear(pixels, 16, 40, {230, 0, 26, 255}, 1));
    EXPECT_TRUE(PixelNear(pixels, 32, 40, {128, 0, 128, 255}, 1));
    EXPECT_TRUE(PixelNear(pixels, 32, 12, Grey(0.2f), 1));

    group->SetEnabled(false);
    EXPECT_TRUE(PixelNear(RenderAndCapture(), 32, 40, Grey(0.2f), 1));
}

// A command buffer that draws a renderer with a lit material lights it as the camera would.
TEST_F(LightingTest, ACommandBufferDrawsALitMaterialWithTheLights) {
    engine::Lighting::SetAmbient({0.1f, 0.1f, 0.1f});
    auto* camera = MakeCamera();
    auto* quad = MakeLitQuad({32, 24}, {64, 48});
    quad->SetEnabled(false);
    MakeLight(engine::LightType::Point, PixelToWorld({32, 24}, -0.5f), 1.0f, 1.0f);
    auto buffer = engine::CommandBuffer::Create("Lit");
    buffer->DrawRenderer(quad, quad->GetMaterial());
    camera->AddCommandBuffer(engine::CameraEvent::AfterEverything, buffer.Get());
    // Straight before the light: d = 0.5 of a range of 1, falloff (3/4)^2.
    EXPECT_TRUE(PixelNear(RenderAndCapture(), 32, 24, Grey(0.1f + 0.5625f), 2));
}

TEST_F(LightingTest, FactoriesReadTheLightTypeAndProbes) {
    engine::Light::RegisterFactory();
    engine::LightProbeGroup::RegisterFactory();
    const auto make = [](const char* type, const char* json) {
        const auto fields = nlohmann::ordered_json::parse(json);
        return (*engine::ComponentFactories::Find(type))(engine::ComponentFields(fields, nullptr));
    };
    auto sun = make("Light", R"({"type": "directional", "intensity": 0.5})");
    EXPECT_EQ(static_cast<engine::Light*>(sun.Get())->Type, engine::LightType::Directional);
    EXPECT_EQ(static_cast<engine::Light*>(make("Light", "{}").Get())->Type, engine::LightType::Point);
    EXPECT_THROW(make("Light", R"({"type": "spot"})"), std::runtime_error);
    auto group = make("LightProbeGroup", R"({"probes": [{"position": [1, 2], "ambient": [0, 1, 0]}]})");
    const auto& probes = static_cast<engine::LightProbeGroup*>(group.Get())->Probes;
    ASSERT_EQ(probes.size(), 1u);
    EXPECT_EQ(probes[0].position, Vector3(1.0f, 2.0f, 0.0f));
    EXPECT_EQ(probes[0].ambient, Color(0.0f, 1.0f, 0.0f));
}

}  // namespace
