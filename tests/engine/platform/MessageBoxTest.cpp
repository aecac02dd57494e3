#include "engine/platform/MessageBox.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <functional>
#include <ostream>
#include <string>

#include "engine/platform/Application.h"
#include "support/CapturedLog.h"
#include "support/Headless.h"

namespace engine {

void PrintTo(MessageBox::Outcome outcome, std::ostream* out) {
    constexpr const char* cNames[] = {"Answered", "Interrupted", "Unshown", "NotStarted"};
    *out << cNames[static_cast<int>(outcome)];
}

}  // namespace engine

namespace {

using engine::Application;
using engine::MessageBox;
using Outcome = MessageBox::Outcome;

/// Only against a real hang: a box that nobody answers stays up this long before it gives up by itself.
constexpr int cHangGuardMilliseconds = 30'000;

/// A box that nobody answers. Once it gives up it writes to `outlived`, which tells the test that it was left up.
bool UnansweredBox(int outlived) {
    poll(nullptr, 0, cHangGuardMilliseconds);
    const char left = 1;
    (void)!write(outlived, &left, 1);
    return true;
}

class MessageBoxTest : public testing_support::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        ASSERT_EQ(pipe(mOutlived), 0);
    }
    void TearDown() override {
        close(mOutlived[0]);
        close(mOutlived[1]);
        HeadlessFixture::TearDown();
    }

    /// Whether a process of the box outlived it, learnt once every process holding the pipe has ended; then a
    /// fresh pipe for the next box.
    bool AnyBoxLeftUp() {
        close(mOutlived[1]);
        char left = 0;
        const bool leftUp = read(mOutlived[0], &left, 1) > 0;
        close(mOutlived[0]);
        EXPECT_EQ(pipe(mOutlived), 0);
        return leftUp;
    }

    int mOutlived[2] = {-1, -1};
};

TEST_F(MessageBoxTest, ATerminationSignalTakesTheBoxDownAndTheGameEndsAsARefusal) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        if (!Application::IsRunning()) {
            testing_support::ResetEngine();
            ASSERT_TRUE(Application::Start({.window = {}, .openDisplay = false}, nullptr));
        }
        testing_support::CapturedLog log;
        const pid_t game = getpid();
        const int outlived = mOutlived[1];
        // Like the desktop's box, this one waits in a process of its own that it started, and the signal comes
        // while it is up.
        const Outcome outcome = MessageBox::ShowApart([game, signal, outlived] {
            if (fork() == 0) _exit(UnansweredBox(outlived) ? 0 : 1);
            kill(game, signal);
            return UnansweredBox(outlived);
        });
        EXPECT_EQ(outcome, Outcome::Interrupted);
        EXPECT_FALSE(AnyBoxLeftUp());

        // What the refusal does after its box: the loop then acts on the signal and keeps the refusal's code.
        Application::Quit(1);
        EXPECT_EQ(Application::Run(), 1);
        EXPECT_EQ(
            log.CountContaining(signal == SIGTERM ? "Application: SIGTERM received" : "Application: SIGINT received"),
            1u);
    }
}

TEST_F(MessageBoxTest, TheBoxSaysHowItEnded) {
    struct Case {
        const char* what;
        bool signalledBefore;
        std::function<bool(int outlived)> box;
        Outcome expected;
    };
    const Case cases[] = {
        {"answered", false, [](int) { return true; }, Outcome::Answered},
        {"no box could be shown", false, [](int) { return false; }, Outcome::Unshown},
        {"its process died", false, [](int) -> bool { _exit(3); }, Outcome::Unshown},
        {"its program could not be run", false, [](int) -> bool { _exit(127); }, Outcome::NotStarted},
        {"the game was already ending", true, UnansweredBox, Outcome::Interrupted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.signalledBefore) std::raise(SIGTERM);
        const int outlived = mOutlived[1];
        EXPECT_EQ(MessageBox::ShowApart([&c, outlived] { return c.box(outlived); }), c.expected);
        EXPECT_FALSE(AnyBoxLeftUp());
    }
}

// A file another thread of the game holds open at the fork, opened without close-on-exec as a stream is, stays out
// of the box's program; only the report reaches it.
TEST_F(MessageBoxTest, TheBoxsProgramInheritsNoneOfTheGamesFiles) {
    int held[2];
    ASSERT_EQ(pipe(held), 0);
    const int heldFd = held[0];
    const Outcome outcome = MessageBox::ShowApart([heldFd] { return (fcntl(heldFd, F_GETFD) & FD_CLOEXEC) != 0; });
    EXPECT_EQ(outcome, Outcome::Answered) << "the held file would reach the box's program";
    EXPECT_EQ(fcntl(heldFd, F_GETFD) & FD_CLOEXEC, 0) << "and the game's own stays as it was";
    close(held[0]);
    close(held[1]);
}

TEST_F(MessageBoxTest, TheBoxEndsWithTheGameHoweverTheGameEnds) {
    // The box's process, orphaned, comes back to this one, which can then wait for its end without a clock.
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    for (const int signal : {SIGKILL, SIGHUP}) {
        SCOPED_TRACE(signal);
        int boxPid[2];
        ASSERT_EQ(pipe(boxPid), 0);
        const pid_t game = fork();
        if (game == 0) {
            std::signal(SIGHUP, SIG_DFL);
            const int outlived = mOutlived[1];
            const int told = boxPid[1];
            MessageBox::ShowApart([told, outlived] {
                const pid_t box = getpid();
                (void)!write(told, &box, sizeof box);
                return UnansweredBox(outlived);
            });
            _exit(0);
        }
        close(boxPid[1]);
        pid_t box = 0;
        ASSERT_EQ(read(boxPid[0], &box, sizeof box), static_cast<ssize_t>(sizeof box));
        close(boxPid[0]);

        kill(game, signal);
        int status = 0;
        ASSERT_EQ(waitpid(game, &status, 0), game);
        ASSERT_EQ(waitpid(box, &status, 0), box);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the box ended with status " << status;
        EXPECT_FALSE(AnyBoxLeftUp());
    }
    prctl(PR_SET_CHILD_SUBREAPER, 0);
}

/// What a program that shows its boxes as the game does printed and how it ended, run with no display.
struct BoxRun {
    std::string printed;
    int status = -1;
};

BoxRun RunBoxProgram(std::size_t letters) {
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY '" MERIDIAN_BOX_RUN_PROGRAM "' Damaged " +
                                std::to_string(letters) + " 2>/dev/null";
    BoxRun run;
    std::FILE* out = popen(command.c_str(), "r");
    if (!out) return run;
    char block[256];
    while (std::fgets(block, sizeof block, out)) run.printed += block;
    run.status = pclose(out);
    return run;
}

TEST(MessageBoxOwnRunTest, TheBoxIsShownByARunOfItsOwnAndByTheGameWhereThatRunCannotStart) {
    struct Case {
        const char* what;
        std::size_t letters;
        const char* printed;
    };
    // A single argument longer than the system takes (32 pages) makes the run of the box's program fail.
    constexpr std::size_t cLongerThanAnArgument = 200'000;
    const Case cases[] = {
        {"its own run, which finds no display", 40, "Unshown\n"},
        {"a text the run cannot be given", cLongerThanAnArgument,
         "shown in the program's own process: Damaged\nAnswered\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BoxRun run = RunBoxProgram(c.letters);
        EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.status;
        EXPECT_EQ(run.printed, c.printed);
    }
}

}  // namespace
