/*
 * Plays clips on game objects and reads back the position, scale or colour they write. A clip
 * holds curves, each bound to a child path and a property name, with an empty path meaning the
 * object itself; the Animation component applies them as frames are stepped. The first three tests
 * build their clips in code, the last one loads them from a JSON template.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/EngineLoaders.h"
#include "engine/scene/ObjectTemplate.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace {

using engine::Animation;
using engine::AnimationClip;
using engine::AnimationCurve;
using engine::GameObject;

class AnimationTest : public testing_support::EngineFixture {
protected:
    /// A clip that moves the object along x from 0 to `length` over its length.
    static engine::Ref<AnimationClip> Slide(std::string name, float length, bool loop = false, float scale = 1.0f) {
        auto clip = AnimationClip::Create(std::move(name), length, loop);
        // With the default scale x equals the clip's time in seconds, so the tests can read the
        // playback position straight from the object.
        clip->AddCurve("", "m_LocalPosition.x", AnimationCurve::Linear(0.0f, 0.0f, length, length * scale));
        return clip;
    }
};

TEST_F(AnimationTest, AClipThatDoesNotLoopShowsItsEndAndStops) {
    auto object = GameObject::Create("Door");
    auto* animation = object->AddComponent<Animation>();
    animation->PlayAutomatically = false;
    animation->AddClip(Slide("Open", 1.0f).Get());
    ASSERT_TRUE(animation->Play("Open"));
    StepSeconds(0.25);
    EXPECT_NEAR(object->LocalPosition().x, 0.25f, 1e-4f);
    EXPECT_TRUE(animation->IsPlaying("Open"));
    // Brings the total to 1.25 s, past the clip's end at 1 s, where x must rest at 1 instead of
    // running on.
    for (int i = 0; i < 4; ++i) StepSeconds(0.25);
    EXPECT_FLOAT_EQ(object->LocalPosition().x, 1.0f);
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_FALSE(animation->Play("Missing"));
}

TEST_F(AnimationTest, ALoopingClipWrapsAndItsTimeKeepsCounting) {
    auto object = GameObject::Create("Fan");
    auto* animation = object->AddComponent<Animation>();
    animation->AddClip(Slide("Turn", 1.0f, true).Get());
    StepFrames(1);  // Start plays the default clip.
    for (int i = 0; i < 5; ++i) StepSeconds(0.25);
    ASSERT_TRUE(animation->IsPlaying("Turn"));
    // NormalizedTime does not wrap, the sampled position does: 1.25 turns give x = 0.25. The
    // tolerance of 0.02 has room for the opening frame of 1/60 s.
    EXPECT_NEAR(animation->State("Turn")->NormalizedTime(), 1.25f, 0.02f);
    EXPECT_NEAR(object->LocalPosition().x, 0.25f, 0.02f);
}

TEST_F(AnimationTest, ACrossFadeBlendsBothClipsAndStopsTheOldOne) {
    auto object = GameObject::Create("Arm");
    auto* animation = object->AddComponent<Animation>();
    animation->PlayAutomatically = false;
    // Two clips that hold x at 0 and at 4.
    auto low = AnimationClip::Create("Low", 10.0f);
    low->AddCurve("", "m_LocalPosition.x", AnimationCurve::Linear(0.0f, 0.0f, 10.0f, 0.0f));
    auto high = AnimationClip::Create("High", 10.0f);
    high->AddCurve("", "m_LocalPosition.x", AnimationCurve::Linear(0.0f, 4.0f, 10.0f, 4.0f));
    animation->AddClip(low.Get());
    animation->AddClip(high.Get());
    animation->Play("Low");
    animation->CrossFade("High", 0.5f);
    // Half of the 0.5 s fade has passed, so the weights are even: 0.5 * 0 + 0.5 * 4 = 2.
    StepSeconds(0.25);
    EXPECT_NEAR(object->LocalPosition().x, 2.0f, 0.05f);
    StepSeconds(0.25);
    // Takes the fade to 0.6 s, clearly past its end at 0.5 s.
    StepSeconds(0.1);
    EXPECT_FALSE(animation->IsPlaying("Low"));
    EXPECT_FLOAT_EQ(animation->State("High")->Weight(), 1.0f);
    EXPECT_FLOAT_EQ(object->LocalPosition().x, 4.0f);
}

TEST_F(AnimationTest, ClipsComeFromTemplatesAndDriveChildrenAndMaterials) {
    // Has to come before the template is used, so that the type name "Animation" in it can be
    // turned into a component.
    engine::RegisterEngineComponentFactories();
    testing_support::TempFolder folder("animation");
    auto prefab = engine::ObjectTemplate::LoadFile(folder.Write("Lamp.json", R"({"name": "Lamp",
      "components": [{"type": "Animation", "fields": {"clip": "Glow", "clips": [{"name": "Glow", "length": 1,
          "curves": [{"path": "Bulb", "property": "material._Color.g", "keys": [[0, 0], [1, 1]]},
                     {"path": "Bulb", "property": "m_LocalScale.y", "keys": [[0, 2]]}]}]}}],
      "children": [{"name": "Bulb"}]})"));
    ASSERT_TRUE(prefab);
    auto lamp = prefab->Instantiate();
    auto* renderer = lamp->Find("Bulb")->AddComponent<engine::MeshRenderer>();
    auto shared = engine::Material::Create(static_cast<engine::Shader*>(nullptr));
    renderer->SetMaterial(shared.Get());
    StepFrames(1);
    // Read after Start has begun the clip, so that the expected value does not depend on how far
    // the first frame moved it.
    const float started = lamp->GetComponent<Animation>()->State("Glow")->Time();
    StepSeconds(0.25);
    StepSeconds(0.25);
    // Both keys are flat: the curve is the smooth step between them.
    const float t = started + 0.5f;
    // For t = 0.5 the formula gives 0.25 * 2 = 0.5.
    EXPECT_NEAR(renderer->GetMaterial()->MainColor().g, t * t * (3.0f - 2.0f * t), 1e-3f);
    // The clip changes the renderer's own copy, not the shared material.
    EXPECT_NE(renderer->GetMaterial(), shared.Get());
    // A curve with a single key holds that key's value, here 2, wherever the clip stands.
    EXPECT_FLOAT_EQ(lamp->Find("Bulb")->LocalScale().y, 2.0f);
}

}  // namespace
