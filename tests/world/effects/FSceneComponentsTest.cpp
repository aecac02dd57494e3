#include "world/effects/FSceneComponents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics3d/Collider3D.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/render/Mesh.h"
#include "engine/scene/ObjectTemplate.h"
#include "support/DataFoldersFixture.h"
#include "world/effects/FSceneEffectFactories.h"

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float cAbove = 10.0f;

/// A flat square of two triangles at the given height.
engine::Ref<engine::Mesh> Floor(float height) {
    auto mesh = engine::Make<engine::Mesh>();
    mesh->SetVertices({{-1, height, -1}, {1, height, -1}, {1, height, 1}, {-1, height, 1}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    return mesh;
}

/// How high a ray cast straight down meets something; below zero when it meets nothing.
float HeightUnder(Vector3 at) {
    auto hits = engine::Physics3D::RaycastAll({at.x, cAbove, at.z}, {0, -1, 0}, 2 * cAbove);
    return hits.empty() ? -1.0f : hits.front().point.y;
}

class FSceneComponentsTest : public testing_support::DataFoldersFixture {
protected:
    void SetUp() override {
        DataFoldersFixture::SetUp();
        game::FSceneEffectFactories::RegisterFactories();
    }
};

TEST_F(FSceneComponentsTest, SelectionHackRereadsTheFirstActiveMeshColliderEachFrame) {
    auto root = GameObject::Create("Plant");
    // An inactive collider comes first below the object; the hack passes it over.
    auto asleep = GameObject::Create("Asleep", root.Get());
    asleep->AddComponent<engine::MeshCollider3D>()->SetSharedMesh(Floor(0).Get());
    asleep->SetActive(false);
    auto stem = GameObject::Create("Stem", root.Get());
    stem->SetPosition({5, 0, 0});
    auto mesh = Floor(1);
    auto* collider = stem->AddComponent<engine::MeshCollider3D>();
    collider->SetSharedMesh(mesh.Get());
    EXPECT_FLOAT_EQ(HeightUnder({5, 0, 0}), 1.0f);

    // Without the hack the collider keeps the shape it read.
    mesh->SetVertices({{-1, 3, -1}, {1, 3, -1}, {1, 3, 1}, {-1, 3, 1}});
    StepFrames(1);
    EXPECT_FLOAT_EQ(HeightUnder({5, 0, 0}), 1.0f);

    auto* hack = root->AddComponent<game::FSelectionHack>();
    EXPECT_EQ(hack->MeshCollider(), collider);
    StepFrames(1);
    EXPECT_FLOAT_EQ(HeightUnder({5, 0, 0}), 3.0f);
    EXPECT_EQ(collider->SharedMesh(), mesh.Get());

    // An object with no mesh collider has nothing to keep.
    auto bare = GameObject::Create("Bare");
    EXPECT_FALSE(bare->AddComponent<game::FSelectionHack>()->MeshCollider());
    StepFrames(1);
}

TEST_F(FSceneComponentsTest, DependsOnSceneLoadsItsSceneBesideTheOthers) {
    WriteAsset("Scenes/Parts/Sky.json", R"({"objects": [{"name": "Sun"}]})");
    auto already = GameObject::Create("Already");
    auto file = WriteAsset("Data/Stage.json", R"({"name": "Stage", "components": [
        {"type": "FDependsOnScene", "fields": {"SceneName": "Parts/Sky"}}]})");
    auto prefab = engine::ObjectTemplate::LoadFile(file);
    ASSERT_TRUE(prefab);
    auto stage = prefab->Instantiate();
    ASSERT_TRUE(stage);
    EXPECT_EQ(stage->GetComponent<game::FDependsOnScene>()->SceneName, "Parts/Sky");
    StepFrames(1);
    EXPECT_TRUE(GameObject::FindGlobal("Sun"));
    EXPECT_FALSE(already->IsDestroyed());
    EXPECT_FALSE(stage->IsDestroyed());

    // The editor's loading step only waits a frame.
    auto handle = engine::StartTask(stage.Get(), stage->GetComponent<game::FDependsOnScene>()->EditorLoadScene());
    EXPECT_TRUE(handle.IsRunning());
    StepFrames(2);
    EXPECT_FALSE(handle.IsRunning());
}

}  // namespace
