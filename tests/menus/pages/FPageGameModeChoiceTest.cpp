/*
 * Drives the page that lists saved games and offers new ones, and checks the order of its entries,
 * the slot it leaves current and the world it asks for. SetUp replaces FHUD::CreateWorld with a
 * recorder, so a choice ends as a name in loaded and no world is built. Entries turns the page's
 * list into one string, which the parameterised cases compare as a whole.
 */
#include <gtest/gtest.h>

#include "MenuPagesFixture.h"
#include "data/FProtoUnitManager.h"
#include "data/FRequirementKinds.h"
#include "data/FTagManager.h"
#include "data/FWorldManager.h"
#include "hud/FGameModeNode.h"
#include "menus/pages/FPageGameModeChoice.h"

namespace menus_tests {
namespace {

using game::FGameModeNode;
using SaveTypes = game::FPlayerStats::SaveTypes;

constexpr auto N = SaveTypes::NORMAL;
constexpr auto C = SaveTypes::CLASSIC;

class FPageGameModeChoiceTest : public MenuPagesFixture {
protected:
    void SetUp() override {
        MenuPagesFixture::SetUp();
        // Tags start afresh, and the requirement kinds are registered before a test loads unit XML
        // with Tag and UnlockRequire elements.
        game::FTagManager::Reset();
        game::FTagManager::Init();
        game::FRequirementKinds::RegisterDataKinds();
        game::FApp::WorldManager = std::make_unique<game::FWorldManager>();
        game::FApp::WorldManager->DefaultWorldName = "Harbour";
        game::FHUD::CreateWorld = [this](std::string map) -> engine::Task {
            // The outer lambda is no coroutine itself, so the name is noted as soon as CreateWorld
            // is called and not when the task is first resumed. The inner one captures nothing and
            // finishes at once.
            loaded.push_back(std::move(map));
            return [](int) -> engine::Task { co_return; }(0);
        };
    }
    void TearDown() override {
        game::FApp::WorldManager.reset();
        // Only one test makes this manager; for the others the reset does nothing.
        game::FApp::ProtoUnitManager.reset();
        game::FRequirementKinds::Clear();
        game::FTagManager::Reset();
        MenuPagesFixture::TearDown();
    }
    game::FPageGameModeChoice& Page() { return *Hud().PageGameModeChoice; }
    /// The entries from the top: "slot <i>" or "new <mode>" with their list indices.
    std::string Entries() {
        std::string names;
        for (const auto& entry : Page().SaveButtons()) {
            // Entries for a saved slot are told apart by "SaveButton_" in their node name. One for
            // slot 1 reads "slot 1@1", while an offer of a new game reads like "new
            // ClassicButton@1", with its place in the list last.
            const bool newGame = entry->Name.find("SaveButton_") == std::string::npos;
            names += (names.empty() ? "" : ", ") + std::string(newGame ? "new " : "slot ") +
                     (newGame ? entry->TitleLabel()->Text() : std::to_string(entry->Index())) + "@" +
                     std::to_string(entry->Index());
        }
        return names;
    }

    std::vector<std::string> loaded;
};

// One case: the slots to add in order, so that a position is also the slot number, the string
// expected from Entries, and the slot left current. A currentAfter of -1 means that there is no
// slot to check.
struct SlotsAndEntries {
    const char* name;
    std::vector<SaveTypes> slots;
    const char* entries;
    int currentAfter;
};

class GameModeEntriesTest : public FPageGameModeChoiceTest, public testing::WithParamInterface<SlotsAndEntries> {};

TEST_P(GameModeEntriesTest, LamplighterEntriesComeFirstAndOldLanternsLast) {
    for (const SaveTypes type : GetParam().slots) AddSlot(Stats(), type, 0);
    Open(&Page());
    EXPECT_EQ(Entries(), GetParam().entries);
    // Shown and closed without a choice, the page leaves the first Old Lantern slot current, else the first
    // Lamplighter slot.
    KeyFrame(engine::Key::Escape, true);
    EXPECT_FALSE(Hud().PageOpen(&Page()));
    if (GetParam().currentAfter >= 0) {
        EXPECT_EQ(Stats().CurrentSaveSlot(), GetParam().currentAfter);
    }
    // Leaving the page without a choice must not load a world.
    EXPECT_TRUE(loaded.empty());
}

// With {N, N, C} the Lamplighter slots come newest first, 1 then 0, and Old Lantern slot 2 comes
// last and stays current. With {C, N} slot 1 leads although it was made later, and slot 0 is left
// current. A mode without a slot gets an offer of a new game in its place.
INSTANTIATE_TEST_SUITE_P(
    Slots, GameModeEntriesTest,
    testing::Values(SlotsAndEntries{"None", {}, "new NormalButton@0, new ClassicButton@1", -1},
                    SlotsAndEntries{"OneLamplighter", {N}, "slot 0@0, new ClassicButton@1", 0},
                    SlotsAndEntries{"TwoLamplightersAndAnOldLantern", {N, N, C}, "slot 1@1, slot 0@0, slot 2@2", 2},
                    SlotsAndEntries{"OldLanternFirst", {C, N}, "slot 1@1, slot 0@0", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FPageGameModeChoiceTest, ANewGameMakesOneSlotOfItsModeAndLoadsTheDefaultWorld) {
    Open(&Page());
    // With no slots saved, entry 1 is the offer of a new Old Lantern game, as in the case "None".
    TapOn(*Page().SaveButtons()[1]->Button());
    ASSERT_EQ(Stats().SavedPlayerStates().size(), 1u);
    EXPECT_EQ(Stats().SavedPlayerStates()[0].SaveType, static_cast<int>(C));
    EXPECT_EQ(Stats().CurrentSaveSlot(), 0);
    EXPECT_FALSE(Hud().PageOpen(&Page()));
    // The slot is made and the page closed at once, but the load is given two frames before it is
    // checked.
    StepInterface(2);
    EXPECT_EQ(loaded, std::vector<std::string>{"Harbour"});
}

TEST_F(FPageGameModeChoiceTest, ASlotLoadsItsOwnWorldOrTheDefaultOneWhenItNamesNone) {
    AddSlot(Stats(), N, 0);
    AddSlot(Stats(), C, 0);
    // The world name goes to whichever slot is current, so slot 1 is selected first and then
    // saved. Slot 0 keeps no name and falls back to "Harbour".
    Stats().SwitchSaveSlot(1);
    Stats().SetCurrentWorld("Hollowmere");
    Stats().SavePlayerState(nullptr, false);
    Open(&Page());
    TapOn(*Page().SaveButtons()[1]->Button());
    StepInterface(2);
    Open(&Page());
    TapOn(*Page().SaveButtons()[0]->Button());
    StepInterface(2);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Hollowmere", "Harbour"}));
}

TEST_F(FPageGameModeChoiceTest, AnEntryShowsOnlyTheCharactersItsSlotHasFound) {
    game::FApp::ProtoUnitManager = std::make_unique<game::FProtoUnitManager>();
    game::FApp::ProtoUnitManager->LoadXml(core::FCoreUtil::LoadXmlString(R"(<ProtoUnits>
        <ProtoUnit Name="Garrick" Prefab="P"><Tag Name="PlayerCharacter"/></ProtoUnit>
        <ProtoUnit Name="Ysolde" Prefab="P"><Tag Name="PlayerCharacter"/>
            <UnlockRequire Type="Collectible" DBID="1"/></ProtoUnit>
        <ProtoUnit Name="Constable" Prefab="P"/></ProtoUnits>)"));
    // The number is how many collectibles the slot holds. Two of them meet the requirement of
    // Ysolde and none does not, while Garrick requires nothing. Constable lacks the
    // PlayerCharacter tag and gets no icon in either entry.
    AddSlot(Stats(), N, 2);
    AddSlot(Stats(), C, 0);
    Open(&Page());
    auto icons = [](const FGameModeNode& entry) {
        std::string names;
        for (const auto& icon : entry.CharactersUnlocked()->Children()) names += icon->Name + " ";
        return names;
    };
    const FGameModeNode& found = *Page().SaveButtons()[0];
    const FGameModeNode& fresh = *Page().SaveButtons()[1];
    EXPECT_EQ(icons(found), found.Name + ".CharSprite.Garrick " + found.Name + ".CharSprite.Ysolde ");
    EXPECT_EQ(icons(fresh), fresh.Name + ".CharSprite.Garrick ");
    EXPECT_EQ(found.OtherInfoLabel()->Text(), "Time 00:00\n25% done");

    // Filled again, an entry keeps only the new icons; without a slot it tells what the mode is.
    Page().SaveButtons()[0]->SetSaveSlotInfo(nullptr, static_cast<int>(C));
    // The reference still names the entry just refilled, so both old icons must be gone from it.
    EXPECT_EQ(icons(found), "");
    EXPECT_EQ(found.OtherInfoLabel()->Text(), "SelectGameMode.Classic.Details");
    // The texts lie over the button's background.
    EXPECT_GT(found.GetChildIndex(found.TitleLabel()), found.GetChildIndex(found.Button()));
}

}  // namespace
}  // namespace menus_tests
