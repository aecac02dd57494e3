/*
 * Checks the HUD's page stack: pushing, popping and removing pages, laying them out, darkening the
 * ones below, and taking the HUD down. StackNames lists the stack from bottom to top, and
 * StageMatchesStack checks that the stage holds the same pages. Stack calls answer true or false,
 * and a refused call must leave the stack as it was. Darkening is worked out when the stack
 * changes, or when SyncDarken is called after a page's flag is set by hand.
 */
#include <gtest/gtest.h>

#include "hud/HudFixture.h"
#include "support/CapturedLog.h"

namespace hud_tests {
namespace {

using FHUDStackTest = HudFixture;

TEST_F(FHUDStackTest, StartsEmptyAndInitialisedWithItsStandingPagesLaidOut) {
    EXPECT_TRUE(Hud().Initialized());
    EXPECT_EQ(Hud().UIStage(), &Stage());
    EXPECT_EQ(Hud().TopPage(), nullptr);
    ASSERT_TRUE(Hud().PageLoadingScreen);
    ASSERT_TRUE(Hud().PageBlackScreen);
    // PageLoad is the exception among the pages checked here: it stays empty until a caller makes
    // one.
    EXPECT_FALSE(Hud().PageLoad);
    EXPECT_EQ(ui2d::FUIButton::TopHudPage(), nullptr);
}

TEST_F(FHUDStackTest, PushesPopsAndRemovesKeepTheStackAndTheStageInStep) {
    auto a = Page("A"), b = Page("B"), c = Page("C"), under = Page("Under");
    ASSERT_TRUE(Hud().PushPage(a.Get(), false, false));
    ASSERT_TRUE(Hud().PushPage(b.Get(), false, false));
    ASSERT_TRUE(Hud().PushPage(c.Get(), false, false));
    ASSERT_TRUE(Hud().PushPageUnder(under.Get(), b.Get(), false));
    EXPECT_EQ(StackNames(), "A Under B C");
    EXPECT_TRUE(StageMatchesStack());
    EXPECT_EQ(ui2d::FUIButton::TopHudPage(), c.Get());
    EXPECT_TRUE(c->IsTopPage());

    // Removal from the middle, then a pop down to a page below the top.
    ASSERT_TRUE(Hud().RemovePage(under.Get()));
    EXPECT_FALSE(under->On);
    // Popping to B takes C off as well as B itself, leaving A.
    ASSERT_TRUE(Hud().PopPage(b.Get(), true));
    EXPECT_EQ(StackNames(), "A");
    EXPECT_FALSE(b->On);
    EXPECT_FALSE(c->On);
    EXPECT_TRUE(StageMatchesStack());
}

TEST_F(FHUDStackTest, MisusedStackCallsAnswerFalseAndLogOnlyWhereTheyShould) {
    auto a = Page("A"), b = Page("B"), stranger = Page("Stranger");
    Hud().PushPage(a.Get(), false, false);
    Hud().PushPage(b.Get(), false, false);
    // A null logged text means the call must be refused without logging a problem.
    struct Case {
        const char* what;
        std::function<bool()> call;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"push again", [&] { return Hud().PushPage(a.Get(), false, false); },
         "Trying to push page 'A', that is already in stack."},
        {"push under again", [&] { return Hud().PushPageUnder(a.Get(), b.Get(), false); },
         "Trying to push page 'A', that is already in stack."},
        {"push under a stranger", [&] { return Hud().PushPageUnder(Page("New").Get(), stranger.Get(), false); },
         "Trying to push page 'New' under page 'Stranger' that is NOT in stack."},
        {"pop below the top", [&] { return Hud().PopPage(a.Get(), false); },
         "Trying to pop page 'A', but not top page."},
        {"pop a stranger", [&] { return Hud().PopPage(stranger.Get(), false); }, nullptr},
        {"remove a stranger", [&] { return Hud().RemovePage(stranger.Get()); }, nullptr},
        {"push null", [&] { return Hud().PushPage(nullptr, true, true); }, nullptr},
        {"remove over a stranger", [&] { return Hud().RemovePagesOver(stranger.Get(), false); }, nullptr},
        {"remove under a stranger", [&] { return Hud().RemovePagesUnder(stranger.Get(), nullptr); }, nullptr},
    };
    for (const Case& c : cases) {
        // A fresh log for each case, so the count of 1 cannot include a line from an earlier one.
        testing_support::CapturedLog log;
        EXPECT_FALSE(c.call()) << c.what;
        if (c.logged)
            EXPECT_EQ(log.CountContaining(c.logged), 1u) << c.what;
        else
            EXPECT_EQ(log.Problems(), 0u) << c.what;
        EXPECT_EQ(StackNames(), "A B") << c.what;
    }
}

TEST_F(FHUDStackTest, EveryPushLaysThePageOutAgainAndAForcedRepushKeepsItsPlace) {
    auto a = Page("A"), b = Page("B");
    a->LayoutPage();
    Hud().PushPage(a.Get(), true, false);
    Hud().PushPage(b.Get(), false, false);
    // One layout comes from the direct call and one from the push: a page already laid out is laid
    // out again when pushed.
    EXPECT_EQ(a->layouts, 2);
    ASSERT_TRUE(a->TransitionInInProgress);

    // The last argument forces the repush. Without it, pushing a page already in the stack answers
    // false; with it the call answers true, ends the running transition, and neither moves the
    // page nor lays it out again.
    EXPECT_TRUE(Hud().PushPage(a.Get(), true, true));
    EXPECT_FALSE(a->TransitionInInProgress);
    EXPECT_EQ(StackNames(), "A B");
    EXPECT_EQ(a->layouts, 2);
}

TEST_F(FHUDStackTest, RemovingOverAndUnderAPage) {
    auto a = Page("A"), b = Page("B"), c = Page("C"), d = Page("D");
    for (auto* page : {a.Get(), b.Get(), c.Get(), d.Get()}) Hud().PushPage(page, false, false);
    // The second argument names a page to spare: A lies under C too, yet only B goes.
    ASSERT_TRUE(Hud().RemovePagesUnder(c.Get(), a.Get()));
    EXPECT_EQ(StackNames(), "A C D");

    // With transitions the pages above close on their own and leave when their tweens end.
    d->TransitionStyle = game::FUIPage::TransitionStyles::Fade;
    ASSERT_TRUE(Hud().RemovePagesOver(c.Get(), true));
    EXPECT_EQ(StackNames(), "A C D");
    EXPECT_TRUE(d->TransitionOutInProgress);
    // Until its fade out ends, D still counts as in the stack. Code that needs the pages gone at
    // once must pass false, as the next removal does.
    StepInterface(20);
    EXPECT_EQ(StackNames(), "A C");

    ASSERT_TRUE(Hud().RemovePagesOver(a.Get(), false));
    EXPECT_EQ(StackNames(), "A");
    EXPECT_TRUE(StageMatchesStack());
}

TEST_F(FHUDStackTest, DarkeningFollowsThePagesThatDarkenBelowThemAndDimsTheWorld) {
    TestWorld& world = MakeWorld();
    auto a = Page("A"), b = Page("B"), c = Page("C");
    // Set before the pushes, because they are what applies the darkening. B darkens A below it,
    // but not itself or C above it.
    b->DarkenLower = true;
    for (auto* page : {a.Get(), b.Get(), c.Get()}) Hud().PushPage(page, false, false);
    EXPECT_TRUE(a->Darkened());
    EXPECT_FALSE(b->Darkened());
    EXPECT_FALSE(c->Darkened());
    EXPECT_EQ(a->Color(), game::FUIPage::cDarkenedTint);
    EXPECT_TRUE(world.dimmed);

    // Only the bottom page darkens below: nothing is greyed, yet the world stays dimmed.
    b->DarkenLower = false;
    a->DarkenLower = true;
    // Changing DarkenLower alone has no effect on the pages; this applies it.
    Hud().SyncDarken();
    EXPECT_FALSE(a->Darkened());
    EXPECT_EQ(a->Color(), engine::Color::White());
    EXPECT_TRUE(world.dimmed);

    // Emptying the stack leaves the dimming until the next change that syncs.
    Hud().RemoveAllUIPages();
    EXPECT_TRUE(world.dimmed);
    EXPECT_TRUE(StageMatchesStack());
    // C does not darken what is below it, so the sync made by this push ends the dimming.
    Hud().PushPage(c.Get(), false, false);
    EXPECT_FALSE(world.dimmed);
}

TEST_F(FHUDStackTest, DarkenTwiceIsOneGreyAndUndarkenLeavesThePagesOwnColour) {
    auto a = Page("A");
    const engine::Color own{0.2f, 0.4f, 0.6f, 1.0f};
    a->SetColor(own);
    a->UnDarken();
    // A page that was not darkened keeps its own colour through UnDarken.
    EXPECT_EQ(a->Color(), own);
    a->Darken();
    a->Darken();
    EXPECT_EQ(a->Color(), game::FUIPage::cDarkenedTint);
    a->UnDarken();
    // After a real darkening, UnDarken sets white. The page's own colour is not kept, so a tinted
    // page must set its tint again.
    EXPECT_EQ(a->Color(), engine::Color::White());
}

TEST_F(FHUDStackTest, RelayoutAndRefreshReachEveryPage) {
    auto a = Page("A"), b = Page("B");
    Hud().PushPage(a.Get(), false, false);
    Hud().PushPage(b.Get(), false, false);
    ui2d::Tessera::Screen()->ForceResize();
    // One layout from the push and one from the resize, for the lower page as well as the top one.
    EXPECT_EQ(a->layouts, 2);
    EXPECT_EQ(b->layouts, 2);
}

}  // namespace
}  // namespace hud_tests

namespace hud_tests {
namespace {

TEST_F(FHUDStackTest, AProfileChangeEmptiesAndDestroysTheStartedHud) {
    auto a = Page("A");
    Hud().PushPage(a.Get(), false, false);
    // Answers true when there was a HUD to destroy. FApp::HUD is empty at once, while the game
    // object is looked for only after a frame. A second call finds no HUD and answers false.
    EXPECT_TRUE(game::FHUD::DestroyForProfileChange());
    EXPECT_FALSE(a->On);
    EXPECT_FALSE(game::FApp::HUD);
    StepInterface(1);
    EXPECT_EQ(engine::GameObject::FindGlobal("HUD"), nullptr);
    EXPECT_FALSE(game::FHUD::DestroyForProfileChange());
    // Without the object template there is no new HUD.
    EXPECT_EQ(game::FHUD::MakeFromTemplate(nullptr), nullptr);
}

TEST_F(FHUDStackTest, WithoutAProfileTheMainMenuGivesWayToTheBlackPage) {
    auto menu = Page("MainMenu");
    Hud().PageMeridianMainMenu = engine::Ref<game::FUIPage>(menu.Get());
    game::FHUD::ShowBlackScreenForMissingProfile();
    // The menu is set but not on the stack, so the call changes nothing. Once the menu is pushed,
    // the same call replaces it with the black page.
    EXPECT_EQ(StackNames(), "");
    Hud().PushPage(menu.Get(), false, false);
    game::FHUD::ShowBlackScreenForMissingProfile();
    EXPECT_EQ(StackNames(), "PageBlackScreen");
}

}  // namespace
}  // namespace hud_tests
