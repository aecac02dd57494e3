#pragma once

#include <string>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "support/EngineFixture.h"
#include "support/PixelCapture.h"

namespace testing_support {

/// An engine with a small hidden display (off-screen under SDL_VIDEODRIVER=offscreen) and helpers to build a
/// scene: an orthographic camera whose view is the display in world units at 32 pixels each.
class RenderFixture : public EngineFixture {
protected:
    static constexpr int cWidth = 64;
    static constexpr int cHeight = 48;

    void SetUp() override;
    void TearDown() override;

    /// A camera at z -10 looking along +z, one world unit 32 pixels, clearing to `background`.
    engine::Camera* MakeCamera(engine::Color background = engine::Color::Black(), std::string name = "Camera");
    /// A texture of one colour.
    static engine::Ref<engine::Texture> SolidTexture(engine::Color32 color, int width = 4, int height = 4);
    /// A sprite object showing `texture` stretched to `pixelsSize` screen pixels, at pixel `center`.
    engine::SpriteRenderer* MakeSprite(engine::Texture* texture, engine::Vector2 center, engine::Vector2 pixelSize,
                                       std::string name = "Sprite");
    /// A flat rectangle at pixel `center`, `z` deep, drawn with the lit shader in `colour`; its normals point
    /// along `normal` (towards the camera by default).
    engine::MeshRenderer* MakeLitQuad(engine::Vector2 center, engine::Vector2 pixelSize, float z = 0.0f,
                                      engine::Color colour = engine::Color::White(),
                                      engine::Vector3 normal = {0.0f, 0.0f, -1.0f}, std::string name = "LitQuad");
    /// The world point drawn at a screen pixel centre of the default camera.
    static engine::Vector3 PixelToWorld(engine::Vector2 pixel, float z = 0.0f);
    /// Renders every camera and reads back the screen.
    Pixels RenderAndCapture();
};

}  // namespace testing_support
