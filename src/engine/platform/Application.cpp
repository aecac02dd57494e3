/*
 * Takes the process from start to quit: it brings up input and the display, repeats frames at a
 * held rate, and tears everything down in a fixed order. A termination signal only sets a flag and
 * writes a byte to a pipe; the loop looks at the flag before and after each frame and turns it
 * into an ordinary quit. All state is static, so there is one application per process, and Start
 * has to succeed before frames can run.
 */
#include "engine/platform/Application.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "engine/Frame.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Task.h"
#include "engine/Time.h"
#include "engine/audio/AudioDevice.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/platform/InputPump.h"
#include "engine/platform/Screen.h"
#include "engine/resources/Preferences.h"
#include "engine/tween/TweenEngine.h"

namespace engine {
namespace {

// Of a type that a signal handler may write; it holds the signal's number until CheckSignals
// clears it.
volatile std::sig_atomic_t sSignalled = 0;
/// The pipe that the handler writes a byte into; made once, kept for the life of the process.
int sWakeRead = -1;
volatile std::sig_atomic_t sWakeWrite = -1;

// What the two signals did before, kept so that Shutdown can put it back.
struct sigaction sPreviousTerm {};
struct sigaction sPreviousInt {};

extern "C" void OnTerminationSignal(int signal) {
    sSignalled = signal;
    // The write may change errno, and the interrupted code may be just about to read its own.
    const int savedErrno = errno;
    const char wake = 0;
    if (sWakeWrite >= 0) (void)!write(sWakeWrite, &wake, 1);  // a full pipe already wakes its reader
    errno = savedErrno;
}

void MakeWakePipe() {
    if (sWakeRead >= 0) return;
    int ends[2];
    // Non-blocking, so the handler cannot stall on a full pipe; close-on-exec, so started programs
    // do not inherit it. If this fails both ends stay -1 and signals are still noticed through the
    // flag.
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;
    sWakeRead = ends[0];
    sWakeWrite = ends[1];
}

void FlushPreferences(const char* when) {
    if (!Preferences::Save()) Log::Error("the preferences could not be written on {}", when);
}

}  // namespace

bool Application::Start(const Setup& setup, std::string* error) {
    if (sRunning) return true;
    std::string reason;
    if (!InputPump::Start(&reason)) {
        if (error) *error = "input cannot start: " + reason;
        return false;
    }
    Screen::SetRequested(setup.window);
    if (setup.openDisplay) {
        DisplayBackend& display = DisplayBackend::Current();
        if (!display.open || !display.open(setup.window, &reason)) {
            // Input is already running here, so a failed display has to undo it before giving up.
            InputPump::Stop();
            if (error) *error = "no display: " + reason;
            return false;
        }
        sOwnsDisplay = true;
    }
    InputPump::SetWindowHandlers({
        .closeRequested = [] { Quit(); },
        .pause = [](bool paused) { SetPaused(paused); },
        .focus = [](bool focused) { SetFocused(focused); },
    });
    Frame::GetHooks().pollInput = [] { Log::Guarded("input", [] { InputPump::Poll(); }); };
    sClock = setup.clock ? setup.clock : &Clock::Steady();
    sRunning = true;
    sQuit = false;
    sExitCode = 0;
    sPaused = false;
    sFocused = false;  // until the window system says it has focus, as a phone reports it at start
    sFirstFrame = true;
    sPacer.Restart();
    // Cleared before the handlers go in; the other way round, a signal arriving in between would
    // be lost.
    sSignalled = 0;
    InstallSignalHandlers();
    Log::Info("Application: started");
    return true;
}

int Application::Run() {
    while (sRunning && !QuitRequested()) RunFrame();
    Shutdown();
    return sExitCode;
}

void Application::RunFrame() {
    const double start = sClock->Now();
    // Measured from start to start, so the sleep counts too: starts at 10.000 and 10.016 give
    // 0.016. The first frame has no earlier start and takes the fixed step.
    const double measured = sFirstFrame ? Time::cFixedDelta : start - sLastFrameStart;
    sFirstFrame = false;
    sLastFrameStart = start;
    StepFrame(measured);
    if (QuitRequested()) return;
    const DisplayBackend& display = DisplayBackend::Current();
    const double pacedRate = sOwnsDisplay && display.pacedRate ? display.pacedRate() : 0.0;
    sPacer.EndFrame(*sClock, Screen::TargetFrameRate(), pacedRate);
}

void Application::StepFrame(double measuredSeconds) {
    CheckSignals();
    if (QuitRequested()) return;
    Log::Guarded("frame", [measuredSeconds] { Frame::Run(measuredSeconds); });
    // A signal that came during the frame is seen here, so that RunFrame skips the sleep and the
    // loop ends at once.
    CheckSignals();
}

void Application::Shutdown() {
    if (!sRunning) return;
    CheckSignals();  // one that came while something outside the loop waited (a message box)
    // A second Ctrl+C while saving ends the program at once; the preference file is replaced whole or not at all.
    RestoreSignalHandlers();
    // Must come while sRunning is still true, since SetPaused does nothing otherwise. Preferences
    // are saved here and again after the quit broadcast, which may have changed them.
    SetPaused(true);
    Log::Info("Application: quit");
    Component::BroadcastQuit();
    FlushPreferences("quit");

    Log::Info("Application: destroy");
    Log::Guarded("destroy", [] {
        // Pending tasks and tweens go first, then the objects, and the audio device and physics
        // world only once the objects are gone.
        TaskScheduler::Clear();
        TweenEngine::Clear();
        GameObject::DestroyAll();
        Object::FreePending();
        AudioDevice::Close();
        Physics3D::Shutdown();
    });

    Frame::GetHooks().pollInput = nullptr;
    InputPump::SetWindowHandlers({});
    if (sOwnsDisplay && DisplayBackend::Current().close) DisplayBackend::Current().close();
    sOwnsDisplay = false;
    InputPump::Stop();
    sRunning = false;
    Log::Info("Application: ended");
}

void Application::Quit(int exitCode) {
    sQuit = true;
    // The first non-zero code stays: Quit(0), Quit(3), Quit(5) ends with 3.
    if (sExitCode == 0) sExitCode = exitCode;
}

bool Application::QuitRequested() {
    return sQuit;
}

void Application::SetPaused(bool paused) {
    if (paused == sPaused || !sRunning) return;
    sPaused = paused;
    Log::Info(paused ? "Application: pause" : "Application: resume");
    Component::BroadcastPause(paused);
    // Saved after the broadcast, so that what components store on being paused is written too.
    if (paused) FlushPreferences("pause");
}

void Application::SetFocused(bool focused) {
    if (focused == sFocused || !sRunning) return;
    sFocused = focused;
    Component::BroadcastFocus(focused);
}

bool Application::TerminationPending() {
    return sSignalled != 0;
}

int Application::TerminationWakeFd() {
    return sRunning ? sWakeRead : -1;
}

void Application::InstallSignalHandlers() {
    MakeWakePipe();
    // Zeroed flags leave out SA_RESTART, so a blocking system call may return with EINTR when a
    // signal comes.
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, &sPreviousTerm);
    sigaction(SIGINT, &action, &sPreviousInt);
}

void Application::RestoreSignalHandlers() {
    sigaction(SIGTERM, &sPreviousTerm, nullptr);
    sigaction(SIGINT, &sPreviousInt, nullptr);
}

void Application::CheckSignals() {
    if (sSignalled == 0) return;
    Log::Info("Application: {} received", sSignalled == SIGTERM ? "SIGTERM" : "SIGINT");
    sSignalled = 0;
    Quit();
}

}  // namespace engine
