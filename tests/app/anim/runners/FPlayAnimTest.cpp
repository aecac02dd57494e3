/*
 * Checks components that start or describe animations, mostly on objects loaded from JSON
 * templates. Instantiate writes the text to a temporary folder, loads it as a template and makes
 * an object from it, so the component factories have to be registered in SetUp first. One test
 * follows a named clip to its start, one reads curves out of a helper, and one asks a runner about
 * an animation it does not have.
 */
#include "anim/runners/FPlayAnim.h"

#include <gtest/gtest.h>

#include "anim/fx/FEffectMarkers.h"
#include "anim/runners/FAnimRunner.h"
#include "anim/runners/FAnimToCurveHelper.h"
#include "engine/anim/Animation.h"
#include "engine/scene/ObjectTemplate.h"
#include "services/relay/FPluginRelay.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace {

class FPlayAnimTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Animation::RegisterFactory();
        game::FEffectFactories::RegisterFactories();
        // Calls at the end of a frame run on the relay's object.
        game::FPluginRelay::Init();
    }
    void TearDown() override {
        // The relay's object belongs to the running engine, so it is reset before the engine goes
        // down.
        game::FPluginRelay::Reset();
        EngineFixture::TearDown();
    }
    engine::Ref<engine::GameObject> Instantiate(std::string_view json) {
        // Gives null when the template does not load, which is why tests assert the object before
        // using it.
        auto prefab = engine::ObjectTemplate::LoadFile(mFolder.Write("Object.json", json));
        return prefab ? prefab->Instantiate() : nullptr;
    }

    testing_support::TempFolder mFolder{"play-anim"};
};

TEST_F(FPlayAnimTest, TheNamedClipStartsAtTheEndOfTheFirstFrame) {
    // Automatic play is off and the wanted clip comes second, so Spin can be playing only because
    // FPlayAnim asked for it by name.
    auto fan = Instantiate(R"({"name": "Fan", "components": [
        {"type": "Animation", "fields": {"playAutomatically": false,
            "clips": [{"name": "Still", "length": 1}, {"name": "Spin", "length": 2, "loop": true}]}},
        {"type": "FPlayAnim", "fields": {"AnimName": "Spin"}}]})");
    ASSERT_TRUE(fan);
    auto* animation = fan->GetComponent<engine::Animation>();
    EXPECT_EQ(fan->GetComponent<game::FPlayAnim>()->AnimName, "Spin");
    StepFrames(1);
    EXPECT_TRUE(animation->IsPlaying("Spin"));
    EXPECT_FALSE(animation->IsPlaying("Still"));
    EXPECT_FLOAT_EQ(animation->State("Spin")->Speed(), 1.0f);
}

TEST_F(FPlayAnimTest, CurveHelpersComeFromTemplatesAndFeedNodeAnimations) {
    // Each key is a pair of time and value. ScaleX has a single key and so stays at 2 for the
    // whole length.
    auto helperObject = Instantiate(R"({"name": "Pop", "components": [{"type": "FAnimToCurveHelper", "fields": {
        "Length": 0.5, "ColorA": [[0, 0], [0.5, 1]], "ScaleX": [[0, 2]], "PositionY": [[0, 1], [0.5, 3]]}}]})");
    ASSERT_TRUE(helperObject);
    auto* helper = helperObject->GetComponent<game::FAnimToCurveHelper>();
    ASSERT_TRUE(helper);
    // The returned pointer is the address of the helper's own field, so it lasts as long as the
    // helper. ScaleZ is found although the template gives it no keys, while a rotation path has no
    // curve and yields null.
    EXPECT_EQ(helper->CurveForPath("material._Color.a"), &helper->ColorA);
    EXPECT_EQ(helper->CurveForPath("m_LocalScale.z"), &helper->ScaleZ);
    EXPECT_EQ(helper->CurveForPath("m_LocalRotation.x"), nullptr);
    auto curves = helper->AsNodeCurves();
    EXPECT_FLOAT_EQ(curves->Length(), 0.5f);
    EXPECT_FLOAT_EQ(curves->Alpha(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(curves->ScaleX(0.25f), 2.0f);
    EXPECT_FLOAT_EQ(curves->PositionY(0.0f), 1.0f);
    // A position curve without keys reads as 0.
    EXPECT_FLOAT_EQ(curves->PositionX(0.3f), 0.0f);
}

TEST_F(FPlayAnimTest, ARunnersHandleReadsNoStateAsStopped) {
    auto model = engine::GameObject::Create("Model");
    auto* runner = model->AddComponent<game::FAnimRunner>();
    EXPECT_EQ(runner->GetCurrentAnimTypeID(), -1);
    EXPECT_FLOAT_EQ(runner->GetAnimationTimeNormalized(), 0.0f);
    // The handle exists even without a state and answers as disabled with no duration, so callers
    // need no null check for it.
    ASSERT_TRUE(runner->StateHandle());
    EXPECT_FALSE(runner->StateHandle()->Enabled());
    EXPECT_FLOAT_EQ(runner->StateHandle()->Duration(), 0.0f);
}

}  // namespace
