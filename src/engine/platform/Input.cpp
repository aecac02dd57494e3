/*
 * Gathers mouse, finger, key and text events into per-frame state that the game then reads. A
 * frame runs in order: BeginFrame clears what lasted one frame and replays waiting finger events,
 * the Feed methods apply new ones, and EndFrame builds the touch list. A finger passes through at
 * most one of beginning and ending per frame; what comes too early waits in sPending. While the
 * on-screen keyboard is visible, keys and text go to it instead of the game.
 */
#include "engine/platform/Input.h"

#include "engine/platform/ScreenKeyboard.h"

namespace engine {
namespace {

// The left mouse button acts as a finger under this source, so the mouse takes the same path as
// touches.
constexpr Input::FingerSource cMouseFinger{-1, -1};
constexpr int cLeftButton = 0;

std::size_t KeyIndex(Key key) {
    return static_cast<std::size_t>(key);
}

// None and Count are not real keys; refusing them keeps the index inside the key arrays.
bool ValidKey(Key key) {
    return key != Key::None && key < Key::Count;
}

bool ValidButton(int button) {
    return button >= 0 && button < Input::cMouseButtons;
}

std::uint8_t ButtonBit(int button) {
    return static_cast<std::uint8_t>(1u << button);
}

int LowestButton(std::uint8_t mask) {
    for (int button = 0; button < Input::cMouseButtons; ++button)
        if (mask & ButtonBit(button)) return button;
    return -1;
}

bool IsFinished(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

}  // namespace

bool Input::MouseButton(int button) {
    return ValidButton(button) && (sMouseHeld & ButtonBit(button));
}

bool Input::MouseButtonDown(int button) {
    return ValidButton(button) && (sMouseDown & ButtonBit(button));
}

bool Input::MouseButtonUp(int button) {
    return ValidButton(button) && (sMouseUp & ButtonBit(button));
}

bool Input::KeyHeld(Key key) {
    return ValidKey(key) && sKeyHeld[KeyIndex(key)];
}

bool Input::KeyDown(Key key) {
    return ValidKey(key) && sKeyDown[KeyIndex(key)];
}

bool Input::KeyDownWithShift(Key key) {
    return KeyDown(key) && sKeyDownShifted[KeyIndex(key)];
}

bool Input::KeyUp(Key key) {
    return ValidKey(key) && sKeyUp[KeyIndex(key)];
}

void Input::BeginFrame() {
    // Finished fingers must go before the loop below, which would otherwise turn them back into
    // resting ones.
    std::erase_if(sFingers, [](const Finger& finger) { return IsFinished(finger.phase); });
    for (Finger& finger : sFingers) {
        finger.phase = TouchPhase::Stationary;
        finger.framePosition = finger.position;
        finger.changed = false;
    }
    sMouseDown = 0;
    sMouseUp = 0;
    sMouseWheel = 0.0f;
    sPointerEvents.clear();
    std::fill(sKeyDown.begin(), sKeyDown.end(), false);
    std::fill(sKeyUp.begin(), sKeyUp.end(), false);
    std::fill(sKeyDownShifted.begin(), sKeyDownShifted.end(), false);
    sTypedText.clear();

    if (ScreenKeyboard::IsVisible()) {
        // Keys held as the keyboard opened are its now; their releases must not reach the game later.
        for (std::size_t i = 0; i < sKeyHeld.size(); ++i)
            if (sKeyHeld[i]) sKeyTaken[i] = true;
        std::fill(sKeyHeld.begin(), sKeyHeld.end(), false);
    }

    // What had to wait in the previous frame comes first, in its order.
    std::vector<PendingFinger> pending;
    // Swapped out first, because ApplyFinger may put events back into sPending while this list is
    // being walked.
    pending.swap(sPending);
    for (const PendingFinger& event : pending) ApplyFinger(event);
}

void Input::FeedFinger(FingerSource source, FingerAction action, Vector2 position, int tapCount) {
    ApplyFinger({source, action, position, tapCount});
}

Input::Finger* Input::FindFinger(FingerSource source) {
    for (Finger& finger : sFingers)
        if (finger.source == source) return &finger;
    return nullptr;
}

// Gives the lowest id not in use: with 0 and 2 taken, it is 1. A finger that ended this frame
// still occupies its id.
std::int32_t Input::FreeFingerId() {
    for (std::int32_t id = 0;; ++id) {
        const bool used =
            std::any_of(sFingers.begin(), sFingers.end(), [id](const Finger& finger) { return finger.id == id; });
        if (!used) return id;
    }
}

void Input::ApplyFinger(const PendingFinger& event) {
    // Once one event of a finger waits, its later ones must queue behind it, or a move or a new
    // press could overtake the release.
    const bool earlierWaiting = std::any_of(
        sPending.begin(), sPending.end(), [&](const PendingFinger& pending) { return pending.source == event.source; });
    if (earlierWaiting) {
        sPending.push_back(event);
        return;
    }
    Finger* finger = FindFinger(event.source);
    switch (event.action) {
        case FingerAction::Down:
            // The old touch is still to be reported as ended, so the new press waits. Down, up,
            // down within one frame thus becomes Began, then Ended, then Began over three frames.
            if (finger && IsFinished(finger->phase)) {
                sPending.push_back(event);
                return;
            }
            // A second press of a finger already down only moves it; it keeps its id and phase.
            if (finger) {
                finger->position = event.position;
                return;
            }
            sFingers.push_back({event.source, FreeFingerId(), TouchPhase::Began, event.position, event.position,
                                event.tapCount, true});
            return;
        case FingerAction::Move:
            if (finger && !IsFinished(finger->phase)) finger->position = event.position;
            return;
        case FingerAction::Up:
        case FingerAction::Cancel:
            if (!finger || IsFinished(finger->phase)) return;
            // A finger that began in this frame must be seen as Began first, so its end is held
            // until the next frame. Without this a quick tap would never show its start.
            if (finger->changed) {
                sPending.push_back(event);
                return;
            }
            finger->phase = event.action == FingerAction::Up ? TouchPhase::Ended : TouchPhase::Canceled;
            finger->position = event.position;
            finger->changed = true;
            return;
    }
}

void Input::FeedMouseButton(int button, bool down, Vector2 position, Vector2 topDown, int clicks) {
    if (!ValidButton(button)) return;
    sMousePosition = position;
    if (down) {
        sMouseHeld |= ButtonBit(button);
        sMouseDown |= ButtonBit(button);
    } else {
        // A press and release in the same frame leave both the down and up bits set, though the
        // button no longer counts as held.
        sMouseHeld &= static_cast<std::uint8_t>(~ButtonBit(button));
        sMouseUp |= ButtonBit(button);
    }
    sPointerEvents.push_back({down ? PointerEvent::Type::Press : PointerEvent::Type::Release, button, topDown});
    if (button == cLeftButton)
        ApplyFinger({cMouseFinger, down ? FingerAction::Down : FingerAction::Up, position, clicks < 1 ? 1 : clicks});
}

void Input::FeedMouseMotion(Vector2 position, Vector2 topDown) {
    sMousePosition = position;
    // A drag carries one button, the lowest held: with buttons 1 and 2 down it is 1.
    if (sMouseHeld) sPointerEvents.push_back({PointerEvent::Type::Drag, LowestButton(sMouseHeld), topDown});
    // Has no effect unless the left button has put the mouse finger down, so hovering makes no
    // touch.
    ApplyFinger({cMouseFinger, FingerAction::Move, position, 1});
}

void Input::FeedPointerInWindow(bool inside) {
    // Repeated reports of the same state add no event.
    if (inside == sMouseInWindow) return;
    sMouseInWindow = inside;
    sPointerEvents.push_back(
        {inside ? PointerEvent::Type::EnterWindow : PointerEvent::Type::LeaveWindow, -1, Vector2(0.0f)});
}

void Input::FeedKey(Key key, bool down, bool repeat, std::optional<bool> shift) {
    if (!ValidKey(key)) return;
    const std::size_t index = KeyIndex(key);
    if (ScreenKeyboard::IsVisible()) {
        if (down) {
            // Marked as taken before the keyboard acts, so if it closes on this press, the key's
            // repeats and release are still kept from the game.
            sKeyTaken[index] = true;
            ScreenKeyboard::TakeKeyPress(key);
        } else {
            sKeyTaken[index] = false;
        }
        sKeyHeld[index] = false;
        return;
    }
    if (!down && sKeyTaken[index]) {
        sKeyTaken[index] = false;
        return;
    }
    if (sKeyTaken[index]) return;  // a repeat of a key the keyboard took

    if (down) {
        // A repeat never counts as a new press, but below it still adds Backspace or Return to the
        // typed text, so holding Backspace keeps deleting.
        if (!repeat && !sKeyHeld[index]) {
            sKeyHeld[index] = true;
            sKeyDown[index] = true;
            sKeyDownShifted[index] = shift.value_or(ShiftHeld());
        }
        if (key == Key::Backspace) sTypedText.push_back(cBackspace);
        if (key == Key::Return) sTypedText.push_back(cReturn);
    } else if (sKeyHeld[index]) {
        sKeyHeld[index] = false;
        sKeyUp[index] = true;
    }
}

void Input::FeedText(std::string_view utf8) {
    if (ScreenKeyboard::IsVisible()) {
        ScreenKeyboard::TakeText(utf8);
        return;
    }
    // Tab and Escape are keys, never text; the editing keys arrive as keys too.
    for (char c : utf8)
        if (c != '\t' && c != '\x1b' && c != '\b' && c != '\r' && c != '\n') sTypedText.push_back(c);
}

void Input::FeedFocusLost() {
    for (int button = 0; button < cMouseButtons; ++button)
        if (sMouseHeld & ButtonBit(button)) sMouseUp |= ButtonBit(button);
    sMouseHeld = 0;
    // Cancelling neither adds nor removes entries of sFingers, so the loop stays valid. A finger
    // that began this frame has its cancel postponed.
    for (Finger& finger : sFingers)
        if (!IsFinished(finger.phase)) ApplyFinger({finger.source, FingerAction::Cancel, finger.position, 1});
}

void Input::EndFrame() {
    sTouches.clear();
    for (Finger& finger : sFingers) {
        // Movement is judged by where the finger stands at the end of the frame, so one that moved
        // and came back stays Stationary.
        if (finger.phase == TouchPhase::Stationary && finger.position != finger.framePosition)
            finger.phase = TouchPhase::Moved;
        // A new touch reports no delta, even if it moved after its press in the same frame; the
        // next frame measures from where it stood at the end of this one.
        const Vector2 delta =
            finger.phase == TouchPhase::Began ? Vector2(0.0f) : finger.position - finger.framePosition;
        sTouches.push_back({finger.id, finger.phase, finger.position, delta, finger.tapCount});
        // With multi-touch off only the first finger in the list is reported; the others are still
        // tracked.
        if (!sMultiTouch) break;
    }
}

// Also drops waiting finger events and taken-key marks, so nothing fed earlier shows up in a later
// frame, and turns multi-touch back on.
void Input::Reset() {
    sFingers.clear();
    sPending.clear();
    sTouches.clear();
    sMultiTouch = true;
    sMousePosition = Vector2(0.0f);
    sMouseInWindow = false;
    sMouseWheel = 0.0f;
    sMouseHeld = sMouseDown = sMouseUp = 0;
    sPointerEvents.clear();
    for (auto* keys : {&sKeyHeld, &sKeyDown, &sKeyUp, &sKeyDownShifted, &sKeyTaken})
        std::fill(keys->begin(), keys->end(), false);
    sTypedText.clear();
}

}  // namespace engine
