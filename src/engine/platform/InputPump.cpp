/*
 * Carries input in both directions: one side drains SDL's event queue into Input, the other builds
 * SDL events and puts them on that same queue. Poll brackets the draining with BeginFrame and
 * EndFrame, and HandleEvent sorts each event to a feed of Input or to a window handler. Injected
 * events take the same path as real ones, so they show up only at the next Poll. They carry window
 * number 0, for which WindowMapping falls back to the display's pixel size; DisplayPixels has to
 * keep using that same size, or injected mouse positions would not come back where they were put.
 */
#include "engine/platform/InputPump.h"

#include <SDL.h>

#include "engine/Log.h"
#include "engine/platform/DisplayBackend.h"
#include "engine/platform/SdlKeys.h"
#include "engine/platform/Utf8.h"

namespace engine {
namespace {

// The touch device that injected fingers claim; real devices have their own numbers.
constexpr SDL_TouchID cInjectedTouchDevice = 1;

// Built at first use, so handlers can be set before Start; Stop leaves them in place.
InputPump::WindowHandlers& Handlers() {
    static InputPump::WindowHandlers handlers;
    return handlers;
}

// Handlers are optional: calling an empty std::function would throw, so an unset one is skipped.
void Call(const std::function<void()>& handler) {
    if (handler) handler();
}

void Call(const std::function<void(bool)>& handler, bool value) {
    if (handler) handler(value);
}

/// How window coordinates of one window map to drawable pixels counted from the bottom left.
struct WindowMapping {
    // Neither size may be zero, since TopDown divides by the window's; hence 1 here and the lower
    // limit of 1 in For.
    Vector2 window{1.0f};
    Vector2 pixels{1.0f};

    static WindowMapping For(Uint32 windowId) {
        WindowMapping mapping;
        const Vector2Int display = DisplayBackend::Current().size ? DisplayBackend::Current().size() : Vector2Int(0);
        mapping.pixels = Vector2(std::max(display.x, 1), std::max(display.y, 1));
        // Until a real window is found both sizes are equal, which makes the scale 1.
        mapping.window = mapping.pixels;
        if (SDL_Window* window = windowId ? SDL_GetWindowFromID(windowId) : nullptr) {
            int width = 0, height = 0, pixelWidth = 0, pixelHeight = 0;
            SDL_GetWindowSize(window, &width, &height);
            SDL_GetWindowSizeInPixels(window, &pixelWidth, &pixelHeight);
            // Both sizes are taken together or not at all: one of them paired with the fallback
            // would give a false scale.
            if (width > 0 && height > 0 && pixelWidth > 0 && pixelHeight > 0) {
                mapping.window = Vector2(width, height);
                mapping.pixels = Vector2(pixelWidth, pixelHeight);
            }
        }
        return mapping;
    }

    // On a high-density display a window of 800 by 600 may have 1600 by 1200 pixels: the point
    // (100, 50) becomes (200, 100) here and (200, 1100) in BottomUp.
    Vector2 TopDown(int x, int y) const { return Vector2(x, y) * (pixels / window); }
    Vector2 BottomUp(int x, int y) const {
        const Vector2 topDown = TopDown(x, y);
        return {topDown.x, pixels.y - topDown.y};
    }
};

/// SDL's mouse buttons as the game numbers them: left 0, right 1, middle 2.
int ButtonIndex(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        // Further buttons are not dropped here: HandleEvent passes the -1 on to FeedMouseButton.
        default: return -1;
    }
}

// The reverse of ButtonIndex, so the table must keep its order. An index outside the table gives
// 0, which is no SDL button and comes back from the queue as -1.
Uint8 SdlButton(int button) {
    constexpr Uint8 cButtons[] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE};
    return button >= 0 && button < Input::cMouseButtons ? cButtons[button] : 0;
}

void HandleWindowEvent(const SDL_WindowEvent& event) {
    const auto& handlers = Handlers();
    switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE: Call(handlers.closeRequested); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: Call(handlers.focus, true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Fingers and buttons are let go before the application hears of the loss, so its
            // handler runs after the input has been settled.
            Input::FeedFocusLost();
            Call(handlers.focus, false);
            break;
        // Going to the background also calls the pause handler, and nothing here filters repeats:
        // it may get the same value twice in a row.
        case SDL_WINDOWEVENT_MINIMIZED: Call(handlers.pause, true); break;
        case SDL_WINDOWEVENT_RESTORED: Call(handlers.pause, false); break;
        case SDL_WINDOWEVENT_ENTER: Input::FeedPointerInWindow(true); break;
        case SDL_WINDOWEVENT_LEAVE: Input::FeedPointerInWindow(false); break;
        default: break;
    }
}

void HandleFinger(const SDL_TouchFingerEvent& event) {
    // SDL's copies of mouse events as touches; the mouse already plays finger 0 itself.
    if (event.touchId == SDL_MOUSE_TOUCHID) return;
    // HandleEvent sends only three event types here, so what is neither down nor up is a motion.
    // Cancel never arises from an SDL event.
    Input::FingerAction action = Input::FingerAction::Move;
    if (event.type == SDL_FINGERDOWN) action = Input::FingerAction::Down;
    if (event.type == SDL_FINGERUP) action = Input::FingerAction::Up;
    // Finger positions are fractions of the window, from the top left.
    const WindowMapping mapping = WindowMapping::For(event.windowID);
    // With 1200 pixels of height, a fraction of 0.25 from the top gives 900 from the bottom.
    const Vector2 position{event.x * mapping.pixels.x, (1.0f - event.y) * mapping.pixels.y};
    Input::FeedFinger({event.touchId, event.fingerId}, action, position);
}

void HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: Call(Handlers().closeRequested); break;
        case SDL_APP_WILLENTERBACKGROUND: Call(Handlers().pause, true); break;
        case SDL_APP_DIDENTERFOREGROUND: Call(Handlers().pause, false); break;
        case SDL_WINDOWEVENT: HandleWindowEvent(event.window); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // The Shift state is always given here, so FeedKey never has to work it out from
            // earlier keys for events that come through the queue.
            Input::FeedKey(KeyFromSdl(event.key.keysym.sym, event.key.keysym.scancode), event.type == SDL_KEYDOWN,
                           event.key.repeat != 0, (event.key.keysym.mod & KMOD_SHIFT) != 0);
            break;
        case SDL_TEXTINPUT: Input::FeedText(event.text.text); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches already arrive as fingers; SDL's mouse copies of them would count twice.
            if (event.button.which == SDL_TOUCH_MOUSEID) break;
            const WindowMapping mapping = WindowMapping::For(event.button.windowID);
            Input::FeedMouseButton(ButtonIndex(event.button.button), event.type == SDL_MOUSEBUTTONDOWN,
                                   mapping.BottomUp(event.button.x, event.button.y),
                                   mapping.TopDown(event.button.x, event.button.y), event.button.clicks);
            break;
        }
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            const WindowMapping mapping = WindowMapping::For(event.motion.windowID);
            Input::FeedMouseMotion(mapping.BottomUp(event.motion.x, event.motion.y),
                                   mapping.TopDown(event.motion.x, event.motion.y));
            break;
        }
        case SDL_MOUSEWHEEL:
            if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
            // With reversed scrolling SDL flips the sign; turning it back keeps positive as away
            // from the user.
            Input::FeedMouseWheel(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.preciseY
                                                                                  : event.wheel.preciseY);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: HandleFinger(event.tfinger); break;
        default: break;
    }
}

// SDL copies the event, so a caller's local one will do. When queueing fails the event is lost and
// only the warning remains.
void Push(SDL_Event& event) {
    if (SDL_PushEvent(&event) < 0) Log::Warning("an input event could not be queued: {}", SDL_GetError());
}

Vector2 DisplayPixels() {
    const Vector2Int size = DisplayBackend::Current().size ? DisplayBackend::Current().size() : Vector2Int(0);
    return {std::max(size.x, 1), std::max(size.y, 1)};
}

/// A point from the bottom left in the window coordinates that SDL's mouse events carry. Injected events name no
/// window, so the display's pixels serve as window coordinates.
void ToWindow(Vector2 position, Sint32& x, Sint32& y) {
    x = static_cast<Sint32>(std::lround(position.x));
    // Mouse events carry whole numbers: at a height of 720, y 100.4 is sent as 620 and read back
    // as 100.
    y = static_cast<Sint32>(std::lround(DisplayPixels().y - position.y));
}

void PushWindowEvent(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    Push(event);
}

/// The modifier keys that injected presses hold down, which a window system reports with every key.
Uint16& InjectedModifiers() {
    static Uint16 modifiers = KMOD_NONE;
    return modifiers;
}

Uint16 ModifierOf(Key key) {
    switch (key) {
        case Key::LeftShift: return KMOD_LSHIFT;
        case Key::RightShift: return KMOD_RSHIFT;
        case Key::LeftControl: return KMOD_LCTRL;
        case Key::RightControl: return KMOD_RCTRL;
        default: return KMOD_NONE;
    }
}

void PushKey(Key key, bool down, bool repeat) {
    Uint16& modifiers = InjectedModifiers();
    // Updated before the event is filled in, so a Shift press already carries its own bit and its
    // release no longer does. Left and right have separate bits: letting go of one while the other
    // is held still reads as Shift.
    modifiers = down ? (modifiers | ModifierOf(key)) : (modifiers & ~ModifierOf(key));
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.sym = SdlKeycodeFor(key);
    event.key.keysym.scancode = SDL_GetScancodeFromKey(event.key.keysym.sym);
    event.key.keysym.mod = modifiers;
    Push(event);
}

}  // namespace

bool InputPump::Start(std::string* error) {
    if (sRunning) return true;
    // The application handles SIGINT and SIGTERM itself, in its own order.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Fingers are fingers and the mouse is the mouse; neither is to be copied into the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Has to follow the hints, because SDL decides about its signal handlers while the event
    // subsystem starts.
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
        if (error) *error = SDL_GetError();
        return false;
    }
    // SDL's event loop starts with text events switched off; typed text would not arrive until
    // something enabled them.
    SDL_EventState(SDL_TEXTINPUT, SDL_ENABLE);
    // A modifier still held by injection when an earlier run stopped must not colour the first
    // keys of this one.
    InjectedModifiers() = KMOD_NONE;
    sRunning = true;
    return true;
}

void InputPump::Stop() {
    if (!sRunning) return;
    // SDL counts the starts of a subsystem; the running flag makes sure that one Start is matched
    // by one quit.
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    sRunning = false;
}

void InputPump::SetWindowHandlers(WindowHandlers handlers) {
    Handlers() = std::move(handlers);
}

void InputPump::Poll() {
    // The frame opens and closes even when the pump is not running. Window handlers are called
    // from inside the loop below, so they see a frame that is only partly filled, and events they
    // inject are still drained by the same Poll.
    Input::BeginFrame();
    if (sRunning) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) HandleEvent(event);
    }
    Input::EndFrame();
}

void InputInjector::MouseButton(int button, bool down, Vector2 position) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = SdlButton(button);
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    // Each injected press counts as a single click, however quickly it follows the last.
    event.button.clicks = 1;
    ToWindow(position, event.button.x, event.button.y);
    Push(event);
}

void InputInjector::MouseMove(Vector2 position) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    ToWindow(position, event.motion.x, event.motion.y);
    Push(event);
}

void InputInjector::Finger(std::int64_t finger, Input::FingerAction action, Vector2 position) {
    SDL_Event event{};
    switch (action) {
        case Input::FingerAction::Down: event.type = SDL_FINGERDOWN; break;
        case Input::FingerAction::Move: event.type = SDL_FINGERMOTION; break;
        case Input::FingerAction::Up:
        // SDL has no event for a cancelled touch, so an injected Cancel reaches Input as Up.
        case Input::FingerAction::Cancel: event.type = SDL_FINGERUP; break;
    }
    const Vector2 pixels = DisplayPixels();
    event.tfinger.touchId = cInjectedTouchDevice;
    event.tfinger.fingerId = finger;
    event.tfinger.x = position.x / pixels.x;
    // Undone by HandleFinger: at a height of 720, y 180 is sent as 0.75 and becomes 180 again.
    // Unlike the mouse, fingers are not rounded to whole pixels.
    event.tfinger.y = 1.0f - position.y / pixels.y;
    event.tfinger.pressure = 1.0f;
    Push(event);
}

void InputInjector::KeyPress(Key key, bool repeat) {
    PushKey(key, true, repeat);
}

void InputInjector::KeyRelease(Key key) {
    PushKey(key, false, false);
}

void InputInjector::Text(std::string_view utf8) {
    // One event holds a little text; longer text is split between characters.
    constexpr std::size_t cRoom = SDL_TEXTINPUTEVENT_TEXT_SIZE - 1;
    while (!utf8.empty()) {
        // With room for 31 bytes, 30 ASCII letters and a three-byte character would be cut inside
        // the character; the loop below steps back to 30, and the character travels whole in the
        // next event.
        std::size_t length = std::min(cRoom, utf8.size());
        while (length < utf8.size() && length > 0 && IsUtf8Continuation(utf8[length])) --length;
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        // The copy adds no final zero; the zeroed event and the one byte kept back in cRoom
        // provide it.
        utf8.substr(0, length).copy(event.text.text, length);
        Push(event);
        utf8.remove_prefix(length);
    }
}

void InputInjector::CloseWindow() {
    SDL_Event event{};
    // Reaches the same handler as closing a real window.
    event.type = SDL_QUIT;
    Push(event);
}

void InputInjector::Focus(bool focused) {
    PushWindowEvent(focused ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST);
}

void InputInjector::Minimize(bool minimized) {
    PushWindowEvent(minimized ? SDL_WINDOWEVENT_MINIMIZED : SDL_WINDOWEVENT_RESTORED);
}

}  // namespace engine
