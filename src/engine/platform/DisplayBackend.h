#pragma once

#include <functional>
#include <string>

#include "engine/Math.h"
#include "engine/render/Display.h"

namespace engine {

/// The door through which the platform code reaches the window and its drawing surface, which belong to the
/// renderer's Display. The application opens and closes it; the screen facts and the input pump read its size.
/// Tests put a display of their own behind it.
struct DisplayBackend {
    std::function<bool(const DisplayOptions& request, std::string* error)> open;
    std::function<void()> close;
    std::function<bool()> isOpen;
    /// Drawable size in pixels.
    std::function<Vector2Int()> size;
    /// Changes size or full screen while open; may be empty where the display cannot.
    std::function<bool(int width, int height, bool fullscreen)> setMode;
    /// Frames per second at which presenting already holds the loop (vertical sync); 0 when it does not.
    std::function<double()> pacedRate;

    /// The backend in use.
    static DisplayBackend& Current();
    static void Set(DisplayBackend backend);
    /// Whether the environment names a screen at all; checked before SDL looks, since its fallbacks show nothing.
    static bool ScreenNamed(std::string* reason);
    /// After SDL's video has started: whether its driver shows anything (tests ask for an invisible one on purpose).
    static bool VideoDriverShows(std::string* reason);
    /// For a GL display's pacedRate: the screen's refresh rate while the current context swaps on vertical sync,
    /// else 0.
    static double VsyncRate();
    /// The renderer's display, which refuses SDL's invisible fallbacks.
    static DisplayBackend GameDisplay();
};

}  // namespace engine
