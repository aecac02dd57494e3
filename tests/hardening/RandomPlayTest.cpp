// The whole program played by a careless hand: random taps, holds, keys, window sizes, pauses, profile changes
// and world loads, frame after frame, with the interface drawn one frame in a hundred. The game must never
// reach a state the player cannot leave: every little while, a person's way out (Escape, a click on a button,
// waiting) must bring back a page that takes a click or a world that takes input. Under the sanitizer builds any
// memory error or undefined behaviour ends the run. MERIDIAN_RANDOM_FRAMES sets the frames (a short run by
// default), MERIDIAN_SEED the seed of the hand.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/FApp.h"
#include "data/FWorldManager.h"
#include "debug/console/FConsoleCommands.h"
#include "engine/Frame.h"
#include "engine/platform/Screen.h"
#include "engine/render/Display.h"
#include "hardening/ProgramTest.h"
#include "hardening/RunLength.h"
#include "hud/FHUD.h"
#include "hud/FUIPage.h"
#include "services/sdk/FHalcyonSdkManager.h"
#include "support/GameProgram.h"
#include "support/Headless.h"
#include "ui2d/FUIButton.h"
#include "ui2d/Tessera.h"
#include "world/FWorld.h"

namespace hardening_tests {
namespace {

using testing_support::GameProgram;

/// Frames when MERIDIAN_RANDOM_FRAMES is not set.
constexpr long cDefaultFrames = 6000;
/// The interface is drawn one frame in this many.
constexpr long cDrawEvery = 100;
/// Frames between looks for a way out.
constexpr long cFramesBetweenWayOuts = 3000;
/// A person's way out: this long at most, with Escape and a click on the middle of the screen now and then.
constexpr float cWayOutSeconds = 40.0f;
constexpr int cWayOutFramesPerTry = 90;
/// Frames a random action waits afterwards, at most; frames a hold lasts, at most.
constexpr int cMostIdleFrames = 40;
constexpr int cMostHoldFrames = 150;
/// Window sizes a desktop may give: wide, old-fashioned, tall and tiny.
constexpr engine::Vector2Int cSizes[] = {{1334, 750}, {1024, 768}, {2400, 1080}, {750, 1334}, {320, 240}};
/// Keys a player may hit.
constexpr engine::Key cKeys[] = {engine::Key::Escape, engine::Key::Return, engine::Key::Space, engine::Key::Tab,
                                 engine::Key::Left,   engine::Key::Right,  engine::Key::Up,    engine::Key::Down,
                                 engine::Key::M,      engine::Key::I,      engine::Key::F1,    engine::Key::Backspace};
/// Profiles a desktop's sign-in may switch between.
constexpr const char* cProfiles[] = {"local", "second"};

long sFrame = 0;

/// The interface's draw, one frame in a hundred.
void DrawSometimes() {
    if (++sFrame % cDrawEvery != 0) return;
    if (ui2d::Tessera* driver = ui2d::Tessera::Instance()) driver->Render();
}

/// Something the player can do now: a world that takes input, or a page at rest with a button that takes clicks.
bool PlayerCanAct() {
    game::FWorld* world = GameProgram::World();
    game::FUIPage* top = GameProgram::TopPage();
    if (world && world->State() == game::FWorld::GameState::RUNNING && world->InputEnabled() &&
        top == GameProgram::Hud()->PageMeridianWorld.Get())
        return true;
    if (!top || top->IsTransitioning()) return false;
    std::vector<ui2d::FNode*> nodes{top};
    while (!nodes.empty()) {
        ui2d::FNode* node = nodes.back();
        nodes.pop_back();
        if (auto* button = dynamic_cast<ui2d::FUIButton*>(node);
            button && button->Enabled() && GameProgram::Shown(*button))
            return true;
        for (const auto& child : node->Children())
            if (child) nodes.push_back(child.Get());
    }
    return false;
}

/// Where the game stands, for a failure's message.
std::string Describe() {
    game::FWorld* world = GameProgram::World();
    game::FUIPage* top = GameProgram::TopPage();
    std::string text = top ? "top page " + top->Name + (top->IsTransitioning() ? " (moving)" : "") : "no page";
    if (world)
        text += ", world " + std::to_string(static_cast<int>(world->State())) +
                (world->InputEnabled() ? " taking input" : " without input");
    if (game::FApp::HandlingUserStateChange) text += ", changing profile";
    return text;
}

class RandomPlayTest : public ProgramTest {
protected:
    void TearDown() override {
        ProgramTest::TearDown();
        engine::Screen::SetResolution(GameProgram::cDefaultScreen.x, GameProgram::cDefaultScreen.y, false);
    }

    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(mRandom); }
    engine::Vector2 AnyPixel() {
        return {static_cast<float>(Pick(0, engine::Screen::Width() - 1)),
                static_cast<float>(Pick(0, engine::Screen::Height() - 1))};
    }
    void Idle() { mGame->Step(Pick(1, cMostIdleFrames)); }

    /// One random thing a player, the desktop or the platform does; returns what, for the trace.
    std::string Act() {
        testing_support::Headless& input = mGame->Input();
        const int roll = Pick(0, 99);
        if (roll < 45) {
            mGame->Click(AnyPixel());
            return "tap";
        }
        if (roll < 60) {
            const engine::Vector2 at = AnyPixel();
            input.MouseMove(at);
            input.MouseDown(at);
            const int frames = Pick(1, cMostHoldFrames);
            for (int frame = 0; frame < frames; frame += 10) {
                mGame->Step(10);
                input.MouseMove(AnyPixel());
            }
            input.MouseUp(AnyPixel());
            return "hold";
        }
        if (roll < 85) {
            mGame->PressKey(cKeys[Pick(0, std::size(cKeys) - 1)]);
            return "key";
        }
        if (roll < 90) {
            const engine::Vector2Int size = cSizes[Pick(0, std::size(cSizes) - 1)];
            engine::Screen::SetResolution(size.x, size.y, false);
            engine::Display::HandleResize();
            return "resize";
        }
        if (roll < 95) {
            input.Focus(false);
            input.Minimize(true);
            mGame->Step(Pick(1, cMostIdleFrames));
            input.Minimize(false);
            input.Focus(true);
            return "pause";
        }
        if (roll < 98) {
            game::HalcyonSdk::HalcyonProfile next;
            next.playerProfileId = cProfiles[Pick(0, std::size(cProfiles) - 1)];
            next.loggingId = next.playerProfileId;
            next.locale = game::HalcyonSdk::Locale{"en", "US", ""};
            game::FApp::HalcyonSdkManager().OnUserStateChange({next, game::FApp::HalcyonSdkManager().CurrentProfile()});
            return "profile " + next.playerProfileId;
        }
        if (!game::FApp::WorldManager) return "no worlds";
        std::vector<std::string> names;
        for (const auto& [name, world] : game::FApp::WorldManager->ProtoWorlds()) names.push_back(name);
        const std::string& name = names[Pick(0, static_cast<int>(names.size()) - 1)];
        game::FConsoleCommands::Load(name);
        return "load " + name;
    }

    /// A person's way out of wherever the game is: wait, Escape, a click in the middle.
    bool FindAWayOut() {
        const int tries = static_cast<int>(cWayOutSeconds * 60.0f) / cWayOutFramesPerTry;
        for (int attempt = 0; attempt < tries; ++attempt) {
            if (mGame->StepUntil(PlayerCanAct, cWayOutFramesPerTry / 60.0f)) return true;
            if (attempt % 2 == 0)
                mGame->PressKey(engine::Key::Escape);
            else
                mGame->Click({engine::Screen::Width() / 2.0f, engine::Screen::Height() / 2.0f});
        }
        return PlayerCanAct();
    }

    std::mt19937 mRandom{RunSeed()};
};

TEST_F(RandomPlayTest, TheGameCanAlwaysBeLeftWhateverThePlayerDoes) {
    ASSERT_TRUE(StartAtTheTitle());
    sFrame = 0;
    engine::Frame::GetHooks().render = &DrawSometimes;
    const long frames = RunLength("MERIDIAN_RANDOM_FRAMES", cDefaultFrames);
    long lastWayOut = 0;
    int actions = 0;
    std::vector<std::string> recent;
    while (sFrame < frames) {
        recent.push_back(Act());
        if (recent.size() > 8) recent.erase(recent.begin());
        ++actions;
        Idle();
        if (sFrame - lastWayOut >= cFramesBetweenWayOuts || sFrame >= frames) {
            lastWayOut = sFrame;
            std::string trace;
            for (const std::string& what : recent) trace += what + "; ";
            ASSERT_TRUE(FindAWayOut()) << "seed " << RunSeed() << ": no way out at frame " << sFrame << " after "
                                       << trace << ": " << Describe();
        }
    }
    std::printf("%ld frames, %d random actions: a way out every time\n", sFrame, actions);
}

}  // namespace
}  // namespace hardening_tests
