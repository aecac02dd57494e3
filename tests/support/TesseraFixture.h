#pragma once

#include <array>
#include <string>
#include <vector>

#include "anim/actions/FDelayedDestroyQueue.h"
#include "engine/Object.h"
#include "support/EngineFixture.h"
#include "ui2d/FNode.h"
#include "ui2d/FStage.h"
#include "ui2d/ITesseraPlatform.h"
#include "ui2d/Tessera.h"

namespace testing_support {

/// A window and keyboard that a test sets by hand: its size, orientation and this frame's keys.
class FakeTesseraPlatform final : public ui2d::ITesseraPlatform {
public:
    engine::Vector2 pixelSize{1334.0f, 750.0f};
    ui2d::ScreenOrientation deviceOrientation = ui2d::ScreenOrientation::LandscapeRight;
    ui2d::ScreenOrientation engineOrientation = ui2d::ScreenOrientation::LandscapeRight;
    bool fullScreen = true;
    std::vector<engine::Vector2> windowRequests;
    std::u16string typed;
    bool tab = false, escape = false, shift = false;
    engine::Vector2 mouse{0.0f, 0.0f};
    // This frame's fingers and mouse, as the device would report them.
    std::vector<engine::Touch> touches;
    std::vector<engine::PointerEvent> pointerEvents;
    bool multiTouch = false;
    std::array<bool, 3> mouseHeld{}, mouseDown{}, mouseUp{};
    float mouseWheel = 0.0f;

    engine::Vector2 PixelSize() const override { return pixelSize; }
    ui2d::ScreenOrientation DeviceOrientation() const override { return deviceOrientation; }
    ui2d::ScreenOrientation EngineOrientation() const override { return engineOrientation; }
    bool IsFullScreen() const override { return fullScreen; }
    void SetWindowedResolution(int width, int height) override {
        windowRequests.emplace_back(static_cast<float>(width), static_cast<float>(height));
        pixelSize = {static_cast<float>(width), static_cast<float>(height)};
    }
    std::u16string TypedText() const override { return typed; }
    bool TabWentDown() const override { return tab; }
    bool EscapeWentDown() const override { return escape; }
    bool ShiftHeldWithTab() const override { return shift; }
    engine::Vector2 MousePosition() const override { return mouse; }
    std::vector<engine::Touch> Touches() const override { return touches; }
    void SetMultiTouchEnabled(bool enabled) override { multiTouch = enabled; }
    bool MouseButtonHeld(int button) const override { return mouseHeld.at(static_cast<std::size_t>(button)); }
    bool MouseButtonWentDown(int button) const override { return mouseDown.at(static_cast<std::size_t>(button)); }
    bool MouseButtonWentUp(int button) const override { return mouseUp.at(static_cast<std::size_t>(button)); }
    std::vector<engine::PointerEvent> PointerEvents() const override { return pointerEvents; }
    float MouseWheel() const override { return mouseWheel; }
};

/// The game's interface parameters: landscape only, one level of 750 points, origin at the centre.
inline ui2d::TesseraParams GameTesseraParams() {
    ui2d::TesseraParams params(true, true, false, false, ui2d::ScreenOrientation::LandscapeRight);
    params.AddResolutionLevel(750.0f, 1.0f, 1.0f, "HD");
    return params;
}

/// An engine with the delayed-disposal queue, the interface driver made and initialised on a 1334 x 750 screen,
/// and a "UI" stage added.
class TesseraFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        anim::FDelayedDestroyQueue::Reset();
        anim::FDelayedDestroyQueue::Init();
        auto platform = std::make_unique<FakeTesseraPlatform>();
        platform->pixelSize = ScreenPixels;
        mPlatform = platform.get();
        mDriver = ui2d::Tessera::Create(std::move(platform));
        mDriver->Init(GameTesseraParams());
        mStage = engine::Make<ui2d::FStage>("UI");
        mDriver->AddStage(mStage.Get());
    }
    void TearDown() override {
        mStage = nullptr;
        ui2d::FNode::SetActionListMaker({});
        anim::FDelayedDestroyQueue::Reset();
        EngineFixture::TearDown();
    }

    /// One frame: the driver's update in the frame's update step, then its render pass.
    void StepInterface(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            StepFrames(1);
            mDriver->Render();
        }
    }

    FakeTesseraPlatform& Platform() { return *mPlatform; }
    /// The screen the driver starts on; a test may set it before set-up.
    engine::Vector2 ScreenPixels{1334.0f, 750.0f};
    ui2d::Tessera& Driver() { return *mDriver; }
    ui2d::FStage& Stage() { return *mStage; }

    template <class T = ui2d::FNode>
    engine::Ref<T> NodeOnStage(std::string name) {
        auto node = engine::Make<T>(std::move(name));
        mStage->AddChild(node.Get());
        return node;
    }

private:
    FakeTesseraPlatform* mPlatform = nullptr;
    ui2d::Tessera* mDriver = nullptr;
    engine::Ref<ui2d::FStage> mStage;
};

}  // namespace testing_support
