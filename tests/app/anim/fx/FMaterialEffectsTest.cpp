/*
 * Checks the helpers that change materials on a tree of drawn objects: swapping shaders for
 * fading, reading and tweening alpha, and forcing a render queue. Each test builds its tree with
 * MakeDrawn, runs one helper on the root, steps frames where the effect needs time, and reads the
 * state back through DrawnWith. Helpers may give an object a material of its own in place of the
 * one it was made with, so a pointer taken earlier can be out of date. FMaterialCleanup is the
 * component that holds such materials, and Tracked looks there.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "anim/fx/FMaterialCleanup.h"
#include "anim/fx/FMaterialPropertyHelper.h"
#include "anim/fx/FSetRenderQueue.h"
#include "anim/fx/FShaderReplacementManager.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "support/FLogCapture.h"
#include "support/RenderFixture.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Material;

// Paints plain white whatever the material's colour, which is enough here because the tests read
// material state and never a pixel.
constexpr const char* cPlainFragment = R"(#version 300 es
precision mediump float;
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// The manager is reset after the shaders are registered and again before the base fixture is torn
// down, so replacements found in one test do not carry over to the next.
class FMaterialEffectsTest : public testing_support::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // The set is incomplete on purpose for the log checks: Mobile/BRDFLit exists without its
        // alpha partner, while Diffuse has one.
        for (const char* name : {"Diffuse", "Transparent/Diffuse", "Standard", "Mobile/BRDFLit", "Other"})
            engine::Shader::CreateWithStandardVertex(name, cPlainFragment, engine::BlendMode::Opaque,
                                                     engine::RenderQueue::cGeometry);
        game::FShaderReplacementManager::Reset();
    }
    void TearDown() override {
        game::FShaderReplacementManager::Reset();
        RenderFixture::TearDown();
    }

    /// An object drawn with a material of its own of the named shader, under `parent`.
    GameObject* MakeDrawn(const char* shader, GameObject* parent = nullptr, std::optional<Color> color = {}) {
        auto object = GameObject::Create(shader, parent);
        auto* renderer = object->AddComponent<engine::MeshRenderer>();
        auto material = Material::Create(shader);
        // Without a colour the material lacks the colour property altogether, a case the alpha
        // test relies on.
        if (color) material->SetMainColor(*color);
        renderer->SetMaterial(material.Get());
        return object.Get();
    }

    /// Frames of a tenth of a second: one frame never advances more than a third.
    void StepFor(double seconds) {
        constexpr double cFrame = 0.1;
        // The small margin absorbs rounding: ten additions of 0.1 give slightly less than 1.0, and
        // without it StepFor(1.0) would take an eleventh step.
        for (double done = 0.0; done < seconds - 1e-9; done += cFrame) StepSeconds(cFrame);
    }

    static Material* DrawnWith(GameObject& object) {
        return object.GetComponent<engine::MeshRenderer>()->GetMaterial();
    }

    // True when the object's own cleanup component holds the very material it is drawn with now,
    // compared by pointer. An object without the component counts as untracked.
    static bool Tracked(GameObject& object) {
        auto* cleanup = object.GetComponent<game::FMaterialCleanup>();
        if (!cleanup) return false;
        const auto& held = cleanup->Materials();
        return std::any_of(held.begin(), held.end(), [&](const auto& m) { return m.Get() == DrawnWith(object); });
    }
};

TEST_F(FMaterialEffectsTest, FadingShadersSwapOrSwitchTheirBlending) {
    testing_support::FLogCapture log;
    GameObject* diffuse = MakeDrawn("Diffuse");
    GameObject* standard = MakeDrawn("Standard", diffuse);
    // The three objects form a chain, so one call on the first must reach a child and a
    // grandchild.
    GameObject* other = MakeDrawn("Other", standard);
    Material* shared = DrawnWith(*diffuse);
    game::FShaderReplacementExtensions::SetAlphaShaderRecursive(*diffuse);

    // The object gets a different material and the shared one keeps its shader, so other users of
    // the shared one would not start fading with it.
    EXPECT_NE(DrawnWith(*diffuse), shared);
    EXPECT_EQ(shared->GetShader()->Name(), "Diffuse");
    EXPECT_EQ(DrawnWith(*diffuse)->GetShader()->Name(), "Transparent/Diffuse");
    EXPECT_FALSE(DrawnWith(*diffuse)->IsKeywordEnabled("_ALPHABLEND_ON"));

    Material& fixed = *DrawnWith(*standard);
    // Standard keeps its shader and is made transparent through its properties, keywords, queue
    // and blend mode. Diffuse above needed no keyword because its shader was swapped.
    EXPECT_EQ(fixed.GetShader()->Name(), "Standard");
    EXPECT_FLOAT_EQ(fixed.GetFloat("_SrcBlend"), 5.0f);
    EXPECT_FLOAT_EQ(fixed.GetFloat("_DstBlend"), 10.0f);
    EXPECT_FLOAT_EQ(fixed.GetFloat("_ZWrite"), 0.0f);
    EXPECT_TRUE(fixed.IsKeywordEnabled("_ALPHABLEND_ON"));
    EXPECT_FALSE(fixed.IsKeywordEnabled("_ALPHATEST_ON"));
    EXPECT_EQ(fixed.RenderQueueValue(), 3000);
    EXPECT_EQ(fixed.Blend(), engine::BlendMode::Alpha);

    // A shader with no replacement stays as it is, yet its object still ends up with a tracked
    // material.
    EXPECT_EQ(DrawnWith(*other)->GetShader()->Name(), "Other");
    for (GameObject* object : {diffuse, standard, other}) EXPECT_TRUE(Tracked(*object)) << object->Name();

    // Missing shaders are named once each, by the first missing name of their row.
    const auto errors = log.Texts("error");
    auto logged = [&](const std::string& text) { return std::count(errors.begin(), errors.end(), text); };
    EXPECT_EQ(logged("could not find shader: Mobile/BRDFLit_Alpha"), 1);
    EXPECT_EQ(logged("could not find shader: Wrenfield/WFD3DUnlit"), 1);
    // The count is zero because the row's first name was already missing and was the one reported.
    EXPECT_EQ(logged("could not find shader: Wrenfield/WFD3DUnlitTransparent"), 0);
    EXPECT_EQ(logged("could not find shader: Standard (Specular setup)"), 1);
    EXPECT_EQ(logged("could not find shader: Transparent/Diffuse"), 0);
}

TEST_F(FMaterialEffectsTest, AlphaOfATreeReadsTheFirstColourAndSetsEveryOne) {
    GameObject* root = MakeDrawn("Other");
    auto* helper = root->AddComponent<game::FMaterialPropertyHelper>();
    EXPECT_FLOAT_EQ(helper->Alpha(), 1.0f);

    GameObject* red = MakeDrawn("Other", root, Color(1, 0, 0, 0.8f));
    GameObject* green = MakeDrawn("Other", red, Color(0, 1, 0, 0.5f));
    // The helper was added before these children, so it searches the tree at the time of the call.
    // It passes over the colourless root and takes red's 0.8, not green's 0.5.
    EXPECT_FLOAT_EQ(helper->Alpha(), 0.8f);
    helper->SetAlpha(0.25f);
    EXPECT_EQ(DrawnWith(*red)->MainColor(), Color(1, 0, 0, 0.25f));
    EXPECT_EQ(DrawnWith(*green)->MainColor(), Color(0, 1, 0, 0.25f));
    // Setting alpha must not give a colour to a material that had none.
    EXPECT_FALSE(DrawnWith(*root)->HasProperty(Material::cColor));
}

TEST_F(FMaterialEffectsTest, FadesTweenTheAlphaAndMayDisable) {
    GameObject* root = MakeDrawn("Other", nullptr, Color(1, 1, 1, 1));
    // The arguments are the seconds, the starting alpha and the final alpha. The start value
    // applies at once, before a frame has run.
    game::FMaterialPropertyHelperExtensions::FadeAlphaRecursive(*root, 1.0f, 0.5f, 0.0f);
    EXPECT_FLOAT_EQ(DrawnWith(*root)->MainColor().a, 0.5f);
    StepFor(0.5);
    // Halfway from 0.5 to 0 is 0.25. A 0.1 second frame moves the alpha by 0.05, so the tolerance
    // is smaller than one frame's step.
    EXPECT_NEAR(DrawnWith(*root)->MainColor().a, 0.25f, 0.03f);
    game::FMaterialPropertyHelperExtensions::StopAllMaterialHelperTweens(*root);
    const float stopped = DrawnWith(*root)->MainColor().a;
    StepFor(1.0);
    EXPECT_FLOAT_EQ(DrawnWith(*root)->MainColor().a, stopped);

    game::FMaterialPropertyHelperExtensions::FadeAlphaRecursiveAndDisable(*root, 0.5f, 0.0f);
    // One second is twice the fade's length, which leaves room for the object to be disabled after
    // the alpha reaches 0.
    StepFor(1.0);
    EXPECT_FLOAT_EQ(DrawnWith(*root)->MainColor().a, 0.0f);
    EXPECT_FALSE(root->ActiveSelf());
}

TEST_F(FMaterialEffectsTest, ARenderQueueHoldsForChildrenAddedLater) {
    GameObject* root = MakeDrawn("Other");
    root->AddComponent<game::FSetRenderQueue>();
    StepFrames(1);
    EXPECT_EQ(DrawnWith(*root)->RenderQueueValue(), 4000);
    GameObject* late = MakeDrawn("Other", root);
    StepFrames(1);
    EXPECT_EQ(DrawnWith(*late)->RenderQueueValue(), 4000);
    // After two frames the root's cleanup still holds one material, so repeating the work neither
    // copies the root's material again nor adds the child's to this list.
    EXPECT_EQ(root->GetComponent<game::FMaterialCleanup>()->Materials().size(), 1u);
}

}  // namespace
