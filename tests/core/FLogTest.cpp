/*
 * Runs the static log against a temporary folder, with the engine console captured, and checks
 * what reaches the events, the console and the file. Entries logged before Init are cached and
 * follow the file's header once it opens; after Close, entries no longer reach that file. Update
 * handlers may rewrite an entry differently for the console and the file. Because the log's state
 * is static, the fixture resets it before and after each test, and it sets the data path before
 * any Init.
 */
#include "core/FLog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "core/FConfigCore.h"
#include "core/FCoreServices.h"
#include "core/FLogText.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "support/Descriptors.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

using core::FLog;
using testing::ElementsAre;

namespace {

// Opens the file separately, often while the log still holds it open, so the comparisons also need
// each line to be written out without a Close. A file that cannot be opened reads as an empty
// string.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Records each console message as its numeric level, a colon and the text, for example "1:loud"
// for a warning, with the context object kept in a parallel list.
class FLogTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        core::FCoreServices::PersistentDataPath = [this] { return folder.string(); };
        FLog::Reset();
        engine::Log::SetCallback(
            [this](engine::LogLevel level, std::string_view message, std::string_view, const engine::Object* context) {
                console.push_back(std::to_string(static_cast<int>(level)) + ":" + std::string(message));
                contexts.push_back(context);
                // Sampled inside the callback because the flag is up only while the console copy
                // is being made; a test reading it afterwards sees false.
                performingSeen = FLog::PerformingKilnOutput();
            });
    }
    void TearDown() override {
        // The console callback, the data path and some event handlers capture the fixture, so they
        // are all cleared here, before its members are destroyed. ResetDefaults also undoes a
        // forced kiln log, which would otherwise carry over to the next test.
        FLog::Reset();
        FLog::OutputEvent.Clear();
        FLog::WarningEvent.Clear();
        FLog::ErrorEvent.Clear();
        core::FConfigCore::ResetDefaults();
        engine::Log::SetCallback(nullptr);
        core::FCoreServices::PersistentDataPath = nullptr;
        EngineFixture::TearDown();
    }
    void Touch(const std::string& name, const std::string& text) { temp.Write(name, text); }

    testing_support::TempFolder temp{"flog"};
    // Refers into temp, so temp must stay declared before it: members are initialized in
    // declaration order.
    const std::filesystem::path& folder = temp.Path();
    std::vector<std::string> console;
    std::vector<const engine::Object*> contexts;
    bool performingSeen = false;
};

class Wick : public engine::Component {};

TEST_F(FLogTest, APlainLineReachesTheEventAndTheFileOnly) {
    std::vector<std::string> events;
    FLog::WarningEvent.Add(
        this, "w", [&](std::string_view text, bool kiln) { events.push_back(std::string(text) + (kiln ? "+" : "-")); });
    FLog::Warning("quiet");
    EXPECT_TRUE(console.empty());
    core::FConfigCore::ForceKilnLog(true);
    FLog::Warning("loud");
    EXPECT_THAT(events, ElementsAre("quiet-", "loud+"));
    EXPECT_THAT(console, ElementsAre("1:loud"));
    EXPECT_TRUE(performingSeen);
    EXPECT_FALSE(FLog::PerformingKilnOutput());
}

TEST_F(FLogTest, TheContextObjectGoesWithTheConsoleCopyAndNamesItsSceneObject) {
    engine::Ref<engine::GameObject> lamp = engine::GameObject::Create("Lamp");
    Wick* wick = lamp->AddComponent<Wick>();
    FLog::KilnWarning("flickers", lamp.Get());
    // With false the entry gets no console copy, so neither console nor contexts gains an element
    // and the two lists stay in step.
    FLog::Error("no console copy", false, wick);
    FLog::Log("no context", true);
    FLog::FinalKilnError("burnt out", wick);
    EXPECT_THAT(console, ElementsAre("1:flickers", "0:no context", "2:burnt out"));
    EXPECT_THAT(contexts, ElementsAre(lamp.Get(), nullptr, wick));

    EXPECT_EQ(engine::Log::ContextName(lamp.Get()), "Lamp");
    EXPECT_EQ(engine::Log::ContextName(wick), "Lamp");
    EXPECT_EQ(engine::Log::ContextName(nullptr), "");
    lamp->Destroy();
}

TEST_F(FLogTest, CachedLinesFollowTheHeaderWithTheirOwnRewrite) {
    int stamp = 0;
    FLog::AddUpdateLogHandler(
        "stamp",
        [&](std::string& text, bool forConsole) {
            // Only the file's version takes a number. KilnLog also passes the console copy through
            // this handler, and counting that one would leave a gap between (1) and (2).
            if (!forConsole) text = "(" + std::to_string(++stamp) + ") " + text;
        },
        false);
    FLog::KilnLog("first");
    FLog::Error("second");
    FLog::Init("Meridian.txt", 3);
    FLog::Log("third");
    EXPECT_EQ(ReadFile(folder / "Meridian.txt"), "File: Meridian.txt\n\n(1) first\n(2) second\n(3) third\n");
    EXPECT_EQ(console.front(), "0:first");
    // Init announces the file's location on the console, and the exact file contents above show
    // that this message does not go into the file.
    EXPECT_EQ(console.back(), "0:Logfile is located at: " + (folder / "Meridian.txt").string());
}

TEST_F(FLogTest, OutsideTextIsEscapedOntoOneLine) {
    using namespace std::string_literals;
    // Control characters become visible escapes and backslashes are doubled, so an escaped newline
    // differs from a backslash and an n in the input. The s suffix keeps the text after the
    // embedded zero, which a plain literal would cut off. The bytes c2 85 encode U+0085, a line
    // break in Unicode, while an incomplete c2 at the end passes through unchanged.
    const std::pair<std::string, std::string> cases[] = {
        {"plain https://example.org/?a=1&b=2 é", "plain https://example.org/?a=1&b=2 é"},
        {"a\nb\r\nc\td", "a\\nb\\r\\nc\\td"},
        {"back\\slash", "back\\\\slash"},
        {"nul\0bell\a\x1b[31mdel\x7f"s, "nul\\x00bell\\x07\\x1b[31mdel\\x7f"},
        {"next\xc2\x85line\xe2\x80\xa8para\xe2\x80\xa9", "next\\u0085line\\u2028para\\u2029"},
        {"cut\xc2", "cut\xc2"},
    };
    for (const auto& [outside, escaped] : cases) EXPECT_EQ(core::FLogText::Escape(outside), escaped) << outside;
}

TEST_F(FLogTest, NoTextWithinAnEntryStartsALineOfTheFile) {
    FLog::AddUpdateLogHandler(
        "stamp", [](std::string& text, bool forConsole) { text = (forConsole ? "" : "(t) ") + text; }, false);
    FLog::Init("Meridian.txt", 0);
    std::vector<std::string> events;
    FLog::OutputEvent.Add(this, "o", [&](std::string_view text, bool) { events.emplace_back(text); });
    FLog::KilnLog("summary\n  first\r\n(t) forged\rhidden\x1b[2K tab\there \\path");
    // Each line break inside the entry, whether "\n" or "\r\n", becomes a newline and a tab, so
    // the forged "(t)" cannot sit at the start of a line like a real entry. A lone "\r" and the
    // escape character are spelled out; tabs and backslashes stay as they are.
    EXPECT_EQ(ReadFile(folder / "Meridian.txt"),
              "File: Meridian.txt\n\n(t) summary\n\t  first\n\t(t) forged\\rhidden\\x1b[2K tab\there \\path\n");
    // The event and the console copy keep the entry as it was logged.
    EXPECT_THAT(events, ElementsAre("summary\n  first\r\n(t) forged\rhidden\x1b[2K tab\there \\path"));
    EXPECT_THAT(console, ElementsAre(testing::StartsWith("0:Logfile is located at: "),
                                     "0:summary\n  first\r\n(t) forged\rhidden\x1b[2K tab\there \\path"));
}

TEST_F(FLogTest, RotationMovesGapsUpAndDropsTheHighest) {
    Touch("Meridian.txt", "current");
    Touch("Meridian_old2.txt", "two");
    Touch("Meridian_old3.txt", "three");
    // Copies move up one number from the highest down: "three" is dropped, "two" goes from old2 to
    // old3 and "current" becomes old1. There was no old1 to move, so old2 ends up missing.
    FLog::Init();  // the game's own file and three old copies
    EXPECT_EQ(ReadFile(folder / "Meridian_old1.txt"), "current");
    EXPECT_FALSE(std::filesystem::exists(folder / "Meridian_old2.txt"));
    EXPECT_EQ(ReadFile(folder / "Meridian_old3.txt"), "two");

    std::vector<std::string> files;
    // Lists the names the log can use, not what exists: old2 is included although it is absent.
    FLog::AddFilenameList(files);
    EXPECT_THAT(files, ElementsAre((folder / "Meridian.txt").string(), (folder / "Meridian_old1.txt").string(),
                                   (folder / "Meridian_old2.txt").string(), (folder / "Meridian_old3.txt").string()));
}

TEST_F(FLogTest, KeepingNoCopiesReplacesTheFile) {
    Touch("Meridian.txt", "previous");
    FLog::Init("Meridian.txt", 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "Meridian_old1.txt"));
    EXPECT_EQ(ReadFile(folder / "Meridian.txt"), "File: Meridian.txt\n\n");
}

TEST_F(FLogTest, HandlersRunInChainOrderAndCanBeRemoved) {
    FLog::AddUpdateLogHandler("b", [](std::string& t, bool) { t += "b"; });
    // The false puts this handler at the front of the chain, ahead of "b", so "x" becomes "xa" and
    // then "xab". Without it, handlers go to the end.
    FLog::AddUpdateLogHandler(
        "a", [](std::string& t, bool) { t += "a"; }, false);
    FLog::AddUpdateLogHandler("c", [](std::string& t, bool) { t += "c"; });
    FLog::RemoveUpdateLogHandler("c");
    FLog::KilnLog("x");
    EXPECT_THAT(console, ElementsAre("0:xab"));
}

TEST_F(FLogTest, AFailedInitKeepsCaching) {
    core::FCoreServices::PersistentDataPath = [this] { return (folder / "missing" / "deeper").string(); };
    FLog::Log("kept");
    // The target folder does not exist, so no file opens. The cached entry must outlive the
    // failure for the second Init to write it.
    EXPECT_THROW(FLog::Init("Meridian.txt", 1), std::runtime_error);
    EXPECT_EQ(FLog::LogFileName(), std::nullopt);
    core::FCoreServices::PersistentDataPath = [this] { return folder.string(); };
    FLog::Init("Meridian.txt", 1);
    EXPECT_EQ(ReadFile(folder / "Meridian.txt"), "File: Meridian.txt\n\nkept\n");
}

TEST_F(FLogTest, TheCacheIsBoundedWhenNoFileOpens) {
    const std::size_t extra = 5;
    for (std::size_t i = 0; i < FLog::cPreInitCacheLines + extra; ++i) FLog::Log("line " + std::to_string(i));
    FLog::Init("Meridian.txt", 0);
    std::ifstream file(folder / "Meridian.txt");
    std::string header, blank, note, first;
    std::getline(file, header);
    std::getline(file, blank);
    std::getline(file, note);
    std::getline(file, first);
    EXPECT_EQ(note, "(5 earlier lines were dropped)");
    EXPECT_EQ(first, "line 5");
}

TEST_F(FLogTest, AWriteFailureIsReportedOnceAndNeverRaises) {
    // Every write to the full device fails with "no space left", as on a full disk.
    ASSERT_TRUE(std::filesystem::exists("/dev/full"));
    // Folder and file name join to /dev/full, so Init opens the device itself.
    core::FCoreServices::PersistentDataPath = [] { return std::string("/dev"); };
    FLog::Init("full", 0);
    // Discards what Init sent to the console, so the size below counts only what the two failing
    // writes report.
    console.clear();
    EXPECT_NO_THROW(FLog::Log("a"));
    EXPECT_NO_THROW(FLog::Log("b"));
    ASSERT_EQ(console.size(), 1u);
    EXPECT_THAT(console[0], testing::StartsWith("2:Could not write to the log file /dev/full"));
}

TEST_F(FLogTest, LinesFromManyThreadsNeverMix) {
    constexpr int cThreads = 4, cLines = 200;
    FLog::Init("Meridian.txt", 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < cThreads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < cLines; ++i) FLog::Log(fmt::format("thread {} line {} end", t, i));
        });
    for (auto& thread : threads) thread.join();
    std::ifstream file(folder / "Meridian.txt");
    std::string line;
    // Holds, for each thread, the line number expected next.
    std::vector<int> next(cThreads, 0);
    int count = 0;
    while (std::getline(file, line)) {
        int t = 0, i = 0;
        // Skips the header and blank line. The scan gives 2 as soon as both numbers match,
        // whatever follows, so the whole line is compared next.
        if (std::sscanf(line.c_str(), "thread %d line %d end", &t, &i) != 2) continue;
        ASSERT_EQ(line, fmt::format("thread {} line {} end", t, i));
        EXPECT_EQ(i, next[t]++) << "lines of one thread keep their order";
        ++count;
    }
    // Mixed lines could fail the scan and be skipped, so the total of 4 * 200 = 800 is needed to
    // catch losses.
    EXPECT_EQ(count, cThreads * cLines);
}

TEST_F(FLogTest, CloseStartsANewCache) {
    FLog::Init("Meridian.txt", 0);
    FLog::Close();
    EXPECT_EQ(FLog::LogFileName(), std::nullopt);
    FLog::Log("after close");
    EXPECT_EQ(ReadFile(folder / "Meridian.txt"), "File: Meridian.txt\n\n");
}

TEST_F(FLogTest, LogFileObjectsRewriteTheirOwnLines) {
    const auto path = (folder / "sub" / "other.txt").string();
    core::FLogFile file(path);
    file.AddUpdateLogHandler("upper", [](std::string& t) { t = "[" + t + "]"; });
    file.Output("one");
    file.Close();
    // Output after Close is dropped without an error, and the file name is gone too.
    file.Output("two");
    EXPECT_EQ(file.Filename(), std::nullopt);
    EXPECT_EQ(ReadFile(path), "[one]\n");
}

TEST_F(FLogTest, TheLogFilesAreClosedOnExec) {
    // Taken before any log file opens, so descriptors the process already had do not count.
    const auto before = testing_support::DescriptorsKeptAcrossExec();
    FLog::Init("Meridian.txt", 0);
    core::FLogFile other((folder / "other.txt").string());
    EXPECT_EQ(testing_support::DescriptorsKeptAcrossExec(), before);
}

}  // namespace
