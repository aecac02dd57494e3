// The pages laid over the running world: the world map and the dungeon tally.
#include <gtest/gtest.h>

#include "hud/SquarePage.h"
#include "hud/pages/FDungeonItemNode.h"
#include "hud/pages/FPageDungeonComplete.h"
#include "hud/pages/FPageWorldMap.h"
#include "hud/pages/InGamePagesFixture.h"
#include "services/relay/FSocialManager.h"

namespace hud_pages_tests {
namespace {

using game::FPageDungeonComplete;
using game::FPageWorldMap;

// The base class sets up first, because Hud(), Stats and the other helpers used below come from
// it, and the flat art goes in after that.
class OverWorldPagesTest : public InGamePagesFixture {
protected:
    void SetUp() override {
        InGamePagesFixture::SetUp();
        UseFlatArt();
    }
};

/// A page closed and shown again before its closing fade ends stays open; the fade's end closed it before.
TEST_F(OverWorldPagesTest, APageShownAgainWithinItsClosingFadeStaysOpen) {
    game::FHUD& hud = Hud();
    FPageDungeonComplete& tally = *hud.PageDungeonComplete;
    // The casts give both entries one type, which a braced list in a range-for needs in order to
    // deduce its element type from pointers to two different classes.
    for (game::FUIPage* page : {static_cast<game::FUIPage*>(hud.PageWorldMap.Get()),
                                static_cast<game::FUIPage*>(hud.PageDungeonComplete.Get())}) {
        SCOPED_TRACE(page->Name);
        for (const bool withTransition : {false, true}) {
            // The name is set again before the second push as well, because a showing of the tally
            // uses it up, and a tally with no name to show closes at once. During the map's turn
            // the name plays no part.
            tally.OverrideDungeonName = "Cistern";
            ASSERT_TRUE(hud.PushPage(page, withTransition, false));
            Wait(0.5);
            ASSERT_TRUE(hud.PopPage(page, false));
            // A wait of 0.1 s lands inside the closing fade. The 0.5 s after the second push then
            // outlasts what was left of it, so a close still pending from the first showing would
            // have struck before the page is checked.
            Wait(0.1);
            tally.OverrideDungeonName = "Cistern";
            ASSERT_TRUE(hud.PushPage(page, withTransition, false));
            Wait(0.5);
            EXPECT_TRUE(hud.PageOpen(page)) << (withTransition ? "with" : "without") << " a transition";
            // Being open is not enough: a fade left running could leave an open page faint. The
            // part looked up for its alpha has a different name in the two pages.
            EXPECT_FLOAT_EQ(page->FindChildWithName(
                                    page == hud.PageWorldMap.Get() ? "DialogMap" : "PageDungeonComplete.Dialog", false)
                                ->Alpha(),
                            1.0f);
            // Closing and waiting out the fade lets the next pass start from a closed page.
            hud.PopPage(page, false);
            Wait(0.5);
        }
    }
}

TEST_F(OverWorldPagesTest, TheMapPausesTheWorldAndPushesThePlayPageAsideWhileItShows) {
    PausingWorld& world = MakeWorld();
    auto play = engine::Make<hud_tests::SquarePage>("Play", engine::Color::White());
    Hud().PageMeridianWorld = engine::Ref<game::FUIPage>(play.Get());
    Hud().PushPage(play.Get(), false, false);
    FPageWorldMap& map = *Hud().PageWorldMap;
    Hud().PushPage(&map, true, false);
    // The pause count and the play page's position are read after one frame with the map up.
    // Closing the map below must undo both: one unpause for the one pause, and x back at 0.
    StepFrames(1);
    EXPECT_EQ(world.pauses, 1);
    EXPECT_FLOAT_EQ(play->x(), 1334.0f);
    EXPECT_EQ(map.LeaveDungeonButton()->Parent(), nullptr) << "a world without an exit has no leave button";
    EXPECT_EQ(map.DungeonItems()->GetChildCount(), 0);

    // A drag holds the map until the finger is lifted.
    const engine::Vector2 middle{-300.0f, -100.0f};
    const engine::Vector2 moved = middle + engine::Vector2{60.0f, 0.0f};
    // Deliver follows each touch event before the map's state is read. The finger goes from x -300
    // to -240, and the map must still count as touched there.
    Down(middle);
    Deliver();
    EXPECT_TRUE(map.TouchDown());
    Move(moved);
    Deliver();
    EXPECT_TRUE(map.TouchDown());
    Up(moved);
    Deliver();
    EXPECT_FALSE(map.TouchDown());

    TapNode(*map.CloseButton());
    StepFrames(1);
    EXPECT_FALSE(Hud().PageOpen(&map));
    EXPECT_EQ(world.unpauses, 1);
    EXPECT_FLOAT_EQ(play->x(), 0.0f);
}

TEST_F(OverWorldPagesTest, ADungeonCounterShowsHowManyOfItsItemsAreHeld) {
    LoadCollectibles(R"(<ProtoCollectible Name="KeyA" Type="DungeonItem" DBID="40"/>
        <ProtoCollectible Name="KeyB" Type="DungeonItem" DBID="41"/>
        <ProtoCollectible Name="KeyC" Type="DungeonItem" DBID="42"/>)");
    // Held items are stored by name while the counter is given DBIDs, so the count depends on
    // matching the two: 40 is KeyA and held, 41 is KeyB and missing, 42 is KeyC and held, which
    // makes 2/3.
    Stats->CollectibleNames = {"KeyA", "KeyC"};
    auto counter =
        engine::Make<game::FDungeonItemNode>("DungeonItem", "HUDCoin.png", std::vector<std::int32_t>{40, 41, 42});
    ASSERT_NE(counter->NumLabel(), nullptr);
    EXPECT_EQ(counter->NumLabel()->Text(), "2/3");
    Stats->CollectibleNames.push_back("KeyB");
    // UpdateCount counts again from the current names, so adding KeyB turns 2/3 into 3/3.
    counter->UpdateCount();
    EXPECT_EQ(counter->NumLabel()->Text(), "3/3");

    // Either half missing leaves the counter without children: an id with no sprite to draw, or a
    // sprite with no ids to count.
    for (const auto& [sprite, ids] : {std::pair<std::string, std::vector<std::int32_t>>{"", {40}},
                                      std::pair<std::string, std::vector<std::int32_t>>{"HUDCoin.png", {}}}) {
        auto empty = engine::Make<game::FDungeonItemNode>("DungeonItem", sprite, ids);
        EXPECT_EQ(empty->GetChildCount(), 0) << "'" << sprite << "' with " << ids.size() << " ids";
    }
}

TEST_F(OverWorldPagesTest, TheTallyRevealsItsFourPartsOneAfterAnother) {
    PausingWorld& world = MakeWorld();
    Stats->Integers = {};
    FPageDungeonComplete& tally = *Hud().PageDungeonComplete;
    // The percent sign checks that the name reaches the label unchanged rather than being read as
    // a format.
    tally.OverrideDungeonName = "100%";
    Hud().PushPage(&tally, true, false);
    StepFrames(1);
    EXPECT_EQ(world.pauses, 1);
    EXPECT_EQ(tally.DungeonLabel()->Text(), "100%");
    EXPECT_TRUE(tally.OverrideDungeonName.empty()) << "the name is used once";

    struct Reveal {
        ui2d::FNode* node;
        // Seconds since the tally came on, not since the part before it.
        double at;
    };
    const Reveal reveals[] = {{tally.DungeonLabel(), 0.25},
                              {tally.TimeSpentLabel(), 0.75},
                              {tally.PercentCompleteLabel(), 1.25},
                              {tally.ShareButton(), 1.5}};
    // One frame has already passed since the push, so the clock starts at 1/60 s rather than 0.
    double now = 1.0 / 60.0;
    for (const Reveal& reveal : reveals) {
        SCOPED_TRACE(reveal.node->Name);
        // Stops 0.05 s short of the reveal, and the wait below ends 0.05 s past it. For the first
        // part that is 0.25 - 0.017 - 0.05 = 0.183 s, reaching 0.20 s, then on to 0.30 s. The
        // second waits 0.75 - 0.30 - 0.05 = 0.40 s.
        Wait(reveal.at - now - 0.05);
        EXPECT_FALSE(reveal.node->Visible());
        Wait(0.1);
        EXPECT_TRUE(reveal.node->Visible());
        EXPECT_GT(reveal.node->Scale(), 1.5f) << "it zooms in from five times its size";
        now = reveal.at + 0.05;
    }
    // The loop ends at 1.55 s, so this reaches 2.15 s, when even the share button, revealed last
    // at 1.5 s, must have finished its zoom.
    Wait(0.6);
    for (const Reveal& reveal : reveals) EXPECT_FLOAT_EQ(reveal.node->Scale(), 1.0f);

    // Without a world's dungeon to name, the next showing closes at once and leaves the world alone.
    TapNode(*tally.CloseButton());
    StepFrames(1);
    EXPECT_FALSE(Hud().PageOpen(&tally));
    EXPECT_EQ(world.unpauses, 1);
    // The first showing used up the override, so this push has no name to show. The counts must
    // both stay at 1, which rules out a second pause as well as an unpause without a pause of its
    // own.
    Hud().PushPage(&tally, true, false);
    StepFrames(1);
    EXPECT_FALSE(Hud().PageOpen(&tally));
    EXPECT_EQ(world.pauses, 1);
    EXPECT_EQ(world.unpauses, 1);
}

TEST_F(OverWorldPagesTest, SharingDisablesTheButtonUntilTheShareCompletes) {
    FPageDungeonComplete& tally = *Hud().PageDungeonComplete;
    ui2d::FUIButton& share = *tally.ShareButton();
    // Heard before the page's own handler, which the showing adds after this one.
    int completions = 0;
    bool disabledMeanwhile = false;
    game::FSocialManager::ShareCompleteAction().Add(this, "watch", [&](bool) {
        ++completions;
        // The missing spinner is tested for first, so that it counts as a failure here instead of
        // being dereferenced.
        disabledMeanwhile = !share.Enabled() && share.Spinner() && share.Spinner()->Visible();
    });
    tally.OverrideDungeonName = "Cistern";
    Hud().PushPage(&tally, false, false);
    // The share button is the tally's last part to appear, at 1.5 s, so the tap has to wait until
    // its reveal is over.
    Wait(2.0);
    ASSERT_TRUE(share.Enabled());
    // Without the platform's relay the share ends at once, unsuccessful.
    TapNode(share);
    EXPECT_EQ(completions, 1);
    // The share is over before TapNode returns and the button is enabled again by then, so the
    // flag taken inside the handler is what shows that it was disabled in between.
    EXPECT_TRUE(disabledMeanwhile);
    EXPECT_TRUE(share.Enabled());
    EXPECT_FALSE(share.Spinner() && share.Spinner()->Visible());
    // The handler refers to this test's local variables and must be gone before they are.
    game::FSocialManager::ShareCompleteAction().Remove(this, "watch");
}

}  // namespace
}  // namespace hud_pages_tests
