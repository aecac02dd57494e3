// Linked into every test program: runs before main, so that the engine's window, sound and asset lookups see a
// headless machine and the assets the build laid out, however the tests are started. Settings already in the
// environment win, so a developer can point a run at a real display or other assets.
#include <cstdlib>

namespace {
struct HeadlessTestEnvironment {
    HeadlessTestEnvironment() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("ALSOFT_DRIVERS", "null", 0);
        setenv("MERIDIAN_ASSETS", MERIDIAN_TEST_ASSETS, 0);
        // The software renderer draws on the calling thread: the leak checker, stopping every thread at exit,
        // crashes on its rasterizer threads. Test pictures are small.
        setenv("LP_NUM_THREADS", "0", 0);
    }
};

const HeadlessTestEnvironment environment;
}  // namespace
