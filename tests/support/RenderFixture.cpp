/*
 * Opens a small hidden display for each test and builds cameras, sprites and lit quads whose
 * places and sizes are given in screen pixels. MakeCamera sets the scale and PixelToWorld applies
 * the matching conversion, so the two must agree for an object to land on the pixel asked for.
 * RenderAndCapture then draws the scene and returns it as `Pixels`.
 */
#include "support/RenderFixture.h"

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace testing_support {
namespace {

constexpr float cPixelsPerUnit = engine::Sprite::cPixelsPerUnit;
constexpr float cCameraZ = -10.0f;

}  // namespace

void RenderFixture::SetUp() {
    EngineFixture::SetUp();
    engine::DisplayOptions options;
    options.width = cWidth;
    options.height = cHeight;
    options.hidden = true;
    std::string error;
    ASSERT_TRUE(engine::Display::Open(options, &error)) << error;
    // The conversion between pixels and world units uses these constants, so a display of another
    // size would shift every expected pixel.
    ASSERT_EQ(engine::Display::Size(), engine::Vector2Int(cWidth, cHeight));
}

void RenderFixture::TearDown() {
    // Scene objects go first, while the display their graphics resources belong to is still open;
    // the base fixture is taken down last, the reverse of SetUp.
    engine::GameObject::DestroyAll();
    engine::Object::FreePending();
    engine::Display::ReleaseSharedResources();
    engine::Display::Close();
    EngineFixture::TearDown();
}

engine::Camera* RenderFixture::MakeCamera(engine::Color background, std::string name) {
    auto object = engine::GameObject::Create(std::move(name));
    object->SetPosition({0.0f, 0.0f, cCameraZ});
    auto* camera = object->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    // Orthographic size is half the view's height: 48 * 0.5 / 32 = 0.75 units, so the view is 1.5
    // units high and 2 wide.
    camera->SetOrthographicSize(cHeight * 0.5f / cPixelsPerUnit);
    camera->SetBackgroundColor(background);
    return camera;
}

engine::Ref<engine::Texture> RenderFixture::SolidTexture(engine::Color32 color, int width, int height) {
    auto texture = engine::Texture::Create(width, height);
    texture->Fill(color);
    return texture;
}

engine::Vector3 RenderFixture::PixelToWorld(engine::Vector2 pixel, float z) {
    // The middle of the display is the world's origin: pixel (32, 24) gives (0, 0), and (48, 36)
    // gives (0.5, 0.375).
    const engine::Vector2 world = (pixel - engine::Vector2(cWidth, cHeight) * 0.5f) / cPixelsPerUnit;
    return {world.x, world.y, z};
}

engine::SpriteRenderer* RenderFixture::MakeSprite(engine::Texture* texture, engine::Vector2 center,
                                                  engine::Vector2 pixelSize, std::string name) {
    auto object = engine::GameObject::Create(std::move(name));
    object->SetPosition(PixelToWorld(center));
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    auto sprite = engine::Sprite::Create(texture);
    renderer->SetSprite(sprite.Get());
    // A 4x4 texture shown at 16x8 pixels gets the scale (4, 2).
    const engine::Vector2 scale = pixelSize / engine::Vector2(texture->Size());
    object->SetLocalScale({scale.x, scale.y, 1.0f});
    return renderer;
}

engine::MeshRenderer* RenderFixture::MakeLitQuad(engine::Vector2 center, engine::Vector2 pixelSize, float z,
                                                 engine::Color colour, engine::Vector3 normal, std::string name) {
    auto object = engine::GameObject::Create(std::move(name));
    object->SetPosition(PixelToWorld(center, z));
    const engine::Vector2 half = pixelSize * 0.5f / cPixelsPerUnit;
    auto mesh = engine::Mesh::Create();
    mesh->SetVertices(
        {{-half.x, -half.y, 0.0f}, {half.x, -half.y, 0.0f}, {half.x, half.y, 0.0f}, {-half.x, half.y, 0.0f}});
    // All four corners share one normal, so the light falls evenly, and a test can tilt it without
    // turning the quad.
    mesh->SetNormals(std::vector<engine::Vector3>(4, normal));
    // Two triangles that share the diagonal from the lower left corner to the upper right.
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->SetMesh(mesh.Get());
    auto material = engine::Material::Create("Engine/Lit");
    material->SetMainColor(colour);
    renderer->SetMaterial(material.Get());
    return renderer;
}

Pixels RenderFixture::RenderAndCapture() {
    // Draws the cameras directly without running a frame, so the picture is read before anything
    // is shown.
    engine::Camera::RenderAll();
    return CaptureScreen();
}

}  // namespace testing_support
