// The floor the game's figures are held against: a bare SDL window with an OpenGL ES 3.0 context, as the game
// opens it, that draws two blended full-screen pictures a frame at 60 frames a second and does nothing else.
//
//   meridian_floor [--size WxH] [--frames N]
//
// Prints, one `name value` a line: the processor time per frame in milliseconds (every thread of the process, so
// a software rasterizer's own threads count), the mean frame interval, and the resident memory in KiB.
#include <GLES3/gl3.h>
#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "ProcessFigures.h"

namespace {

constexpr int cDefaultWidth = 1334;
constexpr int cDefaultHeight = 750;
constexpr int cDefaultFrames = 600;
/// Frames drawn before the measurement starts: the driver compiles its shaders and uploads on the first ones.
constexpr int cWarmUpFrames = 60;
constexpr double cTargetRate = 60.0;
constexpr int cPictureCount = 2;

const char* const cVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
out vec2 vUv;
void main() {
    vUv = aPosition * 0.5 + 0.5;
    gl_Position = vec4(aPosition, 0.0, 1.0);
})";

const char* const cFragmentShader = R"(#version 300 es
precision mediump float;
uniform sampler2D uPicture;
in vec2 vUv;
out vec4 fragColor;
void main() { fragColor = texture(uPicture, vUv); })";

struct Settings {
    int width = cDefaultWidth;
    int height = cDefaultHeight;
    int frames = cDefaultFrames;
};

bool ParseSettings(int argc, char** argv, Settings* settings) {
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc) return false;
        const char* value = argv[++i];
        if (option == "--size") {
            if (std::sscanf(value, "%dx%d", &settings->width, &settings->height) != 2) return false;
        } else if (option == "--frames") {
            settings->frames = std::atoi(value);
        } else {
            return false;
        }
    }
    return settings->width > 0 && settings->height > 0 && settings->frames > 0;
}

GLuint Compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

GLuint MakeProgram() {
    const GLuint program = glCreateProgram();
    glAttachShader(program, Compile(GL_VERTEX_SHADER, cVertexShader));
    glAttachShader(program, Compile(GL_FRAGMENT_SHADER, cFragmentShader));
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    return linked ? program : 0;
}

/// A half-transparent picture of the screen's size, so that blending has real work on every pixel.
GLuint MakePicture(int width, int height, std::uint32_t seed) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        seed = seed * 1664525u + 1013904223u;
        pixels[i] = static_cast<std::uint8_t>(seed >> 24);
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return texture;
}

void DrawFrame(const GLuint (&pictures)[cPictureCount]) {
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    for (GLuint picture : pictures) {
        glBindTexture(GL_TEXTURE_2D, picture);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }
}

}  // namespace

int main(int argc, char** argv) {
    Settings settings;
    if (!ParseSettings(argc, argv, &settings)) {
        std::fprintf(stderr, "usage: meridian_floor [--size WxH] [--frames N]\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "meridian_floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                                          settings.height, SDL_WINDOW_OPENGL);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    const GLuint program = context ? MakeProgram() : 0;
    if (!program) {
        std::fprintf(stderr, "meridian_floor: no OpenGL ES 3.0 window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(1);

    const float corners[] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glUseProgram(program);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, settings.width, settings.height);
    const GLuint pictures[cPictureCount] = {MakePicture(settings.width, settings.height, 1),
                                            MakePicture(settings.width, settings.height, 2)};

    bench::FramePacing pacing(cTargetRate);
    bench::CpuClock measured;
    for (int frame = 0; frame < cWarmUpFrames + settings.frames; ++frame) {
        if (frame == cWarmUpFrames) measured.Restart();
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        DrawFrame(pictures);
        SDL_GL_SwapWindow(window);
        pacing.Wait();
    }
    std::printf("floor.cpu_ms_per_frame %.3f\n", measured.CpuMillis() / settings.frames);
    std::printf("floor.frame_ms %.3f\n", measured.WallMillis() / settings.frames);
    std::printf("floor.resident_kib %ld\n", bench::ResidentKib());

    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
