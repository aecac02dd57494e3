#include "engine/physics3d/Cloth.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ComponentFactories.h"
#include "engine/scene/ComponentFields.h"
#include "support/EngineFixture.h"

namespace {

using engine::Cloth;
using engine::GameObject;
using engine::Vector3;

constexpr int cColumns = 5;
constexpr float cSpacing = 0.25f;

/// A strip lying along x at height 0, two vertices wide in z, whose end at x = 0 is pinned.
class ClothTest : public testing_support::EngineFixture {
protected:
    Cloth* MakeStrip(const char* name = "Banner") {
        auto mesh = engine::Mesh::Create();
        std::vector<Vector3> vertices;
        std::vector<std::uint32_t> triangles;
        for (int column = 0; column < cColumns; ++column) {
            vertices.emplace_back(cSpacing * static_cast<float>(column), 0.0f, 0.0f);
            vertices.emplace_back(cSpacing * static_cast<float>(column), 0.0f, cSpacing);
            if (column == 0) continue;
            const auto a = static_cast<std::uint32_t>(2 * (column - 1));
            triangles.insert(triangles.end(), {a, a + 2, a + 3, a, a + 3, a + 1});
        }
        mesh->SetVertices(vertices);
        mesh->SetTriangles(triangles);
        meshes.push_back(mesh);
        auto object = GameObject::Create(name);
        object->SetPosition({0.0f, 2.0f, 0.0f});
        object->AddComponent<engine::MeshRenderer>()->SetMesh(mesh.Get());
        auto* cloth = object->AddComponent<Cloth>();
        cloth->SetPinned({0, 1});
        return cloth;
    }

    void TearDown() override {
        meshes.clear();
        EngineFixture::TearDown();
    }

    std::vector<engine::Ref<engine::Mesh>> meshes;
};

TEST_F(ClothTest, APinnedStripHangsUnderGravityAndKeepsItsLength) {
    Cloth* cloth = MakeStrip();
    StepFrames(30);
    const auto& v = cloth->Vertices();
    ASSERT_EQ(v.size(), 2u * cColumns);
    // The pinned end stays where the object holds it; the free end has swung down below it.
    EXPECT_EQ(v[0], Vector3(0.0f, 2.0f, 0.0f));
    EXPECT_EQ(v[1], Vector3(0.0f, 2.0f, cSpacing));
    const Vector3 end = v[2 * cColumns - 2];
    EXPECT_LT(end.y, 2.0f - cSpacing * (cColumns - 1) * 0.5f);
    // Springs hold it: the strip does not stretch far past its length.
    EXPECT_LT(glm::length(end - v[0]), cSpacing * (cColumns - 1) * 1.05f);

    // The renderer draws the cloth's own copy in the object's space; the mesh it had keeps its shape.
    const auto* drawn = cloth->Go().GetComponent<engine::MeshRenderer>()->GetMesh();
    EXPECT_NE(drawn, meshes.front().Get());
    EXPECT_EQ(meshes.front()->Vertices()[2 * cColumns - 2], Vector3(cSpacing * (cColumns - 1), 0.0f, 0.0f));
    EXPECT_NEAR(drawn->Vertices()[2 * cColumns - 2].y, end.y - 2.0f, 1e-5f);

    // Damped, it comes to hang straight down from the pins.
    cloth->Damping = 1.0f;
    StepFrames(600);
    const Vector3 hanging = cloth->Vertices()[2 * cColumns - 2];
    EXPECT_NEAR(hanging.x, 0.0f, 0.05f);
    EXPECT_NEAR(hanging.y, 2.0f - cSpacing * (cColumns - 1), 0.05f);

    // Pinned vertices follow the object as it moves.
    cloth->Go().SetPosition({1.0f, 2.0f, 0.0f});
    StepFrames(1);
    EXPECT_EQ(cloth->Vertices()[0], Vector3(1.0f, 2.0f, 0.0f));
}

TEST_F(ClothTest, ExternalAccelerationPushesTheFreeVertices) {
    Cloth* cloth = MakeStrip();
    cloth->UseGravity = false;
    cloth->ExternalAcceleration = {0.0f, 4.0f, 0.0f};
    StepFrames(30);
    const auto& v = cloth->Vertices();
    EXPECT_EQ(v[0].y, 2.0f);
    // The strip swings up about its pins, each vertex the more the farther it is from them.
    for (int column = 1; column < cColumns; ++column) {
        SCOPED_TRACE(column);
        EXPECT_GT(v[2 * column].y, v[2 * column - 2].y);
    }
    const Vector3 end = v[2 * cColumns - 2];
    EXPECT_GT(end.y, 2.1f);
    // Only the solver's order of springs moves it sideways, by a hair.
    EXPECT_LT(std::abs(end.z), 0.01f);
    // Without gravity or a push, it lies still.
    Cloth* still = MakeStrip("Still");
    still->UseGravity = false;
    StepFrames(10);
    EXPECT_EQ(still->Vertices()[2 * cColumns - 2], Vector3(cSpacing * (cColumns - 1), 2.0f, 0.0f));
}

TEST_F(ClothTest, RandomAccelerationRepeatsWithItsSeed) {
    const auto run = [this](unsigned seed) {
        Cloth* cloth = MakeStrip();
        cloth->UseGravity = false;
        cloth->RandomAcceleration = {3.0f, 3.0f, 3.0f};
        cloth->SetSeed(seed);
        StepFrames(20);
        std::vector<Vector3> shape = cloth->Vertices();
        cloth->Go().Destroy();
        GameObject::ProcessDestroys();
        return shape;
    };
    const auto first = run(7);
    EXPECT_NE(first[2 * cColumns - 2], Vector3(cSpacing * (cColumns - 1), 2.0f, 0.0f)) << "it moved";
    EXPECT_EQ(run(7), first);
    EXPECT_NE(run(8), first);
}

TEST_F(ClothTest, TemplatesSetItUpAndAPinBelowZeroIsRefused) {
    Cloth::RegisterFactory();
    const auto none = [](std::string_view) -> GameObject* { return nullptr; };
    const nlohmann::ordered_json fields = {
        {"externalAcceleration", {1, 0, 0}}, {"useGravity", false}, {"damping", 0.5}, {"pinned", {0, 3}}, {"seed", 9}};
    const auto& make = *engine::ComponentFactories::Find("Cloth");
    auto made = make(engine::ComponentFields(fields, none));
    auto* cloth = static_cast<Cloth*>(made.Get());
    EXPECT_EQ(cloth->ExternalAcceleration, Vector3(1, 0, 0));
    EXPECT_FALSE(cloth->UseGravity);
    EXPECT_EQ(cloth->Damping, 0.5f);
    EXPECT_EQ(cloth->Pinned(), (std::vector<std::uint32_t>{0, 3}));
    const nlohmann::ordered_json below = {{"pinned", {-1}}};
    EXPECT_THROW(make(engine::ComponentFields(below, none)), std::runtime_error);
}

}  // namespace
