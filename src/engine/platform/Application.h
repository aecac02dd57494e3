#pragma once

#include <string>

#include "engine/platform/DisplayBackend.h"
#include "engine/platform/FramePacer.h"

namespace engine {

/// The running game as the operating system sees it: it opens the display, runs frames until asked to stop, tells
/// components when it is paused, resumed, focused and quitting, and shuts down so that progress is saved. Closing
/// the window, SIGTERM and SIGINT all end it the same way: pause, then quit, then destroy.
class Application {
public:
    struct Setup {
        DisplayOptions window;
        /// Without a display the loop runs on input alone (the headless harness).
        bool openDisplay = true;
        /// Null: the machine's steady clock.
        Clock* clock = nullptr;
    };

    /// Starts input, opens the display, installs the signal handlers and fills the frame's input hook. On failure
    /// gives false and SDL's or the display's reason.
    static bool Start(const Setup& setup, std::string* error);
    /// Runs frames until quit is asked for, then shuts down; gives the exit code.
    static int Run();
    /// One pass of the loop: a frame measured on the clock, then the sleep that holds the frame rate.
    static void RunFrame();
    /// One frame of a given length with no sleep, for a stepped clock.
    static void StepFrame(double measuredSeconds);
    /// Pause (unless already paused), quit, destroy; then the display closes. Safe to call twice.
    static void Shutdown();

    /// Asks the loop to end after the current frame; code may call it at any time. A non-zero exit code (the game
    /// could not go on) is what `Run` gives, whatever later asks to quit.
    static void Quit(int exitCode = 0);
    static bool QuitRequested();
    /// The code `Run` will give: the first non-zero one asked for, else 0.
    static int ExitCode() { return sExitCode; }
    static bool IsRunning() { return sRunning; }
    static bool IsPaused() { return sPaused; }
    static bool IsFocused() { return sFocused; }

    /// Whether SIGTERM or SIGINT has come and the loop has not yet acted on it.
    static bool TerminationPending();
    /// Becomes readable when SIGTERM or SIGINT comes, so that code that waits outside the loop (a message box)
    /// can stop waiting; -1 while no handler is installed. A byte left in it may be from a signal already acted
    /// on: read it away and ask `TerminationPending`.
    static int TerminationWakeFd();

    /// The window went to or came back from the background.
    static void SetPaused(bool paused);
    static void SetFocused(bool focused);

private:
    static void InstallSignalHandlers();
    static void RestoreSignalHandlers();
    static void CheckSignals();

    static inline bool sRunning = false;
    static inline bool sQuit = false;
    static inline int sExitCode = 0;
    static inline bool sPaused = false;
    static inline bool sFocused = false;
    static inline bool sOwnsDisplay = false;
    static inline Clock* sClock = nullptr;
    static inline double sLastFrameStart = 0.0;
    static inline bool sFirstFrame = true;
    static inline FramePacer sPacer;
};

}  // namespace engine
