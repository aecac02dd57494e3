// The game's ending, played by the mouse in the whole program: from a slot that holds everything, up the
// lighthouse's stair, the lens set by a click, the light and the scene over the lit harbour, and the title; the
// program started again finds the slot complete, in the lamp room, whose stair leads down to the quay.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/LaidOutAssets.h"

#include "app/FApp.h"
#include "app/FPlayerState.h"
#include "app/FPlayerStats.h"
#include "data/FProtoCollectibleManager.h"
#include "hud/FHUD.h"
#include "hud/world/FPageMeridianWorld.h"
#include "play/ProgramFixture.h"
#include "support/EngineFixture.h"
#include "support/GameProgram.h"
#include "support/PlayDriver.h"
#include "support/TempFolder.h"
#include "units/FUnit.h"
#include "world/FRoom.h"
#include "world/FWorld.h"

namespace play_tests {
namespace {

using testing_support::GameProgram;
using testing_support::PlayDriver;

/// The square's way to the quay (rows count up from the map's bottom row).
constexpr math::FPoint2 cToQuay{29, 4};
/// The light's sequence (6 s) and the scene's load; the scene's watch time after its lines; a world's start.
constexpr float cEndingSeconds = 12.0f;
constexpr float cSceneSeconds = 15.0f;
constexpr float cWorldSeconds = 20.0f;
constexpr float cComplete = 100.0f;
constexpr int cLastChapterBefore = 8;

class EndingPlayTest : public ProgramFixture {
protected:
    /// Waits for a dialogue (the lens's, or the scene's once it has loaded), then clicks it through.
    void ClickThroughTheDialogue(const std::string& who) {
        ASSERT_TRUE(Game().StepUntil([] { return WorldPage().DialogueOnScreen(); }, cSceneSeconds)) << who;
        ASSERT_NO_FATAL_FAILURE(mPlay->ClickThroughTheDialogue(who));
    }
};

TEST_F(EndingPlayTest, TheLensSetByAClickPlaysTheEndingAndTheTitleComesBackWithTheSlotComplete) {
    ASSERT_NO_FATAL_FAILURE(StartTheProgram());
    ASSERT_TRUE(Game().PlayFromTitlePage());
    // The prepared slot: every collectible held, as a save at the end of the eighth chapter holds them.
    std::vector<std::string>& held = Stats().CurrentPlayerState()->Collectibles;
    held.clear();
    for (const auto& [name, collectible] : game::FApp::ProtoCollectibleManager->ProtoCollectibles())
        held.push_back(name);
    Stats().SetCurrentChapter(cLastChapterBefore);
    ASSERT_EQ(Stats().GetPercentComplete(), cComplete);

    SCOPED_TRACE("to the quay, where the stair up stands in the lighthouse door, and up it");
    ASSERT_TRUE(Game().WalkIntoRoom(GameProgram::World()->GetRoomFromPoint(cToQuay, false)));
    ASSERT_TRUE(Game().WalkUntil(cToQuay, [] { return WorldName() == "VesperQuay"; }));
    ASSERT_TRUE(Game().WaitForWorld());
    const game::FUnit* stair = Unit("LampRoomStair");
    ASSERT_NE(stair, nullptr);
    const math::FPoint2 door = stair->TilePosition();
    ASSERT_TRUE(Game().WalkUntil(door, [] { return WorldName() == "LampRoom"; }));
    ASSERT_TRUE(Game().WaitForWorld(cWorldSeconds)) << "the chapter's title gives the lamp room back";

    SCOPED_TRACE("Garrick sets the lens: its light comes on and the ending runs");
    game::FUnit* lens = Unit("GreatLens");
    ASSERT_NE(lens, nullptr);
    ASSERT_TRUE(Game().WaitForStillView());
    Game().ClickTile(lens->TilePosition());
    ASSERT_NO_FATAL_FAILURE(ClickThroughTheDialogue("the lens"));
    lens = Unit("GreatLens");
    ASSERT_NE(lens, nullptr);
    EXPECT_TRUE(lens->IsPlayingAnim("Lit"));
    ASSERT_TRUE(Game().StepUntil([] { return WorldName() == "BasementEnding"; }, cEndingSeconds));

    SCOPED_TRACE("the party's lines over the lit harbour, then the title");
    EXPECT_NE(Unit("TheLight"), nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickThroughTheDialogue("the party"));
    game::FUIPage* title = Hud().PageMeridianMainMenu.Get();
    ASSERT_TRUE(Game().StepUntil([title] { return GameProgram::TopPage() == title; }, cSceneSeconds));
    EXPECT_EQ(GameProgram::World(), nullptr);

    SCOPED_TRACE("the program started again continues the slot in the lamp room it last stood in, complete");
    mPlay.reset();
    mGame.reset();
    ASSERT_NO_FATAL_FAILURE(StartTheProgram());
    ASSERT_TRUE(Game().PlayFromTitlePage());
    EXPECT_EQ(WorldName(), "LampRoom");
    EXPECT_EQ(Stats().GetPercentComplete(), cComplete);
    EXPECT_EQ(Stats().CurrentChapter(), cLastChapterBefore + 1);
}

}  // namespace
}  // namespace play_tests
