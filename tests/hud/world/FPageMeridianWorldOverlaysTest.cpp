/*
 * Drives what the play page lays over a running room: the dialogue box, the boss bar, the area
 * banner, the dimmer and the health display. The tests load a world, call the page directly or
 * press on it, step frames and then read the page's nodes and the world's state. A dialogue holds
 * the world's logic from its first line to its end; a press on a line still typing completes it,
 * and the next press moves on or ends the dialogue. Because the page outlives a stay on the stage
 * and even a world, several tests check that no box, fade, slide or handler carries over.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/FXmlElement.h"
#include "data/FDataText.h"
#include "data/FDialogueLine.h"
#include "data/FProtoWeaponManager.h"
#include "data/FProtoWorld.h"
#include "hud/world/FHealthBar.h"
#include "hud/world/WorldPageFixture.h"
#include "support/TestFonts.h"
#include "text/FFont.h"
#include "text/FLabel.h"
#include "text/FLabelDropshadow.h"
#include "text/FLoc.h"
#include "ui2d/FSlicedSprite.h"
#include "ui2d/FSprite.h"
#include "ui2d/FUIButton.h"
#include "ui2d/FUICollider.h"
#include "ui2d/FUtil.h"
#include "units/FUnit.h"
#include "units/FWeaponObj.h"
#include "world/FRoom.h"
#include "world/FWorld.h"

namespace game {
namespace {

using hud_world_tests::WorldPageFixture;
using testing_support::FRecordingAI;

class FPageMeridianWorldOverlaysTest : public WorldPageFixture {
protected:
    // Set in the constructor because gtest runs that before SetUp.
    FPageMeridianWorldOverlaysTest() { WithDisplay = true; }
    void SetUp() override {
        WorldPageFixture::SetUp();
        // String ids are their own texts.
        FDataText::LookUpQuietly = [](std::string_view id) { return std::string(id); };
        core::FXmlElement table = core::FXmlElement::NewDocument();
        // These are the strings the tests read back: the area name for the banner and the two
        // captions of the dialogue's button.
        ASSERT_TRUE(
            table.Document().load_string("<Strings><String name='Areas.Docks'>The Docks</String>"
                                         "<String name='DialogNext'>Next</String>"
                                         "<String name='DialogDone'>Done</String></Strings>"));
        text::FLoc::LoadStringsXml(table.Wrap(table.Document().document_element()));
        const std::filesystem::path font = AssetsFolder() / "Fonts" / "Sans.ttf";
        std::filesystem::create_directories(font.parent_path());
        // The font has to be in the assets folder before it is loaded by its path there. With no
        // options given, copy_file fails if the target exists, so the folder must not already hold
        // this font.
        std::filesystem::copy_file(testing_support::cSansFontPath, font);
        text::FFont::LoadDynamicFont("DefaultStyle", text::FFontShader::DynamicFont, "Fonts/Sans", 0.0f, {0, 0, 1, 1},
                                     1.0f, {0, 0, 0, 1}, {0, 0, 0, 1}, 1.0f, 1.0f);
    }
    /// Lines read as the dialogue file has them: text ids, speaker ids.
    std::vector<const FDialogueLine*> Lines(std::initializer_list<std::pair<const char*, const char*>> lines) {
        for (const auto& [textId, speaker] : lines) {
            core::FXmlElement document = core::FXmlElement::NewDocument();
            const std::string xml = std::string("<Line Text='") + textId + "' Speaker='" + speaker + "'/>";
            EXPECT_TRUE(document.Document().load_string(xml.c_str()));
            auto line = std::make_unique<FDialogueLine>();
            EXPECT_TRUE(line->LoadXml(document.Wrap(document.Document().document_element())));
            mLines.push_back(std::move(line));
        }
        std::vector<const FDialogueLine*> shown;
        // Picks out the lines added by this call, which are the last ones in mLines. If three are
        // there from an earlier call and one is added, the loop starts at 4 - 1 = 3 and returns
        // just the new one.
        for (std::size_t i = mLines.size() - lines.size(); i < mLines.size(); ++i) shown.push_back(mLines[i].get());
        return shown;
    }
    // Taps the middle of the collider that covers the world, the same place whether the press is
    // meant for the world or for a dialogue above it.
    void PressWorld() { Tap(CentreOf(*Page().WorldCollider())); }
    static bool Attached(ui2d::FNode* node) { return node && node->HasParent(); }
    // A node without an action list counts as having no actions.
    static int Actions(ui2d::FNode& node) { return node.EntityActionList() ? node.EntityActionList()->Count() : 0; }

    void TearDown() override {
        text::FLoc::Reset();
        WorldPageFixture::TearDown();
    }

    // Owns the lines that the page is given as bare pointers, so they last until the test is over.
    // Holding them by unique_ptr keeps their addresses when the vector grows.
    std::vector<std::unique_ptr<FDialogueLine>> mLines;
};

// Escape and back during a line: the world goes on waiting for the dialogue, and its foes stand still.
TEST_F(FPageMeridianWorldOverlaysTest, ResumingFromThePauseMenuKeepsTheDialoguesPause) {
    FWorld* world = LoadRoom();
    ASSERT_NE(world, nullptr);
    StepOne();
    Page().DisplayDialogue(Lines({{"Lamps.are.lit", "Characters.Mira.Name"}}), Player(),
                           FPageMeridianWorld::DialoguePlacement::TOP);
    // Two pauses now overlap, the dialogue's and the menu's. The second escape may lift just the
    // menu's.
    KeyFrameEscape();
    ASSERT_EQ(Hud().TopPage(), Hud().PagePause.Get());
    EXPECT_TRUE(world->Paused());
    KeyFrameEscape();
    StepFrames(30);
    EXPECT_EQ(Hud().TopPage(), &Page());
    EXPECT_TRUE(Page().DialogueOnScreen());
    EXPECT_EQ(world->State(), FWorld::GameState::LOGIC_PAUSED);
    // The state alone could be right while time ran on, so the game time is compared across 30
    // frames and must not move at all.
    const float frozen = world->Gametime();
    StepFrames(30);
    EXPECT_EQ(world->Gametime(), frozen);

    PressWorld();
    PressWorld();
    EXPECT_FALSE(Page().DialogueOnScreen());
    EXPECT_EQ(world->State(), FWorld::GameState::RUNNING) << "the end of the dialogue lets the world go";
}

TEST_F(FPageMeridianWorldOverlaysTest, ADialogueTypesPressesOnAndEndsOnceWithItsHandlers) {
    FWorld* world = LoadRoom();
    ASSERT_NE(world, nullptr);
    StepOne();
    int completions = 0;
    const auto done = [&completions] { ++completions; };
    Page().DialogueCompleteAction().Add(this, "done", done);
    // Added again under the same owner and key on purpose; the count must still end at 1.
    Page().DialogueCompleteAction().Add(this, "done", done);
    Page().DisplayDialogue(Lines({{"Lamps.are.lit", "Characters.Mira.Name"},
                                  {"All.of.them", "Characters.Mira.Name"},
                                  {"Good.night", "Characters.Bram.Name"}}),
                           Player(), FPageMeridianWorld::DialoguePlacement::TOP);
    EXPECT_TRUE(Page().DialogueOnScreen());
    EXPECT_EQ(world->State(), FWorld::GameState::LOGIC_PAUSED) << "logic waits, animations run";
    StepFrames(20);
    ASSERT_TRUE(Page().DialogueTyping()) << "a few glyphs in";
    // Typing works by limiting the label's quads: the whole text is set from the start, and the
    // limit stays below the total until the line is complete.
    EXPECT_LT(Page().DialogueLabel()->MaxQuads(), Page().DialogueLabel()->TotalQuads());
    EXPECT_FALSE(Attached(Page().DialogueDoneButton()));

    // The taps are recorded in a static list, so what earlier steps left there is cleared before
    // the press under test.
    FRecordingAI::Taps.clear();
    PressWorld();
    EXPECT_FALSE(Page().DialogueTyping()) << "the press shows the whole line";
    EXPECT_TRUE(Attached(Page().DialogueDoneButton()));
    EXPECT_EQ(Page().DialogueDoneButton()->Text(), "Next");
    EXPECT_TRUE(FRecordingAI::Taps.empty()) << "the world hears nothing of it";
    EXPECT_TRUE(Page().DialogueOnLeft());

    PressWorld();
    // The index counts from 0, so 1 is the second line.
    EXPECT_EQ(Page().DialogueIndex(), 1);
    EXPECT_TRUE(Page().DialogueOnLeft()) << "the same speaker keeps the side";
    // The side is chosen when the speaker changes. If each layout chose it anew, a resize during a
    // line would make the speaker jump across.
    Page().LayoutPage();
    EXPECT_TRUE(Page().DialogueOnLeft()) << "laying the page out again does not flip it";
    // The first of the two presses completes the second line's typing, the other moves on to the
    // third.
    PressWorld();
    PressWorld();
    EXPECT_EQ(Page().DialogueIndex(), 2);
    EXPECT_FALSE(Page().DialogueOnLeft()) << "another speaker stands on the other side";
    EXPECT_EQ(Page().DialogueSpeakerImage()->ElementName(), "Generic_Icon_Head.png") << "no head drawn for Bram";

    // Completing the last line changes the caption to Done but does not end the dialogue yet; the
    // handlers wait for one more press.
    PressWorld();
    EXPECT_EQ(Page().DialogueDoneButton()->Text(), "Done");
    EXPECT_EQ(completions, 0);
    PressWorld();
    EXPECT_FALSE(Page().DialogueOnScreen());
    EXPECT_EQ(completions, 1) << "a handler added twice runs once";
    EXPECT_EQ(world->State(), FWorld::GameState::RUNNING);
    // The dialogue counts as over from the last press, while its box still needs some frames to
    // scale away before it is detached.
    StepFrames(20);
    EXPECT_FALSE(Attached(Page().DialogueBox())) << "the box has scaled away";

    // A second dialogue, run to its end without adding a handler, shows whether the first one's
    // handler is still registered.
    Page().DisplayDialogue(Lines({{"Again", ""}}), Player(), FPageMeridianWorld::DialoguePlacement::BOTTOM);
    PressWorld();
    PressWorld();
    EXPECT_EQ(completions, 1) << "handlers are dropped after their one run";
}

TEST_F(FPageMeridianWorldOverlaysTest, LeavingTheStageMidDialogueDropsTheBoxItsTypingAndItsEnding) {
    ASSERT_NE(LoadRoom(), nullptr);
    StepOne();
    int completions = 0;
    Page().DialogueCompleteAction().Add(this, "done", [&completions] { ++completions; });
    Page().DisplayDialogue(Lines({{"A.long.line.of.text", "Characters.Mira.Name"}}), Player(),
                           FPageMeridianWorld::DialoguePlacement::TOP);
    StepFrames(15);
    ASSERT_TRUE(Page().DialogueTyping());
    // Quitting to the main menu empties the stack, and the next world pushes the page again.
    Hud().RemoveAllUIPages();
    // This is the same page object, so whatever it kept from the interrupted dialogue would come
    // back with it.
    Hud().PushPage(&Page(), false, false);
    StepFrames(30);
    EXPECT_FALSE(Page().DialogueOnScreen());
    EXPECT_FALSE(Page().DialogueTyping());
    EXPECT_FALSE(Attached(Page().DialogueBox()));
    EXPECT_EQ(completions, 0);
    // A count of 0 so far could just mean that the ending was not reached. Raising the action by
    // hand shows that the handler itself has been removed.
    Page().DialogueCompleteAction().Raise();
    EXPECT_EQ(completions, 0) << "the old ending is gone";
}

TEST_F(FPageMeridianWorldOverlaysTest, ADialogueOpenedWhileTheLastBoxScalesAwayStaysUp) {
    ASSERT_NE(LoadRoom(), nullptr);
    StepOne();
    Page().DisplayDialogue(Lines({{"First", ""}}), Player(), FPageMeridianWorld::DialoguePlacement::TOP);
    PressWorld();
    PressWorld();
    ASSERT_FALSE(Page().DialogueOnScreen());
    // Three frames leave the old box partway through its closing. The 30 frames after the new
    // dialogue opens outlast that closing, so if it were still running it would have detached the
    // box or left it shrunken by then.
    StepFrames(3);
    Page().DisplayDialogue(Lines({{"Second", ""}}), Player(), FPageMeridianWorld::DialoguePlacement::TOP);
    StepFrames(30);
    EXPECT_TRUE(Attached(Page().DialogueBox())) << "the old box's closing does not take the new one away";
    EXPECT_FLOAT_EQ(Page().DialogueBox()->ScaleX(), 1.0f);
}

TEST_F(FPageMeridianWorldOverlaysTest, AnotherWorldLoadedMidDialogueMidShotAndMidFadeKeepsNothingOfTheOld) {
    WriteData("ProtoWeapons", R"(<ProtoWeapon Name="Sling" Prefab="Shot" Type="Ranged" Speed="2"/>)");
    WriteAsset("Prefabs/Weapons/Shot.json", R"({"name": "Shot"})");
    FApp::ProtoWeaponManager = FProtoWeaponManager::CreateFromFile("Data/ProtoWeapons");
    // The weapon data, the hero's weapon and the second map are all in place before LoadRoom, so
    // that the player it brings can fire and the world has somewhere to go.
    HeroAttributes = R"(Weapon="Sling")";
    testing_support::TestMap cave;
    cave.Name = "Cave";
    cave.Rows = {"######", "#....#", "######"};
    cave.Rooms = {{{0, 0}, 6, 3}};
    cave.Start = math::FPoint2(1, 1);
    WriteMap(cave);
    FWorld* world = LoadRoom();
    ASSERT_NE(world, nullptr);
    StepOne();

    Page().DisplayDialogue(Lines({{"A.long.line.of.text", "Characters.Mira.Name"}}), Player(),
                           FPageMeridianWorld::DialoguePlacement::TOP);
    // A weak handle can still be asked after the shot is destroyed, which a plain pointer could
    // not. Attack may return null, and then the handle stays empty and the assertion below stops
    // the test.
    engine::Weak<engine::GameObject> shot;
    if (FWeaponObj* fired = Player()->Attack(nullptr, {8, 1})) shot = &fired->Go();
    ASSERT_TRUE(shot) << "a shot in flight";
    world->Rooms()[0]->SetRoomState(FRoom::RoomStates::Visited, false, false);
    Page().DimWorld(1.0f, 1.0f);
    // Ten frames are about a sixth of a second, so the one-second fade is still under way when the
    // world is left, as the typing is checked to be.
    StepFrames(10);
    ASSERT_TRUE(Page().DialogueTyping());

    world->TryWorldTransition("Cave", nullptr, FPlayerStartParams{});
    ASSERT_TRUE(StepUntilStarted());
    // The old pointer is compared but not dereferenced, since its world is gone by now.
    ASSERT_NE(World(), world);
    EXPECT_EQ(World()->ProtoWorld()->Name(), "Cave");
    // Two seconds outlast the one-second fade, giving leftovers of the old world time to act on
    // the new one.
    StepGameSeconds(2.0f);
    EXPECT_TRUE(!shot || shot->IsDestroyed()) << "the shot went with its world";
    EXPECT_FALSE(Page().DialogueOnScreen());
    EXPECT_FALSE(Page().DialogueTyping());
    EXPECT_TRUE(World()->InputEnabled());
    // FApp holds the manager statically, so it would otherwise remain for the tests that follow.
    FApp::ProtoWeaponManager.reset();
    // The shot's template stays in the template cache until it is emptied.
    ui2d::FUtil::ClearPrefabCache();
}

TEST_F(FPageMeridianWorldOverlaysTest, ADialogueOfNoLinesIsRefused) {
    FWorld* world = LoadRoom();
    ASSERT_NE(world, nullptr);
    // With no line to press through, a pause taken here would have nothing to end it, so the
    // refusal must come before the world is paused.
    Page().DisplayDialogue({}, Player(), FPageMeridianWorld::DialoguePlacement::TOP);
    EXPECT_FALSE(Page().DialogueOnScreen());
    EXPECT_EQ(world->State(), FWorld::GameState::RUNNING);
}

TEST_F(FPageMeridianWorldOverlaysTest, TheBossBarSlidesInOnceAndAHitStopsTheSlide) {
    ASSERT_NE(LoadRoom(), nullptr);
    StepOne();
    FHealthBar* bar = Page().BossHealthBar();
    EXPECT_FALSE(Attached(bar)) << "hidden when the page arrives";
    Page().ShowBossHealth(false);
    // Hiding a bar that is not showing must leave it as it is.
    EXPECT_FALSE(Attached(bar));

    Page().ShowBossHealth(true);
    Page().SetBossName("The Warden");
    Page().SetBossHealth(3, 6);
    EXPECT_FLOAT_EQ(bar->Percentage(), 0.5f);
    EXPECT_EQ(Page().BossName()->Text(), "The Warden");
    StepOne();
    StepOne();
    // The slide lowers y, so starting it over would show as a larger value after the next step.
    const float sliding = bar->y();
    Page().ShowBossHealth(true);
    StepOne();
    EXPECT_LE(bar->y(), sliding) << "shown again, the slide does not start over";
    Page().FlashBossHealth();
    // Read straight after the hit and compared 40 frames later: the slide must stop where it is,
    // neither going on nor jumping to its end.
    const float stopped = bar->y();
    StepFrames(40);
    EXPECT_FLOAT_EQ(bar->y(), stopped) << "the hit stopped it where it was";

    Page().ShowBossHealth(false);
    EXPECT_FALSE(Attached(bar));
    EXPECT_FALSE(Attached(Page().BossName()));
}

TEST_F(FPageMeridianWorldOverlaysTest, TheAreaBannerPlaysOnlyWhenTheAreaChanges) {
    testing_support::TestMap map;
    map.Rows = {"###########", "#....#....#", "#.........#", "#....#....#", "###########"};
    // The rooms split the eleven columns into 0 to 4, 5 to 7 and 8 to 10. The first two share an
    // area and the third has none, which gives one crossing without a change of area and one with
    // it.
    map.Rooms = {{{0, 0}, 5, 5, false, "Areas.Docks"}, {{5, 0}, 3, 5, false, "Areas.Docks"}, {{8, 0}, 3, 5, false, ""}};
    map.Start = math::FPoint2(2, 2);
    WriteMap(map);
    FWorld* world = LoadWorld("Tiny");
    ASSERT_NE(world, nullptr);
    text::FLabelDropshadow* banner = Page().AreaNameLabel();
    EXPECT_EQ(banner->Text(), "The Docks");
    StepGameSeconds(1.0f);
    EXPECT_FLOAT_EQ(banner->Alpha(), 1.0f);

    world->ForceChangeCurrentRoom(world->GetRoomByIndex(1), false);
    // By now the first banner is 4.5 s old. Had the second room started it again it would be just
    // 3.5 s old and still attached.
    StepGameSeconds(3.5f);
    EXPECT_FALSE(Attached(banner)) << "the same area does not play again, and the first banner has gone";

    // Going from a named area to none counts as a change, so the banner is put up again with an
    // empty text.
    world->ForceChangeCurrentRoom(world->GetRoomByIndex(2), false);
    EXPECT_TRUE(Attached(banner)) << "a room of no area plays it empty";
    EXPECT_EQ(banner->Text(), "");
}

TEST_F(FPageMeridianWorldOverlaysTest, TheDimmerFadesFromClearAndOnlyFadesOutWhatItShows) {
    ASSERT_NE(LoadRoom(), nullptr);
    ui2d::FSprite* dimmer = Page().WorldDimmer();
    // DimWorld takes the alpha to reach and the seconds to take. Clearing at once first gives a
    // known state with nothing on the stage.
    Page().DimWorld(0.0f, 0.0f);
    Page().DimWorld(0.0f, 0.5f);
    EXPECT_FALSE(dimmer->OnStage()) << "nothing to fade out";

    Page().DimWorld(1.0f, 0.0f);
    ASSERT_TRUE(dimmer->OnStage());
    EXPECT_FLOAT_EQ(dimmer->Alpha(), 1.0f);
    // The dimmer is already at 1 here, so a fade that went on from its current alpha would show no
    // change; it has to drop to 0 first.
    Page().DimWorld(1.0f, 0.5f);
    EXPECT_FLOAT_EQ(dimmer->Alpha(), 0.0f) << "a fade to black starts from the clear world";
    // Fifteen frames are 0.25 s, half of the 0.5 s fade, hence an alpha near 0.5. Twenty more make
    // about 0.58 s, past its end.
    StepFrames(15);
    EXPECT_NEAR(dimmer->Alpha(), 0.5f, 0.05f);
    StepFrames(20);
    EXPECT_FLOAT_EQ(dimmer->Alpha(), 1.0f);

    Page().DimWorld(0.0f, 0.5f);
    StepFrames(35);
    EXPECT_FALSE(dimmer->OnStage()) << "faded out, then taken away";
    // With zero seconds both ways, the dimmer must come and go without a frame being stepped.
    Page().DimWorld(1.0f, 0.0f);
    Page().DimWorld(0.0f, 0.0f);
    EXPECT_FALSE(dimmer->OnStage()) << "at once";
}

TEST_F(FPageMeridianWorldOverlaysTest, LowHealthBlinksTheNumberWithOneSequenceAndTheBounceRestartsFromRest) {
    ASSERT_NE(LoadRoom(), nullptr);
    text::FLabelDropshadow* number = Page().HealthLabel();
    Page().SetLowHP(true, false);
    // Setting the same state again must not add a second blink, which would run against the first
    // and be left behind when one is stopped.
    Page().SetLowHP(true, false);
    EXPECT_EQ(Actions(*number), 1);
    bool wentBehind = false;
    for (int i = 0; i < 30; ++i) {
        StepFrames(1);
        // The blink works by order among the siblings: as the first child, the number is drawn
        // behind the rest. It is looked at after every one of the 30 frames because a single look
        // could miss that phase.
        wentBehind = wentBehind || number->Parent()->Children().front().Get() == number;
    }
    EXPECT_TRUE(wentBehind) << "hidden behind the backdrop now and then";
    Page().SetLowHP(false, false);
    EXPECT_EQ(Actions(*number), 0);
    // The blink may be stopped while the number is at the back, so stopping it must also bring the
    // number to the front.
    EXPECT_EQ(number->Parent()->Children().back().Get(), number) << "in front to stay";

    ui2d::FSprite* heart = Page().HealthSprite();
    Page().BounceHealth();
    StepFrames(10);
    EXPECT_GT(heart->Scale(), 1.0f);
    // The heart is enlarged at this moment. A bounce that took the current scale as its rest would
    // end too big, and repeated hits would make the heart grow.
    Page().BounceHealth();
    EXPECT_FLOAT_EQ(heart->Scale(), 1.0f) << "a new bounce starts from rest";
    StepFrames(70);
    EXPECT_FLOAT_EQ(heart->Scale(), 1.0f);
}

}  // namespace
}  // namespace game
