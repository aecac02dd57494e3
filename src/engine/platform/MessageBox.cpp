#include "engine/platform/MessageBox.h"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <string_view>

#include "engine/platform/Application.h"

namespace engine {
namespace {

/// The first argument of the program's run that shows a box; the title and the text follow.
constexpr std::string_view cBoxRunMarker = "--message-box-for-the-game";
constexpr int cBoxNotShownExit = 1;
/// The box's process could not run the program (as a shell says of a command it could not run).
constexpr int cOwnRunNotStartedExit = 127;

bool sServedByOwnRun = false;
pid_t sBoxRun = 0;

MessageBox::Shower& Replacement() {
    static MessageBox::Shower shower;
    return shower;
}

/// The box's process: it ends by the signals that the game only notes, in a process group of its own, so that
/// the game can end it together with whatever it starts, and it ends with the game, however the game ends. Its
/// exit code says whether the box could be shown; `reportFd` stays open until it has ended, whatever program it
/// runs.
[[noreturn]] void RunBoxProcess(const std::function<bool()>& show, int reportFd, pid_t game) {
    // Kept across the exec. The game may have ended before it was asked for: then nobody waits for the box.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != game) _exit(cBoxNotShownExit);
    // Whatever the game's other threads had open at the fork (streams cannot ask to be closed on exec) stays out
    // of the box's program; only the report is kept.
    close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
    fcntl(reportFd, F_SETFD, 0);
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    setpgid(0, 0);
    bool shown = false;
    try {
        shown = show();
    } catch (...) {
    }
    _exit(shown ? 0 : cBoxNotShownExit);  // the copy of the game runs none of the game's clean-up
}

void ReadAway(int fd) {
    char bytes[64];
    while (read(fd, bytes, sizeof bytes) > 0) {
    }
}

/// Waits until the box's process has ended, or a termination signal comes: true for the signal.
bool TerminatedWhileWaiting(int reportFd) {
    const int wakeFd = Application::TerminationWakeFd();
    for (;;) {
        if (Application::TerminationPending()) return true;
        pollfd watched[] = {{reportFd, POLLIN, 0}, {wakeFd, POLLIN, 0}};
        const int ready = poll(watched, wakeFd >= 0 ? 2 : 1, -1);
        if (ready < 0 && errno != EINTR) return false;
        if (watched[0].revents != 0) return false;
        if (wakeFd >= 0 && watched[1].revents != 0) ReadAway(wakeFd);
    }
}

/// How the box's process ended, once it has, when no signal came meanwhile.
MessageBox::Outcome Collect(pid_t box) {
    int status = 0;
    pid_t done = 0;
    do {
        done = waitpid(box, &status, 0);
    } while (done < 0 && errno == EINTR);
    if (done != box || !WIFEXITED(status)) return MessageBox::Outcome::Unshown;
    if (WEXITSTATUS(status) == cOwnRunNotStartedExit) return MessageBox::Outcome::NotStarted;
    return WEXITSTATUS(status) == 0 ? MessageBox::Outcome::Answered : MessageBox::Outcome::Unshown;
}

bool ShowDesktopBox(const std::string& title, const std::string& text, SDL_Window* parent) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), parent) == 0;
}

/// Replaces the box's process with a run of the program of its own, which shares nothing of the game's SDL: in
/// a copy of the game, SDL would go back to the game's window after the box over the game's connection to the
/// display and put the game's count of its requests out of step. Where the program cannot be run (no /proc, an
/// argument too long for the system), the process ends with its own code and the game shows the box itself.
[[noreturn]] void RunOwnProgram(const std::string& title, const std::string& text) {
    // Runs in the copy of the game that `ShowApart` makes, where another thread of the game may have held the
    // heap's lock at the copy: nothing here allocates. The marker is a literal, so it ends in a zero.
    const char* arguments[] = {"meridian", cBoxRunMarker.data(), title.c_str(), text.c_str(), nullptr};
    execv("/proc/self/exe", const_cast<char* const*>(arguments));
    _exit(cOwnRunNotStartedExit);
}

/// The desktop's box may be put up by a child of the box's run (SDL's does so): like the run, such a child ends
/// with its parent, however the parent ends.
void EndChildrenWithTheBoxRun() {
    sBoxRun = getpid();
    pthread_atfork(nullptr, nullptr, [] {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != sBoxRun) _exit(cBoxNotShownExit);
    });
}

/// The box in the game's own process: a test's where one is set, else the desktop's, over the game's window.
MessageBox::Outcome ShowHere(const std::string& title, const std::string& text) {
    if (const MessageBox::Shower shower = Replacement()) {
        shower(title, text);
        return MessageBox::Outcome::Answered;
    }
    return ShowDesktopBox(title, text, SDL_GL_GetCurrentWindow()) ? MessageBox::Outcome::Answered
                                                                  : MessageBox::Outcome::Unshown;
}

}  // namespace

MessageBox::Outcome MessageBox::ShowError(const std::string& title, const std::string& text) {
    Outcome outcome = Outcome::NotStarted;
    if (sServedByOwnRun) outcome = ShowApart([&]() -> bool { RunOwnProgram(title, text); });
    if (outcome == Outcome::NotStarted) outcome = ShowHere(title, text);
    if (outcome == Outcome::Unshown) std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    return outcome;
}

void MessageBox::SetShower(Shower shower) {
    Replacement() = std::move(shower);
}

MessageBox::Outcome MessageBox::ShowApart(const std::function<bool()>& show) {
    int report[2];
    // `show` may replace the program: it never runs in the game's own process.
    if (pipe2(report, O_CLOEXEC) != 0) return Outcome::NotStarted;
    const pid_t game = getpid();
    const pid_t box = fork();
    if (box < 0) {
        close(report[0]);
        close(report[1]);
        return Outcome::NotStarted;
    }
    if (box == 0) {
        close(report[0]);
        RunBoxProcess(show, report[1], game);
    }
    close(report[1]);
    setpgid(box, box);  // as the box's process does itself, whichever comes first

    const bool terminated = TerminatedWhileWaiting(report[0]);
    if (terminated && kill(-box, SIGKILL) != 0) kill(box, SIGKILL);
    const Outcome ended = Collect(box);
    close(report[0]);
    return terminated ? Outcome::Interrupted : ended;
}

std::optional<int> MessageBox::ServeIfAsked(int argc, char** argv) {
    constexpr int cBoxRunArguments = 4;
    if (argc == cBoxRunArguments && argv[1] == cBoxRunMarker) {
        EndChildrenWithTheBoxRun();
        return ShowDesktopBox(argv[2], argv[3], nullptr) ? 0 : cBoxNotShownExit;
    }
    sServedByOwnRun = true;
    return std::nullopt;
}

}  // namespace engine
