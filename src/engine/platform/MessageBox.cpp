#include "engine/platform/MessageBox.h"

#include <SDL.h>

#include <cstdio>

namespace engine {
namespace {

MessageBox::Shower& Replacement() {
    static MessageBox::Shower shower;
    return shower;
}

}  // namespace

void MessageBox::ShowError(const std::string& title, const std::string& text) {
    if (const Shower shower = Replacement()) {
        shower(title, text);
        return;
    }
    // The window is the box's parent when there is one: the box then stands over it.
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), window) != 0)
        std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
}

void MessageBox::SetShower(Shower shower) {
    Replacement() = std::move(shower);
}

}  // namespace engine
