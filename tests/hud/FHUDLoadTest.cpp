/*
 * Checks level loading through the HUD and the separate load page that can wait for a task.
 * LoadLevel calls CreateWorld when there is no world and, some frames later, reports success or
 * failure by whether a world then exists; the tests record those callbacks in a list. The load
 * page tests follow a slide, a callback on full visibility and a coroutine that closes the page
 * when it ends. Results arrive over frames, so tests must step the interface before looking.
 */
#include <gtest/gtest.h>

#include "core/FAssert.h"
#include "hud/HudFixture.h"
#include "services/relay/FPluginRelay.h"
#include "support/CapturedLog.h"
#include "ui2d/FLogLines.h"

namespace hud_tests {
namespace {

/// Level loads with a main menu named and the loading caption covering the screen, as the game-mode choice leaves
/// them.
class FHUDLoadTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        mainMenu = Page("MainMenu");
        Hud().PageMeridianMainMenu = engine::Ref<game::FUIPage>(mainMenu.Get());
        // With the caption already on the stack, a test can tell whether the load took it away.
        Hud().PushPage(Hud().PageLoadingScreen.Get(), false, false);
    }
    void TearDown() override {
        mainMenu = nullptr;
        HudFixture::TearDown();
    }
    void Load(const std::string& map) {
        Hud().LoadLevel(
            map, [this] { calls.push_back("success"); }, [this] { calls.push_back("failure"); }, false);
    }
    engine::Ref<TestPage> mainMenu;
    std::vector<std::string> calls;
};

TEST_F(FHUDLoadTest, AMapWithoutAWorldFailsAndBringsTheMainMenuBack) {
    int creations = 0;
    // The outer function counts at the moment it is called; the task it returns does nothing. The
    // inner coroutine captures nothing, because a coroutine lambda's captures live in the lambda
    // object, which is gone once this call returns.
    game::FHUD::CreateWorld = [&creations](std::string) -> engine::Task {
        ++creations;
        return [](int) -> engine::Task { co_return; }(0);
    };
    testing_support::CapturedLog log;
    Load("Nowhere");
    EXPECT_TRUE(Hud().IsLoading());
    StepInterface(3);
    EXPECT_EQ(creations, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"failure"}));
    EXPECT_FALSE(Hud().IsLoading());
    // Failure removes the loading caption and puts the main menu in its place.
    EXPECT_EQ(StackNames(), "MainMenu");
    EXPECT_TRUE(StageMatchesStack());
    EXPECT_EQ(log.CountContaining("Failed to load level 'Nowhere'"), 1u);

    // With nothing that makes worlds the load fails the same way.
    game::FHUD::CreateWorld = {};
    calls.clear();
    Load("Nowhere");
    StepInterface(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"failure"}));
}

TEST_F(FHUDLoadTest, AWorldMadeByTheLoadSucceedsAndASecondLoadMeanwhileIsSkipped) {
    game::FHUD::CreateWorld = [this](std::string) -> engine::Task {
        MakeWorld();
        return [](int) -> engine::Task { co_return; }(0);
    };
    testing_support::CapturedLog log;
    Load("Meadow");
    // The first load is still under way, so this call is dropped with a log line and its callbacks
    // never run: the list below holds one success, not two.
    Load("Meadow");
    EXPECT_EQ(log.CountContaining("Skip load, already loading"), 1u);
    StepInterface(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"success"}));
    EXPECT_FALSE(Hud().IsLoading());
    // Unlike a failure, a success leaves the loading caption on the stack.
    EXPECT_EQ(StackNames(), "PageLoadingScreen");
}

TEST_F(FHUDLoadTest, AnExistingWorldIsKeptAndSuccessComesOneFrameLater) {
    MakeWorld();
    int creations = 0;
    game::FHUD::CreateWorld = [&creations](std::string) -> engine::Task {
        ++creations;
        return [](int) -> engine::Task { co_return; }(0);
    };
    Load("Meadow");
    // Even with a world at hand, success is not called from inside LoadLevel; a caller can rely on
    // it coming after the call returns.
    EXPECT_TRUE(calls.empty());
    StepInterface(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"success"}));
    EXPECT_EQ(creations, 0);
}

TEST_F(FHUDLoadTest, TheLoadingCaptionShowsOnBlackUnlessThePlayPageIsUp) {
    auto& loading = *Hud().PageLoadingScreen;
    EXPECT_TRUE(loading.ShowsBackdrop());
    Hud().RemoveAllUIPages();

    auto play = Page("PlayPage");
    Hud().PageMeridianWorld = engine::Ref<game::FUIPage>(play.Get());
    Hud().PushPage(play.Get(), false, false);
    Hud().PushPage(&loading, false, false);
    EXPECT_FALSE(loading.ShowsBackdrop());

    // PageMeridianWorld still names the play page here, but that page is no longer on the stack,
    // so the black backdrop returns.
    Hud().RemoveAllUIPages();
    Hud().PushPage(&loading, false, false);
    EXPECT_TRUE(loading.ShowsBackdrop());
    Hud().PageMeridianWorld = nullptr;
}

/// The HUD with a load page set up, as a caller that makes one would.
class FPageLoadTest : public HudFixture {
protected:
    // The HUD does not make PageLoad itself, so it is made and laid out here before ShowLoadScreen
    // can use it.
    void SetUp() override {
        HudFixture::SetUp();
        game::FPluginRelay::Init();
        Hud().PageLoad = engine::Make<game::FPageLoad>("PageLoad");
        Hud().PageLoad->LayoutPage();
    }
    game::FPageLoad& Load() { return *Hud().PageLoad; }
    // Counts before each wait, so 20 frames of work end with steps at 20. The counter is held by
    // pointer and must outlive the task.
    static engine::Task Work(int frames, int* steps) {
        for (int i = 0; i < frames; ++i) {
            ++*steps;
            co_await engine::NextFrame();
        }
    }
};

TEST_F(FPageLoadTest, OnFullyVisibleRunsWhenTheSlideEndsOrARepushForcesIt) {
    int visible = 0;
    Hud().ShowLoadScreen("Title", "Body", [&visible] { ++visible; });
    EXPECT_EQ(Load().Title(), "Title");
    EXPECT_FALSE(Load().CancelButtonShown());
    EXPECT_EQ(visible, 0);
    // Showing the page again while it slides in forces the transition to its end, which runs the
    // callback at once. The page stays on the stack a single time.
    Hud().ShowLoadScreen("Title", "Body", [&visible] { ++visible; });
    EXPECT_EQ(visible, 1);
    EXPECT_EQ(StackNames(), "PageLoad");
    StepInterface(30);
    // The forced completion does not stop the slide's own tween; when that ends, the callback runs
    // a second time. Callbacks given here must bear being run twice.
    EXPECT_EQ(visible, 2);
}

TEST_F(FPageLoadTest, WithoutATransitionNothingWaitsForVisibility) {
    int visible = 0;
    Load().OnFullyVisible = [&visible] { ++visible; };
    Hud().PushPage(&Load(), false, false);
    StepInterface(30);
    EXPECT_EQ(visible, 0);
}

TEST_F(FPageLoadTest, TheTaskFormRunsTheTaskAndClosesThePageWhenItEnds) {
    int steps = 0;
    Hud().ShowLoadScreen("Saving", "", Work(20, &steps));
    // The task has not started when ShowLoadScreen returns; its first step comes in a later frame.
    EXPECT_EQ(steps, 0);
    StepInterface(20);
    EXPECT_GT(steps, 0);
    EXPECT_TRUE(Hud().PageOpen(&Load()));
    StepInterface(30);
    // 50 frames in all cover the 20 steps and the page's slides. The page lets go of the task once
    // it is done.
    EXPECT_EQ(steps, 20);
    EXPECT_FALSE(Hud().PageOpen(&Load()));
    EXPECT_FALSE(Load().CoroutineToWaitFor);
}

TEST_F(FPageLoadTest, TheCancelButtonShowsOnlyWithAnAction) {
    int cancels = 0;
    // The button can be turned on before the page is on the stack, and it is still there after the
    // push.
    Load().TurnOnCancelButton([&cancels] { ++cancels; });
    EXPECT_TRUE(Load().CancelButtonShown());
    Hud().PushPage(&Load(), false, false);
    StepInterface(1);
    Tap({0.0f, -200.0f});
    EXPECT_EQ(cancels, 1);
    Load().TurnOffCancelButton();
    EXPECT_FALSE(Load().CancelButtonShown());
}

// Adds no set-up, so PageLoad stays empty, unlike in FPageLoadTest.
class FHUDNoLoadPageTest : public HudFixture {};

TEST_F(FHUDNoLoadPageTest, ShowingTheLoadScreenBeforeItIsSetUpIsReportedAndShowsNothing) {
    FLogLines log;
    Hud().ShowLoadScreen("Title", "Body", [] {});
    EXPECT_GE(log.CountContaining("Trying to show load screen before it was set up"), 1u);
    EXPECT_EQ(StackNames(), "");
}

}  // namespace
}  // namespace hud_tests
