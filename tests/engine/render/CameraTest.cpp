/*
 * Checks the camera's conversion between world and screen points, its viewport, projection,
 * copying and layer mask, and the callbacks after a render. The fixture's camera draws into a 200
 * x 100 texture, and the expected pixel values follow from that size. A screen point holds pixels
 * from the bottom left in x and y, and the distance in front of the camera in z.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "support/EngineFixture.h"

namespace {

using engine::Camera;
using engine::Vector3;

constexpr float cTolerance = 1e-3f;

class CameraTest : public testing_support::EngineFixture {
protected:
    // A camera drawing into a 200 x 100 target, so that no display is needed.
    Camera* MakeCamera(bool orthographic) {
        // The fixture keeps its own Ref, so the plain pointer given to the camera, and compared
        // with later, stays valid through the test.
        mTarget = engine::RenderTexture::Create(200, 100);
        auto object = engine::GameObject::Create("Camera");
        // At z = -10 and looking along +z, the camera sees a world point at a distance of its z +
        // 10.
        object->SetPosition({1.0f, 2.0f, -10.0f});
        auto* camera = object->AddComponent<Camera>();
        camera->SetTargetTexture(mTarget.Get());
        camera->SetOrthographic(orthographic);
        camera->SetOrthographicSize(5.0f);
        camera->SetFieldOfView(60.0f);
        return camera;
    }
    void TearDown() override {
        // The texture is let go while the engine is still up, before the base fixture takes it
        // down.
        mTarget = nullptr;
        EngineFixture::TearDown();
    }

    engine::Ref<engine::RenderTexture> mTarget;
};

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, cTolerance);
    EXPECT_NEAR(actual.y, expected.y, cTolerance);
    EXPECT_NEAR(actual.z, expected.z, cTolerance);
}

TEST_F(CameraTest, OrthographicScreenPointsFollowTheViewAndComeBack) {
    Camera* camera = MakeCamera(true);
    // Half-height 5 over 50 pixels: 10 pixels a unit; the camera's position is the target's centre.
    ExpectNear(camera->WorldToScreenPoint({1.0f, 2.0f, 0.0f}), {100.0f, 50.0f, 10.0f});
    // Two units right of the camera and one below it: 100 + 2 * 10 = 120 and 50 - 1 * 10 = 40, at
    // a distance of 5 + 10 = 15.
    ExpectNear(camera->WorldToScreenPoint({3.0f, 1.0f, 5.0f}), {120.0f, 40.0f, 15.0f});
    ExpectNear(camera->ScreenToWorldPoint({120.0f, 40.0f, 15.0f}), {3.0f, 1.0f, 5.0f});
}

TEST_F(CameraTest, PerspectiveScreenPointsComeBackAtTheirDistance) {
    Camera* camera = MakeCamera(false);
    // The points lie 10, 30 and 5 units in front of the camera. The way back needs that distance
    // in z, because in perspective one pixel stands for a whole line of world points.
    for (const Vector3 world : {Vector3(1, 2, 0), Vector3(4, -1, 20), Vector3(-3, 5, -5)}) {
        const Vector3 screen = camera->WorldToScreenPoint(world);
        EXPECT_NEAR(screen.z, world.z + 10.0f, cTolerance);
        ExpectNear(camera->ScreenToWorldPoint(screen), world);
    }
    // Farther points of one offset come closer to the centre.
    EXPECT_LT(camera->WorldToScreenPoint({3, 2, 20}).x, camera->WorldToScreenPoint({3, 2, 0}).x);
}

TEST_F(CameraTest, AViewportPastTheTargetIsReportedAsSetAndClippedForPicking) {
    Camera* camera = MakeCamera(true);
    const engine::Rect viewport{0.5f, -0.5f, 1.0f, 1.0f};
    camera->SetViewportRect(viewport);
    EXPECT_EQ(camera->ViewportRect(), viewport);
    // The viewport is in fractions of the target: x = 0.5 * 200 = 100 and y = -0.5 * 100 = -50, at
    // the full 200 x 100. Clipped to the target, x runs from 100 to 200 and y from 0 to 50.
    EXPECT_EQ(camera->FullPixelRect(), (engine::Rect{100, -50, 200, 100}));
    EXPECT_EQ(camera->PixelRect(), (engine::Rect{100, 0, 100, 50}));
    EXPECT_TRUE(camera->ContainsScreenPoint({150, 25}));
    EXPECT_FALSE(camera->ContainsScreenPoint({250, 25})) << "past the target";
    EXPECT_FALSE(camera->ContainsScreenPoint({50, 25}));
}

// As the world's camera on a screen narrower than 16:10: a viewport wider than the target and lower than it.
TEST_F(CameraTest, AViewportPastTheTargetShowsItsDrawnPartAroundTheCamera) {
    Camera* camera = MakeCamera(true);
    camera->SetViewportRect({0.0f, 0.0f, 1.25f, 0.5f});
    // 1.25 * 200 = 250 pixels wide and 0.5 * 100 = 50 high. Only 200 of the width fit the target,
    // so the aspect is 200 / 50 = 4 and not 250 / 50 = 5.
    EXPECT_EQ(camera->FullPixelRect(), (engine::Rect{0, 0, 250, 50}));
    EXPECT_EQ(camera->PixelRect(), (engine::Rect{0, 0, 200, 50}));
    EXPECT_FLOAT_EQ(camera->Aspect(), 4.0f) << "the drawn part's shape, not the viewport's";
    // Half-height 5 over 25 pixels: 5 pixels a unit, with the camera's position the drawn part's centre.
    ExpectNear(camera->WorldToScreenPoint({1.0f, 2.0f, 0.0f}), {100.0f, 25.0f, 10.0f});
    // The drawn part's left edge is 100 pixels from its centre, or 20 units at 5 pixels a unit: 1
    // - 20 = -19. The right edge gives 1 + 20 = 21.
    ExpectNear(camera->ScreenToWorldPoint({0.0f, 25.0f, 10.0f}), {-19.0f, 2.0f, 0.0f});
    ExpectNear(camera->ScreenToWorldPoint({200.0f, 25.0f, 10.0f}), {21.0f, 2.0f, 0.0f});
}

TEST_F(CameraTest, ACustomProjectionHoldsUntilReset) {
    Camera* camera = MakeCamera(true);
    const engine::Matrix4 original = camera->ProjectionMatrix();
    const engine::Matrix4 doubled = glm::scale(original, Vector3(2.0f, 2.0f, 1.0f));
    camera->SetProjectionMatrix(doubled);
    // A custom projection wins over later changes of size. At twice the scale a unit is 20 pixels,
    // so one unit right of the camera lands at 120; a half-height of 1 would have put it at 150.
    camera->SetOrthographicSize(1.0f);
    EXPECT_EQ(camera->ProjectionMatrix(), doubled);
    ExpectNear(camera->WorldToScreenPoint({2.0f, 2.0f, 0.0f}), {120.0f, 50.0f, 10.0f});
    camera->ResetProjectionMatrix();
    // After the reset the projection follows the settings again, so the size has to return to 5
    // before it can equal the original.
    camera->SetOrthographicSize(5.0f);
    EXPECT_EQ(camera->ProjectionMatrix(), original);
}

TEST_F(CameraTest, ACopyTakesTheSettingsButNotTheHandlers) {
    Camera* original = MakeCamera(false);
    original->SetCullingMask(1u << 30);
    original->SetViewportRect({0.0001f, 0.0f, 1.0f, 1.0f});
    original->SetClearFlags(engine::CameraClear::Depth);
    original->SetDepth(90.0f);
    int calls = 0;
    original->PostRender().Add(original, "count", [&](Camera*) { ++calls; });
    auto* copy = engine::GameObject::Create("Copy")->AddComponent<Camera>();
    copy->Go().SetPosition(original->Go().Position());
    copy->CopySettingsFrom(*original);
    // The projection depends on the aspect of the target too, so exact equality needs the copy to
    // share the texture as well as the field of view.
    EXPECT_EQ(copy->ProjectionMatrix(), original->ProjectionMatrix());
    EXPECT_EQ(copy->CullingMask(), original->CullingMask());
    EXPECT_EQ(copy->ViewportRect(), original->ViewportRect());
    EXPECT_EQ(copy->ClearFlags(), engine::CameraClear::Depth);
    EXPECT_EQ(copy->TargetTexture(), mTarget.Get());
    EXPECT_FLOAT_EQ(copy->Depth(), 90.0f);
    // Rendering the copy would raise the count if the handler had come along with the settings.
    copy->Render();
    EXPECT_EQ(calls, 0);
}

TEST_F(CameraTest, CullingMaskSelectsLayers) {
    Camera* camera = MakeCamera(true);
    camera->SetCullingMask(1u << 30);
    EXPECT_TRUE(camera->DrawsLayer(30));
    EXPECT_FALSE(camera->DrawsLayer(31));
    EXPECT_FALSE(camera->DrawsLayer(0));
    // The mask has 32 bits, for layers 0 to 31. Shifting by 32 or by -1 is undefined in C++, so
    // such layers need an answer that does not come from a shift.
    EXPECT_FALSE(camera->DrawsLayer(32));
    EXPECT_FALSE(camera->DrawsLayer(-1));
}

TEST_F(CameraTest, WithoutADisplayRenderDrawsNothingButStillCallsBack) {
    Camera* camera = MakeCamera(true);
    int calls = 0;
    Camera* seen = nullptr;
    camera->PostRender().Add(camera, "count", [&](Camera* rendered) {
        ++calls;
        seen = rendered;
    });
    camera->SetEnabled(false);
    // A direct Render() works on a disabled camera and runs its handlers even though nothing is
    // drawn; RenderAll() below passes the camera over, so the count stays at 1.
    camera->Render();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, camera);
    EXPECT_EQ(camera->LastDrawCount(), 0);
    Camera::RenderAll();
    EXPECT_EQ(calls, 1) << "a disabled camera is drawn only on demand";

    // A handler that throws is logged; the render goes on.
    std::vector<std::string> logged;
    engine::Log::SetCallback([&](engine::LogLevel, std::string_view message, std::string_view, const engine::Object*) {
        logged.emplace_back(message);
    });
    camera->PostRender().Add(camera, "throw", [](Camera*) { throw std::runtime_error("broken overlay"); });
    camera->Render();
    // The callback writes to the local vector, so it has to be removed before the test returns, or
    // a later message would reach a destroyed object.
    engine::Log::SetCallback(nullptr);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("broken overlay"), std::string::npos);
}

}  // namespace
