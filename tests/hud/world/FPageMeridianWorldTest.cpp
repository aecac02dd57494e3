/*
 * Runs the play page in a HUD over a small world loaded from a test map, and checks both what the
 * page shows and what it passes on to the world. Input arrives as fingers, keys or direct calls to
 * the page; results are read from the page stack, the player's unit, the recorded taps and the
 * page's own nodes. Player data reaches the page through StatsUpdatedAction or UpdatePlayerInfo,
 * and changes of character through SyncCurrentCharacter or the world's PlayPlayerAs. Maps,
 * prototypes and weapon data must be written before the world loads. Static hooks and records
 * outlive a test, so they are set or cleared by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/FPlayerState.h"
#include "app/FPlayerStats.h"
#include "data/FProtoQuestManager.h"
#include "data/FProtoUnit.h"
#include "data/FProtoWeaponManager.h"
#include "engine/Time.h"
#include "hud/world/WorldPageFixture.h"
#include "menus/widgets/FUIPinballText.h"
#include "text/FLabelDropshadow.h"
#include "ui2d/FSlicedSprite.h"
#include "ui2d/FSprite.h"
#include "ui2d/FUICollider.h"
#include "units/FUnit.h"
#include "world/FWorld.h"

namespace game {
namespace {

using hud_world_tests::WorldPageFixture;
using testing_support::FRecordingAI;
using ui2d::TouchPhase;

/// A page that another owner would make: it only records that it was pushed.
class FPageMeridianWorldTest : public WorldPageFixture {
protected:
    /// The world area's centre in screen pixels.
    engine::Vector2 WorldCentrePixels() {
        // CentreOf answers in stage points, but fingers go down and taps are recorded in screen
        // pixels, so the point is converted here.
        const engine::Vector2 point = CentreOf(*Page().WorldCollider());
        return ui2d::Tessera::GlobalPosToScreen(point);
    }
    std::string StackNames() {
        std::string names;
        for (const auto& page : Hud().PageStack()) names += page->Name + " ";
        return names;
    }
    void PressButton(ui2d::FNode& button) {
        // The button is worked by a finger at its centre rather than by a direct call, so its
        // placing and its enabled state take part; the frame afterwards comes before the caller's
        // checks.
        Tap(CentreOf(button));
        StepOne();
    }
};

TEST_F(FPageMeridianWorldTest, TheLoadedWorldShowsThePageWithItsPanelBesideTheWorldOnAWideScreen) {
    ASSERT_NE(LoadRoom(), nullptr);
    StepOne();
    EXPECT_EQ(Hud().TopPage(), &Page());
    // The factor is the share of the width that the world keeps, and the panel takes the rest: a
    // factor of 0.75 would leave it 1334 - 1000.5 = 333.5 points.
    const float panel = 1334.0f - 1334.0f * FWorld::cWidescreenCameraFactor.x;
    EXPECT_NEAR(Page().HUDSize().x, panel, 0.01f);
    EXPECT_NEAR(Page().HUDSize().y, 750.0f, 0.01f);
    EXPECT_NEAR(Page().WorldCollider()->Extents().width, 1334.0f - panel, 0.01f);
    // The menu button near the panel's top, 104 points in from its left edge and 8 down.
    const engine::Vector2 menu = CentreOf(*Page().MenuButton());
    // Stage points are measured from the screen's middle, so 667 - panel is the panel's left edge
    // and 375 the top of the screen. The 48 is half the button, which leads from its corner to its
    // centre.
    EXPECT_NEAR(menu.x, 667.0f - panel + 104.0f + 48.0f, 0.01f);
    EXPECT_NEAR(menu.y, 375.0f - 8.0f - 48.0f, 0.01f);
    for (ui2d::FNode* button :
         {static_cast<ui2d::FNode*>(Page().MapButton()), static_cast<ui2d::FNode*>(Page().ChangeCharacterButton()),
          static_cast<ui2d::FNode*>(Page().HealthSprite())})
        EXPECT_GT(CentreOf(*button).x, 667.0f - panel) << button->Name << " in the panel";
}

class FPageMeridianWorldNarrowTest : public FPageMeridianWorldTest {
protected:
    // SetUp hands ScreenPixels to the fake platform while making the driver, so another size must
    // be in place by then. The constructor runs before SetUp; a test's body would be too late.
    FPageMeridianWorldNarrowTest() { ScreenPixels = {1024.0f, 768.0f}; }
};

TEST_F(FPageMeridianWorldNarrowTest, OnAFourByThreeScreenThePanelIsABarAlongTheTop) {
    ASSERT_NE(LoadRoom(), nullptr);
    StepOne();
    const engine::Vector2 screen = ui2d::Tessera::Screen()->Size();
    const float bar = screen.y - screen.y * FWorld::cNarrowCameraFactor.y;
    EXPECT_NEAR(Page().HUDSize().x, screen.x, 0.01f);
    EXPECT_NEAR(Page().HUDSize().y, bar, 0.01f);
    EXPECT_NEAR(Page().WorldCollider()->Extents().height, screen.y - bar, 0.01f);
    // The menu button at the bar's right end, a margin in; the map and inventory buttons to its left.
    const float button = bar * 0.96f;
    const engine::Vector2 menu = CentreOf(*Page().MenuButton());
    // Working inwards from the right edge at screen.x / 2 comes the margin, then half the button.
    // With a bar of 100 points the button is 96 wide and its centre lies 8 + 48 = 56 points from
    // the edge.
    EXPECT_NEAR(menu.x, screen.x / 2.0f - bar * 0.08f - button / 2.0f, 0.01f);
    EXPECT_NEAR(menu.y, screen.y / 2.0f - bar / 2.0f, 0.01f);
    EXPECT_LT(CentreOf(*Page().MapButton()).x, menu.x);
    EXPECT_LT(CentreOf(*Page().InventoryButton()).x, CentreOf(*Page().MapButton()).x);
}

TEST_F(FPageMeridianWorldTest, AFingerOnTheWorldReachesItInPixelsAsATapHoldsAndAnEndingTap) {
    ASSERT_NE(LoadRoom(), nullptr);
    struct Case {
        const char* name;
        float interval;
        int heldFrames;
        bool dragOff;
        std::size_t taps;
    };
    // Held a second at the default interval: the press, four holds and the forced tap at the lift.
    const Case cases[] = {{"short tap", 0.2f, 1, false, 1},
                          {"held a second", 0.2f, 60, false, 6},
                          {"every frame", 0.0f, 10, false, 1 + 9 + 1},
                          {"dragged off the world", 0.2f, 1, true, 2}};
    for (const Case& c : cases) {
        IWorldPage::TouchHoldInterval = c.interval;
        // The record is static and shared by the cases, so it is emptied for the count to be this
        // case's alone.
        FRecordingAI::Taps.clear();
        const engine::Vector2 start = WorldCentrePixels();
        // A slide of 12 pixels is well beyond the 0.5 tolerance used below, so the last tap can be
        // told from the first. The point (1330, 700) lies over the panel on the right, outside the
        // world area.
        const engine::Vector2 end = c.dragOff ? engine::Vector2{1330.0f, 700.0f} : start + engine::Vector2{12.0f, 0.0f};
        FingerAtPixels(TouchPhase::Began, start);
        Deliver();
        // The press counts as the first held frame, so 60 held frames mean 59 moves.
        for (int i = 1; i < c.heldFrames; ++i) {
            FingerAtPixels(TouchPhase::Moved, end);
            Deliver();
        }
        // One held frame leaves the loop above with nothing to do, so the finger's single move to
        // its end point is delivered here, before the lift.
        if (c.heldFrames == 1) {
            FingerAtPixels(TouchPhase::Moved, end);
            Deliver();
        }
        FingerAtPixels(TouchPhase::Ended, end);
        Deliver();
        // This has to stop the test on a mismatch, because front() and back() below are undefined
        // on an empty list.
        ASSERT_EQ(FRecordingAI::Taps.size(), c.taps) << c.name;
        EXPECT_NEAR(FRecordingAI::Taps.front().x, start.x, 0.5f) << c.name << ": pixels from the bottom left";
        EXPECT_NEAR(FRecordingAI::Taps.front().y, start.y, 0.5f) << c.name;
        // A lone tap is the press itself, recorded at the start and not at the end, so only cases
        // with more taps are compared with the finger's last place.
        if (c.taps > 1) {
            EXPECT_NEAR(FRecordingAI::Taps.back().x, end.x, 0.5f) << c.name << ": where the finger was";
        }
    }
    // The interval is static and would carry over into later tests.
    IWorldPage::TouchHoldInterval = FPageMeridianWorld::cDefaultTouchHoldInterval;
}

TEST_F(FPageMeridianWorldTest, EscapeAndTheMenuButtonOpenThePauseMenuOnceAndPauseTheWorld) {
    FWorld* world = LoadRoom();
    ASSERT_NE(world, nullptr);
    StepOne();
    KeyFrameEscape();
    EXPECT_EQ(Hud().TopPage(), Hud().PagePause.Get()) << StackNames();
    EXPECT_TRUE(world->Paused());
    // The size is taken with the pause page already open, so a second push would show as a larger
    // stack even though the top page stayed the same.
    const std::size_t pages = Hud().PageStack().size();
    Page().ShowPauseMenu();
    EXPECT_EQ(Hud().PageStack().size(), pages) << "no second pause page";

    Page().HidePauseMenu();
    StepFrames(30);
    EXPECT_EQ(Hud().TopPage(), &Page());
    EXPECT_FALSE(world->Paused());
    PressButton(*Page().MenuButton());
    EXPECT_EQ(Hud().TopPage(), Hud().PagePause.Get());
}

TEST_F(FPageMeridianWorldTest, AButtonWhosePageNobodyMadeOnlySaysSoAndOneThatExistsOpensIt) {
    ASSERT_NE(LoadRoom(), nullptr);
    StepOne();
    // The page is held here while the HUD's own reference is null, so that the same page can be
    // put back afterwards.
    const engine::Ref<FPageWorldMap> map = Hud().PageWorldMap;
    Hud().PageWorldMap = nullptr;
    PressButton(*Page().MapButton());
    EXPECT_EQ(Hud().TopPage(), &Page());
    EXPECT_EQ(mLog->CountContaining("The HUD has no world-map page to open"), 1u);
    Hud().PageWorldMap = map;

    PressButton(*Page().InventoryButton());
    EXPECT_EQ(Hud().TopPage(), Hud().PageInventory.Get());
    // The play page must be on top again before the next check, which expects it to stay there
    // when the menu button is pressed with input off.
    Hud().PopPage(Hud().PageInventory.Get(), false);
    StepOne();

    // While a world takes no input the buttons do nothing.
    World()->SetInputEnabled(false);
    PressButton(*Page().MenuButton());
    EXPECT_EQ(Hud().TopPage(), &Page());
}

TEST_F(FPageMeridianWorldTest, TheHeartShowsFullEmptyOrBetweenWithTheNumberAndTheCountsFollowTheSlot) {
    ASSERT_NE(LoadRoom(), nullptr);
    struct Case {
        int health, maxHealth;
        const char* heart;
    };
    // Zero or less is an empty heart, the maximum or more a full one, and anything between a half.
    // The number beside it is not clamped: -1 of 5 reads "-1" and 7 of 5 reads "7".
    const Case cases[] = {{0, 5, "HUDHeartEmpty.png"},
                          {-1, 5, "HUDHeartEmpty.png"},
                          {3, 5, "HUDHeartHalf.png"},
                          {5, 5, "HUDHeartFull.png"},
                          {7, 5, "HUDHeartFull.png"}};
    FPlayerState state;
    state.Coins = 40;
    state.KeyCards = 3;
    state.CurrentCharacter = "Hero";
    for (const Case& c : cases) {
        state.Health = c.health;
        state.MaxHealth = c.maxHealth;
        Page().UpdatePlayerInfo(state);
        EXPECT_EQ(Page().HealthSprite()->ElementName(), c.heart) << c.health << " of " << c.maxHealth;
        EXPECT_EQ(Page().HealthLabel()->Text(), std::to_string(c.health));
    }
    EXPECT_EQ(Page().KeyCardLabel()->Text(), "3");
    // The goal takes the new amount at once while the shown number climbs towards it, so Number()
    // is checked only after 1.2 seconds of game time.
    EXPECT_EQ(Page().CurrencyLabel()->Goal(), 40) << "the coins count up to the slot's";
    StepGameSeconds(1.2f);
    EXPECT_EQ(Page().CurrencyLabel()->Number(), 40);
}

TEST_F(FPageMeridianWorldTest, APriceStandsUnderItsGoodsOnTheFloorAndNotOnTheWallBehind) {
    Prototypes = R"(<ProtoUnit Name="Tonic" Prefab="Unit" Visual="Unit" AI="None" PurchasePrice="5"/>)";
    testing_support::TestMap map;
    map.Rows = {"##########", "#........#", "#........#", "#........#", "#........#", "##########"};
    map.Rooms = {{{0, 0}, 10, 6}};
    map.Start = math::FPoint2(2, 1);
    // Goods against the room's top wall, as in a shop.
    map.Units = {{"Unit", "Tonic", "Tonic", {5, 4}, {}}};
    WriteMap(map);
    ASSERT_NE(LoadWorld("Tiny"), nullptr);
    StepGameSeconds(1.0f);
    FUnit* tonic = UnitNamed("Tonic");
    ASSERT_NE(tonic, nullptr);
    ASSERT_NE(tonic->PurchasePriceLabel(), nullptr);
    EXPECT_EQ(tonic->PurchasePriceLabel()->Text(), "5");
    const engine::Vector2 price = ui2d::Tessera::GlobalPosToScreen(CentreOf(*tonic->UINode()));
    const engine::Vector3 goods = ScreenPointOf({5, 4});
    const engine::Vector3 wall = ScreenPointOf({5, 5});
    // The goods stand in the top row of floor and the wall is the next tile up, so the difference
    // is one tile's height in pixels, with y growing upwards.
    const float tile = wall.y - goods.y;
    ASSERT_GT(tile, 0.0f);
    EXPECT_NEAR(price.x, goods.x, 1.0f);
    // Together the two bounds keep the price within the tile below the goods. With 60-pixel tiles
    // and goods at y = 400, it must lie between 310 and 370.
    EXPECT_LT(price.y, goods.y - tile / 2.0f) << "below the goods' own tile";
    EXPECT_GT(price.y, goods.y - tile * 1.5f) << "and still beside them";
}

TEST_F(FPageMeridianWorldTest, TheSlotsUpdatesReachThePageOnlyWhileItIsOnTheStage) {
    ASSERT_NE(LoadRoom(), nullptr);
    FPlayerState* state = FApp::PlayerStats->CurrentPlayerState();
    ASSERT_NE(state, nullptr);
    state->KeyCards = 4;
    FApp::PlayerStats->StatsUpdatedAction.Raise(*state);
    EXPECT_EQ(Page().KeyCardLabel()->Text(), "4");
    // The page leaves the stage but the HUD still refers to it, so its label can be read
    // afterwards; it must keep the 4 although the slot now holds 9.
    Hud().RemoveAllUIPages();
    state->KeyCards = 9;
    FApp::PlayerStats->StatsUpdatedAction.Raise(*state);
    EXPECT_EQ(Page().KeyCardLabel()->Text(), "4");
}

/// Tobren, whose special weapon swaps his melee for the honey-spending bar, and Ruby, who has no special weapon.
class FPageMeridianWorldWeaponTest : public FPageMeridianWorldTest {
protected:
    FWorld* LoadWithCharacters() {
        // Only Chillbar names an ammunition resource, which is why honey matters to it and not to
        // BasicMelee. The weapons are loaded before the units that refer to them by name.
        WriteData("ProtoWeapons", R"(<ProtoWeapon Name="BasicMelee" Prefab="Unit"/>
            <ProtoWeapon Name="Chillbar" Prefab="Unit" AmmoResource="Honey"/>)");
        FApp::ProtoWeaponManager = FProtoWeaponManager::CreateFromFile("Data/ProtoWeapons");
        // The four differ in what decides whether the slot may take them: Tobren and Ruby carry
        // the PlayerCharacter tag with no condition, Stranger has the tag but needs collectible
        // 401, and Rider has no tag.
        Prototypes = R"(<ProtoUnit Name="Tobren" Prefab="Unit" Visual="Unit" AI="Recorder" Weapon="BasicMelee">
                <Tag Name="PlayerCharacter"/><AlternateWeapon Name="Chillbar"/></ProtoUnit>
            <ProtoUnit Name="Ruby" Prefab="Unit" Visual="Unit" AI="Recorder" Weapon="BasicMelee">
                <Tag Name="PlayerCharacter"/></ProtoUnit>
            <ProtoUnit Name="Stranger" Prefab="Unit" Visual="Unit" AI="Recorder">
                <Tag Name="PlayerCharacter"/><UnlockRequire Type="Collectible" DBID="401"/></ProtoUnit>
            <ProtoUnit Name="Rider" Prefab="Unit" Visual="Unit" AI="Recorder"/>)";
        FWorld* world = LoadRoom();
        if (!world) return nullptr;
        // The slot, the world's player and the page each hold the character, so all three are
        // brought to Tobren before a test starts from them.
        FApp::PlayerStats->SetCurrentCharacter("Tobren");
        world->SetPlayerCharacter("Tobren", true);
        Page().SyncCurrentCharacter("Tobren");
        return world;
    }
    // The page takes some parts away by detaching them from their parent, so having a parent is
    // what counts as being shown; a null node counts as absent.
    static bool Attached(ui2d::FNode* node) { return node && node->HasParent(); }
    // A missing background and a detached one both give an empty name, so a plain button can be
    // checked with one comparison.
    static std::string Background(ui2d::FUIButton* button) {
        auto* background = button->Background();
        return background && background->HasParent() ? background->ElementName() : std::string();
    }
};

TEST_F(FPageMeridianWorldWeaponTest, WithoutHoneyTobrensBarStaysAwayAndWithItTheButtonLightsUp) {
    ASSERT_NE(LoadWithCharacters(), nullptr);
    ASSERT_TRUE(Attached(Page().CharacterWeapon()));
    EXPECT_TRUE(Page().CharacterWeapon()->Enabled());
    EXPECT_TRUE(Attached(Page().CharacterAmmo())) << "the bar's honey is counted";
    EXPECT_EQ(Background(Page().CharacterWeapon()), "Button002.png");

    FApp::PlayerStats->SetHoney(0);
    mLog->Clear();
    Page().DoSpecialWeaponButton(false);
    EXPECT_EQ(Player()->ProtoUnit->Weapon(), "BasicMelee") << "no honey, no bar";

    // Taking up the bar needs honey but spends none: the count still reads 10 after the swap.
    FApp::PlayerStats->SetHoney(10);
    Page().DoSpecialWeaponButton(false);
    EXPECT_EQ(Player()->ProtoUnit->Weapon(), "Chillbar");
    EXPECT_EQ(Background(Page().CharacterWeapon()), "Button003.png");
    EXPECT_EQ(Page().CharacterAmmo()->Text(), "10");

    // The world's reset after a change of character puts the melee back.
    Page().ResetSpecialWeaponButton();
    EXPECT_EQ(Player()->ProtoUnit->Weapon(), "BasicMelee");
    EXPECT_EQ(Background(Page().CharacterWeapon()), "Button002.png");
}

// A ride or a scene puts the player in another's figure: the character button shows whose, while the slot's
// character, its weapon and its special button stay; only a character the player has becomes the slot's.
TEST_F(FPageMeridianWorldWeaponTest, AnothersFigureShowsItsHeadAndOnlyACharacterHeldBecomesTheSlots) {
    FWorld* world = LoadWithCharacters();
    ASSERT_NE(world, nullptr);
    const auto head = [this] { return Page().ChangeCharacterButton()->Foreground()->ElementName(); };
    EXPECT_EQ(head(), "Tobren_Icon_Head.png");
    struct Case {
        const char* figure;
        const char* slot;
    };
    // The order matters because the slot carries over from one figure to the next. Rider and
    // Stranger leave it at Tobren; Ruby comes last since she replaces him in it. The head follows
    // the figure in each case, the weapon icon the slot.
    for (const Case c : {Case{"Rider", "Tobren"}, Case{"Stranger", "Tobren"}, Case{"Ruby", "Ruby"}}) {
        SCOPED_TRACE(c.figure);
        world->PlayPlayerAs(c.figure, true);
        EXPECT_EQ(Player()->ProtoUnit->Name(), c.figure);
        EXPECT_EQ(FApp::PlayerStats->CurrentCharacter(), c.slot);
        EXPECT_EQ(head(), std::string(c.figure) + "_Icon_Head.png");
        EXPECT_EQ(Page().CharacterWeapon()->Foreground()->ElementName(), std::string(c.slot) + "_Icon_Weapon.png");
    }
    // No prototype has this name, so the player stays in the figure of the loop's last case.
    world->PlayPlayerAs("Nobody", true);
    EXPECT_EQ(Player()->ProtoUnit->Name(), "Ruby");
}

TEST_F(FPageMeridianWorldWeaponTest, OthersShowTheirWeaponOnADisabledPlainButtonAndUnknownNamesChangeNothing) {
    ASSERT_NE(LoadWithCharacters(), nullptr);
    FApp::PlayerStats->SetCurrentCharacter("Ruby");
    Page().SyncCurrentCharacter("Ruby");
    EXPECT_TRUE(Attached(Page().CharacterWeapon()));
    EXPECT_FALSE(Page().CharacterWeapon()->Enabled());
    EXPECT_EQ(Background(Page().CharacterWeapon()), "");
    EXPECT_FALSE(Attached(Page().CharacterAmmo())) << "no weapon of hers counts ammunition";
    EXPECT_EQ(Page().CharacterWeapon()->Foreground()->ElementName(), "Ruby_Icon_Weapon.png");

    const std::string head = Page().ChangeCharacterButton()->Foreground()->ElementName();
    Page().SyncCurrentCharacter("Nobody");
    EXPECT_EQ(Page().ChangeCharacterButton()->Foreground()->ElementName(), head);

    // Switching off character changes greys the arrow and stops both character buttons.
    Page().EnableCharacterSwitching(false);
    EXPECT_FALSE(Page().CycleCharacterButton()->Enabled());
    EXPECT_FALSE(Page().ChangeCharacterButton()->Enabled());
    // Ruby has no alternate weapon, so there is nothing to swap to and the call simply has to
    // return.
    Page().DoSpecialWeaponButton(false);
}

// With nobody to switch back to (the chase, a game's first minutes) the cycle button and its arrow are not shown.
TEST_F(FPageMeridianWorldWeaponTest, TheCycleButtonStandsHiddenUntilThereIsSomeoneToSwitchBackTo) {
    ASSERT_NE(LoadWithCharacters(), nullptr);
    ui2d::FUIButton& cycle = *Page().CycleCharacterButton();
    FApp::PlayerStats->SetLastCharacter("");
    // The character stays the same; syncing again is what lets the page take up the changed last
    // character. The button and its head are hidden by visibility, the arrow by detaching it.
    Page().SyncCurrentCharacter("Tobren");
    EXPECT_FALSE(cycle.Visible());
    EXPECT_FALSE(cycle.Foreground()->Visible());
    EXPECT_FALSE(Attached(Page().CycleCharacterArrow()));

    FApp::PlayerStats->SetLastCharacter("Ruby");
    Page().SyncCurrentCharacter("Tobren");
    EXPECT_TRUE(cycle.Visible());
    EXPECT_TRUE(cycle.Foreground()->Visible());
    EXPECT_EQ(cycle.Foreground()->ElementName(), "Ruby_Icon_Head.png");
    EXPECT_TRUE(Attached(Page().CycleCharacterArrow()));
}

TEST_F(FPageMeridianWorldTest, FlashButtonLightsTheNamedButtonAndIgnoresOtherNames) {
    ASSERT_NE(LoadRoom(), nullptr);
    // A flash shows as additive tint, so the sum of the three channels is zero while the button is
    // at rest.
    const auto tint = [this] {
        const engine::Color c = Page().MapButton()->AdditiveTintColor();
        return c.r + c.g + c.b;
    };
    Page().FlashButton("Somewhere");
    StepFrames(5);
    EXPECT_FLOAT_EQ(tint(), 0.0f);
    Page().FlashButton("MapButton");
    StepFrames(5);
    EXPECT_GT(tint(), 0.0f);
}

TEST_F(FPageMeridianWorldTest, QuestMarkersOutAtTheLoadStayQuietAndALaterOneFlashesTheMapButtonOnce) {
    ASSERT_NE(LoadRoom(), nullptr);
    StepOne();
    // Early and Late differ only in WaitTime, 1 against 3, and share a marker that can be found.
    // Elsewhere names one that the lookup below does not know, so it must never cause a flash.
    WriteData("ProtoQuests", R"(<ProtoQuest Name="Early" DBID="1"><Reminder WaitTime="1" MapMarker="Pier"/></ProtoQuest>
        <ProtoQuest Name="Late" DBID="2"><Reminder WaitTime="3" MapMarker="Pier"/></ProtoQuest>
        <ProtoQuest Name="Elsewhere" DBID="3"><Reminder WaitTime="1" MapMarker="Nowhere"/></ProtoQuest>)");
    FApp::ProtoQuestManager = FProtoQuestManager::CreateFromFile("Data/ProtoQuests");
    FWorld::FindMapMarker = [](const std::string& name) -> std::optional<FWorld::MapMarkerRecord> {
        if (name != "Pier") return std::nullopt;
        FWorld::MapMarkerRecord marker;
        marker.Name = name;
        marker.Map = "Tiny";
        marker.FlashMapButton = true;
        return marker;
    };
    FPlayerState& state = *FApp::PlayerStats->CurrentPlayerState();
    state.CurrentQuests = {1, 2, 3};
    // Steps five frames before reading the tint, giving a flash time to show; each check therefore
    // also moves the game on.
    const auto flashing = [this] {
        StepFrames(5);
        const engine::Color c = Page().MapButton()->AdditiveTintColor();
        return c.r + c.g + c.b > 0.0f;
    };

    // From this reset the raises are counted: the first brings out Early, which stays quiet, the
    // second brings nothing, and the third brings out Late with its WaitTime of 3 and flashes. A
    // fourth must add nothing.
    Page().ResetQuestMarkers();
    FApp::PlayerStats->StatsUpdatedAction.Raise(state);
    EXPECT_FALSE(flashing()) << "the early marker was out when the page landed";
    FApp::PlayerStats->StatsUpdatedAction.Raise(state);
    EXPECT_FALSE(flashing());
    FApp::PlayerStats->StatsUpdatedAction.Raise(state);
    EXPECT_TRUE(flashing()) << "the late one comes out now";
    // The running flash and the tint it left are cleared, or the next check would see them and
    // take them for a second flash.
    Page().MapButton()->ClearFlash();
    Page().MapButton()->SetAdditiveTintColor(engine::Color::Clear());
    FApp::PlayerStats->StatsUpdatedAction.Raise(state);
    EXPECT_FALSE(flashing()) << "once per quest";
    // The lookup is a static hook and would otherwise go on answering in later tests.
    FWorld::FindMapMarker = nullptr;
}

}  // namespace
}  // namespace game
