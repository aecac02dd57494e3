#include "engine/platform/MessageBox.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>

#include "engine/platform/Application.h"

namespace engine {
namespace {

constexpr char cBoxShown = 1;
constexpr char cBoxNotShown = 0;

MessageBox::Shower& Replacement() {
    static MessageBox::Shower shower;
    return shower;
}

/// The descriptor of the window's connection to the X server, -1 when there is none.
int DisplayConnectionOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info)) return -1;
#if defined(SDL_VIDEO_DRIVER_X11)
    if (info.subsystem == SDL_SYSWM_X11) return ConnectionNumber(info.info.x11.display);
#endif
    return -1;
}

/// The box's process is a copy of the game's and holds the window's connection too. The box opens a connection of
/// its own, but around it SDL hands the focus back to the game's window, and a request written on the shared
/// connection would put the game's count of its requests out of step with the server's: such writes go nowhere.
void KeepOffTheGamesConnection(int connection) {
    if (connection < 0) return;
    const int nowhere = open("/dev/null", O_RDWR | O_CLOEXEC);
    if (nowhere >= 0) dup2(nowhere, connection);
}

/// The box's process: it ends by the signals that the game only notes, in a process group of its own, so that
/// the game can end it together with whatever it starts; it reports whether the box could be shown.
[[noreturn]] void RunBoxProcess(const std::function<bool()>& show, int reportFd) {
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
    const char report = shown ? cBoxShown : cBoxNotShown;
    (void)!write(reportFd, &report, 1);
    _exit(0);  // the copy of the game runs none of the game's clean-up
}

void ReadAway(int fd) {
    char bytes[64];
    while (read(fd, bytes, sizeof bytes) > 0) {
    }
}

/// Waits until the box's process reports or ends, or a termination signal comes: true for the signal.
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

MessageBox::Outcome ReportedOutcome(int reportFd) {
    char report = cBoxNotShown;
    ssize_t got = 0;
    do {
        got = read(reportFd, &report, 1);
    } while (got < 0 && errno == EINTR);
    return got == 1 && report == cBoxShown ? MessageBox::Outcome::Answered : MessageBox::Outcome::Unshown;
}

void Collect(pid_t box) {
    int status = 0;
    while (waitpid(box, &status, 0) < 0 && errno == EINTR) {
    }
}

MessageBox::Outcome ShowHere(const std::function<bool()>& show) {
    return show() ? MessageBox::Outcome::Answered : MessageBox::Outcome::Unshown;
}

}  // namespace

MessageBox::Outcome MessageBox::ShowError(const std::string& title, const std::string& text) {
    if (const Shower shower = Replacement()) {
        shower(title, text);
        return Outcome::Answered;
    }
    // The window is the box's parent when there is one: the box then stands over it.
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    const int connection = DisplayConnectionOf(window);
    const Outcome outcome = ShowApart([&] {
        KeepOffTheGamesConnection(connection);
        return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), window) == 0;
    });
    if (outcome == Outcome::Unshown) std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    return outcome;
}

void MessageBox::SetShower(Shower shower) {
    Replacement() = std::move(shower);
}

MessageBox::Outcome MessageBox::ShowApart(const std::function<bool()>& show) {
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return ShowHere(show);
    const pid_t box = fork();
    if (box < 0) {
        close(report[0]);
        close(report[1]);
        return ShowHere(show);
    }
    if (box == 0) {
        close(report[0]);
        RunBoxProcess(show, report[1]);
    }
    close(report[1]);
    setpgid(box, box);  // as the box's process does itself, whichever comes first

    const bool terminated = TerminatedWhileWaiting(report[0]);
    const Outcome outcome = terminated ? Outcome::Interrupted : ReportedOutcome(report[0]);
    if (terminated && kill(-box, SIGKILL) != 0) kill(box, SIGKILL);
    Collect(box);
    close(report[0]);
    return outcome;
}

}  // namespace engine
