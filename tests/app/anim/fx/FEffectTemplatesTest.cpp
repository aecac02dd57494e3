/*
 * Builds effects from JSON templates and checks that the settings written there arrive in the
 * components' fields. Each test hands its JSON to the fixture, which writes it to a temporary
 * file, loads it and instantiates it, so parsing, child objects and links between objects are
 * exercised together. Some results are checked as soon as the object is returned, such as the
 * beam's renderer or the freed collision plane; the light's link and the destroyed floor are
 * looked at after a stepped frame.
 */
#include <gtest/gtest.h>

#include "anim/fx/FAnimateUVOffset.h"
#include "anim/fx/FBeamRenderer.h"
#include "anim/fx/FEffectMarkers.h"
#include "anim/fx/FFXTimer.h"
#include "anim/fx/FLightFlicker.h"
#include "anim/fx/FLineRendererNoBillboard.h"
#include "anim/fx/FParabolicMotion.h"
#include "anim/fx/FParticleCollisionPlane.h"
#include "anim/fx/FSetRenderQueue.h"
#include "anim/fx/FSmallBehaviours.h"
#include "anim/fx/Pixelate.h"
#include "core/FCoreUtil.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ObjectTemplate.h"
#include "support/RenderFixture.h"
#include "support/TempFolder.h"

namespace {

class FEffectTemplatesTest : public testing_support::RenderFixture {
protected:
    // The engine comes up first, then the factories: a template names its components by type, so
    // those types have to be registered before anything is instantiated.
    void SetUp() override {
        RenderFixture::SetUp();
        game::FEffectFactories::RegisterFactories();
        engine::Light::RegisterFactory();
    }

    // Gives null when the template can't be loaded, so callers assert the result before using it.
    engine::Ref<engine::GameObject> Instantiate(std::string_view json) {
        auto prefab = engine::ObjectTemplate::LoadFile(mFolder.Write("Effect.json", json));
        return prefab ? prefab->Instantiate() : nullptr;
    }

    testing_support::TempFolder mFolder{"effects"};
};

TEST_F(FEffectTemplatesTest, EffectsComeFromTemplatesWithTheirSettings) {
    // Enumerations are written as numbers, and colours as hex text or as a list of channels.
    // TextureMode 1 has to come out as Stretch and SimulationSpace 1 as Local.
    auto effect = Instantiate(R"({"name": "Effect", "components": [
        {"type": "FBeamRenderer", "fields": {"SegmentLength": 0.5, "TextureMode": 1, "TextureSheetTilesU": 4,
            "OverallColor": "FF8000", "Material": {"shader": "Engine/Sprite", "color": [0, 1, 0]}}},
        {"type": "FSetRenderQueue", "fields": {"RenderQueue": 3100}},
        {"type": "FEditorTempObject"}],
      "children": [{"name": "Line", "components": [
        {"type": "FLineRendererNoBillboard", "fields": {"Width": 0.3, "EmitDistance": 0.2, "SimulationSpace": 1,
            "UpVector": [0, 0, 1]}}]}]})");
    ASSERT_TRUE(effect);
    auto* beam = effect->GetComponent<game::FBeamRenderer>();
    ASSERT_TRUE(beam);
    EXPECT_FLOAT_EQ(beam->SegmentLength, 0.5f);
    EXPECT_EQ(beam->TextureMode, game::FBeamRenderer::TextureModes::Stretch);
    EXPECT_EQ(beam->TextureSheetTilesU, 4);
    // The middle byte of FF8000 is 80 hex, 128 of 255, so green is about 0.502 and not exactly one
    // half.
    EXPECT_FLOAT_EQ(beam->OverallColor.g, 128.0f / 255.0f);
    ASSERT_TRUE(beam->Material);
    EXPECT_EQ(beam->Material->MainColor(), engine::Color(0, 1, 0));
    // The beam's renderer took the template's material and the beam's own mesh.
    auto* renderer = effect->GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(renderer);
    EXPECT_EQ(renderer->GetMaterial(), beam->Material.Get());
    EXPECT_EQ(renderer->GetMesh(), beam->GetMesh());
    EXPECT_EQ(effect->GetComponent<game::FSetRenderQueue>()->RenderQueue, 3100);
    EXPECT_TRUE(effect->GetComponent<game::FEditorTempObject>());

    auto* line = effect->Find("Line")->GetComponent<game::FLineRendererNoBillboard>();
    ASSERT_TRUE(line);
    EXPECT_FLOAT_EQ(line->Width, 0.3f);
    EXPECT_FLOAT_EQ(line->EmitDistance, 0.2f);
    EXPECT_EQ(line->SimulationSpace, game::FLineRendererNoBillboard::SimulationSpaceTypes::Local);
    EXPECT_EQ(line->UpVector, engine::Vector3(0, 0, 1));
}

TEST_F(FEffectTemplatesTest, ACollisionPlaneStaysWhereItWasAndGoesWithItsComponent) {
    // The plane's path starts at the effect's own name. Floor sits at local (0, -1, 0) below a
    // root at (2, 0, 0), which puts it at (2, -1, 0) in the world.
    auto effect = Instantiate(R"({"name": "Sparks", "position": [2, 0, 0], "components": [
        {"type": "FParticleCollisionPlane", "fields": {"Plane": "Sparks/Floor"}}],
      "children": [{"name": "Floor", "position": [0, -1, 0]}]})");
    ASSERT_TRUE(effect);
    auto* collision = effect->GetComponent<game::FParticleCollisionPlane>();
    ASSERT_TRUE(collision && collision->Plane);
    engine::GameObject* floor = collision->Plane.Get();
    // By the time the effect is returned the floor has left its tree, keeping its world position.
    EXPECT_EQ(floor->Parent(), nullptr);
    EXPECT_EQ(floor->Position(), engine::Vector3(2, -1, 0));
    // Had it still been a child, this move would have carried the floor to (5, -1, 0).
    effect->SetPosition({5, 0, 0});
    EXPECT_EQ(floor->Position(), engine::Vector3(2, -1, 0));
    // A weak link, because the raw pointer can't tell whether the floor still exists.
    const engine::Weak<engine::GameObject> floorLink(floor);
    collision->Destroy();
    StepFrames(1);
    // The floor went with the component: destroyed, and by now freed.
    EXPECT_EQ(floorLink.Get(), nullptr);
}

TEST_F(FEffectTemplatesTest, ACollisionPlaneThatIsNotSetIsReported) {
    std::vector<std::string> warnings;
    // The handler writes into a local vector by reference, so it is cleared before the assertions,
    // which may leave the test early. The warning therefore has to come while the effect is being
    // instantiated.
    core::FCoreUtil::LogWarningHandler = [&warnings](std::string_view text) { warnings.emplace_back(text); };
    auto effect = Instantiate(R"({"name": "Sparks", "components": [{"type": "FParticleCollisionPlane"}]})");
    core::FCoreUtil::LogWarningHandler = nullptr;
    ASSERT_TRUE(effect);
    // Stops the test if nothing was logged; indexing an empty vector below would be undefined.
    ASSERT_FALSE(warnings.empty());
    EXPECT_TRUE(
        warnings[0].starts_with("Assertion failed: No collision plane set up for FParticleCollisionPlane in Sparks"));
    effect->GetComponent<game::FParticleCollisionPlane>()->Destroy();
    StepFrames(1);
}

TEST_F(FEffectTemplatesTest, SmallBehavioursAndLightsComeWithTheirSettings) {
    // RotationType 0 has to be read as Full and StartState 2 as Random.
    auto effect = Instantiate(R"({"name": "Shrine", "components": [
        {"type": "FBillboard", "fields": {"RotationType": 0}},
        {"type": "FParabolicMotion", "fields": {"FinalPosition": [1, 2, 3], "MaxHeight": 4, "FlightTime": 0.5,
            "DestroyWhenDone": false, "InitOnStart": false}},
        {"type": "FAnimateUVOffset", "fields": {"UVAnimationRate": [0.5, 0], "Textures": ["_Foam"], "AnimSpeed": 2}},
        {"type": "FFXTimer", "fields": {"StartState": 2, "MinSecondsActive": 3}},
        {"type": "Pixelate", "fields": {"BlockSize": 6}},
        {"type": "FLightFlicker", "fields": {"LightToControl": "Shrine/Lamp", "MaxIntensity": 5}}],
      "children": [{"name": "Lamp", "components": [{"type": "Light"}]}]})");
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->GetComponent<game::FBillboard>()->RotationType, game::FBillboard::RotationTypes::Full);
    auto* arc = effect->GetComponent<game::FParabolicMotion>();
    EXPECT_EQ(arc->FinalPosition, engine::Vector3(1, 2, 3));
    EXPECT_FLOAT_EQ(arc->FlightTime, 0.5f);
    EXPECT_FALSE(arc->DestroyWhenDone);
    EXPECT_FALSE(arc->InitOnStart);
    auto* scroll = effect->GetComponent<game::FAnimateUVOffset>();
    EXPECT_EQ(scroll->UVAnimationRate, engine::Vector2(0.5f, 0.0f));
    EXPECT_EQ(scroll->Textures, std::vector<std::string>{"_Foam"});
    EXPECT_FLOAT_EQ(scroll->AnimSpeed, 2.0f);
    EXPECT_EQ(effect->GetComponent<game::FFXTimer>()->StartState, game::FFXTimer::StartStates::Random);
    EXPECT_EQ(effect->GetComponent<game::Pixelate>()->BlockSize, 6);
    auto* flicker = effect->GetComponent<game::FLightFlicker>();
    // The lamp's light is made after the flicker that names it, and taken when the flicker starts.
    StepFrames(1);
    auto* lamp = effect->Find("Lamp")->GetComponent<engine::Light>();
    ASSERT_NE(lamp, nullptr);
    // The path names an object, but the link resolves to the Light component on it.
    EXPECT_EQ(flicker->LightToControl.Get(), lamp);
    EXPECT_FLOAT_EQ(flicker->MaxIntensity, 5.0f);
}

}  // namespace
