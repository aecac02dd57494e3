/*
 * Checks what a game-mode button shows for a save slot: character icons and a details text. The
 * node reads three sources that SetUp fills first: the unit definitions, the string table and the
 * current player's quests. Tests call SetSaveSlotInfo repeatedly on one node, since a later call
 * must replace what an earlier one put there.
 */
#include <gtest/gtest.h>

#include "anim/actions/FDelayedDestroyQueue.h"
#include "app/FPlayerState.h"
#include "app/FPlayerStats.h"
#include "app/PlayerProgressFixture.h"
#include "core/FCoreUtil.h"
#include "hud/FGameModeNode.h"
#include "support/TesseraFixture.h"
#include "text/FLoc.h"

namespace game {
namespace {

class FGameModeNodeTest : public testing_support::PlayerProgressFixture {
protected:
    // The units cover three cases: Hero is a player character with no condition, Crate lacks the
    // PlayerCharacter tag, and Rogue needs quest 1. The node is made last, once the interface,
    // units and strings it draws on are in place.
    void SetUp() override {
        PlayerProgressFixture::SetUp();
        // Labels share what the interface driver lets go of at its end.
        ui2d::Tessera::Create(std::make_unique<testing_support::FakeTesseraPlatform>())
            ->Init(testing_support::GameTesseraParams());
        anim::FDelayedDestroyQueue::Init();
        LoadUnits(R"(<ProtoUnit Name="Hero" Prefab="P"><Tag Name="PlayerCharacter"/></ProtoUnit>
            <ProtoUnit Name="Crate" Prefab="P"/>
            <ProtoUnit Name="Rogue" Prefab="P"><Tag Name="PlayerCharacter"/>
                <UnlockRequire Type="HasQuest" DBID="1"/></ProtoUnit>)");
        text::FLoc::LoadStringsXml(core::FCoreUtil::LoadXmlString(R"(<Strings>
            <String name="TimeSpentFormatSingleLine">Played {0}</String>
            <String name="SelectGameMode.Normal.Details">The story as told</String>
            <String name="SelectGameMode.Classic.Details">One life, no maps</String></Strings>)"));
        mNode = engine::Make<FGameModeNode>("Mode0", "Normal");
        mNode->Initialize(0, {400.0f, 320.0f}, {0.0f, 0.0f}, "", "", {});
    }
    // Undoes SetUp in reverse: the node goes first, while the destroy queue and the interface
    // still exist.
    void TearDown() override {
        mNode = nullptr;
        text::FLoc::Reset();
        anim::FDelayedDestroyQueue::Reset();
        PlayerProgressFixture::TearDown();
    }

    // Joins the icon names in stack order with single spaces; no icons give an empty string.
    std::string IconNames() const {
        std::string names;
        for (const auto& entry : mNode->CharactersUnlocked()->StackEntries())
            names += (names.empty() ? "" : " ") + entry.Node->Name;
        return names;
    }

    engine::Ref<FGameModeNode> mNode;
};

TEST_F(FGameModeNodeTest, ASavedSlotShowsTheUnlockedCharactersOnlyAndTheLatestCallWins) {
    FPlayerState slot;
    slot.TotalGameTime = 125.0;
    mNode->SetSaveSlotInfo(&slot, 0);
    EXPECT_EQ(IconNames(), "Mode0.CharSprite.Hero");
    EXPECT_EQ(mNode->OtherInfoLabel()->Text().rfind("Played ", 0), 0u);
    EXPECT_NE(mNode->OtherInfoLabel()->Text().find('\n'), std::string::npos);

    // The quest goes to the current player's state, not to the slot, and that alone unlocks Rogue.
    // Hero appearing once shows that the second call rebuilt the icons instead of adding to them.
    Player->CurrentPlayerState()->CurrentQuests = {1};
    mNode->SetSaveSlotInfo(&slot, 0);
    EXPECT_EQ(IconNames(), "Mode0.CharSprite.Hero Mode0.CharSprite.Rogue");
    // Drawn over the button's background.
    const int count = mNode->GetChildCount();
    EXPECT_EQ(mNode->GetChildIndex(mNode->OtherInfoLabel()), count - 1);
    EXPECT_EQ(mNode->GetChildIndex(mNode->CharactersUnlocked()), count - 2);
    EXPECT_EQ(mNode->GetChildIndex(mNode->TitleLabel()), count - 3);
}

TEST_F(FGameModeNodeTest, AnEmptySlotDescribesItsModeAndShowsNoCharacters) {
    FPlayerState slot;
    mNode->SetSaveSlotInfo(&slot, 0);
    // The node was filled by the call before, so this null slot must also clear the icons. The
    // second argument picks the mode: 1 gives the Classic text, 0 the Normal one.
    mNode->SetSaveSlotInfo(nullptr, 1);
    EXPECT_EQ(IconNames(), "");
    EXPECT_EQ(mNode->OtherInfoLabel()->Text(), "One life, no maps");
    mNode->SetSaveSlotInfo(nullptr, 0);
    EXPECT_EQ(mNode->OtherInfoLabel()->Text(), "The story as told");
    EXPECT_EQ(mNode->TitleLabel()->Text(), "Normal");
}

}  // namespace
}  // namespace game
