#pragma once

#include <initializer_list>
#include <memory>

#include "anim/actions/FDelayedDestroyQueue.h"
#include "app/FPlayerData.h"
#include "core/FCoreServices.h"
#include "debug/console/FConsole.h"
#include "debug/pages/FPageDebug.h"
#include "engine/platform/Input.h"
#include "engine/platform/Options.h"
#include "menus/pages/PageStageFixture.h"
#include "support/PixelCapture.h"
#include "support/TempFolder.h"
#include "support/TesseraFixture.h"
#include "ui2d/FStage.h"

namespace debug_tests {

/// The HUD started with the debug tools on, over the game's own art and strings, with the console and a profile:
/// what `--debug-tools` gives the real game. The player-data folder is the test's own: the title page looks there
/// for saves left by older versions.
class DebugToolsFixture : public menus_tests::PageStageFixture {
protected:
    void SetUp() override {
        PageStageFixture::SetUp();
        core::FCoreServices::PersistentDataPath = [folder = mData.Path().string()] { return folder; };
        anim::FDelayedDestroyQueue::Reset();
        anim::FDelayedDestroyQueue::Init();
        engine::Options options;
        options.debugTools = true;
        engine::Options::SetCurrent(options);
        mDebugStage = engine::Make<ui2d::FStage>("Debug");
        mDriver->AddStage(mDebugStage.Get());
        game::FConsole::Reset();
        game::FConsole::Init();
        game::FApp::PlayerData = std::make_unique<game::FPlayerData>();
        UseGamesArt();
    }
    void TearDown() override {
        game::FApp::PlayerData.reset();
        game::FConsole::Reset();
        engine::Options::SetCurrent({});
        mDebugStage = nullptr;
        if (game::FApp::HUD && Hud().PageDebug) Hud().PageDebug->Cleanup();
        anim::FDelayedDestroyQueue::Reset();
        core::FCoreServices::PersistentDataPath = nullptr;
        PageStageFixture::TearDown();
    }

    game::FPageDebug& DebugPage() { return *Hud().PageDebug; }

    testing_support::FakeTesseraPlatform& Keys() {
        return static_cast<testing_support::FakeTesseraPlatform&>(ui2d::Tessera::Instance()->Platform());
    }
    /// One frame in which the text is typed into the field that has the keyboard, then one without.
    void Type(const std::u16string& text, bool escape = false) {
        Keys().typed = text;
        Keys().escape = escape;
        StepOne();
        Keys().typed.clear();
        Keys().escape = false;
        StepOne();
    }
    /// One frame in which the keys go down together, then one in which they come up.
    void PressTogether(std::initializer_list<engine::Key> keys) {
        engine::Input::BeginFrame();
        for (engine::Key key : keys) engine::Input::FeedKey(key, true, false);
        engine::Input::EndFrame();
        StepOne();
        engine::Input::BeginFrame();
        for (engine::Key key : keys) engine::Input::FeedKey(key, false, false);
        engine::Input::EndFrame();
        StepOne();
    }
    /// The keys pressed one after another while Shift is held.
    void PressWithShift(std::initializer_list<engine::Key> keys) {
        KeyFrame(engine::Key::LeftShift, true);
        for (engine::Key key : keys) PressAndRelease(key);
        KeyFrame(engine::Key::LeftShift, false);
    }
    /// Runs a console command as typed.
    void Run(const std::string& command) { core::FConsoleCore::Execute(command, true); }

    engine::Ref<ui2d::FStage> mDebugStage;
    testing_support::TempFolder mData{"debug"};
};

}  // namespace debug_tests
