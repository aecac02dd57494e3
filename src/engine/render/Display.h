#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Signal.h"

namespace engine {

class Texture;

struct DisplayOptions {
    int width = 1334;
    int height = 750;
    bool fullscreen = false;
    /// No visible window: for tests and tools, also with SDL_VIDEODRIVER=offscreen.
    bool hidden = false;
};

/// What the drawing context says of itself; empty texts while no window is open.
struct GraphicsDeviceInfo {
    std::string vendor;
    std::string version;
    std::string renderer;
    std::string shadingLanguage;
};

/// The game's window and its drawing surface, the phone's screen here. While it is open, each frame's render
/// step draws every enabled camera in depth order straight into the window's buffer, and the frame shows it after
/// the end-of-frame tasks; with none open the engine draws nothing. What was drawn is readable (ReadPixels,
/// Capture) from the cameras' drawing until it is shown: a screenshot waits for the end of the frame. Once shown,
/// the buffer holds whatever the window system leaves in it.
class Display {
public:
    /// Opens the window with a GL ES 3.0 context; false with the reason in `error`. Opening twice is harmless.
    static bool Open(const DisplayOptions& options, std::string* error);
    static void Close();
    static bool IsOpen();
    static GraphicsDeviceInfo GraphicsDevice();
    /// Drawable size in pixels; without a display, the size last asked for (1334 x 750 at first).
    static Vector2Int Size();
    /// Raised with the new drawable size after the window changed size.
    static Signal<Vector2Int>& Resized();
    /// Re-reads the drawable size after the window changed and raises Resized when it differs. The display
    /// watches the system's events and calls this itself.
    static void HandleResize();
    /// Asks the window for a new size; the size takes effect when the system reports it.
    static void SetWindowSize(int width, int height);
    static void SetFullscreen(bool fullscreen);
    static bool IsFullscreen();

    /// The frame's render step: every enabled camera, into the window's buffer.
    static void RenderFrame();
    /// Shows what the cameras drew: the frame's step after its end-of-frame tasks.
    static void Present();

    /// Pixels of the frame drawn and not yet shown, rows from the bottom; what lies outside the screen reads
    /// transparent black, and everything does without a display.
    static std::vector<Color32> ReadPixels(const RectInt& rect);
    /// The frame drawn and not yet shown as a texture (a screenshot).
    static Ref<Texture> Capture();

    /// Forgets the engine's shaders, global shader values and shared textures, as at launch: for shut-down and
    /// between tests. The display itself stays as it is.
    static void ReleaseSharedResources();

    /// The SDL window, for the platform code; null when closed.
    static void* NativeWindow();
    /// For the engine's renderer: binds the window's buffer, cleared to black when it is new or has a new size.
    static bool BindScreenTarget();
};

}  // namespace engine
