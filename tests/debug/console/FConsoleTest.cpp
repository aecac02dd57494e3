/*
 * Tests the console's history and its two-way link with the log. Log lines meant for the engine
 * console are mirrored into the history, and lines written to the console go to the log, so the
 * tests compare both records to show that nothing goes round twice. Warnings and errors are
 * mirrored regardless of the all-output switch, while plain lines need it. Lines logged on another
 * thread wait for a frame on the main thread. The registered commands and the history's size limit
 * are covered as well.
 */
#include <gtest/gtest.h>

#include <thread>

#include "app/FConfig.h"
#include "core/FConfigCore.h"
#include "debug/console/FConsole.h"
#include "support/FLogCapture.h"
#include "support/ShellFixture.h"

namespace game {
namespace {

using core::FConsoleHistoryType;

/// The console started as the application starts it, with the log's lines recorded.
class FConsoleTest : public testing_support::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // The data fixture sends every line to the engine console; the mirror's rule depends on which do.
        core::FConfigCore::ForceKilnLog(false);
        // Reset comes first so that entries and settings from an earlier test do not carry over
        // into this console.
        FConsole::Reset();
        FConsole::Init();
    }
    void TearDown() override {
        FConsole::Reset();
        ShellFixture::TearDown();
    }
    /// The history as "type:text" entries, oldest first.
    static std::vector<std::string> History() {
        std::vector<std::string> entries;
        for (const core::FConsoleHistoryEntry& entry : FConsole::History()->ToArray())
            entries.push_back(Entry(entry.TextType, entry.Text));
        return entries;
    }
    // Expected and actual entries are both built here, so the comparisons hold whatever numbers
    // the enum uses.
    static std::string Entry(FConsoleHistoryType type, const std::string& text) {
        return std::to_string(static_cast<int>(type)) + ":" + text;
    }
    testing_support::FLogCapture log;
};

TEST_F(FConsoleTest, LogWarningsAndErrorsForTheEngineConsoleAreMirroredOnce) {
    core::FLog::KilnWarning("lamp low");
    core::FLog::KilnError("lamp out");
    // Not meant for the engine console, so it is in the log but not in the history.
    core::FLog::Warning("file only");
    EXPECT_EQ(History(), (std::vector<std::string>{Entry(FConsoleHistoryType::Warning, "lamp low"),
                                                   Entry(FConsoleHistoryType::Error, "lamp out")}));
    // Each is in the log once: the mirror did not write it back.
    EXPECT_EQ(log.Texts("warning"), (std::vector<std::string>{"lamp low", "file only"}));
    EXPECT_EQ(log.Texts("error"), (std::vector<std::string>{"lamp out"}));

    // Forced to the engine console, every line counts as meant for it.
    core::FConfigCore::ForceKilnLog(true);
    core::FLog::Warning("forced");
    core::FConfigCore::ForceKilnLog(false);
    EXPECT_EQ(History().back(), Entry(FConsoleHistoryType::Warning, "forced"));
}

TEST_F(FConsoleTest, PlainLogLinesFollowTheAllOutputSwitch) {
    core::FLog::KilnLog("before");
    EXPECT_TRUE(History().empty());
    FConfig::AllConsoleOutput(true);
    // Switched on twice on purpose: a second registration with the log would put "during" into the
    // history twice.
    FConfig::AllConsoleOutput(true);
    core::FLog::KilnLog("during");
    // Even with the switch on, a line that is not meant for the engine console stays out of the
    // history.
    core::FLog::Log("file only");
    EXPECT_EQ(History(), (std::vector<std::string>{Entry(FConsoleHistoryType::Output, "during")}));
    FConfig::AllConsoleOutput(false);
    core::FLog::KilnLog("after");
    EXPECT_EQ(History().size(), 1u);
}

TEST_F(FConsoleTest, ConsoleLinesGoToTheLogOnceAtTheirLevelAndNotBackIntoTheConsole) {
    // The switch is on because this is the case in which a plain console line could return from
    // the log as a second entry.
    FConfig::AllConsoleOutput(true);
    // Semicolons separate three commands in one text. Without the second argument the text itself
    // is not entered in the history, so the three results are its whole content.
    ASSERT_TRUE(FConsole::Execute("output(\"said\"); warning(\"warned\"); error(\"erred\")"));
    EXPECT_EQ(History(), (std::vector<std::string>{Entry(FConsoleHistoryType::Output, "said"),
                                                   Entry(FConsoleHistoryType::Warning, "warned"),
                                                   Entry(FConsoleHistoryType::Error, "erred")}));
    EXPECT_EQ(log.Texts("log"), (std::vector<std::string>{"said"}));
    EXPECT_EQ(log.Texts("warning"), (std::vector<std::string>{"warned"}));
    EXPECT_EQ(log.Texts("error"), (std::vector<std::string>{"erred"}));
}

TEST_F(FConsoleTest, TheRegistryHoldsTheCoreTheGameAndTheConfigurationCommands) {
    for (const char* name : {"help", "testparam", "output", "warning", "error", "load", "changecharacter", "config",
                             "configtoggle", "configset", "configget"})
        EXPECT_NE(FConsole::FindCommand(name), nullptr) << name;
    // The lookup takes the lower-case name, while the help text shows the command's own spelling.
    EXPECT_EQ(FConsole::FindCommand("load")->GetHelpString(), "Load(worldName): Load");
    ASSERT_TRUE(FConsole::Execute("configset(\"ConsoleHeight\", \"0.5\")", true));
    EXPECT_FLOAT_EQ(FConfig::ConsoleHeight(), 0.5f);
    // Passing true to Execute records the typed text as a Command entry ahead of whatever the
    // command writes.
    EXPECT_EQ(History().front(), Entry(FConsoleHistoryType::Command, "configset(\"ConsoleHeight\", \"0.5\")"));
}

TEST_F(FConsoleTest, TheHistoryKeepsTheNewest1024Entries) {
    for (int i = 0; i <= FConsole::cDefaultHistorySize; ++i) FConsole::Output("line " + std::to_string(i));
    const std::vector<std::string> entries = History();
    ASSERT_EQ(entries.size(), 1024u);
    EXPECT_EQ(entries.front(), Entry(FConsoleHistoryType::Output, "line 1"));
    EXPECT_EQ(entries.back(), Entry(FConsoleHistoryType::Output, "line 1024"));
}

TEST_F(FConsoleTest, LinesLoggedOnOtherThreadsArriveThroughTheMainThread) {
    MakeSdkProvider(SdkProvider::Platform::DevelopmentDummy);
    StepFrames(1);
    std::thread worker([] {
        core::FLog::KilnWarning("from a worker");
        core::FLog::KilnError("and again");
    });
    // After the join both lines are certain to have been logged, so the empty history shows that
    // they are waiting and not that the worker is late.
    worker.join();
    EXPECT_TRUE(History().empty());
    // One frame on the main thread delivers the waiting lines in the order in which they were
    // logged.
    StepFrames(1);
    EXPECT_EQ(History(), (std::vector<std::string>{Entry(FConsoleHistoryType::Warning, "from a worker"),
                                                   Entry(FConsoleHistoryType::Error, "and again")}));
    EXPECT_EQ(log.Texts("warning"), (std::vector<std::string>{"from a worker"}));
}

}  // namespace
}  // namespace game
