#pragma once

#include <functional>
#include <string_view>

#include "engine/Math.h"
#include "engine/platform/Input.h"
#include "engine/platform/Key.h"

namespace engine {

/// Turns SDL's queued events into this frame's input and the application's window events. Needs only SDL's event
/// subsystem, so it also runs with no video at all.
class InputPump {
public:
    struct WindowHandlers {
        std::function<void()> closeRequested;
        std::function<void(bool paused)> pause;
        std::function<void(bool focused)> focus;
    };

    /// Starts SDL's event subsystem; false with SDL's reason when it cannot.
    static bool Start(std::string* error);
    static void Stop();
    static bool Running() { return sRunning; }
    static void SetWindowHandlers(WindowHandlers handlers);
    /// One frame's input: Input::BeginFrame, every queued event, Input::EndFrame.
    static void Poll();

private:
    static inline bool sRunning = false;
};

/// Puts events into SDL's queue as a desktop's window system would, for the headless harness and for tools that
/// drive the game. Positions are pixels from the bottom left of the display.
class InputInjector {
public:
    static void MouseButton(int button, bool down, Vector2 position);
    static void MouseMove(Vector2 position);
    static void Finger(std::int64_t finger, Input::FingerAction action, Vector2 position);
    static void KeyPress(Key key, bool repeat = false);
    static void KeyRelease(Key key);
    static void Text(std::string_view utf8);
    static void CloseWindow();
    static void Focus(bool focused);
    static void Minimize(bool minimized);
};

}  // namespace engine
