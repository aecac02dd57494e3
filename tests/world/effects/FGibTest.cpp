#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "anim/fx/FDebrisTracker.h"
#include "app/FApp.h"
#include "app/FPlayerData.h"
#include "engine/physics3d/Collider3D.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/physics3d/Rigidbody3D.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/EngineLoaders.h"
#include "engine/scene/ObjectTemplate.h"
#include "math/FRandom.h"
#include "support/DataFoldersFixture.h"
#include "world/effects/FGibFXWhenThrown.h"
#include "world/effects/FGibInfo.h"
#include "world/effects/FGibManager.h"
#include "world/effects/FGibSpawner.h"
#include "world/effects/FSceneEffectFactories.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::FGibInfo;
using game::FGibManager;

constexpr int cTrackerCap = 50;
constexpr int cThrowSeed = 11;
/// With no budget every explosion piece is held back, so its settings can be read from the list.
constexpr int cNoBudget = 0;

class FGibTest : public testing_support::DataFoldersFixture {
protected:
    void SetUp() override {
        DataFoldersFixture::SetUp();
        engine::RegisterEngineComponentFactories();
        game::FSceneEffectFactories::RegisterFactories();
        game::FDebrisTracker::Init(cTrackerCap);
        mLaunch = GameObject::Create("Launch");
        mLaunch->SetPosition({10, 5, 0});
    }
    void TearDown() override {
        FGibManager::Reset();
        game::FApp::PlayerData.reset();
        mLaunch = nullptr;
        mTemplates.clear();
        DataFoldersFixture::TearDown();
    }

    /// A piece template; with a body it is a ball that falls.
    engine::ObjectTemplate* Template(const std::string& name, bool body) {
        const std::string components =
            body ? R"([{"type": "SphereCollider3D", "fields": {"radius": 0.2}}, {"type": "Rigidbody3D"}])" : "[]";
        WriteAsset("Gibs/" + name + ".json", R"({"name": ")" + name + R"(", "components": )" + components + "}");
        auto prefab = engine::ObjectTemplate::Load("Gibs/" + name);
        mTemplates.push_back(prefab);
        return prefab.Get();
    }

    static std::vector<std::string> PieceNames() {
        std::vector<std::string> names;
        for (const auto& root : GameObject::Roots())
            if (!root->IsDestroyed() && root->Name().rfind("Piece", 0) == 0) names.push_back(root->Name());
        return names;
    }

    /// The next number the shared source would give, without disturbing it.
    static int NextDraw() {
        auto& random = math::FRandom::Generic();
        const auto state = random.CopyState();
        const int next = random.NextInt();
        random.SetState(state);
        return next;
    }

    std::vector<engine::Ref<engine::ObjectTemplate>> mTemplates;
    engine::Ref<GameObject> mLaunch;
};

TEST_F(FGibTest, DefaultBurstsHoldTheirCountsAndPushes) {
    FGibInfo info;
    info.GibPrefabs = {engine::Ref<engine::ObjectTemplate>(Template("PieceA", true))};
    FGibManager::MaxSpawnsPerFrame = cNoBudget;
    for (int burst = 0; burst < 20; ++burst) {
        FGibManager::Reset();
        FGibManager::MaxSpawnsPerFrame = cNoBudget;
        info.SpawnGibs(nullptr, *mLaunch, Vector3(0.0f));
        const auto& held = FGibManager::SpawnList();
        ASSERT_GE(held.size(), 8u);
        ASSERT_LE(held.size(), 12u);
        for (const auto& entry : held) {
            EXPECT_GE(entry.ExplosionForce, 200.0f);
            EXPECT_LE(entry.ExplosionForce, 400.0f);
            EXPECT_FLOAT_EQ(entry.ExplosionRadius, 2.0f);
            EXPECT_FLOAT_EQ(entry.ForceUpwardsOffset, 0.5f);
            EXPECT_EQ(entry.ExplosionCenter, mLaunch->Position());
            // A piece with a body starts within the unit box round the centre.
            EXPECT_LE(glm::abs(entry.Position - mLaunch->Position()).x, 1.0f);
            EXPECT_LE(glm::abs(entry.Position - mLaunch->Position()).y, 1.0f);
        }
    }
}

TEST_F(FGibTest, SelectionFollowsTheModeAndCount) {
    FGibInfo info;
    auto* a = Template("PieceA", false);
    auto* b = Template("PieceB", false);
    auto* c = Template("PieceC", false);
    info.GibPrefabs = {engine::Ref<engine::ObjectTemplate>(a), engine::Ref<engine::ObjectTemplate>(b),
                       engine::Ref<engine::ObjectTemplate>(c)};
    info.GibMode = FGibInfo::Mode::InOrder;
    info.GibMinCount = info.GibMaxCount = 8;
    std::vector<engine::ObjectTemplate*> picked;
    info.SelectGibs(picked);
    EXPECT_EQ(picked, (std::vector<engine::ObjectTemplate*>{a, b, c, a, b, c, a, b}));

    // A null entry adds nothing; random picks stay among the templates.
    info.GibPrefabs.push_back(nullptr);
    info.GibMode = FGibInfo::Mode::Random;
    info.GibMinCount = info.GibMaxCount = 200;
    picked.clear();
    info.SelectGibs(picked);
    EXPECT_LT(picked.size(), 200u);
    EXPECT_GT(picked.size(), 100u);
    for (auto* prefab : picked) EXPECT_TRUE(prefab == a || prefab == b || prefab == c);

    info.GibPrefabs.clear();
    picked.clear();
    info.SelectGibs(picked);
    EXPECT_TRUE(picked.empty());
    EXPECT_FALSE(info.HasGibs());
    info.LootTableName = "Crates";
    EXPECT_TRUE(info.HasGibs());
}

TEST_F(FGibTest, PiecesWithoutABodyStartAtTheCentreWithoutDrawing) {
    FGibInfo info;
    info.GibPrefabs = {engine::Ref<engine::ObjectTemplate>(Template("PieceFlat", false))};
    info.GibMinCount = info.GibMaxCount = 1;
    info.GibCenterOffset = {0, 1, 0};
    info.GibForceMin = info.GibForceMax = 300.0f;
    FGibManager::MaxSpawnsPerFrame = cNoBudget;

    // One draw for the count, one for the template, one for the push, three for the spin: no place numbers.
    const auto before = math::FRandom::Generic().CopyState();
    info.SpawnGibs(nullptr, *mLaunch, Vector3(0.0f));
    ASSERT_EQ(FGibManager::SpawnList().size(), 1u);
    EXPECT_EQ(FGibManager::SpawnList().front().Position, Vector3(10, 6, 0));
    const int after = NextDraw();
    math::FRandom::Generic().SetState(before);
    auto& random = math::FRandom::Generic();
    random.RangeInt(1, 1);
    random.RangeInt(0, 0);
    random.RangeFloat(300, 300);
    for (int axis = 0; axis < 3; ++axis) random.RangeFloat(0, 0);
    EXPECT_EQ(NextDraw(), after);
}

TEST_F(FGibTest, SwitchedOffDebrisSpawnsAndDrawsNothing) {
    game::FApp::PlayerData = std::make_unique<game::FPlayerData>();
    game::FApp::PlayerData->SetEnableGibs(false);
    FGibInfo info;
    info.GibPrefabs = {engine::Ref<engine::ObjectTemplate>(Template("PieceA", true))};
    const int next = NextDraw();
    info.SpawnGibs(nullptr, *mLaunch, Vector3(0.0f));
    EXPECT_EQ(NextDraw(), next);
    EXPECT_TRUE(PieceNames().empty());
    game::FApp::PlayerData->SetEnableGibs(true);
    info.SpawnGibs(nullptr, *mLaunch, Vector3(0.0f));
    EXPECT_FALSE(PieceNames().empty());
}

TEST_F(FGibTest, ThrownPiecesFlyApartPassTheSourceAndAreTracked) {
    // Where the pieces start and how hard they are pushed are drawn from the shared source, seeded from the clock
    // at start-up: seeded here, so that every run throws the same pieces.
    math::FRandom::Generic().SetSeed(cThrowSeed);
    auto source = GameObject::Create("Crate");
    source->SetPosition(mLaunch->Position());
    source->AddComponent<engine::BoxCollider3D>()->SetSize(Vector3(3.0f));
    FGibInfo info;
    info.GibPrefabs = {engine::Ref<engine::ObjectTemplate>(Template("PieceA", true))};
    info.GibMinCount = info.GibMaxCount = 6;
    info.GibScale = 2.0f;
    info.GibTorqueMin = info.GibTorqueMax = {0, 0, 5};
    info.SpawnGibs(source.Get(), *mLaunch, Vector3(0.0f));
    EXPECT_EQ(FGibManager::SpawnsThisFrame(), 6);
    EXPECT_EQ(game::FDebrisTracker::Instance()->ItemCount(), 6u);
    std::vector<GameObject*> pieces;
    for (const auto& root : GameObject::Roots())
        if (root->Name() == "PieceA") pieces.push_back(root.Get());
    ASSERT_EQ(pieces.size(), 6u);
    const Vector3 pushedFrom = mLaunch->Position() - Vector3(0.0f, info.GibForceUpwardsOffset, 0.0f);
    std::vector<float> startDistances;
    for (auto* piece : pieces) {
        startDistances.push_back(glm::length(piece->Position() - pushedFrom));
        EXPECT_EQ(piece->LocalScale(), Vector3(2.0f));
        auto* body = piece->GetComponent<engine::Rigidbody3D>();
        EXPECT_FLOAT_EQ(body->MaxAngularVelocity(), 25.0f);
        EXPECT_TRUE(engine::Physics3D::GetIgnoreCollision(piece->GetComponent<engine::Collider3D>(),
                                                          source->GetComponent<engine::Collider3D>()));
    }
    // Without gravity, which would pull a piece thrown from above the centre back towards it.
    engine::Physics3D::SetGravity(Vector3(0.0f));
    StepFrames(3);
    engine::Physics3D::SetGravity(engine::Physics3D::cDefaultGravity);
    // The push comes from below the centre (the explosion's upward modifier), so a piece that starts low can rise
    // towards the centre: every piece ends farther from the push's origin than it started, and spins.
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_GT(glm::length(pieces[i]->Position() - pushedFrom), startDistances[i]);
        EXPECT_GT(glm::length(pieces[i]->GetComponent<engine::Rigidbody3D>()->AngularVelocity()), 0.0f);
    }
}

TEST_F(FGibTest, TheBudgetHoldsBackExplosionsAndDropsStraightPushes) {
    auto* prefab = Template("PieceA", true);
    FGibManager::Init();
    ASSERT_TRUE(FGibManager::Initialized());
    FGibManager::MaxSpawnsPerFrame = 2;
    const auto explode = [&] {
        FGibManager::SpawnExplosionForce(nullptr, *prefab, {0, 0, 0}, {1, 0, 0, 0}, 1, {0, -1, 0}, 300, 2, 0.5f,
                                         Vector3(0.0f), std::nullopt, std::nullopt);
    };
    const auto push = [&] {
        FGibManager::SpawnSimpleForce(nullptr, *prefab, {0, 0, 0}, {1, 0, 0, 0}, 1, {0, 10, 0}, 0, Vector3(0.0f),
                                      std::nullopt, std::nullopt);
    };
    explode();
    explode();
    explode();  // over the budget: held back
    push();     // over the budget: dropped
    EXPECT_EQ(FGibManager::SpawnsThisFrame(), 2);
    EXPECT_EQ(FGibManager::SpawnList().size(), 1u);
    EXPECT_EQ(PieceNames().size(), 2u);

    // This frame's budget is spent, so the frame's update only opens it again; the next one throws the held piece.
    StepFrames(1);
    EXPECT_EQ(PieceNames().size(), 2u);
    EXPECT_EQ(FGibManager::SpawnsThisFrame(), 0);
    StepFrames(1);
    EXPECT_EQ(PieceNames().size(), 3u);
    EXPECT_TRUE(FGibManager::SpawnList().empty());
    EXPECT_EQ(FGibManager::SpawnsThisFrame(), 0);

    // Held pieces take the budget first: with one held, only one new piece goes at once.
    FGibManager::MaxSpawnsPerFrame = 0;
    explode();
    FGibManager::MaxSpawnsPerFrame = 2;
    push();
    push();
    EXPECT_EQ(PieceNames().size(), 4u);
    EXPECT_EQ(FGibManager::SpawnList().size(), 1u);
}

TEST_F(FGibTest, TheUpdateThrowsWhatFitsThenDropsOnlyStaleHeldPieces) {
    auto* prefab = Template("PieceA", false);
    FGibManager::MaxSpawnsPerFrame = 0;
    // Held pieces made at real times 0, 0.3, 0.55 and 0.6, with no manager to update; its first update comes at 0.8.
    const auto hold = [&] {
        FGibManager::SpawnExplosionForce(nullptr, *prefab, {0, 0, 0}, {1, 0, 0, 0}, 1, {0, 0, 0}, 300, 2, 0.5f,
                                         Vector3(0.0f), std::nullopt, std::nullopt);
    };
    hold();
    StepSeconds(0.3);
    hold();
    StepSeconds(0.25);
    hold();
    StepSeconds(0.05);
    hold();
    ASSERT_EQ(FGibManager::SpawnList().size(), 4u);
    FGibManager::Init();
    FGibManager::MaxSpawnsPerFrame = 1;
    StepSeconds(0.2);
    // The oldest went out within the budget, however old; of the rest the one of 0.5 s is dropped, the one
    // exactly 0.25 s old and the younger one stay.
    EXPECT_EQ(PieceNames().size(), 1u);
    ASSERT_EQ(FGibManager::SpawnList().size(), 2u);
    EXPECT_FLOAT_EQ(FGibManager::SpawnList().front().AddTime, 0.55f);
}

TEST_F(FGibTest, SpawnersBurstOnTheirClockUpToTheirLimit) {
    auto* prefab = Template("PieceA", false);
    struct Case {
        float delay;
        int limit;
        double firstUpdate;
        int bursts;
        float left;
        bool destroyed;
    };
    // The first update bursts at once; the next comes late, and a stall of two seconds loses none of its bursts.
    for (const Case& c :
         {Case{0.1f, -1, 0.25, 3, 0.05f, false}, Case{0.1f, 3, 0.25, 3, 0.0f, true}, Case{0.1f, 2, 0.25, 2, 0.0f, true},
          Case{0.5f, -1, 2.0, 5, 0.5f, false}, Case{0.0f, -1, 0.035, 4, 0.005f, false}}) {
        SCOPED_TRACE(testing::Message() << "delay " << c.delay << ", limit " << c.limit);
        auto go = GameObject::Create("Spawner");
        // Held, so that its counts can be read after a limit destroyed it.
        engine::Ref<game::FGibSpawner> spawner(go->AddComponent<game::FGibSpawner>());
        spawner->SpawnDelay = c.delay;
        spawner->MaxGibSpawns = c.limit;
        spawner->GibInfo.GibPrefabs = {engine::Ref<engine::ObjectTemplate>(prefab)};
        spawner->GibInfo.GibMinCount = spawner->GibInfo.GibMaxCount = 1;
        StepSeconds(0.0);  // starts it
        StepSeconds(c.firstUpdate);
        EXPECT_EQ(spawner->GibSpawnCounter(), c.bursts);
        EXPECT_EQ(PieceNames().size(), static_cast<std::size_t>(c.bursts));
        if (!c.destroyed) {
            EXPECT_NEAR(spawner->TimeTilNextEmit(), c.left, 1e-4f);
        }
        EXPECT_EQ(go->IsDestroyPending() || go->IsDestroyed(), c.destroyed);
        go->Destroy();
        for (const auto& root : GameObject::Roots())
            if (root->Name() == "PieceA") root->Destroy();
        StepFrames(1);
    }
}

TEST_F(FGibTest, SpawnersAimStraightPushesAtTheirTarget) {
    auto* prefab = Template("PieceA", true);
    auto file = WriteAsset("Gibs/Spawner.json", R"({"name": "Spawner", "components": [
        {"type": "FGibSpawner", "fields": {"MaxGibSpawns": 1, "ForceTarget": "Spawner/Aim", "GibInfo": {
            "GibPrefabs": ["Gibs/PieceA"], "GibMinCount": 1, "GibMaxCount": 1,
            "ForceMode": 1, "GibForceMin": 5, "GibForceMax": 5, "GibStartRadius": [0, 0, 0]}}}],
      "children": [{"name": "Aim", "position": [3, 0, 4]}]})");
    (void)prefab;
    auto spawnerPrefab = engine::ObjectTemplate::LoadFile(file);
    ASSERT_TRUE(spawnerPrefab);
    auto spawner = spawnerPrefab->Instantiate();
    auto* component = spawner->GetComponent<game::FGibSpawner>();
    ASSERT_TRUE(component);
    EXPECT_EQ(component->GibInfo.ForceMode, FGibInfo::ForceModes::Simple);
    ASSERT_EQ(component->GibInfo.GibPrefabs.size(), 1u);
    StepFrames(1);
    GameObject* piece = nullptr;
    for (const auto& root : GameObject::Roots())
        if (root->Name() == "PieceA") piece = root.Get();
    ASSERT_TRUE(piece);
    // An impulse of 5 along (0.6, 0, 0.8) on a body of mass 1.
    const Vector3 velocity = piece->GetComponent<engine::Rigidbody3D>()->Velocity();
    EXPECT_NEAR(velocity.x, 3.0f, 0.05f);
    EXPECT_NEAR(velocity.z, 4.0f, 0.05f);
}

TEST_F(FGibTest, ThrownPartsSwitchTheirEffectsOnAndPlaceTheirSpawn) {
    WriteAsset("Gibs/Spark.json", R"({"name": "Spark"})");
    auto spark = engine::ObjectTemplate::Load("Gibs/Spark");
    auto part = GameObject::Create("Part");
    part->SetPosition({1, 0, 0});
    auto mesh = engine::Make<engine::Mesh>();
    mesh->SetVertices({{0, 0, 0}, {2, 0, 0}, {2, 4, 0}});
    mesh->SetTriangles({0, 1, 2});
    part->AddComponent<engine::MeshRenderer>()->SetMesh(mesh.Get());
    auto smoke = GameObject::Create("Smoke", part.Get());
    auto* thrown = part->AddComponent<game::FGibFXWhenThrown>();
    thrown->FXObjects = {engine::Weak<GameObject>(smoke.Get())};
    thrown->SpawnPrefab = spark;
    thrown->Awake();
    EXPECT_FALSE(smoke->ActiveSelf());
    thrown->Thrown();
    EXPECT_TRUE(smoke->ActiveSelf());
    GameObject* made = part->Find("Spark");
    ASSERT_TRUE(made);
    EXPECT_EQ(made->Position(), Vector3(2, 2, 0));
    thrown->SetFXActive(false);
    EXPECT_FALSE(smoke->ActiveSelf());
}

}  // namespace
