#include "engine/physics3d/Terrain.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/render/Material.h"
#include "support/RenderFixture.h"

namespace {

using engine::Terrain;

constexpr engine::Color32 cGreen{0, 255, 0, 255};
constexpr engine::Color32 cBlack{0, 0, 0, 255};

class TerrainTest : public testing_support::RenderFixture {};

// Seen from the front (along +z), a terrain two units wide and one deep whose back middle sample stands a unit high
// shows as a peak: covered below the lines from its front corners up to the peak, empty above them.
TEST_F(TerrainTest, ItIsDrawnWhereItsHeightsAre) {
    MakeCamera();
    auto ground = engine::GameObject::Create("Ground");
    ground->SetPosition({-1.0f, -0.5f, 0.0f});
    auto* terrain = ground->AddComponent<Terrain>();
    ASSERT_TRUE(terrain->GetMaterial()) << "a material of its own";
    terrain->GetMaterial()->SetMainColor({0, 1, 0, 1});
    terrain->SetHeights(3, {2.0f, 1.0f, 1.0f}, std::vector<float>(9, 0.0f));
    // World (0, -0.1): under the peak; (-0.8, -0.1): above its flank; (-0.8, -0.45): under the flank.
    constexpr int cMiddleX = 32, cFlankX = 6, cHighY = 20, cLowY = 9;
    auto pixels = RenderAndCapture();
    EXPECT_TRUE(testing_support::PixelNear(pixels, cMiddleX, cHighY, cBlack)) << "flat ground is seen edge on";

    terrain->SetHeights(3, {2.0f, 1.0f, 1.0f}, {0, 0, 0, 0, 0, 0, 0, 1.0f, 0});
    pixels = RenderAndCapture();
    EXPECT_TRUE(testing_support::PixelNear(pixels, cMiddleX, cHighY, cGreen));
    EXPECT_TRUE(testing_support::PixelNear(pixels, cFlankX, cHighY, cBlack));
    EXPECT_TRUE(testing_support::PixelNear(pixels, cFlankX, cLowY, cGreen));

    const engine::Mesh* mesh = terrain->SurfaceMesh();
    ASSERT_EQ(mesh->VertexCount(), 9);
    EXPECT_EQ(mesh->Vertices()[4], engine::Vector3(1.0f, 0.0f, 0.5f));
    EXPECT_EQ(mesh->Vertices()[7], engine::Vector3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(mesh->UV(0)[8], engine::Vector2(1.0f, 1.0f));
    EXPECT_EQ(mesh->IndexCount(), 4 * 6);
}

}  // namespace
