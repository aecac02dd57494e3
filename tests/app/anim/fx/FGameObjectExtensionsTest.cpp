/*
 * Exercises a toolbox of static helpers that walk a tree of game objects: searching, playing
 * clips, stopping and restarting effects, changing materials, attaching objects and handing over
 * resources. The tests build small trees by hand and often compare pointers as well as values,
 * since what matters is which object or material is found, shared or copied. Helpers that load by
 * name read JSON files written into a temporary assets folder, and failed loads are checked
 * through captured log text. Frames are stepped where a destruction has to be carried out first.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "anim/fx/FEffectMarkers.h"
#include "anim/fx/FGameObjectExtensions.h"
#include "anim/fx/FMaterialCleanup.h"
#include "engine/anim/Animation.h"
#include "engine/physics3d/Collider3D.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Projector.h"
#include "engine/resources/EngineLoaders.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/TemplateNode.h"
#include "support/EngineFixture.h"
#include "support/FLogCapture.h"
#include "support/TempFolder.h"
#include "ui2d/FUtil.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Material;
using game::FGameObjectExtensions;

class FGameObjectExtensionsTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::RegisterEngineLoaders();
        engine::Resources::SetAssetsFolder(mAssets.Path());
    }
    // The caches outlive a single test, so they are emptied before the assets folder goes back to
    // its default; otherwise a later test could be handed something loaded from this test's
    // folder.
    void TearDown() override {
        ui2d::FUtil::ClearPrefabCache();
        engine::Resources::ClearCache();
        engine::Resources::SetAssetsFolder(engine::Resources::DefaultAssetsFolder());
        EngineFixture::TearDown();
    }

    /// An object drawn with a shared material of its own, named `material`.
    static GameObject* Drawn(const char* name, GameObject* parent, Color color = Color::White(),
                             const char* material = "Stone") {
        auto object = GameObject::Create(name, parent);
        auto shared = Material::Create(static_cast<engine::Shader*>(nullptr));
        shared->SetName(material);
        shared->SetMainColor(color);
        object->AddComponent<engine::MeshRenderer>()->SetMaterial(shared.Get());
        // The local reference ends with the function, so the raw pointer is good for as long as
        // the scene tree keeps the object; the callers here all pass a parent.
        return object.Get();
    }
    static Material* MaterialOf(GameObject& object) {
        return object.GetComponent<engine::MeshRenderer>()->GetMaterial();
    }
    // Compares pointers, so a copy with the same name or colour does not count; an object without
    // a cleanup component tracks nothing.
    static bool Tracked(GameObject& object, Material* material) {
        auto* cleanup = object.GetComponent<game::FMaterialCleanup>();
        if (!cleanup) return false;
        for (const auto& held : cleanup->Materials())
            if (held.Get() == material) return true;
        return false;
    }
    /// A root "A" with children "B" (under it "C") and "D".
    engine::Ref<GameObject> Tree() {
        auto a = GameObject::Create("A");
        auto* b = GameObject::Create("B", a.Get()).Get();
        GameObject::Create("C", b);
        GameObject::Create("D", a.Get());
        return a;
    }

    testing_support::TempFolder mAssets{"object-toolbox"};
};

TEST_F(FGameObjectExtensionsTest, SearchesLookBelowTheStartDepthFirst) {
    auto a = Tree();
    GameObject* c = a->Find("B/C");
    EXPECT_EQ(FGameObjectExtensions::FindFirstRecursive(*a, "C"), c);
    // The start's own name does not count.
    EXPECT_EQ(FGameObjectExtensions::FindFirstRecursive(*a, "A"), nullptr);
    // Depth first: the C below B comes before a later C beside it.
    GameObject::Create("C", a.Get());
    // The new C is a direct child of A, placed after B and D. A breadth-first search would reach
    // it first; this one goes down through B and still returns the deeper one.
    EXPECT_EQ(FGameObjectExtensions::FindFirstRecursive(*a, "C"), c);

    EXPECT_TRUE(FGameObjectExtensions::HasAncestor(c, a.Get()));
    EXPECT_TRUE(FGameObjectExtensions::HasAncestor(a.Get(), a.Get()));
    EXPECT_FALSE(FGameObjectExtensions::HasAncestorStrict(a.Get(), a.Get()));
    EXPECT_FALSE(FGameObjectExtensions::HasAncestor(nullptr, a.Get()));

    // Paths name both ends. When the stop object is not above the start, as with D below, the path
    // runs on up to the root.
    EXPECT_EQ(FGameObjectExtensions::GetPathToGameObject(*c, a.Get()), "A/B/C");
    EXPECT_EQ(FGameObjectExtensions::GetPathToGameObject(*c, a->Find("B")), "B/C");
    EXPECT_EQ(FGameObjectExtensions::GetPathToGameObject(*a, a.Get()), "A");
    EXPECT_EQ(FGameObjectExtensions::GetPathToGameObject(*c, a->Find("D")), "A/B/C");
}

TEST_F(FGameObjectExtensionsTest, ComponentSearchFindsInactiveDescendantsButNeverTheStart) {
    auto a = Tree();
    a->AddComponent<engine::Light>();
    GameObject* c = a->Find("B/C");
    auto* light = c->AddComponent<engine::Light>();
    // Switching B off makes C inactive in the tree although its own flag is untouched.
    a->Find("B")->SetActive(false);
    EXPECT_EQ(FGameObjectExtensions::GetComponentInChildrenWithInactive<engine::Light>(*a), light);
    EXPECT_EQ(FGameObjectExtensions::GetComponentInChildrenWithInactive<engine::Light>(*a, "C"), light);
    EXPECT_EQ(FGameObjectExtensions::GetComponentInChildrenWithInactive<engine::Light>(*a, "D"), nullptr);
    // An empty name asks for an object without a name.
    EXPECT_EQ(FGameObjectExtensions::GetComponentInChildrenWithInactive<engine::Light>(*a, ""), nullptr);
}

TEST_F(FGameObjectExtensionsTest, ATemplateGuidedSearchSkipsWhatTheTemplateDoesNotHave) {
    auto a = Tree();
    // An attachment added later, holding a "C" of its own, comes first but is not in the template.
    auto* extra = GameObject::Create("Extra", a.Get()).Get();
    // At index 0 Extra comes before B, so the plain search finds its C first. The guided search
    // passes over Extra because the template's A has no child of that name, and goes on to B.
    extra->SetSiblingIndex(0);
    GameObject::Create("C", extra);
    const auto prefab = engine::TemplateNode::Parse(
        nlohmann::ordered_json::parse(R"({"name": "A", "children": [{"name": "B", "children": [{"name": "C"}]},
                                         {"name": "D"}]})"),
        "A");
    EXPECT_EQ(FGameObjectExtensions::FindFirstRecursiveMatchingPrefab(*a, "C", prefab), a->Find("B/C"));
    EXPECT_EQ(FGameObjectExtensions::FindFirstRecursive(*a, "C"), extra->Find("C"));
}

TEST_F(FGameObjectExtensionsTest, PlayAnimCrossFadesForHalfTheClipAtMostAFifthOfASecond) {
    struct Case {
        float length;
        float fade;
    };
    // The fade is the smaller of half the clip and 0.2 seconds: a clip of 2 seconds would give 1,
    // held to 0.2; one of 0.2 seconds gives 0.1.
    for (const Case& c : {Case{2.0f, 0.2f}, Case{0.2f, 0.1f}}) {
        SCOPED_TRACE(c.length);
        auto model = GameObject::Create("Model");
        auto* animation = GameObject::Create("Mesh", model.Get())->AddComponent<engine::Animation>();
        // Otherwise a clip could already be playing, and the first call would fade instead of
        // starting at full weight.
        animation->PlayAutomatically = false;
        animation->AddClip(engine::AnimationClip::Create("Idle", 10.0f, true).Get());
        animation->AddClip(engine::AnimationClip::Create("Wave", c.length).Get());
        // Nothing plays: the clip starts at once, at full weight.
        EXPECT_FLOAT_EQ(FGameObjectExtensions::PlayAnim(model.Get(), "Idle", 2.0f, true, -1.0f), 5.0f);
        // The call returned the playing time at the given speed, 10 / 2 = 5 seconds.
        EXPECT_FLOAT_EQ(animation->State("Idle")->Weight(), 1.0f);
        EXPECT_FLOAT_EQ(animation->State("Idle")->Speed(), 2.0f);

        FGameObjectExtensions::PlayAnim(model.Get(), "Wave", 1.0f, true, -1.0f);
        // Stops at 90 percent of the fade, where Idle still runs, then goes on to 110 percent,
        // where it has been dropped. For the long clip that is 0.18 and then 0.22 seconds.
        animation->Step(c.fade * 0.9f);
        EXPECT_TRUE(animation->IsPlaying("Idle"));
        animation->Step(c.fade * 0.2f);
        EXPECT_FALSE(animation->IsPlaying("Idle"));
    }
}

TEST_F(FGameObjectExtensionsTest, AnimationQueriesAnswerNothingWithoutAClip) {
    auto model = GameObject::Create("Model");
    EXPECT_EQ(FGameObjectExtensions::PlayAnim(model.Get(), "Wave", 1.0f, false, -1.0f), 0.0f);
    EXPECT_EQ(FGameObjectExtensions::PlayAnim(nullptr, "Wave", 1.0f, false, -1.0f), 0.0f);
    auto* animation = model->AddComponent<engine::Animation>();
    animation->PlayAutomatically = false;
    animation->AddClip(engine::AnimationClip::Create("Wave", 3.0f).Get());
    EXPECT_EQ(FGameObjectExtensions::GetAnimLength(model.Get(), "", 1.0f), 0.0f);
    EXPECT_FLOAT_EQ(FGameObjectExtensions::GetAnimLength(model.Get(), "Wave", 2.0f), 1.5f);
    EXPECT_TRUE(FGameObjectExtensions::HasAnimEnded(*model, "Wave", 0.0f));

    // The last argument is the starting point as a fraction of the clip: 0.5 of 3 seconds starts
    // at 1.5. With -1 the clip starts from its beginning.
    FGameObjectExtensions::PlayAnim(model.Get(), "Wave", 1.0f, false, 0.5f);
    // The threshold is the fraction still to play. Half the clip is left, so 0.1 says not yet and
    // 0.5 says ended; read as seconds, 0.5 would fall short of the 1.5 remaining.
    EXPECT_FALSE(FGameObjectExtensions::HasAnimEnded(*model, "Wave", 0.1f));
    EXPECT_TRUE(FGameObjectExtensions::HasAnimEnded(*model, "Wave", 0.5f));
    EXPECT_EQ(FGameObjectExtensions::GetHighestWeightedAnimationState(*model), animation->State("Wave"));
    EXPECT_FLOAT_EQ(FGameObjectExtensions::GetHighestWeightedAnimationTime(*model), 1.5f);
    // Playing a clip that runs starts it over.
    FGameObjectExtensions::PlayAnim(model.Get(), "Wave", 1.0f, false, -1.0f);
    EXPECT_FLOAT_EQ(animation->State("Wave")->Time(), 0.0f);
}

TEST_F(FGameObjectExtensionsTest, StoppingParticlesCapsWhatIsLeftOfTheirLives) {
    struct Case {
        float cap;
        float longestLeft;
    };
    // A cap of 0.1 brings the longest remaining life down from 2 seconds to 0.1; a negative cap
    // leaves the lives alone.
    for (const Case& c : {Case{0.1f, 0.1f}, Case{-1.0f, 2.0f}}) {
        SCOPED_TRACE(c.cap);
        auto effect = GameObject::Create("Sparks");
        auto* sparks = GameObject::Create("Inner", effect.Get())->AddComponent<engine::ParticleEmitter>();
        sparks->SetLifetime(2.0f);
        sparks->Emit(game::FGameObjectExtensions::cParticleLifetimeMaxCount);
        FGameObjectExtensions::StopParticleSystemsAndTrailsRecursive(*effect, c.cap);
        EXPECT_FALSE(sparks->IsPlaying());
        // None may be removed: stopping shortens lives, and an empty list would leave the longest
        // at zero.
        ASSERT_EQ(sparks->Particles().size(), 500u);
        float longest = 0.0f;
        for (const auto& particle : sparks->Particles()) longest = std::max(longest, particle.RemainingLifetime());
        EXPECT_FLOAT_EQ(longest, c.longestLeft);
    }
}

TEST_F(FGameObjectExtensionsTest, RestartedParticlesShowAtOnceAndLightsFade) {
    auto effect = GameObject::Create("Burst");
    auto* burst = effect->AddComponent<engine::ParticleEmitter>();
    // At 1000 particles a second even a short advance makes some. No frame is stepped between the
    // restart and the check, so the particles have to come from the call itself.
    burst->SetRate(1000.0f);
    burst->Stop();
    FGameObjectExtensions::PlayParticleSystemsAndTrailsRecursive(*effect);
    EXPECT_TRUE(burst->IsPlaying());
    EXPECT_FALSE(burst->Particles().empty());

    auto* light = GameObject::Create("Glow", effect.Get())->AddComponent<engine::Light>();
    light->Intensity = 2.0f;
    FGameObjectExtensions::FadeLightRecursive(*effect, 0.25f);
    // The value multiplies the present intensity: 2 * 0.25 = 0.5.
    EXPECT_FLOAT_EQ(light->Intensity, 0.5f);
}

TEST_F(FGameObjectExtensionsTest, AlphaKeepsEachColourAndCopiesAProjectorsMaterialOnce) {
    auto root = GameObject::Create("Root");
    GameObject* red = Drawn("Red", root.Get(), Color(1, 0, 0));
    GameObject* blue = Drawn("Blue", red, Color(0, 0, 1));
    Material* sharedRed = MaterialOf(*red);
    auto* projector = root->AddComponent<engine::Projector>();
    auto shadow = Material::Create(static_cast<engine::Shader*>(nullptr));
    shadow->SetMainColor(Color(0, 0, 0, 1));
    projector->SetMaterial(shadow.Get());

    FGameObjectExtensions::SetAlphaRecursive(*root, 0.5f, false, true);
    // Remembered so that the second call can be seen to reuse the first call's copy instead of
    // copying it again.
    Material* projected = projector->GetMaterial();
    FGameObjectExtensions::SetAlphaRecursive(*root, 0.25f, false, true);

    // Alpha is set, not multiplied: after 0.5 and then 0.25 it reads 0.25, not 0.125.
    EXPECT_EQ(MaterialOf(*red)->MainColor(), Color(1, 0, 0, 0.25f));
    EXPECT_EQ(MaterialOf(*blue)->MainColor(), Color(0, 0, 1, 0.25f));
    EXPECT_EQ(sharedRed->MainColor(), Color(1, 0, 0, 1));
    // A copy is registered on the object that draws with it, which is Root for the projector.
    EXPECT_TRUE(Tracked(*red, MaterialOf(*red)));
    EXPECT_NE(projected, shadow.Get());
    EXPECT_EQ(projector->GetMaterial(), projected);
    EXPECT_EQ(projected->MainColor(), Color(0, 0, 0, 0.25f));
    EXPECT_TRUE(Tracked(*root, projected));
    EXPECT_EQ(shadow->MainColor().a, 1.0f);
}

TEST_F(FGameObjectExtensionsTest, MaterialsAreReplacedByNameAndGivenBackFromTheTemplate) {
    auto root = GameObject::Create("Root");
    GameObject* stone = Drawn("Wall", root.Get());
    GameObject* moss = Drawn("Moss", stone, Color::White(), "Moss");
    Material* original = MaterialOf(*stone);
    // An earlier edit leaves the wall drawing with "Stone (Instance)".
    FGameObjectExtensions::SetColorRecursive(*root, Color(0.5f, 0.5f, 0.5f));
    auto gold = Material::Create(static_cast<engine::Shader*>(nullptr));
    // The name is matched without the suffix an instanced copy carries, so "Stone" still finds the
    // edited wall; Moss, one level further down, has another name and is passed over.
    FGameObjectExtensions::ReplaceMaterialRecursive(*root, "Stone", gold.Get());
    EXPECT_EQ(MaterialOf(*stone), gold.Get());
    EXPECT_NE(MaterialOf(*moss), gold.Get());

    auto prefab = GameObject::Create("Prefab");
    // Drawn makes a new material each time, so this Stone is a different object from the wall's
    // first one although the names agree. That lets the checks below tell where the material came
    // from.
    GameObject* prefabWall = Drawn("Wall", prefab.Get());
    FGameObjectExtensions::ResetMaterialsRecursive(*root, prefab.Get());
    EXPECT_EQ(MaterialOf(*stone), MaterialOf(*prefabWall));
    EXPECT_NE(MaterialOf(*stone), original);

    testing_support::FLogCapture log;
    FGameObjectExtensions::ReplaceMaterialRecursive(*root, "Stone", "Materials/Missing");
    FGameObjectExtensions::ResetMaterialsRecursive(*root, nullptr);
    EXPECT_TRUE(log.Contains("ReplaceMaterialRecursive -- could not load material: Materials/Missing"));
    EXPECT_TRUE(log.Contains("Root"));
}

TEST_F(FGameObjectExtensionsTest, AMaterialResourceReplacesByPath) {
    // Gold is well-formed JSON but names a shader that doesn't exist; Bad is not valid JSON. Both
    // have to end in the same message.
    mAssets.Write("Materials/Gold.json", R"({"shader": "Missing/Shader"})");
    mAssets.Write("Materials/Bad.json", "{");
    testing_support::FLogCapture log;
    auto root = GameObject::Create("Root");
    Material* stone = MaterialOf(*Drawn("Wall", root.Get()));
    FGameObjectExtensions::ReplaceMaterialRecursive(*root, "Stone", "Materials/Gold");
    FGameObjectExtensions::ReplaceMaterialRecursive(*root, "Stone", "Materials/Bad");
    // Neither names a material that can be made: nothing changes.
    EXPECT_EQ(MaterialOf(*root->Child(0)), stone);
    EXPECT_TRUE(log.Contains("could not load material: Materials/Gold"));
    EXPECT_TRUE(log.Contains("could not load material: Materials/Bad"));
}

TEST_F(FGameObjectExtensionsTest, InterfaceLightingHoldsEmissionToTheCutoff) {
    auto root = GameObject::Create("Root");
    GameObject* hot = Drawn("Hot", root.Get());
    GameObject* warm = Drawn("Warm", hot);
    // The strongest channel is 4 and is brought down to 2, with alpha going from 0.5 to 1. Warm
    // peaks at 1 and keeps even its alpha of 0.5, so it was left alone.
    MaterialOf(*hot)->SetColor("_EmissionColor", Color(4, 0, 0, 0.5f));
    MaterialOf(*warm)->SetColor("_EmissionColor", Color(1, 1, 1, 0.5f));
    FGameObjectExtensions::SetupForUILighting(*root);
    EXPECT_EQ(MaterialOf(*hot)->GetColor("_EmissionColor"), Color(2, 0, 0, 1));
    EXPECT_EQ(MaterialOf(*warm)->GetColor("_EmissionColor"), Color(1, 1, 1, 0.5f));
    auto* renderer = hot->GetComponent<engine::MeshRenderer>();
    EXPECT_FALSE(renderer->CastShadows || renderer->ReceiveShadows || renderer->UseLightProbes);
}

TEST_F(FGameObjectExtensionsTest, AnAttachmentKeepsItsLocalPlacement) {
    auto body = Tree();
    // Away from the origin, keeping the local position and keeping the world position give
    // different results: the hat's x must become 10, not stay at 0.
    body->SetPosition(engine::Vector3(10, 0, 0));
    auto hat = GameObject::Create("Hat");
    hat->SetLocalPosition(engine::Vector3(0, 1, 0));
    hat->SetLocalScale(engine::Vector3(2.0f));
    EXPECT_EQ(FGameObjectExtensions::AddAttachment(*body, "C", *hat), body->Find("B/C"));
    EXPECT_EQ(hat->Parent(), body->Find("B/C"));
    EXPECT_EQ(hat->LocalPosition(), engine::Vector3(0, 1, 0));
    EXPECT_EQ(hat->LocalScale(), engine::Vector3(2.0f));
    EXPECT_FLOAT_EQ(hat->Position().x, 10.0f);

    testing_support::FLogCapture log;
    auto loose = GameObject::Create("Loose");
    EXPECT_EQ(FGameObjectExtensions::AddAttachment(*body, "Nowhere", *loose), nullptr);
    // The caller made this object, so a failed attachment leaves it to the caller instead of
    // destroying it.
    EXPECT_FALSE(loose->IsDestroyPending());
    EXPECT_TRUE(log.Contains("Could not find attachment point: Nowhere"));
}

TEST_F(FGameObjectExtensionsTest, AnAttachmentFromATemplateThatFindsNoPlaceLeavesNothingBehind) {
    mAssets.Write("Hat.json", R"({"name": "Hat", "position": [0, 1, 0]})");
    auto body = Tree();
    // Given a template's name, the call makes the object and returns it, unlike the form that
    // takes a finished object and returns the attachment point.
    GameObject* hat = FGameObjectExtensions::AddAttachment(*body, "C", "Hat", nullptr, true);
    ASSERT_TRUE(hat);
    EXPECT_EQ(hat->Parent(), body->Find("B/C"));
    EXPECT_EQ(hat->LocalPosition(), engine::Vector3(0, 1, 0));

    testing_support::FLogCapture log;
    // Counted before the failing calls: a hat made and then left without a parent would show up as
    // one more root.
    const std::size_t roots = GameObject::Roots().size();
    EXPECT_EQ(FGameObjectExtensions::AddAttachment(*body, "Nowhere", "Hat", nullptr, false), nullptr);
    EXPECT_EQ(FGameObjectExtensions::AddAttachment(*body, "C", "NoSuchHat", nullptr, false), nullptr);
    StepFrames(1);
    EXPECT_EQ(GameObject::Roots().size(), roots);
    EXPECT_TRUE(log.Contains("Could not find attachment point: Nowhere"));
    EXPECT_TRUE(log.Contains("Could not find attachment prefab: NoSuchHat"));
}

TEST_F(FGameObjectExtensionsTest, TwoTreesStopColliding) {
    auto left = GameObject::Create("Left");
    auto right = GameObject::Create("Right");
    // One collider sits on a child and one on the root of the left tree, and both have to be
    // paired with the right one. Two colliders within the same tree go on colliding.
    auto* a = GameObject::Create("Part", left.Get())->AddComponent<engine::SphereCollider3D>();
    auto* b = left->AddComponent<engine::BoxCollider3D>();
    auto* c = right->AddComponent<engine::SphereCollider3D>();
    FGameObjectExtensions::IgnoreCollisionRecursive(*left, *right);
    EXPECT_TRUE(engine::Physics3D::GetIgnoreCollision(a, c));
    EXPECT_TRUE(engine::Physics3D::GetIgnoreCollision(b, c));
    EXPECT_FALSE(engine::Physics3D::GetIgnoreCollision(a, b));
}

TEST_F(FGameObjectExtensionsTest, ResourcesGivenToAnObjectGoWithIt) {
    auto object = GameObject::Create("Owner");
    auto mesh = engine::Mesh::Create();
    engine::Weak<engine::Mesh> watch(mesh.Get());
    FGameObjectExtensions::AddCleanupObject(*object, mesh.Get());
    FGameObjectExtensions::AddCleanupObject(*object, mesh.Get());
    EXPECT_EQ(object->GetComponent<game::FCleanupHelper>()->CleanupObjects().size(), 1u);
    // Drops the test's own reference, leaving the object's helper as the holder; otherwise the
    // weak link would stay alive whatever happened to the object.
    mesh = nullptr;
    object->Destroy();
    StepFrames(2);
    EXPECT_FALSE(watch);
}

}  // namespace
