/*
 * These tests break props built from JSON templates and check what comes loose: held parts, debris
 * chips, replacements, effects and sounds. Each prop is written to an asset file, loaded and
 * instantiated, then broken by a direct call, an explosion or a fall onto a floor whose top is at
 * y = 0. The outcome is read from the scene, mostly as parent links, kinematic flags and counts of
 * root objects. The debris tracker, gib manager, effect manager and sound manager are shared
 * static state, so set-up order and the resets in TearDown matter to the tests that follow.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "anim/fx/FDebrisTracker.h"
#include "anim/fx/FFadeLifespan.h"
#include "app/FApp.h"
#include "app/audio/SoundManagerFixture.h"
#include "engine/physics3d/Collider3D.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/physics3d/Rigidbody3D.h"
#include "engine/resources/EngineLoaders.h"
#include "engine/scene/ObjectTemplate.h"
#include "world/FExplosionForceInArea.h"
#include "world/effects/FBreakableGib.h"
#include "world/effects/FDestructible.h"
#include "world/effects/FGibFXWhenThrown.h"
#include "world/effects/FGibManager.h"
#include "world/effects/FImpactEffect.h"
#include "world/effects/FSceneEffectFactories.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::FBreakableGib;
using game::FDestructible;

// Well above the bursts of 2 and 3 chips thrown here, so the cap matters just in the test that
// lowers it to 4.
constexpr int cTrackerCap = 50;

/// A ball part with a body, at a place below its parent.
std::string Part(const std::string& name, Vector3 place, const std::string& extra = "") {
    // The place is local to the parent. `extra` lands inside the components array right after the
    // body, so it has to begin with a comma to keep the JSON valid.
    return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(place.x) + "," + std::to_string(place.y) +
           "," + std::to_string(place.z) +
           R"(], "components": [{"type": "SphereCollider3D", "fields": {"radius": 0.25}}, {"type": "Rigidbody3D"})" +
           extra + "]}";
}

/// Debris of `count` small balls, as a template's fields write it.
std::string Debris(int count) {
    // The same number goes in as minimum and maximum, which takes the chance out of the burst size
    // and lets tests compare exact chip counts. The Chip template it names is written in SetUp.
    return R"({"GibPrefabs": ["Gibs/Chip"], "GibMinCount": )" + std::to_string(count) + R"(, "GibMaxCount": )" +
           std::to_string(count) + "}";
}

// Holds a floor, the Chip template and a debris tracker for each test. FBreakableGibTest builds on
// it and adds sound and impact effects.
class FDestructibleTest : public testing_support::SoundManagerFixture {
protected:
    void SetUp() override {
        SoundManagerFixture::SetUp();
        // The factories are registered before a template is loaded, since the JSON refers to
        // components by type name.
        engine::RegisterEngineComponentFactories();
        game::FSceneEffectFactories::RegisterFactories();
        game::FDebrisTracker::Init(cTrackerCap);
        WriteAsset("Gibs/Chip.json", R"({"name": "Chip", "components": [
            {"type": "SphereCollider3D", "fields": {"radius": 0.1}}, {"type": "Rigidbody3D"}]})");
        mFloor = GameObject::Create("Floor");
        // The box is 1 high and centred at -0.5, so its top is at y = 0 and a ball of radius 0.25
        // comes to rest with its centre at 0.25.
        mFloor->SetPosition({0, -0.5f, 0});
        mFloor->AddComponent<engine::BoxCollider3D>()->SetSize({40, 1, 40});
    }
    void TearDown() override {
        // Static managers outlive a test, so they are emptied here, and the floor is let go before
        // the base fixture takes down what it set up.
        game::FGibManager::Reset();
        game::FImpactEffectManager::Reset();
        game::FApp::SoundManager.reset();
        mFloor = nullptr;
        SoundManagerFixture::TearDown();
    }

    // Writes the template, loads it back and places the instance. The root is moved after its
    // children exist, so they move along: a part at local y = 1 under a root placed at y = 3 ends
    // at y = 4. A failed load is reported and gives null, because a fatal assertion cannot be used
    // in a function that returns a value.
    engine::Ref<GameObject> Make(const std::string& name, const std::string& json, Vector3 place) {
        WriteAsset("Props/" + name + ".json", json);
        auto prefab = engine::ObjectTemplate::Load("Props/" + name);
        EXPECT_TRUE(prefab);
        if (!prefab) return nullptr;
        auto made = prefab->Instantiate();
        made->SetPosition(place);
        return made;
    }

    // Counts top-level objects by name. A part still attached to its prop is not a root and is
    // left out, as is an object whose destruction is pending, so the count is right even before
    // the next frame.
    static int CountRoots(const std::string& name) {
        int count = 0;
        for (const auto& root : GameObject::Roots())
            if (root->Name() == name && !root->IsDestroyed() && !root->IsDestroyPending()) ++count;
        return count;
    }

    /// Whole seconds of even frames.
    void Play(double seconds) { StepFrames(static_cast<int>(seconds * 60.0)); }

    // The part must have a Rigidbody3D; the result is dereferenced without a check.
    static bool Kinematic(GameObject& part) { return part.GetComponent<engine::Rigidbody3D>()->IsKinematic(); }

    engine::Ref<GameObject> mFloor;
};

TEST_F(FDestructibleTest, DestructedPartsFallOntoTheFloorAndFadeAway) {
    auto barrel = Make("Barrel",
                       R"({"name": "Barrel", "components": [
            {"type": "FDestructible", "fields": {"PartsOnDestruct": ["Barrel/Lid", "Barrel/Stave"]}}],
        "children": [)" + Part("Lid", {0, 1, 0}) +
                           "," + Part("Stave", {1, 0, 0}) + "]}",
                       {0, 3, 0});
    // Counted references keep both parts readable after they leave the barrel and even after they
    // are destroyed, which the last checks rely on.
    engine::Ref<GameObject> lid(barrel->Find("Lid"));
    engine::Ref<GameObject> stave(barrel->Find("Stave"));
    Play(0.5);
    EXPECT_TRUE(Kinematic(*lid));
    EXPECT_FLOAT_EQ(lid->Position().y, 4.0f) << "held parts do not fall";

    auto* destructible = barrel->GetComponent<FDestructible>();
    // Null here means that there is no replacement, not that the call failed: the barrel names no
    // ReplacementPrefab.
    EXPECT_EQ(destructible->Destruct(), nullptr);
    EXPECT_EQ(destructible->Destruct(), nullptr) << "a second call does nothing";
    EXPECT_TRUE(barrel->IsDestroyPending());
    EXPECT_EQ(lid->Parent(), nullptr);
    EXPECT_EQ(lid->Position(), Vector3(0, 4, 0)) << "a part keeps its place in the world";
    EXPECT_FALSE(Kinematic(*lid));
    auto* fade = lid->GetComponent<game::FFadeLifespan>();
    ASSERT_TRUE(fade);
    // Delay, fade and linger add up to 8.5 s. The check after 3 s falls within the 6 s delay, so
    // the parts still exist, and the one after 9 s falls past the whole sum.
    EXPECT_FLOAT_EQ(fade->FadeDelay, 6.0f);
    EXPECT_FLOAT_EQ(fade->FadeTime, 0.5f);
    EXPECT_FLOAT_EQ(fade->Linger, 2.0f);
    EXPECT_TRUE(fade->ScaleOut);

    Play(3.0);
    for (auto* part : {lid.Get(), stave.Get()}) {
        EXPECT_NEAR(part->Position().y, 0.25f, 0.05f) << part->Name() << " rests on the floor";
        EXPECT_FALSE(part->IsDestroyed());
    }
    Play(6.0);
    EXPECT_TRUE(lid->IsDestroyed());
    EXPECT_TRUE(stave->IsDestroyed());
}

TEST_F(FDestructibleTest, AnExplosionBreaksTheThingAndBlastsItsPartsAway) {
    auto barrel = Make("Barrel",
                       R"({"name": "Barrel", "components": [
            {"type": "BoxCollider3D"}, {"type": "FDestructible", "fields": {"PartsOnDestruct": ["Barrel/Lid"]}}],
        "children": [)" + Part("Lid", {0.5f, 0, 0}) +
                           "]}",
                       {0, 3, 0});
    engine::Ref<GameObject> lid(barrel->Find("Lid"));
    Play(0.1);
    auto blast = GameObject::Create("Blast");
    // The blast is one unit to the barrel's west and the lid half a unit to its east, so a push
    // away from the blast must show as positive x velocity.
    blast->SetPosition({-1, 3, 0});
    blast->AddComponent<game::FExplosionForceInArea>();
    Play(0.1);
    EXPECT_TRUE(barrel->IsDestroyed());
    EXPECT_FALSE(Kinematic(*lid));
    EXPECT_GT(lid->GetComponent<engine::Rigidbody3D>()->Velocity().x, 1.0f) << "pushed away from the blast";
}

TEST_F(FDestructibleTest, AReplacementTakesThePlaceAndLetsItsOwnPartsGo) {
    // The stump is written before the statue is made, because the statue's template refers to it
    // by path.
    WriteAsset("Props/Stump.json", R"({"name": "Stump", "components": [
            {"type": "FDestructible", "fields": {"PartsOnReplace": ["Stump/Chunk"]}}],
        "children": [)" + Part("Chunk", {0, 1, 0}) +
                                       "]}");
    auto statue = Make("Statue", R"({"name": "Statue", "components": [
            {"type": "FDestructible", "fields": {"ReplacementPrefab": "Props/Stump"}}]})",
                       {4, 0, 2});
    statue->SetRotation(engine::Euler(0, 90, 0));
    // With a replacement, Destruct returns the new object's FDestructible. That one is already
    // destructed on return, its PartsOnReplace having been let go, so a further Destruct on it
    // gives null.
    FDestructible* stump = statue->GetComponent<FDestructible>()->Destruct();
    ASSERT_TRUE(stump);
    EXPECT_EQ(stump->Go().Name(), "Stump");
    EXPECT_EQ(stump->Go().Position(), Vector3(4, 0, 2));
    EXPECT_TRUE(stump->IsDestructed());
    EXPECT_EQ(stump->Destruct(), nullptr);
    // Chunk has become a root of its own, and the search below the stump no longer finds it.
    EXPECT_EQ(CountRoots("Chunk"), 1);
    EXPECT_EQ(stump->Go().Find("Chunk"), nullptr);
}

TEST_F(FDestructibleTest, ABlastKnocksOffOnlyThePartsOnItsSide) {
    auto cart = Make("Cart",
                     R"({"name": "Cart", "components": [
            {"type": "FDestructible", "fields": {"BreakableParts": ["Cart/West", "Cart/East"],
                "GibInfoHit": )" +
                         Debris(3) + R"(}}],
        "children": [)" + Part("West", {-1, 0, 0}) +
                         "," + Part("East", {1, 0, 0}) + "]}",
                     {0, 2, 0});
    auto* destructible = cart->GetComponent<FDestructible>();
    engine::Ref<GameObject> east(cart->Find("East"));
    constexpr bool cSkipDestruct = true;

    // From the east: the east wheel goes, and a part knocked off means no hit burst.
    destructible->NearbyExplosion({4, 2, 0}, 5.0f, 100.0f, cSkipDestruct);
    EXPECT_EQ(east->Parent(), nullptr);
    EXPECT_FALSE(Kinematic(*east));
    EXPECT_TRUE(Kinematic(*cart->Find("West")));
    EXPECT_EQ(destructible->AttachedBreakableCount(), 1u);
    EXPECT_EQ(CountRoots("Chip"), 0);
    EXPECT_FALSE(destructible->IsDestructed());

    // Again from the east: nothing on that side is left, so the blast throws its burst.
    destructible->NearbyExplosion({4, 2, 0}, 5.0f, 100.0f, cSkipDestruct);
    EXPECT_EQ(destructible->AttachedBreakableCount(), 1u);
    EXPECT_EQ(CountRoots("Chip"), 3);

    // Without the skip the blast destructs as well.
    destructible->NearbyExplosion({-4, 2, 0}, 5.0f, 100.0f, false);
    EXPECT_TRUE(destructible->IsDestructed());
    EXPECT_EQ(destructible->AttachedBreakableCount(), 0u);
}

TEST_F(FDestructibleTest, APartThatStaysInPlaceOnlyShowsItsEffects) {
    auto lamp = Make("Lamp", R"({"name": "Lamp", "components": [
            {"type": "FDestructible", "fields": {"PartsOnDestruct": ["Lamp/Glass"]}}],
        "children": [{"name": "Glass", "components": [{"type": "Rigidbody3D"},
            {"type": "FGibFXWhenThrown", "fields": {"FXObjects": ["Lamp/Glass/Smoke"], "PartStaysInPlace": true}}],
            "children": [{"name": "Smoke"}]}]})",
                     {0, 1, 0});
    // A plain pointer is enough: the lamp is held and no frame runs between Destruct and the
    // checks.
    GameObject* glass = lamp->Find("Glass");
    EXPECT_FALSE(glass->Find("Smoke")->ActiveSelf());
    lamp->GetComponent<FDestructible>()->Destruct();
    EXPECT_TRUE(glass->Find("Smoke")->ActiveSelf());
    // PartStaysInPlace keeps the glass a kinematic child without a fade, unlike the parts in the
    // first test, which are detached, set free and given an FFadeLifespan.
    EXPECT_EQ(glass->Parent(), lamp.Get());
    EXPECT_TRUE(Kinematic(*glass));
    EXPECT_FALSE(glass->GetComponent<game::FFadeLifespan>());
}

TEST_F(FDestructibleTest, ABurstKeepsToTheDebrisTrackersCount) {
    constexpr int cCap = 4;
    game::FDebrisTracker::Init(cCap);
    // SetUp has already made a tracker with a cap of 50. It is destroyed, and a frame is run to
    // complete that, before Init sets up the one with a cap of 4.
    game::FDebrisTracker::Instance()->Go().Destroy();
    StepFrames(1);
    game::FDebrisTracker::Init(cCap);
    auto crate = Make("Crate",
                      R"({"name": "Crate", "components": [
            {"type": "FDestructible", "fields": {"GibInfoDestruct": )" +
                          Debris(10) + "}}]}",
                      {0, 1, 0});
    crate->GetComponent<FDestructible>()->Destruct();
    // Ten chips are asked for and four are tracked. The later count of roots shows that the
    // surplus chips are gone from the scene as well, not just from the tracker.
    EXPECT_EQ(game::FDebrisTracker::Instance()->ItemCount(), static_cast<std::size_t>(cCap));
    Play(0.5);
    EXPECT_EQ(CountRoots("Chip"), cCap);
}

TEST_F(FDestructibleTest, NoDebrisSettingsThrowNothing) {
    auto crate = Make("Plain", R"({"name": "Plain", "components": [{"type": "FDestructible"}]})", {0, 1, 0});
    auto* destructible = crate->GetComponent<FDestructible>();
    EXPECT_FALSE(destructible->GibInfoDestruct.has_value());
    EXPECT_FALSE(destructible->DrawGizmos().has_value());
    // The blast is at the crate's own position, so there is no direction from one to the other;
    // the crate must still destruct.
    destructible->NearbyExplosion({0, 1, 0}, 3.0f, 10.0f, false);
    EXPECT_TRUE(destructible->IsDestructed());
    // The gib manager can hold pieces back for a later frame, so two frames pass before the
    // tracker is found empty.
    StepFrames(2);
    EXPECT_EQ(game::FDebrisTracker::Instance()->ItemCount(), 0u);
}

/// A wheel that breaks into itself and a spoke, with a chip burst.
class FBreakableGibTest : public FDestructibleTest {
protected:
    void SetUp() override {
        FDestructibleTest::SetUp();
        // The sound set Crack is what the Splinter effect plays. The fixture's manager is then
        // moved into FApp, so later code must reach it there and not through `manager`.
        Load(R"(<Set Name="Crack" MinTimeBetweenPlays="0"><Sound Name="A"/></Set>)");
        game::FApp::SoundManager = std::move(manager);
        WriteAsset("Data/ImpactEffects.xml",
                   R"(<Effects><Effect Name="Splinter"><Sound Name="Crack"/></Effect></Effects>)");
        // Init comes after the XML is written, since that file defines the effect.
        ASSERT_TRUE(game::FImpactEffectManager::Init());
    }

    // The wheel has no Rigidbody3D in its template, and its ChildParts include a null entry that
    // must be tolerated. The spoke is 0.6 away, more than the two radii together (0.3 + 0.25), so
    // the colliders start apart.
    engine::Ref<GameObject> Wheel(Vector3 place, const std::string& effect = "Splinter") {
        return Make("Wheel",
                    R"({"name": "Wheel", "components": [
                {"type": "SphereCollider3D", "fields": {"radius": 0.3}},
                {"type": "FBreakableGib", "fields": {"ChildParts": ["Wheel/Spoke", null], "GibInfo": )" +
                        Debris(2) + R"(, "ImpactEffectOnBreak": ")" + effect + R"("}}],
            "children": [)" +
                        Part("Spoke", {0.6f, 0, 0}) + "]}",
                    place);
    }

    // Makes a strike without running physics: the relative velocity points straight down with
    // `speed` as its length, so a threshold can be tested exactly.
    static engine::Collision3D Hit(float speed, GameObject* other) {
        engine::Collision3D collision;
        collision.relativeVelocity = {0, -speed, 0};
        collision.gameObject = other;
        return collision;
    }

    // A playing sound takes one helper out of the free ones, so a drop by one shows that one sound
    // was started.
    std::size_t FreeSoundPlayers() const { return game::FApp::SoundManager->FreeHelperCount(); }
};

TEST_F(FBreakableGibTest, APieceIsFixedToItsPartsUntilItBreaks) {
    auto wheel = Wheel({0, 3, 0});
    GameObject* spoke = wheel->Find("Spoke");
    StepFrames(1);
    EXPECT_TRUE(wheel->GetComponent<engine::Rigidbody3D>()) << "the piece gets a body";
    ASSERT_TRUE(spoke->GetComponent<engine::FixedJoint3D>());
    // The joint is on the spoke and connects to the wheel's body, and the helper on the spoke
    // leads back to the piece.
    EXPECT_EQ(spoke->GetComponent<engine::FixedJoint3D>()->ConnectedBody(), wheel->GetComponent<engine::Rigidbody3D>());
    EXPECT_EQ(spoke->GetComponent<game::FBreakableGibChildHelper>()->Parent(), wheel->GetComponent<FBreakableGib>());
}

TEST_F(FBreakableGibTest, OnlyAHardEnoughStrikeFromAnythingButTheThrowerBreaks) {
    auto thrower = GameObject::Create("Thrower");
    auto throwerHand = GameObject::Create("Hand", thrower.Get());
    auto stranger = GameObject::Create("Stranger");
    struct Case {
        const char* what;
        float speed;
        GameObject* other;
        bool withSource;
        bool breaks;
    };
    // The threshold of 2.0 is inclusive: 1.99 leaves the piece whole and 2.0 breaks it. The
    // thrower and objects below it are ignored at 50, but only once SetSource has named the
    // thrower.
    const Case cases[] = {
        {"just below the threshold", 1.99f, stranger.Get(), true, false},
        {"at the threshold", 2.0f, stranger.Get(), true, true},
        {"from the thrower", 50.0f, thrower.Get(), true, false},
        {"from below the thrower", 50.0f, throwerHand.Get(), true, false},
        {"from the thrower, with no thrower set", 50.0f, thrower.Get(), false, true},
    };
    for (const auto& c : cases) {
        // Breaking happens once per piece, so each case gets a new wheel, and the old one is
        // destroyed and given a frame to go before the next takes the same place.
        auto wheel = Wheel({0, 3, 0});
        auto* piece = wheel->GetComponent<FBreakableGib>();
        if (c.withSource) piece->SetSource(thrower.Get());
        piece->HandleCollision(Hit(c.speed, c.other));
        EXPECT_EQ(piece->IsBroken(), c.breaks) << c.what;
        wheel->Destroy();
        StepFrames(1);
    }
}

TEST_F(FBreakableGibTest, ADropOntoTheFloorBreaksItOnceWithDebrisAndItsEffect) {
    auto wheel = Wheel({0, 3, 0});
    engine::Ref<GameObject> spoke(wheel->Find("Spoke"));
    const std::size_t freePlayers = FreeSoundPlayers();
    auto* piece = wheel->GetComponent<FBreakableGib>();
    constexpr int cFallFrames = 90;
    // Stops at the frame of the break, so chips and sound players are counted right then. The
    // limit of 90 frames, 1.5 s, keeps a piece that never breaks from looping forever.
    for (int frame = 0; frame < cFallFrames && !piece->IsBroken(); ++frame) StepFrames(1);
    ASSERT_TRUE(piece->IsBroken()) << "the fall is faster than the threshold";
    // Either outcome passes: the joint has been removed, or it is still there but no longer
    // active.
    EXPECT_FALSE(spoke->GetComponent<engine::FixedJoint3D>() &&
                 spoke->GetComponent<engine::FixedJoint3D>()->IsActiveAndEnabled());
    EXPECT_EQ(CountRoots("Chip"), 2);
    EXPECT_EQ(FreeSoundPlayers(), freePlayers - 1) << "the effect's sound plays";

    // A second hard strike does nothing more.
    piece->HandleCollision(Hit(30.0f, mFloor.Get()));
    EXPECT_EQ(CountRoots("Chip"), 2);
    EXPECT_EQ(FreeSoundPlayers(), freePlayers - 1);
}

TEST_F(FBreakableGibTest, AnUnknownEffectBreaksSilentlyAndAPieceCanVanish) {
    auto wheel = Wheel({0, 3, 0}, "NoSuchEffect");
    auto* piece = wheel->GetComponent<FBreakableGib>();
    piece->DisappearOnHit = true;
    const std::size_t freePlayers = FreeSoundPlayers();
    piece->HandleCollision(Hit(5.0f, mFloor.Get()));
    EXPECT_TRUE(piece->IsBroken());
    EXPECT_EQ(FreeSoundPlayers(), freePlayers);
    EXPECT_TRUE(wheel->IsDestroyPending());
    // An effect name that is not found must not be logged as a problem either.
    EXPECT_EQ(mLog->Problems(), 0u);
}

TEST_F(FBreakableGibTest, ADestructibleHandsItsLooseBreakablesTheirThrower) {
    auto cart = Make("Cart", R"({"name": "Cart", "components": [
            {"type": "FDestructible", "fields": {"PartsOnDestruct": ["Cart/Wheel"]}}],
        "children": [{"name": "Wheel", "components": [{"type": "Rigidbody3D"}, {"type": "FBreakableGib"}]}]})",
                     {0, 1, 0});
    engine::Ref<GameObject> wheel(cart->Find("Wheel"));
    cart->GetComponent<FDestructible>()->Destruct();
    // With the cart as its source, the wheel ignores strikes from the cart it came off, by the
    // rule that the table of strikes above checks.
    EXPECT_EQ(wheel->GetComponent<FBreakableGib>()->Source(), cart.Get());
}

}  // namespace
