/*
 * Feeds hand-built player statistics to a save recovery node and checks the text lines it derives
 * from them. The fixture fixes the collectibles and the strings, so that each percentage and label
 * can be worked out by hand. Each test builds a file's worth of slots, hands it to the node and
 * reads the result back through the node's two lines and its statistics.
 */
#include <gtest/gtest.h>

#include "app/FPlayerState.h"
#include "app/FPlayerStats.h"
#include "app/FSaveRecoveryNode.h"
#include "app/PlayerProgressFixture.h"
#include "core/FCoreUtil.h"
#include "support/TesseraFixture.h"
#include "text/FLoc.h"

namespace game {
namespace {

class FSaveRecoveryNodeTest : public testing_support::PlayerProgressFixture {
protected:
    void SetUp() override {
        // The base fixture comes first, since it prepares the data folder that LoadCollectibles
        // writes to.
        PlayerProgressFixture::SetUp();
        // Labels share what the interface driver lets go of at its end.
        ui2d::Tessera::Create(std::make_unique<testing_support::FakeTesseraPlatform>())
            ->Init(testing_support::GameTesseraParams());
        // Eight collectibles: each one held is 12.5 %.
        LoadCollectibles(R"(<ProtoCollectible Name="A" DBID="1"/><ProtoCollectible Name="B" DBID="2"/>
            <ProtoCollectible Name="C" DBID="3"/><ProtoCollectible Name="D" DBID="4"/>
            <ProtoCollectible Name="E" DBID="5"/><ProtoCollectible Name="F" DBID="6"/>
            <ProtoCollectible Name="G" DBID="7"/><ProtoCollectible Name="H" DBID="8"/>)");
        text::FLoc::LoadStringsXml(core::FCoreUtil::LoadXmlString(R"(<Strings>
            <String name="NormalButton">Normal</String><String name="ClassicButton">Classic</String></Strings>)"));
    }
    void TearDown() override {
        // The strings are static state; if they were kept, the next test would still see them.
        text::FLoc::Reset();
        PlayerProgressFixture::TearDown();
    }

    struct Slot {
        FPlayerStats::SaveTypes type;
        std::vector<std::string> held;
    };
    /// Statistics as a player-data file gives them, with these slots.
    static std::unique_ptr<FPlayerStats> FileWith(const std::vector<Slot>& slots) {
        auto stats = std::make_unique<FPlayerStats>();
        stats->Init();
        for (const Slot& slot : slots) {
            stats->AddSaveSlot(static_cast<int>(slot.type));
            // A new slot goes to the end of the list, so size minus one is its index. Without the
            // switch the collectibles would be written into whichever slot was current before.
            stats->SwitchSaveSlot(static_cast<int>(stats->SavedPlayerStates().size()) - 1);
            stats->CurrentPlayerState()->Collectibles = slot.held;
            stats->SavePlayerState(nullptr, false);
        }
        return stats;
    }
};

TEST_F(FSaveRecoveryNodeTest, EachLineShowsTheFirstSlotOfItsKind) {
    using Types = FPlayerStats::SaveTypes;
    struct Case {
        std::vector<Slot> slots;
        std::string normal;
        std::string classic;
    };
    // In the first case the first normal slot holds 1 of 8, 12.5 %, while the later one with 2 of
    // 8 would give 25.0 %. Its classic slot holds nothing and leaves the line empty, just as a
    // kind without a slot does.
    const std::vector<Case> cases = {
        {{{Types::NORMAL, {"A"}}, {Types::CLASSIC, {}}, {Types::NORMAL, {"A", "B"}}}, "Normal: 12.5%", ""},
        {{{Types::CLASSIC, {"A", "B", "C", "D", "E"}}}, "", "Classic: 62.5%"},
        {{{Types::NORMAL, {"A", "B", "C", "D"}}, {Types::CLASSIC, {"A", "B"}}}, "Normal: 50.0%", "Classic: 25.0%"},
        {{}, "", ""},
    };
    for (const Case& c : cases) {
        auto node = engine::Make<FSaveRecoveryNode>("Recovery", "1");
        node->SetSaveInfo(FileWith(c.slots));
        EXPECT_EQ(node->NormalLine()->Text(), c.normal);
        EXPECT_EQ(node->ClassicLine()->Text(), c.classic);
        ASSERT_NE(node->PlayerStats(), nullptr);
        EXPECT_EQ(node->PlayerStats()->SavedPlayerStates().size(), c.slots.size()) << "the file's slots are kept";
    }
}

TEST_F(FSaveRecoveryNodeTest, TheButtonIsNumberedAndHandsItsFileOver) {
    auto node = engine::Make<FSaveRecoveryNode>("Recovery2", "2");
    node->SetSaveInfo(FileWith({{FPlayerStats::SaveTypes::NORMAL, {"A"}}}));
    EXPECT_EQ(node->Text(), "2");
    EXPECT_EQ(node->NormalLine()->Name, node->Name + ".OtherInfo");
    EXPECT_EQ(node->ClassicLine()->Name, node->Name + ".OtherInfo");
    EXPECT_EQ(node->NormalLine()->Parent(), node.Get());
    // Taking moves the statistics out: the caller owns them and the node holds null afterwards.
    auto taken = node->TakePlayerStats();
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->SavedPlayerStates().size(), 1u);
    EXPECT_EQ(node->PlayerStats(), nullptr);
}

}  // namespace
}  // namespace game
