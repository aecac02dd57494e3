#pragma once

#include <memory>
#include <string>
#include <vector>

#include "anim/actions/FDelayedDestroyQueue.h"
#include "engine/render/Camera.h"
#include "engine/resources/EngineLoaders.h"
#include "engine/resources/Resources.h"
#include "support/AtlasFiles.h"
#include "support/RenderFixture.h"
#include "support/TempFolder.h"
#include "support/TesseraFixture.h"
#include "support/TestColors.h"
#include "ui2d/FAtlasManager.h"
#include "ui2d/FCameraBatch.h"
#include "ui2d/FRenderLayer.h"
#include "ui2d/FSprite.h"
#include "ui2d/FStage.h"
#include "ui2d/Tessera.h"

namespace ui2d_tests {

using engine::Color32;
using engine::Ref;
using engine::Vector2;
using testing_support::Pixels;
using ui2d::FNode;

using testing_support::cBlack;
using testing_support::cRed;

/// The interface driver drawing to the small test display, one point to the pixel, with a "UI" stage, a camera
/// below it that clears to black, and atlases written to an assets folder of the test's own.
class SpriteStageFixture : public testing_support::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        engine::Resources::SetAssetsFolder(mAssets.Path());
        engine::RegisterEngineLoaders();
        // Disposed engine-object nodes hand their objects to the queue, as in the game.
        anim::FDelayedDestroyQueue::Reset();
        anim::FDelayedDestroyQueue::Init();
        auto platform = std::make_unique<testing_support::FakeTesseraPlatform>();
        platform->pixelSize = {static_cast<float>(cWidth), static_cast<float>(cHeight)};
        mDriver = ui2d::Tessera::Create(std::move(platform));
        ui2d::TesseraParams params(true, true, false, false, ui2d::ScreenOrientation::LandscapeRight);
        params.ShouldLerpToNearestResolutionLevel = false;
        params.AddResolutionLevel(static_cast<float>(cWidth), 1.0f, 1.0f, "HD");
        mDriver->Init(params);
        mStage = engine::Make<ui2d::FStage>("UI");
        mDriver->AddStage(mStage.Get());
        mBackground = MakeCamera(engine::Color::Black(), "Background");
        // The interface's layers rest and draw on camera layers of their own, which the scene's camera leaves out.
        mBackground->SetCullingMask(
            ~((1u << ui2d::FRenderLayer::cRestingCameraLayer) | (1u << ui2d::FRenderLayer::cRenderingCameraLayer)));
    }
    void TearDown() override {
        mStage = nullptr;
        ui2d::FAtlasManager::ResetShared();
        engine::Resources::ClearCache();
        engine::Resources::SetAssetsFolder(engine::Resources::DefaultAssetsFolder());
        anim::FDelayedDestroyQueue::Reset();
        RenderFixture::TearDown();
    }

    void LoadAtlas(const std::string& base, const std::vector<testing_support::AtlasPicture>& pictures) {
        testing_support::WriteAtlas(mAssets.Path(), base, pictures);
        ui2d::FAtlasManager::Shared().LoadAtlas(base, ui2d::FAtlas::eUnloadStrategy::NeverUnload,
                                                engine::FilterMode::Point);
    }

    engine::Ref<ui2d::FSprite> MakeSprite(const std::string& element, engine::Vector2 position,
                                          ui2d::FNode* parent = nullptr) {
        auto sprite = engine::Make<ui2d::FSprite>(element, element);
        sprite->SetPosition(position);
        (parent ? parent : mStage.Get())->AddChild(sprite.Get());
        return sprite;
    }

    /// One frame: the scene's camera clears, then the driver's helper camera starts the interface's render pass.
    testing_support::Pixels Frame() {
        return testing_support::CaptureFrame([&] { StepFrames(1); });
    }

    /// The screen pixel at a stage point, the stage's origin being the screen's centre.
    static engine::Vector2Int PixelAt(engine::Vector2 point) {
        return {static_cast<int>(point.x + cWidth / 2), static_cast<int>(point.y + cHeight / 2)};
    }

    ui2d::Tessera& Driver() { return *mDriver; }
    ui2d::FStage& Stage() { return *mStage; }

    testing_support::TempFolder mAssets{"assets"};
    ui2d::Tessera* mDriver = nullptr;
    engine::Ref<ui2d::FStage> mStage;
    engine::Camera* mBackground = nullptr;
};

}  // namespace ui2d_tests
