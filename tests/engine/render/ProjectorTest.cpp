/*
 * Throws a red material onto blue squares and reads pixels back to see where the projection lands.
 * The fixture sets up the camera and the blue material; each drawing test then adds a receiver at
 * the origin and a projector 5 units before it, changes the volume, mask or material, and renders
 * again. Red means the projection reached that pixel, blue that the receiver was drawn without it.
 * The last test draws nothing and builds a projector from JSON fields through the component
 * factory.
 */
#include "engine/render/Projector.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ComponentFactories.h"
#include "engine/scene/ComponentFields.h"
#include "support/RenderFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using testing_support::PixelNear;

constexpr engine::Color32 cBlue{0, 0, 255, 255};
constexpr engine::Color32 cRed{255, 0, 0, 255};
// Red at alpha 0.5 over blue: 255 × 0.5 rounds to 128 for red and leaves 127 of the blue.
constexpr engine::Color32 cHalfRedOnBlue{128, 0, 127, 255};
// A layer index, not a mask: it is shifted into a bit before it goes into IgnoreLayers.
constexpr int cIgnoredLayer = 3;

/// Blue receivers facing the camera and a projector behind the camera's near side throwing red along +z.
class ProjectorTest : public testing_support::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        MakeCamera();
        blue = engine::Material::Create("Engine/UnlitColor");
        blue->SetMainColor({0, 0, 1, 1});
    }

    /// A square one unit wide (32 pixels) about `centre`, facing the camera.
    GameObject* Receiver(Vector3 centre, int layer = 0) {
        auto mesh = engine::Mesh::Create();
        mesh->SetVertices({{-0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}});
        mesh->SetTriangles({0, 1, 2, 0, 2, 3});
        auto object = GameObject::Create("Receiver");
        object->SetPosition(centre);
        object->SetLayer(layer);
        auto* renderer = object->AddComponent<engine::MeshRenderer>();
        renderer->SetMesh(mesh.Get());
        renderer->SetMaterial(blue.Get());
        return object.Get();
    }

    // Stands at z = -5, so a receiver at z = 0 is 5 units away, between the near plane at 1 and
    // the far plane at 10. Tests that need a box must switch to orthographic themselves.
    engine::Projector* MakeProjector() {
        auto object = GameObject::Create("Projector");
        object->SetPosition({0.0f, 0.0f, -5.0f});
        auto* projector = object->AddComponent<engine::Projector>();
        auto red = engine::Material::Create(engine::Projector::DefaultShader());
        red->SetMainColor({1, 0, 0, 1});
        projector->SetMaterial(red.Get());
        projector->NearClipPlane = 1.0f;
        projector->FarClipPlane = 10.0f;
        return projector;
    }

    void TearDown() override {
        // The fixture's own reference is dropped before the base class tears down, so the material
        // does not outlive that step.
        blue = nullptr;
        RenderFixture::TearDown();
    }

    engine::Ref<engine::Material> blue;
};

// Pixels at world (0, 0), (0.35, 0) and (-0.45, 0): the middle, inside a box a quarter unit wide either way, and
// outside it.
constexpr int cMiddle = 32, cInsideX = 43, cOutsideX = 17, cRow = 24;

TEST_F(ProjectorTest, AnOrthographicBoxColoursWhatLiesInsideIt) {
    Receiver({0.0f, 0.0f, 0.0f});
    engine::Projector* projector = MakeProjector();
    projector->Orthographic = true;
    // Half the box's height: x = 0.35 falls inside 0.4 and x = -0.45 outside it.
    projector->OrthographicSize = 0.4f;
    auto pixels = RenderAndCapture();
    EXPECT_TRUE(PixelNear(pixels, cMiddle, cRow, cRed));
    EXPECT_TRUE(PixelNear(pixels, cInsideX, cRow, cRed));
    // The square spans columns 16 to 48, so column 17 is still on it and must show its blue, not
    // the background.
    EXPECT_TRUE(PixelNear(pixels, cOutsideX, cRow, cBlue));

    // Beyond the far plane, or on an ignored layer, a receiver gets nothing.
    struct Case {
        const char* what;
        float far;
        std::uint32_t ignore;
        engine::Color32 middle;
    };
    // The receiver is on layer 0 at distance 5, so a far plane at 4 falls short of it, and mask
    // bit 0 excludes it while bit 3 does not.
    const Case cases[] = {
        {"within reach", 10.0f, 0, cRed},
        {"past the far plane", 4.0f, 0, cBlue},
        {"its layer ignored", 10.0f, 1u << 0, cBlue},
        {"another layer ignored", 10.0f, 1u << cIgnoredLayer, cRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both fields are set in every case, as the projector is shared and would otherwise keep
        // the previous case's values.
        projector->FarClipPlane = c.far;
        projector->IgnoreLayers = c.ignore;
        EXPECT_TRUE(PixelNear(RenderAndCapture(), cMiddle, cRow, c.middle));
    }
}

TEST_F(ProjectorTest, APerspectiveFrustumWidensWithDistance) {
    Receiver({0.0f, 0.0f, 0.0f});
    engine::Projector* projector = MakeProjector();
    // At the receiver, 5 units off, a 4.5 degree half angle reaches about 0.39 units either way; at 2 units off,
    // about 0.16.
    projector->FieldOfView = 9.0f;
    auto pixels = RenderAndCapture();
    EXPECT_TRUE(PixelNear(pixels, cInsideX, cRow, cRed));
    EXPECT_TRUE(PixelNear(pixels, cOutsideX, cRow, cBlue));
    // Moving closer narrows the lit patch: x = 0.35 was inside 0.39 but is outside 0.16, while the
    // middle stays lit.
    projector->Go().SetPosition({0.0f, 0.0f, -2.0f});
    pixels = RenderAndCapture();
    EXPECT_TRUE(PixelNear(pixels, cMiddle, cRow, cRed));
    EXPECT_TRUE(PixelNear(pixels, cInsideX, cRow, cBlue));
}

TEST_F(ProjectorTest, TheMaterialsAlphaFadesTheProjection) {
    Receiver({0.0f, 0.0f, 0.0f});
    engine::Projector* projector = MakeProjector();
    projector->Orthographic = true;
    projector->OrthographicSize = 0.4f;
    projector->GetMaterial()->SetMainColor({1, 0, 0, 0.5f});
    EXPECT_TRUE(PixelNear(RenderAndCapture(), cMiddle, cRow, cHalfRedOnBlue));
    // At zero alpha the receiver's own colour must come through unchanged.
    projector->GetMaterial()->SetMainColor({1, 0, 0, 0.0f});
    EXPECT_TRUE(PixelNear(RenderAndCapture(), cMiddle, cRow, cBlue));
    // A material of a shader that knows nothing of projection is thrown all the same.
    auto sprite = engine::Material::Create("Engine/Sprite");
    sprite->SetMainColor({1, 0, 0, 1});
    projector->SetMaterial(sprite.Get());
    const auto pixels = RenderAndCapture();
    EXPECT_TRUE(PixelNear(pixels, cMiddle, cRow, cRed));
    // The sprite material must still be confined to the box, not spread over the whole receiver.
    EXPECT_TRUE(PixelNear(pixels, cOutsideX, cRow, cBlue));
}

TEST_F(ProjectorTest, TemplatesSetItsVolumeAndMaterial) {
    // Registration has to come before the lookup below, whose result is dereferenced at once.
    engine::Projector::RegisterFactory();
    // Looks up objects by name for the fields; this template refers to none, so it can answer
    // null.
    const auto none = [](std::string_view) -> GameObject* { return nullptr; };
    const nlohmann::ordered_json fields = {{"material", {{"shader", "Engine/Projector"}, {"color", {1, 0, 0, 0.5}}}},
                                           {"orthographic", true},
                                           {"orthographicSize", 2.5},
                                           {"farClipPlane", 20},
                                           {"ignoreLayers", 8}};
    auto made = (*engine::ComponentFactories::Find("Projector"))(engine::ComponentFields(fields, none));
    auto* projector = static_cast<engine::Projector*>(made.Get());
    // Stops the test here if no material was made, since the next line dereferences it.
    ASSERT_TRUE(projector->GetMaterial());
    EXPECT_EQ(projector->GetMaterial()->MainColor(), engine::Color(1, 0, 0, 0.5f));
    EXPECT_TRUE(projector->Orthographic);
    EXPECT_EQ(projector->OrthographicSize, 2.5f);
    EXPECT_EQ(projector->FarClipPlane, 20.0f);
    // The number is taken as a mask, not an index: 8 is 1 << 3, which ignores layer 3.
    EXPECT_EQ(projector->IgnoreLayers, 8u);
}

}  // namespace
