#include "engine/render/SkinnedMeshRenderer.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "support/RenderFixture.h"

namespace {

using engine::BoneWeight;
using engine::GameObject;
using engine::Vector3;

constexpr float cHalfThickness = 0.08f;
constexpr engine::Color32 cRed{255, 0, 0, 255};
constexpr engine::Color32 cBlack{0, 0, 0, 255};

BoneWeight Weight(float onFirst) {
    BoneWeight weight;
    weight.bones = {0, 1, 0, 0};
    weight.weights = {onFirst, 1.0f - onFirst, 0.0f, 0.0f};
    return weight;
}

/// A strip along x from -0.5 to 0.5: its left end on the first bone (at -0.5), its middle shared by both and its
/// right end on the second bone (at 0, a child of the first).
class SkinnedMeshTest : public testing_support::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        auto mesh = engine::Mesh::Create();
        std::vector<Vector3> vertices;
        for (const float x : {-0.5f, 0.0f, 0.5f}) {
            vertices.emplace_back(x, -cHalfThickness, 0.0f);
            vertices.emplace_back(x, cHalfThickness, 0.0f);
        }
        mesh->SetVertices(vertices);
        mesh->SetTriangles({0, 2, 3, 0, 3, 1, 2, 4, 5, 2, 5, 3});
        mesh->SetBoneWeights({Weight(1), Weight(1), Weight(0.5f), Weight(0.5f), Weight(0), Weight(0)});
        first = GameObject::Create("Upper").Get();
        first->SetPosition({-0.5f, 0.0f, 0.0f});
        second = GameObject::Create("Lower").Get();
        second->SetParent(first);
        second->SetPosition({0.0f, 0.0f, 0.0f});
        // The mesh's space to each bone's, as the bones stand now.
        mesh->SetBindPoses({first->WorldToLocal(), second->WorldToLocal()});
        auto object = GameObject::Create("Skin");
        skin = object->AddComponent<engine::SkinnedMeshRenderer>();
        skin->SetSharedMesh(mesh.Get());
        skin->SetBones({first, second});
        skin->SetMaterial(RedMaterial());
    }

    engine::Material* RedMaterial() {
        if (!red) {
            red = engine::Material::Create("Engine/UnlitColor");
            red->SetMainColor({1, 0, 0, 1});
        }
        return red.Get();
    }

    void TearDown() override {
        red = nullptr;
        RenderFixture::TearDown();
    }

    void TurnSecondBoneAQuarter() { second->SetLocalRotation(engine::RotationZ(90.0f)); }

    GameObject* first = nullptr;
    GameObject* second = nullptr;
    engine::SkinnedMeshRenderer* skin = nullptr;
    engine::Ref<engine::Material> red;
};

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST_F(SkinnedMeshTest, TurningABoneMovesEachVertexByItsWeights) {
    TurnSecondBoneAQuarter();
    auto baked = engine::Mesh::Create();
    skin->BakeMesh(*baked);
    ASSERT_EQ(baked->VertexCount(), 6);
    const auto& v = baked->Vertices();
    // The left end stays; the right end turns about the joint; the middle lies halfway between the two.
    ExpectNear(v[0], {-0.5f, -cHalfThickness, 0.0f});
    ExpectNear(v[1], {-0.5f, cHalfThickness, 0.0f});
    ExpectNear(v[2], {cHalfThickness / 2, -cHalfThickness / 2, 0.0f});
    ExpectNear(v[3], {-cHalfThickness / 2, cHalfThickness / 2, 0.0f});
    ExpectNear(v[4], {cHalfThickness, 0.5f, 0.0f});
    ExpectNear(v[5], {-cHalfThickness, 0.5f, 0.0f});
    EXPECT_EQ(baked->Triangles(), skin->SharedMesh()->Triangles());
    EXPECT_TRUE(baked->BoneWeights().empty());
    // The shared mesh keeps its rest shape.
    ExpectNear(skin->SharedMesh()->Vertices()[4], {0.5f, -cHalfThickness, 0.0f});
}

TEST_F(SkinnedMeshTest, ABakeIsInTheRenderersSpaceWithItsScale) {
    // The whole skeleton and the renderer move and grow together: the bake, in the renderer's space, keeps the
    // scale but not the move.
    skin->Go().SetPosition({3.0f, 1.0f, 0.0f});
    skin->Go().SetLocalScale({2.0f, 2.0f, 2.0f});
    first->SetPosition({-0.5f * 2.0f + 3.0f, 1.0f, 0.0f});
    first->SetLocalScale({2.0f, 2.0f, 2.0f});
    TurnSecondBoneAQuarter();
    auto baked = engine::Mesh::Create();
    skin->BakeMesh(*baked);
    ExpectNear(baked->Vertices()[0], {-1.0f, -2 * cHalfThickness, 0.0f});
    ExpectNear(baked->Vertices()[5], {-2 * cHalfThickness, 1.0f, 0.0f});
}

TEST_F(SkinnedMeshTest, TheDrawnShapeFollowsTheBonesAndMatchesTheBake) {
    MakeCamera();
    const auto straight = RenderAndCapture();
    // World (0.35, 0) and (0, 0.35): on the strip's right arm when straight, on it when bent up.
    constexpr int cRightX = 32 + 11, cRightY = 24, cUpX = 32, cUpY = 24 + 11;
    EXPECT_TRUE(testing_support::PixelNear(straight, cRightX, cRightY, cRed));
    EXPECT_TRUE(testing_support::PixelNear(straight, cUpX, cUpY, cBlack));

    TurnSecondBoneAQuarter();
    const auto bent = RenderAndCapture();
    EXPECT_TRUE(testing_support::PixelNear(bent, cRightX, cRightY, cBlack));
    EXPECT_TRUE(testing_support::PixelNear(bent, cUpX, cUpY, cRed));

    // The bake, drawn as a plain mesh where the skin stands, covers the same pixels.
    auto baked = engine::Mesh::Create();
    skin->BakeMesh(*baked);
    skin->SetEnabled(false);
    auto* plain = GameObject::Create("Baked")->AddComponent<engine::MeshRenderer>();
    plain->SetMesh(baked.Get());
    plain->SetMaterial(RedMaterial());
    const auto drawnBake = RenderAndCapture();
    EXPECT_EQ(drawnBake.data, bent.data);
}

TEST_F(SkinnedMeshTest, WithoutSkinningDataOrBonesTheRestShapeStays) {
    TurnSecondBoneAQuarter();
    skin->SetBones({first, nullptr});
    auto baked = engine::Mesh::Create();
    skin->BakeMesh(*baked);
    // The right end's bone is missing: it keeps its rest place; the middle keeps the first bone's half.
    ExpectNear(baked->Vertices()[4], {0.5f, -cHalfThickness, 0.0f});
    ExpectNear(baked->Vertices()[2], {0.0f, -cHalfThickness, 0.0f});

    skin->SetBones({first, second});
    skin->SharedMesh()->SetBoneWeights({});
    skin->BakeMesh(*baked);
    EXPECT_EQ(baked->Vertices(), skin->SharedMesh()->Vertices());
}

}  // namespace
