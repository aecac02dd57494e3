// Meridian: options, first scene, main loop.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("Meridian 0.1.0\n");
            return 0;
        }
    }
    std::fprintf(stderr, "meridian: the game cannot start yet; only --version is understood\n");
    return 1;
}
