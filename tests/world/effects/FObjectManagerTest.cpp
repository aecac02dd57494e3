/*
 * Covers two ways of putting prefab copies into a scene: FObjectManager, which fills lists of
 * resting objects from an XML file, hands them out and takes them back, and FObjectSpawner, which
 * scatters objects drawn from the pool in FApp. Templates are written in SetUp, while each manager
 * test supplies its own pool file, which must be on disk before the component is added. The
 * spawner's fixture derives from the manager's, but its tests start no manager, so the shared
 * TearDown accepts a null one.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "anim/fx/FDebrisTracker.h"
#include "app/FApp.h"
#include "core/FCoreUtil.h"
#include "engine/physics3d/Rigidbody3D.h"
#include "engine/resources/EngineLoaders.h"
#include "engine/scene/ObjectTemplate.h"
#include "support/DataFoldersFixture.h"
#include "support/FLogCapture.h"
#include "world/FLazyPrefabPool.h"
#include "world/effects/FObjectManager.h"
#include "world/effects/FObjectSpawner.h"
#include "world/effects/FSceneEffectFactories.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::FObjectManager;
using game::FObjectManagerEventHandler;

class FObjectManagerTest : public testing_support::DataFoldersFixture {
protected:
    void SetUp() override {
        DataFoldersFixture::SetUp();
        engine::RegisterEngineComponentFactories();
        game::FSceneEffectFactories::RegisterFactories();
        // Spark has a child so that a test can hear events reach the whole tree, and a body so
        // that its kinematic state can be followed. Coin has neither, which shows that a pooled
        // object needs no body.
        WriteAsset("Prefabs/Fx/Spark.json", R"({"name": "Spark", "components": [{"type": "Rigidbody3D"}],
            "children": [{"name": "Glow"}]})");
        WriteAsset("Prefabs/Fx/Ember.json", R"({"name": "Ember", "components": [{"type": "Rigidbody3D"}]})");
        WriteAsset("Prefabs/Coin.json", R"({"name": "Coin"})");
    }
    void TearDown() override {
        // The manager's object is kept across scenes, so it is destroyed by hand. The frame
        // stepped below lets pending destruction finish before the base fixture clears up.
        if (mManager) mManager->Destroy();
        mManager = nullptr;
        game::FApp::PrefabPool.reset();
        StepFrames();
        DataFoldersFixture::TearDown();
    }

    // The order matters: the component reads the pool file while it is being added, so a file
    // written afterwards would be reported as missing. No frame has to pass before the lists can
    // be used.
    void StartManager(const std::string& pool) {
        WriteAsset("ObjectPool.xml", pool);
        mManager = GameObject::Create("ObjectManager");
        mManager->AddComponent<FObjectManager>();
    }

    // Valid only once a manager has been started, as the instance is dereferenced unchecked.
    static FObjectManager& Manager() { return *FObjectManager::Instance(); }
    // Goes from name to index to list. The name must be one that was loaded, and it is the
    // template's last name: "Spark", not "Fx/Spark".
    static const game::FObjectList& List(std::string_view name) {
        return Manager().ObjectLists[static_cast<std::size_t>(Manager().PrefabIndexNames.find(name)->second)];
    }

    testing_support::FLogCapture mGameLog;
    engine::Ref<GameObject> mManager;
};

TEST_F(FObjectManagerTest, ThePoolFileLoadsWhatItCanByTheTemplatesLastName) {
    // Of the five entries two make lists. The second has no name, the third has a count that is
    // not a number and is reported as missing, and the fourth names no prefab; each is skipped
    // without stopping the rest. The last one loads although its tag is not Entry, so tag names do
    // not matter.
    StartManager(R"(<Pool>
        <Entry name="Fx/Spark" count="2" KeepActive="true"/>
        <Entry count="3"/>
        <Entry name="Coin" count="many"/>
        <Entry name="Nowhere" count="1"/>
        <Other name="Coin" count="1" Reparent="false" AutoMagnetCount="2"/>
    </Pool>)");
    ASSERT_TRUE(FObjectManager::Instance());
    EXPECT_TRUE(mManager->KeptAcrossScenes());
    EXPECT_TRUE(mGameLog.Contains("missing name in object pool"));
    EXPECT_TRUE(mGameLog.Contains("missing count in object pool for Coin"));
    EXPECT_TRUE(mGameLog.Contains("could not load prefab Nowhere"));
    EXPECT_EQ(Manager().ObjectLists.size(), 2u);
    EXPECT_EQ(List("Spark").Objects.size(), 2u);
    EXPECT_TRUE(List("Spark").KeepActive);
    EXPECT_FALSE(List("Coin").Reparent);
    EXPECT_EQ(List("Coin").Objects.size(), 1u) << "auto-magnet variations add nothing";
    // The path from the pool file is not a key; only the last part of it is.
    EXPECT_EQ(FObjectManager::GetObject("Fx/Spark", false), nullptr);
    EXPECT_NE(FObjectManager::GetObject("Spark", false), nullptr);
}

TEST_F(FObjectManagerTest, AMissingFileLeavesTheManagerEmpty) {
    mManager = GameObject::Create("ObjectManager");
    mManager->AddComponent<FObjectManager>();
    EXPECT_TRUE(mGameLog.Contains("Failed to load/parse object pool file"));
    // Even with growing allowed the answer is null, since no list knows the name and there is no
    // template to copy.
    EXPECT_EQ(FObjectManager::GetObject("Spark", true), nullptr);
    auto stray = GameObject::Create("Stray");
    EXPECT_FALSE(FObjectManager::ReleaseObject(*stray));
}

TEST_F(FObjectManagerTest, ParkedObjectsNeverShareASpot) {
    StartManager(R"(<Pool><A name="Fx/Spark" count="3" KeepActive="true"/>
        <B name="Fx/Ember" count="2" KeepActive="true"/></Pool>)");
    // A set drops duplicates, so two objects parked on one spot would leave fewer than five
    // entries.
    std::set<std::pair<float, float>> spots;
    for (const auto* list : {&List("Spark"), &List("Ember")}) {
        for (const auto& object : list->Objects) {
            EXPECT_TRUE(object->ActiveSelf()) << "kept active while resting";
            EXPECT_EQ(object->Parent(), mManager.Get());
            const Vector3 at = object->Position();
            EXPECT_FLOAT_EQ(at.z, 0.0f);
            spots.emplace(at.x, at.y);
        }
    }
    // Three Sparks and two Embers take five spots, two units apart, starting at (-1000, -1000).
    // Both lists draw on the same grid, so the Embers do not start over at its corner.
    EXPECT_EQ(spots, (std::set<std::pair<float, float>>{
                         {-1000, -1000}, {-1000, -998}, {-1000, -996}, {-998, -1000}, {-998, -998}}));
    // The template does not ask for this. A parked object that stays active would otherwise be
    // moved by physics, so its body is made kinematic until it is taken.
    EXPECT_TRUE(List("Spark").Objects.front()->GetComponent<engine::Rigidbody3D>()->IsKinematic());
}

TEST_F(FObjectManagerTest, TakingAndGivingBackMovesAndTellsTheObject) {
    StartManager(R"(<Pool><A name="Fx/Spark" count="1" KeepActive="true"/><B name="Coin" count="1"/></Pool>)");
    GameObject* spark = FObjectManager::GetObject("Spark", false, Vector3(3, 4, 5));
    ASSERT_TRUE(spark);
    EXPECT_EQ(spark->Parent(), nullptr);
    EXPECT_EQ(spark->Position(), Vector3(3, 4, 5));
    EXPECT_FALSE(spark->GetComponent<engine::Rigidbody3D>()->IsKinematic()) << "the template's own setting";

    std::vector<std::string> heard;
    for (auto* object : {spark, spark->Find("Glow")}) {
        auto* handler = FObjectManager::GetEventHandler(*object);
        // Were a new handler made on each call, callbacks added to one would be missed when
        // another is told.
        EXPECT_EQ(FObjectManager::GetEventHandler(*object), handler) << "one handler per object";
        const std::string name = object->Name();
        // The name is captured by value because it ends with this pass of the loop, while `heard`
        // is shared by all the callbacks.
        handler->GetObject.Add(this, "taken", [&heard, name] { heard.push_back("take " + name); });
        handler->ReleaseObject.Add(this, "given", [&heard, name] { heard.push_back("give " + name); });
    }
    EXPECT_TRUE(FObjectManager::ReleaseObject(*spark));
    // A second release still reports success, but it neither adds the object again nor tells the
    // handlers: `heard` below holds one "give" for each object.
    EXPECT_TRUE(FObjectManager::ReleaseObject(*spark)) << "a resting object is not added twice";
    EXPECT_EQ(List("Spark").Objects.size(), 1u);
    EXPECT_EQ(FObjectManager::GetObject("Spark", false), spark);
    // Events run from the root down to its child, for giving back as well as for taking.
    EXPECT_EQ(heard, (std::vector<std::string>{"give Spark", "give Glow", "take Spark", "take Glow"}));

    GameObject* coin = FObjectManager::Spawn("Coin", Vector3(1, 1, 0), true, "");
    ASSERT_TRUE(coin);
    EXPECT_TRUE(coin->ActiveSelf());
    EXPECT_EQ(coin->Position(), Vector3(1, 1, 0));
    FObjectManager::ReleaseObject(*coin);
    // Coin's entry does not set KeepActive, so it is switched off when given back, unlike Spark.
    EXPECT_FALSE(coin->ActiveSelf());
    EXPECT_EQ(coin->Parent(), mManager.Get());

    auto stray = GameObject::Create("Stray");
    EXPECT_FALSE(FObjectManager::ReleaseObject(*stray));
    EXPECT_EQ(FObjectManager::GetObject("Unknown", true), nullptr);
}

TEST_F(FObjectManagerTest, AnEmptyListGrowsByExactlyOneOnlyWhenAsked) {
    StartManager(R"(<Pool><B name="Coin" count="1"/></Pool>)");
    // Takes the only coin and keeps it out, which leaves the list empty for the calls below.
    ASSERT_TRUE(FObjectManager::GetObject("Coin", false));
    EXPECT_EQ(FObjectManager::GetObject("Coin", false), nullptr);
    EXPECT_EQ(FObjectManager::Spawn("Coin", Vector3(0.0f), false, ""), nullptr);
    const std::size_t made = Manager().PrefabIndices.size();
    EXPECT_TRUE(FObjectManager::GetObject("Coin", true));
    // One object was made, and as the list is still empty it went straight to the caller.
    EXPECT_EQ(Manager().PrefabIndices.size(), made + 1);
    EXPECT_TRUE(List("Coin").Objects.empty());
}

class FObjectSpawnerTest : public FObjectManagerTest {
protected:
    void SetUp() override {
        FObjectManagerTest::SetUp();
        game::FDebrisTracker::Init(50);
        game::FApp::PrefabPool = std::make_unique<game::FLazyPrefabPool>();
        // Maps the name Coin to its template path. The spawner's ObjectsToSpawn holds such pool
        // names, not paths.
        game::FApp::PrefabPool->LoadXml(
            core::FCoreUtil::LoadXmlString(R"(<Pool><P Name="Coin" Prefab="Prefabs/Coin"/></Pool>)"));
        mPot = GameObject::Create("Pot");
        mSpawner = mPot->AddComponent<game::FObjectSpawner>();
        mSpawner->ObjectsToSpawn = {"Coin"};
    }
    void TearDown() override {
        // Lets go of the pot before the parent's TearDown resets the pool and steps the last
        // frame.
        mPot = nullptr;
        FObjectManagerTest::TearDown();
    }

    // Leaves out objects waiting to be destroyed, since they can still be among the roots until a
    // frame has run. That lets a test destroy its coins and count again at once.
    static std::vector<GameObject*> Coins() {
        std::vector<GameObject*> coins;
        for (const auto& root : GameObject::Roots())
            if (root->Name() == "Coin" && !root->IsDestroyPending()) coins.push_back(root.Get());
        return coins;
    }

    engine::Ref<GameObject> mPot;
    // Owned by the pot, so it is valid only as long as the pot lives.
    game::FObjectSpawner* mSpawner = nullptr;
};

TEST_F(FObjectSpawnerTest, ATemplateNamesTheSpawnersSettings) {
    WriteAsset("Props/Pot.json", R"({"name": "Pot", "components": [
        {"type": "FObjectSpawner", "fields": {"ImpactEffectName": "Smash", "MinObjectsToSpawn": 3,
            "MaxObjectsToSpawn": 4, "SpawnLocations": ["Pot/Lip", null], "ObjectsToSpawn": ["Coin", "Gem"],
            "ForceAlongNormal": 2.5, "SpawnOnTouch": false}}],
      "children": [{"name": "Lip"}]})");
    auto pot = engine::ObjectTemplate::Load("Props/Pot")->Instantiate();
    auto* spawner = pot->GetComponent<game::FObjectSpawner>();
    ASSERT_TRUE(spawner);
    EXPECT_EQ(spawner->ImpactEffectName, "Smash");
    EXPECT_EQ(spawner->MinObjectsToSpawn, 3);
    EXPECT_EQ(spawner->MaxObjectsToSpawn, 4);
    // The null location is kept as an entry instead of being dropped.
    ASSERT_EQ(spawner->SpawnLocations.size(), 2u);
    EXPECT_EQ(spawner->SpawnLocations[0].Get(), pot->Find("Lip"));
    EXPECT_EQ(spawner->ObjectsToSpawn, (std::vector<std::string>{"Coin", "Gem"}));
    EXPECT_FLOAT_EQ(spawner->ForceAlongNormal, 2.5f);
    EXPECT_FALSE(spawner->SpawnOnTouch);
}

TEST_F(FObjectSpawnerTest, AScatterSpillsBetweenTheCountsJustOffTheSurface) {
    mSpawner->MinObjectsToSpawn = 2;
    mSpawner->MaxObjectsToSpawn = 3;
    mSpawner->DoSpawn(Vector3(1, 2, 3), Vector3(0, 1, 0));
    const auto coins = Coins();
    // The number is drawn between the two counts, both included, so the test can only check the
    // range.
    ASSERT_GE(coins.size(), 2u);
    ASSERT_LE(coins.size(), 3u);
    // Objects start 0.1 along the normal from the given point: with a normal of (0, 1, 0), a
    // height of 2 becomes 2.1.
    for (auto* coin : coins) EXPECT_EQ(coin->Position(), Vector3(1, 2.1f, 3));
    EXPECT_EQ(game::FDebrisTracker::Instance()->ItemCount(), coins.size());
}

TEST_F(FObjectSpawnerTest, NoCountNoNamesOrCrossedCountsSpawnNothing) {
    const struct {
        int min, max;
        bool names;
    } cases[] = {{0, 0, true}, {3, 2, true}, {1, 2, false}};
    for (const auto& c : cases) {
        mSpawner->MinObjectsToSpawn = c.min;
        mSpawner->MaxObjectsToSpawn = c.max;
        // Nothing puts the names back, so the case without names has to come last.
        if (!c.names) mSpawner->ObjectsToSpawn.clear();
        mSpawner->DoSpawn(Vector3(0.0f), Vector3(0, 1, 0));
        EXPECT_TRUE(Coins().empty()) << c.min << ".." << c.max;
    }
}

TEST_F(FObjectSpawnerTest, ANameThePoolLacksSkipsOnlyItsOwnObjects) {
    // The name is drawn for each object, so the number of coins varies. If both names are equally
    // likely, all twenty draws fall on one of them about twice in a million runs.
    constexpr int cCount = 20;
    mSpawner->ObjectsToSpawn = {"Coin", "NotInThePool"};
    mSpawner->MinObjectsToSpawn = mSpawner->MaxObjectsToSpawn = cCount;
    mSpawner->DoSpawn(Vector3(0.0f), Vector3(0, 1, 0));
    const std::size_t coins = Coins().size();
    EXPECT_GT(coins, 0u);
    EXPECT_LT(coins, static_cast<std::size_t>(cCount));
}

TEST_F(FObjectSpawnerTest, SpawnLocationsPlaceEachObjectAndAMissingOneSkipsIt) {
    auto spot = GameObject::Create("Spot");
    spot->SetPosition({9, 0, 0});
    // One location serves both objects, and they sit exactly on it, without the step along the
    // normal that a given point gets.
    mSpawner->SpawnLocations = {engine::Weak<GameObject>(spot.Get())};
    mSpawner->MinObjectsToSpawn = mSpawner->MaxObjectsToSpawn = 2;
    mSpawner->DoSpawn(Vector3(0.0f), Vector3(0, 1, 0));
    ASSERT_EQ(Coins().size(), 2u);
    for (auto* coin : Coins()) EXPECT_EQ(coin->Position(), Vector3(9, 0, 0));

    for (auto* coin : Coins()) coin->Destroy();
    // An empty weak reference stands for a location that has gone. Its objects are skipped; they
    // do not fall back to the point passed to DoSpawn.
    mSpawner->SpawnLocations = {engine::Weak<GameObject>()};
    mSpawner->DoSpawn(Vector3(0.0f), Vector3(0, 1, 0));
    EXPECT_TRUE(Coins().empty());
}

}  // namespace
