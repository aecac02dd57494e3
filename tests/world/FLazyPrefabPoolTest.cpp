/*
 * Checks a pool that hands out ready-made copies of prefabs, and the lookup of physics layers and
 * collision masks. The pool is built from an XML list; a copy is taken with GetObject(), used, and
 * given back with ReleaseObject(), which either puts it to rest or destroys it. An entry's
 * Instances holds the resting copies, not those handed out. The layer test works on engine-wide
 * settings without a fixture, so it clears them at both ends.
 */
#include <gtest/gtest.h>

#include "engine/physics2d/Physics2D.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/scene/Layers.h"
#include "engine/tween/TweenEngine.h"
#include "support/ShellFixture.h"
#include "world/FLazyPrefabPool.h"
#include "world/FPhysicsLayers.h"

namespace game {
namespace {

class FLazyPrefabPoolTest : public testing_support::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        WriteAsset("Prefabs/Spark.json", R"({"name": "Spark", "children": [{"name": "Glow"}]})");
        WriteAsset("Prefabs/Crate.json", R"({"name": "Crate"})");
        // The entries cover the odd cases: Crate has no Count and is not pooled, Nothing points to
        // a missing prefab, and one entry has no name. The last element repeats Spark under
        // another tag; it is reported and the first entry stands.
        WriteData("PrefabPool", R"(
            <Entry Name="Spark" Prefab="Prefabs/Spark" Count="2"/>
            <Entry Name="Crate" Prefab="Prefabs/Crate"/>
            <Entry Name="Nothing" Prefab="Prefabs/Missing" Count="3"/>
            <Entry Prefab="Prefabs/Crate"/>
            <Other Name="Spark" Prefab="Prefabs/Crate" Count="1"/>)");
        FApp::PrefabPool = FLazyPrefabPool::CreateFromXmlFile("Data/PrefabPool");
        // A borrowed pointer: FApp::PrefabPool owns the pool and has to outlive its use here.
        mPool = FApp::PrefabPool.get();
    }
    FLazyPrefabPool* mPool = nullptr;
};

TEST_F(FLazyPrefabPoolTest, PooledCopiesAreMadeAtLoadNamedAndResting) {
    const auto* spark = mPool->Entry("Spark");
    ASSERT_TRUE(spark);
    ASSERT_EQ(spark->Instances.size(), 2u);
    EXPECT_EQ(spark->Instances[0]->Name(), "Spark(0)");
    EXPECT_EQ(spark->Instances[1]->Name(), "Spark(1)");
    EXPECT_FALSE(spark->Instances[0]->ActiveSelf());
    EXPECT_EQ(spark->Instances[0]->Parent(), mPool->HolderObject());
    EXPECT_FALSE(mPool->GetPrefab("Nothing"));
    EXPECT_FALSE(mPool->GetObject("Unknown"));
    EXPECT_EQ(mLog->CountContaining("names Spark twice"), 1u);
}

TEST_F(FLazyPrefabPoolTest, MoreCopiesAreMadeOnDemandAndAllComeBackToRest) {
    std::vector<engine::Ref<engine::GameObject>> out;
    // Two copies rest at first, so the third call has to make a new one.
    for (int i = 0; i < 3; ++i) out.push_back(mPool->GetObject("Spark"));
    // The most recently returned copy comes first.
    EXPECT_EQ(out[0]->Name(), "Spark(1)");
    EXPECT_TRUE(out[0]->ActiveSelf());
    EXPECT_EQ(out[0]->Parent(), nullptr);
    EXPECT_TRUE(mPool->Entry("Spark")->Instances.empty());
    for (auto& object : out) mPool->ReleaseObject(*object);
    // A second release of the same copy must not store it again, or two later callers would get
    // the same object.
    mPool->ReleaseObject(*out[0]);
    EXPECT_EQ(mPool->Entry("Spark")->Instances.size(), 3u);
}

TEST_F(FLazyPrefabPoolTest, CopiesThatDoNotPoolAndStrangersAreDestroyedAtRelease) {
    auto crate = mPool->GetObject("Crate");
    auto stranger = engine::GameObject::Create("Stranger");
    mPool->ReleaseObject(*crate);
    mPool->ReleaseObject(*stranger);
    StepFrames(1);
    // The references keep both objects readable after their destruction, which a frame has to
    // carry out.
    EXPECT_TRUE(crate->IsDestroyed());
    EXPECT_TRUE(stranger->IsDestroyed());
}

TEST_F(FLazyPrefabPoolTest, ACopyTheEngineDestroysIsForgotten) {
    auto spark = mPool->GetObject("Spark");
    spark->Destroy();
    StepFrames(1);
    mPool->ReleaseObject(*spark);
    // One of the two copies was destroyed while out, so releasing it adds nothing and the one
    // still at rest remains.
    EXPECT_EQ(mPool->Entry("Spark")->Instances.size(), 1u);
}

TEST_F(FLazyPrefabPoolTest, CopiesComeBackWithoutTweensAndOnesThatLostPartsAreNotHandedOutAgain) {
    auto moving = mPool->GetObject("Spark");
    engine::GameObject* glow = moving->Find("Glow");
    ASSERT_NE(glow, nullptr);
    engine::TweenEngine::To(moving.Get(), "LocalScale", engine::Vector3(3.0f), 1.0f);
    engine::TweenEngine::To(glow, "LocalScale", engine::Vector3(3.0f), 1.0f);
    // No frame is stepped before the checks, so the release itself must end the tweens, on the
    // copy and on its child.
    mPool->ReleaseObject(*moving);
    EXPECT_FALSE(engine::TweenEngine::IsTweening(moving.Get()));
    EXPECT_FALSE(engine::TweenEngine::IsTweening(glow)) << "nor do its parts go on moving at rest";

    // Two resting copies are taken out; one loses its child, the other is kept by its caller after release.
    auto broken = mPool->GetObject("Spark");
    auto kept = mPool->GetObject("Spark");
    // The child lives on but is no longer part of the copy, which is enough for the release to
    // reject it.
    broken->Find("Glow")->SetParent(nullptr);
    mPool->ReleaseObject(*broken);
    mPool->ReleaseObject(*kept);
    // This copy was whole when released and loses its child at rest, so a check at release is not
    // enough: the pool has to look again before handing it out.
    kept->Find("Glow")->Destroy();
    StepFrames(1);
    EXPECT_TRUE(broken->IsDestroyed());
    for (int i = 0; i < 3; ++i) {
        auto handed = mPool->GetObject("Spark");
        ASSERT_NE(handed, nullptr);
        EXPECT_NE(handed->Find("Glow"), nullptr) << "copy " << i << " is whole";
        EXPECT_NE(handed.Get(), kept.Get());
    }
}

TEST_F(FLazyPrefabPoolTest, AnUnreadableFileGivesAnEmptyPool) {
    auto pool = FLazyPrefabPool::CreateFromXmlFile("Data/NoSuchPool");
    EXPECT_FALSE(pool->GetObject("Spark"));
    EXPECT_EQ(mLog->CountContaining("Failed to parse LazyObjectPool file."), 1u);
}

TEST(FPhysicsLayersTest, NamesBecomeIndicesAndIgnoredPairsLeaveBothMasks) {
    engine::Layers::Clear();
    engine::Physics2D::ResetSettings();
    // Names start at index 1, so a layer's index is its enumerator plus one. The loop stops before
    // Refract, which stays without a name.
    for (int i = 0; i < static_cast<int>(Layers::Refract); ++i)
        engine::Layers::SetName(i + 1, FPhysicsLayers::NameOf(static_cast<Layers>(i)));
    // Only the 3D table counts: a pair the 2D physics ignores still collides.
    engine::Physics3D::IgnoreLayerCollision(7, 8);
    engine::Physics2D::IgnoreLayerCollision(8, 9);
    // Init() follows the names and the ignored pairs because the lookups below depend on both.
    FPhysicsLayers::Init();

    EXPECT_EQ(FPhysicsLayers::DefaultIndex(), 1);
    EXPECT_EQ(FPhysicsLayers::HeroIndex(), 7);
    EXPECT_EQ(FPhysicsLayers::GetLayerMask(Layers::Unit), 1 << 8);
    EXPECT_EQ(FPhysicsLayers::GetLayerIndex(Layers::Refract), -1);
    // A layer without a name has index -1, whose low five bits are 31, so its mask is the top bit
    // and not zero.
    EXPECT_EQ(FPhysicsLayers::GetLayerMask(Layers::Refract), static_cast<int>(1u << 31));
    EXPECT_EQ(FPhysicsLayers::GetLayerCollisionMask(Layers::Hero) & (1 << 8), 0);
    EXPECT_EQ(FPhysicsLayers::GetLayerCollisionMaskByIndex(8) & (1 << 7), 0);
    EXPECT_NE(FPhysicsLayers::GetLayerCollisionMaskByIndex(8) & (1 << 9), 0);
    // An index beyond the 32 layers gives an empty mask.
    EXPECT_EQ(FPhysicsLayers::GetLayerCollisionMaskByIndex(40), 0);
    // The 3D table is not reset as the 2D one is, so its ignored pair is taken back by hand.
    engine::Physics3D::IgnoreLayerCollision(7, 8, false);
    engine::Layers::Clear();
    engine::Physics2D::ResetSettings();
}

}  // namespace
}  // namespace game
