/*
 * Covers what effect code builds on: the camera's and renderers' callbacks, material keywords,
 * colour gradients and animation curves. The callback test needs a real render and records the
 * calls in one shared list, so their order can be compared; the gradient and curve tests only
 * evaluate values and use no fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Gradient.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "support/RenderFixture.h"

namespace {

using engine::Color;

class EffectHooksTest : public testing_support::RenderFixture {};

TEST_F(EffectHooksTest, PreCullComesFirstAndEachDrawnRendererHearsOfTheCamera) {
    engine::Camera* camera = MakeCamera();
    std::vector<std::string> heard;
    // Registered before the pre-cull probe on purpose of the check: the expected order has to come
    // from the render, not from the order of registration.
    camera->PreRender().Add(camera, "probe", [&heard](engine::Camera*) { heard.push_back("pre-render"); });
    camera->PreCull().Add(camera, "probe", [&heard](engine::Camera*) { heard.push_back("pre-cull"); });
    auto makeRenderer = [&](const std::string& name, int layer) {
        auto object = engine::GameObject::Create(name);
        object->SetLayer(layer);
        auto* renderer = object->AddComponent<engine::MeshRenderer>();
        renderer->SetMaterial(engine::Material::Shared("Engine/Sprite"));
        // The name is captured by value, since the parameter is gone by the time the camera draws;
        // heard is captured by reference and outlives the render.
        renderer->WillRender().Add(renderer, "probe", [&heard, name, camera](engine::Camera* drawing) {
            EXPECT_EQ(drawing, camera);
            heard.push_back(name);
        });
    };
    makeRenderer("seen", 0);
    makeRenderer("culled", 3);
    // Only bit 0 is set, so the renderer on layer 3 is left out and its WillRender callback stays
    // silent.
    camera->SetCullingMask(1u << 0);
    RenderAndCapture();
    EXPECT_EQ(heard, (std::vector<std::string>{"pre-cull", "pre-render", "seen"}));
}

TEST_F(EffectHooksTest, KeywordsGoWithACopy) {
    auto material = engine::Material::Create("Engine/Sprite");
    material->EnableKeyword("_ALPHABLEND_ON");
    material->EnableKeyword("_ALPHATEST_ON");
    material->DisableKeyword("_ALPHATEST_ON");
    auto copy = engine::Material::Copy(*material);
    EXPECT_TRUE(copy->IsKeywordEnabled("_ALPHABLEND_ON"));
    EXPECT_FALSE(copy->IsKeywordEnabled("_ALPHATEST_ON"));
}

TEST(GradientTest, KeysBlendAndHoldPastTheEnds) {
    engine::Gradient gradient;
    EXPECT_EQ(gradient.Evaluate(0.3f), Color::White());
    // The colour keys are given out of order, blue at 1 before red at 0. At 0.25 the blend is 0.75
    // red and 0.25 blue; the single alpha key, 0 at time 0.5, holds for all times.
    gradient.SetKeys({{Color(0, 0, 1), 1.0f}, {Color(1, 0, 0), 0.0f}}, {{0.0f, 0.5f}});
    const struct {
        float time;
        Color expected;
    } cases[] = {{-1.0f, {1, 0, 0, 0}}, {0.25f, {0.75f, 0, 0.25f, 0}}, {2.0f, {0, 0, 1, 0}}};
    for (const auto& c : cases) {
        const Color color = gradient.Evaluate(c.time);
        EXPECT_FLOAT_EQ(color.r, c.expected.r) << c.time;
        EXPECT_FLOAT_EQ(color.b, c.expected.b) << c.time;
        EXPECT_FLOAT_EQ(color.a, c.expected.a) << c.time;
    }
}

TEST(AnimationCurveTest, LinearCurvesAreStraightAndKeysAreHit) {
    // From value 1 at time 0 to value 3 at time 2, so time 1 gives 2; times outside hold the end
    // values.
    const auto line = engine::AnimationCurve::Linear(0.0f, 1.0f, 2.0f, 3.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(1.0f), 2.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(-5.0f), 1.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(5.0f), 3.0f);
    // Flat tangents ease in and out: a quarter of the way gives less than a quarter of the rise.
    const engine::AnimationCurve eased({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    EXPECT_FLOAT_EQ(eased.Evaluate(0.5f), 0.5f);
    EXPECT_LT(eased.Evaluate(0.25f), 0.25f);
    EXPECT_FLOAT_EQ(engine::AnimationCurve().Evaluate(0.5f), 0.0f);
}

}  // namespace
