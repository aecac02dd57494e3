// The two kinds of save slot played from the title page with the mouse: an Old Lantern game that falls in the
// cistern and wakes where it came into the dungeon, with its beaten foes standing again and its opened door still
// open, and a Lamplighter game beside it that resumes in the room it last left; the mode choice shows each slot
// with its own progress, also after the program starts again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "content/LaidOutAssets.h"

#include "app/FApp.h"
#include "app/FChapterTitleObjects.h"
#include "app/FPlayerState.h"
#include "app/FPlayerStats.h"
#include "data/FProtoWorld.h"
#include "engine/GameObject.h"
#include "hud/FGameModeNode.h"
#include "hud/FHUD.h"
#include "hud/world/FPageMeridianWorld.h"
#include "menus/pages/FPageGameModeChoice.h"
#include "menus/pages/FPageOkDialog.h"
#include "play/ProgramFixture.h"
#include "support/EngineFixture.h"
#include "support/GameProgram.h"
#include "support/TempFolder.h"
#include "text/FLabel.h"
#include "text/FLoc.h"
#include "ui2d/FNodeStack.h"
#include "units/FUnit.h"
#include "world/FRoom.h"
#include "world/FWorld.h"

namespace play_tests {
namespace {

using game::FPlayerStats;
using game::FWorld;
using math::FPoint2;
using testing_support::GameProgram;
using testing_support::PlayDriver;

constexpr int cNormal = static_cast<int>(FPlayerStats::SaveTypes::NORMAL);
constexpr int cClassic = static_cast<int>(FPlayerStats::SaveTypes::CLASSIC);
/// The town's way to the quay, the quay's steps down to the cistern, and a tile of the square.
constexpr FPoint2 cToQuay{29, 4};
constexpr FPoint2 cToCistern{9, 6};
constexpr FPoint2 cSquare{7, 4};
/// Tiles of the cistern's stair hall, plate hall (its plate) and lever gallery.
constexpr FPoint2 cStairHall{8, 31};
constexpr FPoint2 cPlate{19, 24};
constexpr FPoint2 cGallery{22, 19};
/// Lines of a dialogue are typed out; more clicks than any dialogue here has lines.
constexpr int cMostDialogueClicks = 12;
constexpr float cLineSeconds = 3.0f;
/// Clicks on a foe in quick succession; a push's walk and shove; a door's opening.
constexpr int cMostClicksOnAFoe = 100;
constexpr float cBlowSeconds = 0.1f;
constexpr int cMostPushes = 8;
constexpr float cPushSeconds = 2.5f;
constexpr float cDoorSeconds = 4.0f;
/// A tile of the sluice court; the most foes in it, clicks on a lever, and time for a fall and the world's loading.
constexpr FPoint2 cSluiceCourt{23, 8};
constexpr int cMostFoes = 8;
constexpr int cMostLeverClicks = 20;
constexpr float cMostSecondsToFall = 120.0f;
/// The heart piece on the lane's lawn.
constexpr const char* cLaneHeart = "HeartPieceLane";

class SaveTypesPlayTest : public ProgramFixture {
protected:
    static bool Standing(const std::string& name) {
        const game::FUnit* unit = Unit(name);
        return unit && unit->AliveAndWell();
    }

    static game::FUnit* NearestFoe() { return PlayDriver::NearestFoe(); }

    /// What an entry shows: its mode's name, how many characters it lists, and its line of information.
    struct Entry {
        std::string Title;
        bool ListsGarrick = false;
        bool ListsCorwin = false;
        std::string Info;
    };
    static Entry Read(const game::FGameModeNode& entry) {
        const auto lists = [&entry](const std::string& who) {
            const auto& icons = entry.CharactersUnlocked()->Children();
            return std::any_of(icons.begin(), icons.end(),
                               [&who](const auto& icon) { return icon->Name.ends_with(".CharSprite." + who); });
        };
        return {entry.TitleLabel()->Text(), lists("Garrick"), lists("Corwin"), entry.OtherInfoLabel()->Text()};
    }
    /// The title page's new-game button, and the mode choice once it has come to rest; null when it did not come.
    game::FPageGameModeChoice* OpenTheModeChoice() {
        if (!Game().ClickButton("PageMainMenu.NewGameButton", GameProgram::cIntroSeconds)) return nullptr;
        game::FPageGameModeChoice* choice = Hud().PageGameModeChoice.Get();
        return Game().WaitForPage(choice) ? choice : nullptr;
    }
    /// The mode choice opened from the title page, with its two entries read: the lamplighter's first, the old
    /// lantern's last.
    void OpenTheModeChoice(game::FPageGameModeChoice*& page, Entry& normal, Entry& classic) {
        page = OpenTheModeChoice();
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(page->SaveButtons().size(), 2u);
        normal = Read(*page->SaveButtons().front());
        classic = Read(*page->SaveButtons().back());
        EXPECT_EQ(normal.Title, text::FLoc::GetString("NormalButton"));
        EXPECT_EQ(classic.Title, text::FLoc::GetString("ClassicButton"));
    }
    /// A click on one of the mode choice's entries, and the world it loads.
    void Choose(game::FGameModeNode& entry) {
        ASSERT_TRUE(Game().ClickWhenShown([&entry]() -> ui2d::FNode* { return entry.Button(); }));
        ASSERT_TRUE(Game().WaitForWorld());
    }

    /// The line of an entry for a stored slot: its time by lamplight and its completion.
    static std::string InfoOf(const game::FPlayerState& slot) {
        return text::FLoc::Format("TimeSpentFormatSingleLine", text::FLoc::GetFormattedTime(slot.TotalGameTime)) +
               "\n" + slot.GetPercentCompleteString(true);
    }
    static const game::FPlayerState& FirstSlotOfType(int type) {
        for (const game::FPlayerState& slot : Stats().SavedPlayerStates())
            if (slot.SaveType == type) return slot;
        ADD_FAILURE() << "no slot of type " << type;
        return Stats().SavedPlayerStates().front();
    }

    void TakeTheWayTo(FPoint2 entry, const std::string& world) {
        ASSERT_TRUE(Game().WalkUntil(
            entry, [&world] { return WorldName() == world; }, GameProgram::cWalkSeconds))
            << world;
        ASSERT_TRUE(Game().WaitForWorld()) << world;
    }
    /// From the square through the lane to the quay and down its steps, under the chapter's title.
    void GoDownIntoTheCistern() {
        ASSERT_TRUE(Game().WalkIntoRoom(RoomAt(cToQuay)));
        ASSERT_NO_FATAL_FAILURE(TakeTheWayTo(cToQuay, "VesperQuay"));
        ASSERT_TRUE(Game().WalkUntil(cToCistern, [] { return WorldName() == "Cistern"; }));
        ASSERT_TRUE(Game().StepUntil(
            [] {
                const engine::GameObject* camera = game::FChapterTitleObjects::Camera.Get();
                return camera && camera->ActiveSelf();
            },
            GameProgram::cWorldSeconds))
            << "the chapter's title";
        ASSERT_TRUE(Game().WaitForWorld());
    }
    void ClickThroughTheDialogue(const std::string& who) {
        for (int click = 0; click < cMostDialogueClicks && WorldPage().DialogueOnScreen(); ++click) {
            Game().Click(GameProgram::PixelOf(*WorldPage().WorldCollider()));
            Game().StepSeconds(cLineSeconds);
        }
        ASSERT_TRUE(Game().StepUntil([] { return !WorldPage().DialogueOnScreen(); }, cLineSeconds)) << who;
        ASSERT_TRUE(Game().WaitForWorld());
    }
    void Defeat(const std::string& name) {
        const engine::Weak<game::FUnit> foe(Unit(name));
        ASSERT_TRUE(foe) << name;
        for (int click = 0; click < cMostClicksOnAFoe && foe && foe->AliveAndWell(); ++click) {
            Game().ClickTowards(foe->TilePosition());
            Game().StepSeconds(cBlowSeconds);
        }
        ASSERT_TRUE(!foe || !foe->AliveAndWell()) << name;
    }
    /// The block pushed east from its west side, then south from its north side onto the plate.
    void PushTheBlockOntoThePlate() {
        game::FUnit* block = Unit("HallBlock");
        ASSERT_NE(block, nullptr);
        ASSERT_TRUE(Game().WalkTo({block->TilePosition().x - 1, block->TilePosition().y}));
        ASSERT_NO_FATAL_FAILURE(PushTo(*block, {cPlate.x, block->TilePosition().y}));
        ASSERT_TRUE(Game().WalkTo({block->TilePosition().x, block->TilePosition().y + 1}));
        ASSERT_NO_FATAL_FAILURE(PushTo(*block, cPlate));
        ASSERT_TRUE(Game().StepUntil([] { return Opened("PlateDoor"); }, cDoorSeconds));
    }
    void PushTo(game::FUnit& block, FPoint2 goal) {
        for (int push = 0; push < cMostPushes && block.TilePosition() != goal; ++push) {
            Game().ClickTile(block.TilePosition());
            Game().StepSeconds(cPushSeconds);
        }
        ASSERT_EQ(block.TilePosition(), goal);
    }
    /// The pause menu's quit, answered yes.
    void QuitToTheTitle() {
        ASSERT_TRUE(Game().ClickWhenShown([]() -> ui2d::FNode* { return WorldPage().MenuButton(); }));
        ASSERT_TRUE(Game().WaitForPage(Hud().PagePause.Get()));
        ASSERT_TRUE(Game().ClickButton("Pause.QuitButton"));
        ASSERT_TRUE(Game().StepUntil([] { return dynamic_cast<game::FPageOkDialog*>(GameProgram::TopPage()); },
                                     GameProgram::cPageSeconds));
        auto* question = static_cast<game::FPageOkDialog*>(GameProgram::TopPage());
        ASSERT_TRUE(Game().ClickWhenShown([question]() -> ui2d::FNode* { return question->Button0(); }));
        ASSERT_TRUE(Game().WaitForPage(Hud().PageMeridianMainMenu.Get(), GameProgram::cStartSeconds));
    }
};

TEST_F(SaveTypesPlayTest, AnOldLanternGameAndALamplighterGameKeepTheirOwnProgress) {
    ASSERT_NO_FATAL_FAILURE(StartTheProgram());

    SCOPED_TRACE("a new player's mode choice: a new game of each mode, each told by its description");
    game::FPageGameModeChoice* choice = nullptr;
    Entry normal;
    Entry classic;
    ASSERT_NO_FATAL_FAILURE(OpenTheModeChoice(choice, normal, classic));
    EXPECT_EQ(normal.Info, text::FLoc::GetString("SelectGameMode.Normal.Details"));
    EXPECT_EQ(classic.Info, text::FLoc::GetString("SelectGameMode.Classic.Details"));
    ASSERT_NO_FATAL_FAILURE(Choose(*choice->SaveButtons().back()));
    EXPECT_EQ(WorldName(), "Vesper");
    ASSERT_EQ(Stats().SavedPlayerStates().size(), 1u);
    EXPECT_EQ(Stats().SaveType(), FPlayerStats::SaveTypes::CLASSIC);

    SCOPED_TRACE("the old lantern: Corwin joins in the stair hall, the plate hall's rat falls and its door opens");
    ASSERT_NO_FATAL_FAILURE(GoDownIntoTheCistern());
    game::FUnit* corwin = Unit("CorwinInTheHall");
    ASSERT_NE(corwin, nullptr);
    ASSERT_TRUE(Game().WalkUntil(corwin->TilePosition(), [] { return WorldPage().DialogueOnScreen(); }));
    ASSERT_NO_FATAL_FAILURE(ClickThroughTheDialogue("Corwin"));
    ASSERT_TRUE(Stats().HasCollectible("Corwin"));
    ASSERT_TRUE(Game().WalkIntoRoom(RoomAt(cPlate)));
    ASSERT_NO_FATAL_FAILURE(Defeat("HallRat"));
    ASSERT_NO_FATAL_FAILURE(PushTheBlockOntoThePlate());

    SCOPED_TRACE("the gallery's rats beaten and its lever pulled, which opens the way down");
    ASSERT_TRUE(Game().WalkIntoRoom(RoomAt(cGallery)));
    for (const char* rat : {"GalleryRat0", "GalleryRat1"}) {
        ASSERT_NO_FATAL_FAILURE(Defeat(rat));
    }
    for (int click = 0; click < cMostLeverClicks && !Opened("LeverDoor"); ++click) {
        Game().WaitForStillView();
        Game().ClickTowards(Unit("GalleryLever")->TilePosition());
        Game().StepUntil([] { return Opened("LeverDoor"); }, cPushSeconds);
    }
    ASSERT_TRUE(Opened("LeverDoor"));

    SCOPED_TRACE("worn down, Garrick sets on the sluice court's foes until he falls, and wakes where he came in");
    ASSERT_TRUE(Game().WalkIntoRoom(RoomAt(cSluiceCourt)));
    const engine::Weak<FWorld> before(GameProgram::World());
    const auto fallen = [&before] { return !before || GameProgram::World() != before.Get(); };
    for (int click = 0; click < cMostClicksOnAFoe * cMostFoes && !fallen(); ++click) {
        if (game::FUnit* foe = NearestFoe()) Game().ClickTowards(foe->TilePosition());
        Game().StepSeconds(cBlowSeconds);
    }
    ASSERT_TRUE(Game().StepUntil(fallen, cMostSecondsToFall)) << "the world is loaded again";
    ASSERT_TRUE(Game().WaitForWorld());
    EXPECT_EQ(WorldName(), "Cistern");
    EXPECT_EQ(GameProgram::World()->CurrentRoom(), RoomAt(cStairHall)) << "the room he came into the cistern by";
    for (const char* foe : {"HallRat", "GalleryRat0", "GalleryRat1"})
        EXPECT_TRUE(Standing(foe)) << foe << ", beaten outside an encounter, stands again";
    EXPECT_TRUE(Opened("PlateDoor")) << "the ways opened stay open";
    EXPECT_TRUE(Opened("LeverDoor"));
    EXPECT_TRUE(Stats().HasCollectible("Corwin"));

    SCOPED_TRACE("quit and continued: the mode choice offers the old lantern's slot, which wakes in the stair hall");
    ASSERT_NO_FATAL_FAILURE(QuitToTheTitle());
    ASSERT_NO_FATAL_FAILURE(OpenTheModeChoice(choice, normal, classic));
    EXPECT_EQ(normal.Info, text::FLoc::GetString("SelectGameMode.Normal.Details"));
    EXPECT_TRUE(classic.ListsCorwin);
    ASSERT_NO_FATAL_FAILURE(Choose(*choice->SaveButtons().back()));
    EXPECT_EQ(WorldName(), "Cistern");
    EXPECT_EQ(GameProgram::World()->CurrentRoom(), RoomAt(cStairHall));

    SCOPED_TRACE("a lamplighter's game beside it: the lane's heart piece, and back into the square");
    ASSERT_NO_FATAL_FAILURE(QuitToTheTitle());
    ASSERT_NO_FATAL_FAILURE(OpenTheModeChoice(choice, normal, classic));
    ASSERT_NO_FATAL_FAILURE(Choose(*choice->SaveButtons().front()));
    EXPECT_EQ(WorldName(), "Vesper");
    ASSERT_EQ(Stats().SavedPlayerStates().size(), 2u);
    EXPECT_EQ(Stats().SaveType(), FPlayerStats::SaveTypes::NORMAL);
    EXPECT_FALSE(Stats().HasCollectible("Corwin"));
    game::FUnit* heart = Unit("LaneHeart");
    ASSERT_NE(heart, nullptr);
    const std::string lane = heart->Room()->Name();
    const engine::Weak<game::FUnit> taken(heart);
    ASSERT_TRUE(Game().WalkIntoRoom(heart->Room()));
    ASSERT_TRUE(Game().WalkUntil(taken->TilePosition(), [&taken] { return !taken || !taken->AliveAndWell(); }));
    ASSERT_TRUE(Game().WaitForWorld());
    ASSERT_TRUE(Stats().HasCollectible(cLaneHeart));
    ASSERT_TRUE(Game().WalkIntoRoom(RoomAt(cSquare)));
    Game().Input().CloseWindow();
    Game().Step();
    mGame.reset();

    SCOPED_TRACE("the program started again: one entry a slot, each with its own characters, time and completion");
    ASSERT_NO_FATAL_FAILURE(StartTheProgram());
    ASSERT_NO_FATAL_FAILURE(OpenTheModeChoice(choice, normal, classic));
    EXPECT_TRUE(normal.ListsGarrick);
    EXPECT_FALSE(normal.ListsCorwin) << "Corwin joined the old lantern's game only";
    EXPECT_EQ(normal.Info, InfoOf(FirstSlotOfType(cNormal)));
    EXPECT_TRUE(classic.ListsGarrick);
    EXPECT_TRUE(classic.ListsCorwin);
    EXPECT_EQ(classic.Info, InfoOf(FirstSlotOfType(cClassic)));
    EXPECT_NE(normal.Info, classic.Info);
    SCOPED_TRACE("the lamplighter's slot resumes in the room it last left, the lane");
    ASSERT_NO_FATAL_FAILURE(Choose(*choice->SaveButtons().front()));
    EXPECT_EQ(WorldName(), "Vesper");
    EXPECT_EQ(Stats().SaveType(), FPlayerStats::SaveTypes::NORMAL);
    EXPECT_TRUE(Stats().HasCollectible(cLaneHeart));
    EXPECT_FALSE(Stats().HasCollectible("Corwin"));
    EXPECT_EQ(GameProgram::World()->CurrentRoom()->Name(), lane);
}

}  // namespace
}  // namespace play_tests
