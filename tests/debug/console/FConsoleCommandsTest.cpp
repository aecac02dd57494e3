/*
 * Tests the load and changecharacter console commands by executing their text and watching what
 * reaches the game. The fixture puts recording functions in place of world creation, the console
 * panel's toggle and the change of character, so the tests compare lists and counts. Which path
 * load takes depends on whether a world is running: without one the HUD does the loading over
 * later steps, and with one the change happens inside Execute. Failures are read back from the
 * console's history.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ranges>
#include <string>
#include <vector>

#include "app/FGameHooks.h"
#include "core/FXmlElement.h"
#include "data/FProtoUnitManager.h"
#include "data/FTagManager.h"
#include "data/FWorldManager.h"
#include "debug/console/FConsole.h"
#include "debug/console/FConsoleCommands.h"
#include "hud/HudFixture.h"

namespace hud_tests {
namespace {

using game::FConsole;

// Parses the text and returns its root element, the form that the managers' LoadXml is given. A
// parse error marks the test as failed but does not stop it.
core::FXmlElement Root(const std::string& text) {
    core::FXmlElement document = core::FXmlElement::NewDocument();
    EXPECT_TRUE(document.Document().load_string(text.c_str()));
    return document.Wrap(document.Document().document_element());
}

/// The console's game commands over a HUD, a catalogue of two worlds and two unit prototypes; world creation
/// writes down the map it was asked for and makes a test world.
class FConsoleCommandsTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        FConsole::Reset();
        FConsole::Init();
        game::FTagManager::Reset();
        game::FTagManager::Init();
        game::FApp::WorldManager = std::make_unique<game::FWorldManager>();
        game::FApp::WorldManager->LoadXml(Root("<Worlds><World Name='Harbour'/><World Name='Lighthouse'/></Worlds>"));
        game::FApp::ProtoUnitManager = std::make_unique<game::FProtoUnitManager>();
        game::FApp::ProtoUnitManager->LoadXml(
            Root("<Units><ProtoUnit Name='Garrick' Prefab='P'/><ProtoUnit Name='Ysolde' Prefab='P'/></Units>"));
        // The fixture and the name are handed on as arguments instead of making this lambda the
        // coroutine. A coroutine copies its parameters into its own frame, whereas a lambda's
        // captures stay in the lambda object and could be gone when the coroutine resumes.
        game::FHUD::CreateWorld = [this](std::string mapName) { return Create(this, std::move(mapName)); };
        FConsole::ToggleConsolePanel = [this] { ++toggles; };
        // The suffix makes a forced change visible in the recorded name, so a plain "Ysolde" also
        // shows that force was false.
        game::FGameHooks::SetPlayerCharacter = [this](const game::FProtoUnit& unit, bool force) {
            characters.push_back(unit.Name() + (force ? " forced" : ""));
        };
    }
    void TearDown() override {
        FConsole::Reset();
        game::FGameHooks::Reset();
        game::FApp::WorldManager.reset();
        game::FApp::ProtoUnitManager.reset();
        game::FTagManager::Reset();
        HudFixture::TearDown();
    }
    static engine::Task Create(FConsoleCommandsTest* test, std::string mapName) {
        test->created.push_back(mapName);
        test->MakeWorld();
        co_return;
    }
    // Searches from the newest entry backwards, and answers an empty string when the history holds
    // no error.
    std::string LastError() const {
        for (const auto& entry : FConsole::History()->ToArray() | std::views::reverse)
            if (entry.TextType == core::FConsoleHistoryType::Error) return entry.Text;
        return {};
    }

    std::vector<std::string> created;
    std::vector<std::string> characters;
    int toggles = 0;
};

TEST_F(FConsoleCommandsTest, LoadWithoutAWorldGoesThroughTheHudWithTheNameAsTyped) {
    // The catalogue spells it "Harbour", but the creation function must get the spelling that was
    // typed.
    ASSERT_TRUE(FConsole::Execute("load(\"hARBOUR\")", true));
    EXPECT_TRUE(Hud().IsLoading());
    EXPECT_EQ(toggles, 1);
    // Execute merely starts the loading here, and the HUD needs steps to reach the world's
    // creation.
    StepInterface(3);
    EXPECT_EQ(created, (std::vector<std::string>{"hARBOUR"}));
    EXPECT_FALSE(Hud().IsLoading());
    EXPECT_TRUE(game::FApp::World);
}

TEST_F(FConsoleCommandsTest, LoadOverARunningWorldEndsItAndStartsTheNewOneDirectly) {
    MakeWorld();
    const game::FAppWorld* old = game::FApp::World.Get();
    ASSERT_TRUE(FConsole::Execute("load(Lighthouse)"));
    EXPECT_FALSE(Hud().IsLoading());
    // No step is taken before this check: over a running world the new one is created before
    // Execute returns.
    EXPECT_EQ(created, (std::vector<std::string>{"Lighthouse"}));
    EXPECT_NE(game::FApp::World.Get(), old);
}

TEST_F(FConsoleCommandsTest, AnUnknownWorldIsAnErrorAfterTheRunningWorldHasEnded) {
    MakeWorld();
    FConsole::Execute("load(Sea)");
    // The running world ends before the name is looked up, so a wrong name leaves no world at all.
    EXPECT_FALSE(game::FApp::World);
    EXPECT_EQ(LastError(), "Tried to load a world that does not exist: Sea");
    EXPECT_TRUE(created.empty());
    EXPECT_EQ(toggles, 0);
    // The extra steps show that no creation was left waiting for a later frame.
    StepInterface(3);
    EXPECT_TRUE(created.empty());
}

TEST_F(FConsoleCommandsTest, ChangeCharacterFindsThePrototypeIgnoringCaseInARunningWorld) {
    // Without a running world the command does nothing and reports nothing.
    FConsole::Execute("changecharacter(ysolde)");
    EXPECT_TRUE(characters.empty());
    EXPECT_EQ(LastError(), "");

    MakeWorld();
    FConsole::Execute("changecharacter(ysolde)");
    EXPECT_EQ(characters, (std::vector<std::string>{"Ysolde"}));
    FConsole::Execute("changecharacter(Nobody)");
    FConsole::Execute("changecharacter(\"\")");
    EXPECT_EQ(LastError(), "Invalid character name.");
    // Still the one entry from before: neither the unknown nor the empty name reached the
    // character function.
    EXPECT_EQ(characters.size(), 1u);
}

}  // namespace
}  // namespace hud_tests
