#include "engine/platform/MessageBox.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <ostream>
#include <string>

#include "engine/platform/Application.h"
#include "support/CapturedLog.h"
#include "support/Headless.h"

namespace engine {

void PrintTo(MessageBox::Outcome outcome, std::ostream* out) {
    constexpr const char* cNames[] = {"Answered", "Interrupted", "Unshown"};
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

}  // namespace
