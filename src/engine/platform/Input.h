#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/platform/Key.h"
#include "engine/platform/PointerEvent.h"
#include "engine/platform/Touch.h"

namespace engine {

/// This frame's input, as a phone would report it: touches (the left mouse button is finger 0 and gives a
/// stationary touch in every frame it is held), keys, the typed text and the mouse. Positions are pixels from the
/// bottom left. The input pump fills it at the start of each frame; everything else only reads it.
class Input {
public:
    static constexpr int cMouseButtons = 3;
    /// Characters that typed text carries for the two editing keys.
    static constexpr char cBackspace = '\b';
    static constexpr char cReturn = '\n';

    static const std::vector<Touch>& Touches() { return sTouches; }
    static int TouchCount() { return static_cast<int>(sTouches.size()); }
    /// With multi-touch off only the first finger down is reported.
    static bool MultiTouchEnabled() { return sMultiTouch; }
    static void SetMultiTouchEnabled(bool enabled) { sMultiTouch = enabled; }

    static Vector2 MousePosition() { return sMousePosition; }
    static bool MouseButton(int button);
    static bool MouseButtonDown(int button);
    static bool MouseButtonUp(int button);
    static bool MouseInWindow() { return sMouseInWindow; }
    /// This frame's turn of the wheel, positive away from the user.
    static float MouseWheel() { return sMouseWheel; }
    /// Mouse presses, releases, drags and the pointer entering or leaving the window, in order.
    static const std::vector<PointerEvent>& PointerEvents() { return sPointerEvents; }

    static bool KeyHeld(Key key);
    static bool KeyDown(Key key);
    static bool KeyUp(Key key);
    static bool ShiftHeld() { return KeyHeld(Key::LeftShift) || KeyHeld(Key::RightShift); }
    /// The key went down this frame with Shift held as it did, by the press's own account: Shift may have been let
    /// go later in the same frame.
    static bool KeyDownWithShift(Key key);
    /// UTF-8 text typed this frame, with Backspace as '\b' and Return as '\n'; never Tab or Escape.
    static const std::string& TypedText() { return sTypedText; }

    // The input pump's side: BeginFrame, then what happened in order, then EndFrame.
    enum class FingerAction { Down, Move, Up, Cancel };
    /// Identifies one finger of one touch device; the mouse has its own.
    struct FingerSource {
        std::int64_t device = 0;
        std::int64_t finger = 0;
        bool operator==(const FingerSource&) const = default;
    };

    static void BeginFrame();
    static void FeedFinger(FingerSource source, FingerAction action, Vector2 position, int tapCount = 1);
    /// `topDown` is the same point counted from the top left, for the pointer events.
    static void FeedMouseButton(int button, bool down, Vector2 position, Vector2 topDown, int clicks);
    static void FeedMouseMotion(Vector2 position, Vector2 topDown);
    static void FeedPointerInWindow(bool inside);
    static void FeedMouseWheel(float amount) { sMouseWheel += amount; }
    /// `shift` is whether Shift was held at that moment, as the window system reports with the key; without it,
    /// the Shift keys fed so far tell.
    static void FeedKey(Key key, bool down, bool repeat, std::optional<bool> shift = std::nullopt);
    static void FeedText(std::string_view utf8);
    /// The window lost focus: fingers are cancelled and buttons let go, since their releases will not come here.
    static void FeedFocusLost();
    static void EndFrame();
    static void Reset();

private:
    struct Finger {
        FingerSource source;
        std::int32_t id = 0;
        TouchPhase phase = TouchPhase::Began;
        Vector2 position{0.0f};
        Vector2 framePosition{0.0f};
        std::int32_t tapCount = 1;
        /// Began or ended in this frame: a further change waits for the next frame, so that no phase is lost.
        bool changed = false;
    };
    struct PendingFinger {
        FingerSource source;
        FingerAction action;
        Vector2 position;
        int tapCount;
    };

    static void ApplyFinger(const PendingFinger& event);
    static Finger* FindFinger(FingerSource source);
    /// The lowest number no finger of this frame holds, as a phone numbers them.
    static std::int32_t FreeFingerId();

    static inline std::vector<Finger> sFingers;
    static inline std::vector<PendingFinger> sPending;
    static inline std::vector<Touch> sTouches;
    static inline bool sMultiTouch = true;

    static inline Vector2 sMousePosition{0.0f};
    static inline bool sMouseInWindow = false;
    static inline float sMouseWheel = 0.0f;
    static inline std::uint8_t sMouseHeld = 0;
    static inline std::uint8_t sMouseDown = 0;
    static inline std::uint8_t sMouseUp = 0;
    static inline std::vector<PointerEvent> sPointerEvents;

    static inline std::vector<bool> sKeyHeld = std::vector<bool>(static_cast<std::size_t>(Key::Count));
    static inline std::vector<bool> sKeyDown = std::vector<bool>(static_cast<std::size_t>(Key::Count));
    static inline std::vector<bool> sKeyUp = std::vector<bool>(static_cast<std::size_t>(Key::Count));
    static inline std::vector<bool> sKeyDownShifted = std::vector<bool>(static_cast<std::size_t>(Key::Count));
    /// Keys pressed while the on-screen keyboard was open: their releases belong to it too.
    static inline std::vector<bool> sKeyTaken = std::vector<bool>(static_cast<std::size_t>(Key::Count));
    static inline std::string sTypedText;
};

}  // namespace engine
