/*
 * Owns the game's single window and its OpenGL ES 3.0 context, held in one state object that the
 * functions here share. Open makes both, watches the system for size changes and hooks drawing and
 * showing into the frame; Close undoes this in turn. In a frame, RenderFrame has the cameras draw,
 * BindScreenTarget gives them the window's buffer, and Present swaps it onto the screen, so
 * reading pixels belongs between drawing and Present. The code in `gl` lets other GL sources ask
 * whether a context exists and which one it is.
 */
#include "engine/render/Display.h"

#include <GLES3/gl3.h>

#include <SDL.h>

#include "engine/Frame.h"
#include "engine/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/GlApi.h"
#include "engine/render/Lighting.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

constexpr int cGlMajor = 3;
constexpr int cGlMinor = 0;
constexpr int cDepthBits = 24;
constexpr int cStencilBits = 8;
// The window's buffer keeps alpha, so that what is read back from it is what the cameras drew, alpha and all.
constexpr int cAlphaBits = 8;

// Outlives the window: after Close the size, the fullscreen flag and the generation stay, so Size
// still answers and the next context gets a number not used before.
struct DisplayState {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    unsigned generation = 0;
    Vector2Int size{DisplayOptions{}.width, DisplayOptions{}.height};
    bool fullscreen = false;
    // The size the window's buffer was last cleared at: a new buffer starts black, as the frame's first draw
    // may not cover it.
    Vector2Int clearedSize{0, 0};
};

DisplayState& State() {
    static DisplayState state;
    return state;
}

// SDL calls this while the event is being queued, before the game polls it, so the size is already
// right when the game handles the event. SDL ignores what an event watch returns.
int WatchResize(void*, SDL_Event* event) {
    if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        Display::HandleResize();
    }
    return 0;
}

// Call it before any clean-up, since further SDL calls may replace the message that SDL_GetError
// returns. A null `error` drops the reason.
void FailOpen(std::string* error, std::string_view what) {
    if (error) *error = fmt::format("{}: {}", what, SDL_GetError());
}

// An off-screen window's buffer is made with the window and keeps its first size, so a new size is a new window of
// that size which takes the context over, pictures and programs and all. False where the window resizes itself, or
// when no new window could be made (the old one is kept).
bool ReplaceOffscreenWindow(DisplayState& state, int width, int height) {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::string_view(driver) != "offscreen") return false;
    // SDL_GetWindowFlags also reports passing state such as focus, so the mask keeps just the
    // flags that the new window should be made with.
    constexpr Uint32 cKeptFlags =
        SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    SDL_Window* replacement =
        SDL_CreateWindow(SDL_GetWindowTitle(state.window), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                         height, SDL_GetWindowFlags(state.window) & cKeptFlags);
    // Making the context current on the new window is what moves it over. If that fails, the
    // context is bound to the old window again and the state is left as it was.
    if (!replacement || SDL_GL_MakeCurrent(replacement, state.context) != 0) {
        Log::Error("Display: cannot make an off-screen window of {}x{}: {}", width, height, SDL_GetError());
        if (replacement) SDL_DestroyWindow(replacement);
        SDL_GL_MakeCurrent(state.window, state.context);
        return false;
    }
    // The old window goes last, once the context no longer draws into it.
    SDL_DestroyWindow(state.window);
    state.window = replacement;
    return true;
}

}  // namespace

static void UpdateSize();

namespace gl {

static_assert(std::is_same_v<GLuint, std::uint32_t>, "GL names are held as std::uint32_t outside the GL sources");

bool HasContext() {
    return State().context != nullptr;
}

// Goes up by one with each context opened. GL names kept beside an older number belong to a
// context that is gone and must be neither used nor deleted.
unsigned ContextGeneration() {
    return State().generation;
}

// Reads from whichever framebuffer is bound; `targetSize` must be that framebuffer's size. The
// result has the size asked for, with the part outside the target left transparent. For a rect at
// x = -2, 4 wide and 1 high, columns 0 and 1 are read and land in out[2] and out[3].
std::vector<Color32> ReadBoundPixels(const RectInt& rect, Vector2Int targetSize) {
    std::vector<Color32> out(static_cast<std::size_t>(std::max(rect.width, 0)) * std::max(rect.height, 0),
                             Color32{0, 0, 0, 0});
    const int x0 = std::max(rect.x, 0), y0 = std::max(rect.y, 0);
    const int x1 = std::min(rect.x + rect.width, targetSize.x), y1 = std::min(rect.y + rect.height, targetSize.y);
    if (x0 >= x1 || y0 >= y1) return out;
    std::vector<Color32> inside(static_cast<std::size_t>(x1 - x0) * (y1 - y0));
    // Rows must follow each other without padding, as `inside` is indexed, whatever alignment was
    // set before.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x0, y0, x1 - x0, y1 - y0, GL_RGBA, GL_UNSIGNED_BYTE, inside.data());
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            out[static_cast<std::size_t>(y - rect.y) * rect.width + (x - rect.x)] =
                inside[static_cast<std::size_t>(y - y0) * (x1 - x0) + (x - x0)];
    return out;
}

}  // namespace gl

bool Display::Open(const DisplayOptions& options, std::string* error) {
    DisplayState& state = State();
    if (state.window) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        FailOpen(error, "cannot start video");
        return false;
    }
    // SDL reads these attributes when it makes the window and the context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, cGlMajor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, cGlMinor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, cDepthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, cStencilBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, cAlphaBits);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    state.window = SDL_CreateWindow("Meridian", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    std::max(options.width, 1), std::max(options.height, 1), flags);
    if (!state.window) {
        FailOpen(error, "cannot open a window");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    state.context = SDL_GL_CreateContext(state.window);
    if (!state.context) {
        FailOpen(error, "cannot draw with OpenGL ES 3.0");
        SDL_DestroyWindow(state.window);
        state.window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // Counted once the context exists, so that buffers made in an earlier one are seen to be stale
    // and are made again.
    ++state.generation;
    state.fullscreen = options.fullscreen;
    // A hidden window has no one to wait for.
    SDL_GL_SetSwapInterval(options.hidden ? 0 : 1);
    // Sets the size without raising Resized: opening is not reported as a change.
    UpdateSize();
    SDL_AddEventWatch(WatchResize, nullptr);
    // No real size equals this, as UpdateSize gives at least 1 x 1, so the first BindScreenTarget
    // clears the new buffer.
    state.clearedSize = {0, 0};
    Frame::GetHooks().render = &Display::RenderFrame;
    Frame::GetHooks().present = &Display::Present;
    Log::Info("Display: {}x{} pixels, {} on {}", state.size.x, state.size.y,
              reinterpret_cast<const char*>(glGetString(GL_VERSION)),
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return true;
}

GraphicsDeviceInfo Display::GraphicsDevice() {
    GraphicsDeviceInfo info;
    if (!State().context) return info;
    const auto text = [](GLenum name) {
        const auto* value = reinterpret_cast<const char*>(glGetString(name));
        return value ? std::string(value) : std::string();
    };
    info.vendor = text(GL_VENDOR);
    info.version = text(GL_VERSION);
    info.renderer = text(GL_RENDERER);
    info.shadingLanguage = text(GL_SHADING_LANGUAGE_VERSION);
    return info;
}

// The watch and the hooks go first, so that no event or frame step reaches a window that is being
// taken down. The context is deleted before the window it was made for.
void Display::Close() {
    DisplayState& state = State();
    if (!state.window) return;
    SDL_DelEventWatch(WatchResize, nullptr);
    Frame::GetHooks().render = nullptr;
    Frame::GetHooks().present = nullptr;
    SDL_GL_DeleteContext(state.context);
    state.context = nullptr;
    SDL_DestroyWindow(state.window);
    state.window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Display::IsOpen() {
    return State().window != nullptr;
}

Vector2Int Display::Size() {
    return State().size;
}

Signal<Vector2Int>& Display::Resized() {
    static Signal<Vector2Int> signal;
    return signal;
}

// Counts pixels, which on a high-density screen can be more than the window's own units. Neither
// side falls below 1, so sizes and ratios taken from it stay usable.
static void UpdateSize() {
    DisplayState& state = State();
    if (!state.window) return;
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(state.window, &width, &height);
    state.size = {std::max(width, 1), std::max(height, 1)};
}

// Comparing with the size before makes repeated calls harmless: when the event watch has already
// taken in a change, the call from SetWindowSize finds no difference and raises nothing.
void Display::HandleResize() {
    const Vector2Int before = Size();
    UpdateSize();
    if (Size() != before) Resized().Raise(Size());
}

// Sizes that are not positive are ignored. Without a window the size is just stored, and Resized
// is not raised.
void Display::SetWindowSize(int width, int height) {
    DisplayState& state = State();
    if (!state.window) {
        if (width > 0 && height > 0) state.size = {width, height};
        return;
    }
    if (width > 0 && height > 0 && !ReplaceOffscreenWindow(state, width, height))
        SDL_SetWindowSize(state.window, width, height);
    HandleResize();
}

// Without a window this sets just the flag, which the next Open replaces with its own option.
void Display::SetFullscreen(bool fullscreen) {
    DisplayState& state = State();
    state.fullscreen = fullscreen;
    if (state.window) SDL_SetWindowFullscreen(state.window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool Display::IsFullscreen() {
    return State().fullscreen;
}

bool Display::BindScreenTarget() {
    DisplayState& state = State();
    if (!state.context) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (state.clearedSize != state.size) {
        state.clearedSize = state.size;
        glClearColor(0, 0, 0, 1);
        // A scissor rectangle or a closed depth mask left by earlier drawing would limit the
        // clear, so both are reset first.
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    return true;
}

void Display::RenderFrame() {
    Camera::RenderAll();
}

void Display::Present() {
    DisplayState& state = State();
    if (!state.context) return;
    // Returns to the window's own buffer, whichever framebuffer the drawing left bound.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    SDL_GL_SwapWindow(state.window);
}

// Binding comes first because the pixels are read from the bound framebuffer. If the buffer has
// not been cleared at the current size yet, that happens here too, and the read gives opaque
// black.
std::vector<Color32> Display::ReadPixels(const RectInt& rect) {
    if (!BindScreenTarget())
        return std::vector<Color32>(static_cast<std::size_t>(std::max(rect.width, 0)) * std::max(rect.height, 0),
                                    Color32{0, 0, 0, 0});
    return gl::ReadBoundPixels(rect, State().size);
}

// Without a display this still gives a texture of the stored size, filled with transparent black.
Ref<Texture> Display::Capture() {
    const Vector2Int size = Size();
    auto texture = Texture::Create(size.x, size.y, TextureFormat::RGBA32, "Screenshot");
    texture->SetPixels32({0, 0, size.x, size.y}, ReadPixels({0, 0, size.x, size.y}));
    return texture;
}

// Run it while the display is open if the shared GL buffers are to be deleted; after Close their
// names are merely forgotten, as they went with the context.
void Display::ReleaseSharedResources() {
    Material::ReleaseShared();
    CommandBuffer::ReleaseTemporaryTargets();
    Shader::ClearRegistry();
    Shader::ClearGlobals();
    Lighting::Reset();
    gl::ResetSharedBuffers();
}

void* Display::NativeWindow() {
    return State().window;
}

}  // namespace engine
