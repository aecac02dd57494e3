#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "core/FCoreUtil.h"
#include "core/ReportCapture.h"
#include "engine/platform/ChildProcess.h"
#include "support/TempFolder.h"
#include "support/WaitUntilDone.h"

namespace {

using core::FCoreUtil;

/// Lines that callbacks on several threads hand in.
class Lines {
public:
    FCoreUtil::LineFunc Collector() {
        return [this](const std::string& line) {
            std::lock_guard lock(mLock);
            mLines.push_back(line);
        };
    }
    std::vector<std::string> Get() const {
        std::lock_guard lock(mLock);
        return mLines;
    }

private:
    mutable std::mutex mLock;
    std::vector<std::string> mLines;
};

/// Children of this process that have ended and not been collected, as the system lists them.
int ZombieChildren() {
    const std::string parent = std::to_string(getpid());
    int zombies = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream stat(entry.path() / "stat");
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        // "pid (name) state ppid ...": the name may hold spaces and parentheses, the state follows the last ')'.
        const auto close = text.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream rest(text.substr(close + 1));
        std::string state;
        std::string ppid;
        rest >> state >> ppid;
        if (state == "Z" && ppid == parent) ++zombies;
    }
    return zombies;
}

class ExternalProcessTest : public ReportCapture {};

TEST_F(ExternalProcessTest, ArgumentsSplitAsAShellSplitsThem) {
    struct Case {
        std::string text;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {"", {}},
        {"  -a  b\tc ", {"-a", "b", "c"}},
        {R"(-c 'echo "$HOME" \x')", {"-c", R"(echo "$HOME" \x)"}},
        {R"("two words" "" a\ b)", {"two words", "", "a b"}},
        {R"("say \"hi\"" x"y"z)", {R"(say "hi")", "xyz"}},
    };
    for (const Case& c : cases) EXPECT_EQ(FCoreUtil::SplitArguments(c.text), c.words) << c.text;
    EXPECT_THROW(FCoreUtil::SplitArguments("'open"), std::invalid_argument);
}

TEST_F(ExternalProcessTest, LargeOutputOnBothStreamsArrivesWhole) {
    std::optional<std::string> output;
    std::optional<std::string> errors;
    const int code = FCoreUtil::ExecuteWithOutput(
        "sh", R"(-c 'head -c 3000000 /dev/zero | tr "\0" a; head -c 2000000 /dev/zero | tr "\0" b >&2; exit 4')",
        output, errors);
    EXPECT_EQ(code, 4);
    ASSERT_TRUE(output && errors);
    EXPECT_EQ(output->size(), 3000000u);
    EXPECT_EQ(errors->size(), 2000000u);
    EXPECT_EQ(output->find_first_not_of('a'), std::string::npos);
    EXPECT_EQ(errors->find_first_not_of('b'), std::string::npos);
}

TEST_F(ExternalProcessTest, AProgramNobodyWaitsForIsCollectedWhenItEnds) {
    FCoreUtil::Execute("sleep", "0.1", false);
    EXPECT_EQ(engine::ChildProcess::UncollectedCount(), 1u);
    // Once it has ended it is collected: it must not be left behind as a zombie.
    EXPECT_TRUE(testing_support::WaitUntilDone(
        [] { return engine::ChildProcess::UncollectedCount() == 0 && ZombieChildren() == 0; }));
    EXPECT_EQ(engine::ChildProcess::UncollectedCount(), 0u);
    EXPECT_EQ(ZombieChildren(), 0);
}

TEST_F(ExternalProcessTest, AProgramThatCannotStartGivesMinusOneAndOneError) {
    EXPECT_EQ(FCoreUtil::ExecuteWithWindow("no-such-program-for-meridian", "--now"), -1);
    ASSERT_EQ(Texts("error").size(), 1u);
    EXPECT_TRUE(Texts("error")[0].starts_with("Failed to execute 'no-such-program-for-meridian --now':"))
        << Texts("error")[0];

    std::optional<std::string> output = "stale";
    std::optional<std::string> errors = "stale";
    EXPECT_EQ(FCoreUtil::ExecuteWithOutput("no-such-program-for-meridian", "", output, errors), -1);
    EXPECT_FALSE(output || errors);
    EXPECT_EQ(FCoreUtil::ExecuteWithWindow("sh", "-c 'exit 9'"), 9);
}

TEST_F(ExternalProcessTest, CapturedLinesGoToTheirCallbacks) {
    Lines out;
    Lines err;
    const int code = FCoreUtil::ExecuteWithCapture("sh", R"(-c 'printf "one\r\ntwo\n\nlast"; echo oops >&2; exit 3')",
                                                   out.Collector(), err.Collector());
    EXPECT_EQ(code, 3);
    EXPECT_EQ(out.Get(), (std::vector<std::string>{"one", "two", "", "last"}));
    EXPECT_EQ(err.Get(), std::vector<std::string>{"oops"});
    EXPECT_EQ(Texts("log").at(0),
              R"(ExecuteWithCapture: command=sh, arguments=-c 'printf "one\r\ntwo\n\nlast"; echo oops >&2; exit 3')");
}

TEST_F(ExternalProcessTest, TheFollowedLogIsReadToItsEndAfterTheProgramEnds) {
    const testing_support::TempFolder folder("capture");
    const std::string logFile = (folder.Path() / "tool.log").string();
    folder.Write("tool.log", "left over from an earlier run\r\n");
    Lines out;
    Lines err;
    const std::string script = "-c 'printf \"a\\r\\n\" > " + logFile +
                               "; sleep 0.1; printf \"\\r\\nb\\nc\\r\\nlast\" >> " + logFile + "; echo done'";
    EXPECT_EQ(FCoreUtil::ExecuteWithCapture("sh", script, logFile, out.Collector(), err.Collector()), 0);
    std::vector<std::string> lines = out.Get();
    const auto done = std::find(lines.begin(), lines.end(), "done");
    ASSERT_NE(done, lines.end());
    lines.erase(done);
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "", "b", "c", "last"}));
    EXPECT_TRUE(Texts("error").empty());

    EXPECT_EQ(FCoreUtil::ExecuteWithCapture("sh", "-c true", (folder.Path() / "never.log").string(), out.Collector(),
                                            err.Collector()),
              -1);
    ASSERT_EQ(Texts("error").size(), 1u);
    EXPECT_NE(Texts("error")[0].find("without writing"), std::string::npos);
}

}  // namespace
