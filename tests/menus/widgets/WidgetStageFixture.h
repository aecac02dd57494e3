#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "anim/actions/FDelayedDestroyQueue.h"
#include "anim/actions/FNodeActionList.h"
#include "support/AtlasFiles.h"
#include "support/PixelCapture.h"
#include "text/LabelStageFixture.h"
#include "ui2d/TouchFixture.h"

namespace game_tests {

/// The widgets' art, each a block of one colour.
inline const engine::Color32 cBlack{0, 0, 0, 255}, cWhite{255, 255, 255, 255}, cRed{255, 0, 0, 255},
    cGreen{0, 255, 0, 255}, cBlue{0, 0, 255, 255}, cGrey{128, 128, 128, 255}, cYellow{255, 255, 0, 255};

/// The interface driver on a hidden 320 x 200 display (one point to the pixel, origin at the centre) over a black
/// camera, with the sans font as "DefaultStyle", the widgets' art in one atlas, timed actions on every node and
/// disposal on the next frame.
class WidgetStage : public text::LabelStageFixture {
protected:
    static constexpr int cWidth = 320, cHeight = 200;

    engine::Vector2Int DisplaySize() const override { return {cWidth, cHeight}; }

    void SetUp() override {
        LabelStageFixture::SetUp();
        anim::FDelayedDestroyQueue::Reset();
        anim::FDelayedDestroyQueue::Init();
        anim::FNodeActionList::Install();
        LoadDynamicSans();
        testing_support::WriteAtlas(mAssets.Path(), "Atlases/Widgets",
                                    {{"WhiteSquare.png", 8, 8, cWhite},
                                     {"BlackSquare.png", 8, 8, cBlack},
                                     {"Item.png", 8, 8, cBlue},
                                     {"ItemSelected.png", 8, 8, cGreen},
                                     {"ScrollBarGutter.png", 8, 8, cGrey},
                                     {"ScrollBarPip.png", 8, 8, cWhite},
                                     {"Bar.png", 8, 8, cGrey},
                                     {"Knob.png", 8, 8, cYellow},
                                     {"Fill.png", 8, 8, cWhite},
                                     {"ButtonOn.png", 8, 8, cGreen},
                                     {"ButtonOff.png", 8, 8, cRed}});
        ui2d::FAtlasManager::Shared().LoadAtlas("Atlases/Widgets", ui2d::FAtlas::eUnloadStrategy::NeverUnload,
                                                engine::FilterMode::Point);
    }
    void TearDown() override {
        ui2d::FNode::SetActionListMaker({});
        anim::FDelayedDestroyQueue::Reset();
        LabelStageFixture::TearDown();
    }

    ui2d::FStage& Stage() { return *mStage; }

    /// Runs a frame and saves it under the test output, for looking at, and returns it.
    testing_support::Pixels Picture(std::string_view name) {
        testing_support::Pixels pixels = Frame();
        testing_support::SavePng(pixels, name);
        return pixels;
    }
    /// The screen pixel of a stage point.
    static engine::Vector2Int PixelAt(engine::Vector2 point) {
        return {static_cast<int>(point.x + cWidth / 2), static_cast<int>(point.y + cHeight / 2)};
    }
};

/// The stage above, with fingers put down, moved and lifted at stage points, one frame at a time.
class WidgetFixture : public ui2d_tests::FingerFixture<WidgetStage> {
protected:
    void StepOne() override { StepFrames(1); }
    testing_support::FakeTesseraPlatform& Platform() {
        return static_cast<testing_support::FakeTesseraPlatform&>(ui2d::Tessera::Instance()->Platform());
    }
    /// A drag of finger 0 from one point to another in `steps` moves, one a frame, then lifted.
    void Drag(engine::Vector2 from, engine::Vector2 to, int steps) {
        Down(from);
        Deliver();
        for (int i = 1; i <= steps; ++i) {
            Move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            Deliver();
        }
        Up(to);
        Deliver();
    }
};

}  // namespace game_tests
