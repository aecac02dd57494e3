#pragma once

#include <functional>
#include <optional>
#include <string>

namespace engine {

/// The plain message box of the desktop, for what the player must read when the game has nothing of its own left
/// to draw it with. It waits for the player's answer, or for SIGTERM or SIGINT, which take it down: the game is
/// ending either way.
class MessageBox {
public:
    using Shower = std::function<void(const std::string& title, const std::string& text)>;

    /// How a box ended.
    enum class Outcome {
        Answered,     // the player pressed OK or closed it
        Interrupted,  // SIGTERM or SIGINT came while it was up; the application's loop acts on the signal next
        Unshown,      // no box could be put up
        NotStarted,   // the box's process could not be made, or could not run the box's program
    };

    /// Shows an error box and waits for it. In the program, the box is a window of its own, which a run of the
    /// program of its own puts up (see `ServeIfAsked`); where that run cannot be started, and in a test, the box
    /// is shown in the calling process, over the game's window when there is one. Where no box can be shown, the
    /// text goes to the standard error. Never gives `NotStarted`.
    static Outcome ShowError(const std::string& title, const std::string& text);
    /// Puts another in place of the desktop's box in the game's own process (a test's); null restores it.
    static void SetShower(Shower shower);

    /// Runs `show`, which puts a box up and gives whether it could, in a process of its own, and waits for it to
    /// end or for a termination signal, which ends that process and whatever it started. The desktop's box runs
    /// its own loop, which no signal handler of the game's reaches. The process ends with the game, however the
    /// game ends. `show` may replace the process's program; the program's exit code 127 gives `NotStarted`.
    static Outcome ShowApart(const std::function<bool()>& show);

    /// For `main`, first of all: when this run of the program is the one that puts a box up for the game, shows
    /// it and gives the exit code. Otherwise gives none, and from then on the program's boxes are shown by a run
    /// of its own, which holds nothing of the game's window or display. Elsewhere (a test) a box is shown in
    /// the calling process.
    static std::optional<int> ServeIfAsked(int argc, char** argv);
};

}  // namespace engine
