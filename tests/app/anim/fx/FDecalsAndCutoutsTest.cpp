#include <gtest/gtest.h>

#include "anim/fx/FCircularCutout.h"
#include "anim/fx/FDecal.h"
#include "anim/fx/FDecalRenderer.h"
#include "anim/fx/FTerrainDecal.h"
#include "engine/physics3d/Terrain.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "support/PixelCapture.h"
#include "support/RenderFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::Decal;
using game::FDecalRenderer;

class FDecalsAndCutoutsTest : public testing_support::RenderFixture {
protected:
    void TearDown() override {
        game::FDecalRegistry::Reset();
        RenderFixture::TearDown();
    }

    static Decal* MakeDecal(const char* name, Decal::Kind kind) {
        auto object = GameObject::Create(name);
        auto* decal = object->AddComponent<Decal>();
        decal->m_Kind = kind;
        game::FDecalRegistry::instance().AddDecal(decal);
        return decal;
    }

    /// The decals drawn, by name, and the targets set, as the renderer recorded them for the camera.
    static std::vector<std::string> Drawn(const FDecalRenderer& renderer, const engine::Camera* camera) {
        std::vector<std::string> names;
        for (const auto& step : *renderer.RecordingFor(camera))
            if (step.op == FDecalRenderer::Step::Op::DrawDecal && step.decal) names.push_back(step.decal->Go().Name());
        return names;
    }

    static void ExpectVertices(const engine::Mesh& mesh, const std::vector<Vector3>& expected) {
        ASSERT_EQ(mesh.Vertices().size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(glm::distance(mesh.Vertices()[i], expected[i]), 0.0f, 1e-5f) << i;
    }
};

TEST_F(FDecalsAndCutoutsTest, DecalsAreFiledByKindAndDrawnPassByPass) {
    Decal* scorch = MakeDecal("Scorch", Decal::Kind::DiffuseOnly);
    MakeDecal("Bumps", Decal::Kind::NormalsOnly);
    MakeDecal("Glow", Decal::Kind::EmissiveOnly);
    Decal* moss = MakeDecal("Moss", Decal::Kind::DiffuseAndNormals);
    // A kind changed and filed again leaves its old set.
    moss->m_Kind = Decal::Kind::DiffuseSpecOverride;
    game::FDecalRegistry::instance().AddDecal(moss);
    EXPECT_TRUE(game::FDecalRegistry::instance().DecalsOf(Decal::Kind::DiffuseAndNormals).empty());

    engine::Camera* camera = MakeCamera();
    auto* renderer = camera->Go().AddComponent<FDecalRenderer>();
    camera->Render();
    EXPECT_EQ(Drawn(*renderer, camera), (std::vector<std::string>{"Scorch", "Bumps", "Moss"}))
        << "emissive decals are never drawn";
    const auto& steps = *renderer->RecordingFor(camera);
    EXPECT_EQ(steps.front().op, FDecalRenderer::Step::Op::CopyNormals);
    EXPECT_EQ(steps.back().op, FDecalRenderer::Step::Op::ReleaseNormals);
    EXPECT_EQ(renderer->BufferFor(camera)->Name(), "Deferred decals");

    scorch->SetEnabled(false);
    renderer->SetEnabled(false);
    EXPECT_TRUE(camera->GetCommandBuffers(engine::CameraEvent::BeforeForwardOpaque).empty());
    renderer->SetEnabled(true);
    camera->Render();
    EXPECT_EQ(camera->GetCommandBuffers(engine::CameraEvent::BeforeForwardOpaque).size(), 1u);
    EXPECT_EQ(Drawn(*renderer, camera), (std::vector<std::string>{"Bumps", "Moss"}));
}

TEST_F(FDecalsAndCutoutsTest, ACutoutShowsItsSectorOfTheRectangle) {
    auto object = GameObject::Create("Wipe");
    auto* cutout = object->AddComponent<game::FCircularCutout>();
    // The whole turn: centre, top middle, the four corners, top middle again.
    ExpectVertices(*cutout->GetMesh(), {{0, 0, 0},
                                        {0, 0, 0.5f},
                                        {0.5f, 0, 0.5f},
                                        {0.5f, 0, -0.5f},
                                        {-0.5f, 0, -0.5f},
                                        {-0.5f, 0, 0.5f},
                                        {0, 0, 0.5f}});
    EXPECT_EQ(cutout->GetMesh()->IndexCount(), 15);

    cutout->EndAngleDegrees = 90.0f;
    StepFrames(1);
    ExpectVertices(*cutout->GetMesh(), {{0, 0, 0}, {0, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, 0}});
    EXPECT_EQ(cutout->GetMesh()->UV(0)[2], engine::Vector2(1, 1));

    // Both angles on the top edge, the end after the start: one triangle.
    cutout->StartAngleDegrees = 10.0f;
    cutout->EndAngleDegrees = 30.0f;
    StepFrames(1);
    EXPECT_EQ(cutout->GetMesh()->VertexCount(), 3);
    EXPECT_EQ(cutout->GetMesh()->Triangles(), (std::vector<std::uint32_t>{0, 1, 2}));
    // The same edge the other way round wraps all the way round.
    cutout->StartAngleDegrees = 30.0f;
    cutout->EndAngleDegrees = 10.0f;
    StepFrames(1);
    EXPECT_EQ(cutout->GetMesh()->VertexCount(), 7);
}

TEST_F(FDecalsAndCutoutsTest, ACutoutDrawsAsAClockWipe) {
    MakeCamera();
    auto object = GameObject::Create("Wipe");
    // Its local z points up the screen and its face towards the camera.
    object->SetRotation(engine::Euler(-90.0f, 0.0f, 0.0f));
    auto material = engine::Material::Create("Engine/UnlitColor");
    material->SetMainColor(engine::Color(1.0f, 0.5f, 0.0f));
    object->AddComponent<engine::MeshRenderer>()->SetMaterial(material.Get());
    auto* cutout = object->AddComponent<game::FCircularCutout>();
    cutout->Width = 1.5f;
    cutout->Height = 1.2f;
    cutout->EndAngleDegrees = 240.0f;
    StepFrames(1);
    const testing_support::Pixels pixels = RenderAndCapture();
    testing_support::SavePng(pixels, "Cutout");
    const engine::Color32 orange{255, 128, 0, 255};
    const engine::Color32 black{0, 0, 0, 255};
    // Drawn clockwise from twelve o'clock to eight: the right half and the lower left; not the upper left.
    EXPECT_TRUE(testing_support::PixelNear(pixels, 44, 34, orange, 2));
    EXPECT_TRUE(testing_support::PixelNear(pixels, 44, 14, orange, 2));
    EXPECT_TRUE(testing_support::PixelNear(pixels, 26, 14, orange, 2));
    EXPECT_TRUE(testing_support::PixelNear(pixels, 18, 34, black, 2));
}

TEST_F(FDecalsAndCutoutsTest, ATerrainDecalFollowsTheGroundUnderIt) {
    auto ground = GameObject::Create("Ground");
    auto* terrain = ground->AddComponent<engine::Terrain>();
    // Five by five samples one unit apart, rising one unit per sample along x.
    std::vector<float> heights;
    for (int z = 0; z < 5; ++z)
        for (int x = 0; x < 5; ++x) heights.push_back(static_cast<float>(x));
    terrain->SetHeights(5, Vector3(4, 10, 4), heights);

    auto object = GameObject::Create("Mark");
    object->SetPosition(Vector3(2, 0, 2));
    auto* decal = object->AddComponent<game::FTerrainDecal>();
    decal->Width = 2.0f;
    decal->Height = 2.0f;
    decal->UpdateMesh();
    const engine::Mesh& mesh = *decal->GetMesh();
    // Samples 1 to 3 each way: nine vertices, four cells.
    ASSERT_EQ(mesh.VertexCount(), 9);
    EXPECT_EQ(mesh.IndexCount(), 24);
    EXPECT_NEAR(glm::distance(mesh.Vertices()[0], Vector3(-1, 1.1f, -1)), 0.0f, 1e-5f);
    EXPECT_NEAR(mesh.Vertices()[2].y, 3.1f, 1e-5f);
    EXPECT_NEAR(glm::dot(mesh.Normals()[4], glm::normalize(Vector3(-1, 1, 0))), 1.0f, 1e-4f);
    // The centre less the sample: the corner at the low sample reads (1, 1).
    EXPECT_NEAR(glm::distance(mesh.UV(0)[0], engine::Vector2(1, 1)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(mesh.UV(0)[4], engine::Vector2(0.5f, 0.5f)), 0.0f, 1e-5f);

    // Wholly beyond the ground the mesh stays; on a single sample it is the flat rectangle.
    object->SetPosition(Vector3(50, 0, 50));
    StepFrames(1);
    EXPECT_EQ(decal->GetMesh()->VertexCount(), 9);
    decal->Width = decal->Height = 0.0f;
    object->SetPosition(Vector3(2, 0, 2));
    StepFrames(1);
    EXPECT_EQ(decal->GetMesh()->VertexCount(), 4);
    EXPECT_EQ(decal->GetMesh()->Normals()[0], Vector3(0, 1, 0));
}

}  // namespace
