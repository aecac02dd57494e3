/*
 * Translates between SDL key codes and the engine's `Key` values. Letters, digits and function
 * keys are worked out by their distance from the first of their run; the other keys are looked up
 * in one table that serves both directions.
 */
#include "engine/platform/SdlKeys.h"

#include <SDL.h>

#include <array>
#include <utility>

namespace engine {
namespace {

constexpr int cLetterCount = 26;
constexpr int cDigitCount = 10;
constexpr int cFunctionKeyCount = 12;

// Both lookups take the first matching row, so order matters where a key appears twice.
// SDLK_RETURN and SDLK_KP_ENTER both become `Key::Return`, but `Key::Return` gives back
// SDLK_RETURN because its row comes first; Escape works the same way.
constexpr std::array<std::pair<Key, SDL_Keycode>, 43> cNamedKeys{{
    {Key::Escape, SDLK_ESCAPE},
    {Key::Tab, SDLK_TAB},
    {Key::Return, SDLK_RETURN},
    {Key::Backspace, SDLK_BACKSPACE},
    {Key::Space, SDLK_SPACE},
    {Key::Delete, SDLK_DELETE},
    {Key::Insert, SDLK_INSERT},
    {Key::Home, SDLK_HOME},
    {Key::End, SDLK_END},
    {Key::PageUp, SDLK_PAGEUP},
    {Key::PageDown, SDLK_PAGEDOWN},
    {Key::Left, SDLK_LEFT},
    {Key::Right, SDLK_RIGHT},
    {Key::Up, SDLK_UP},
    {Key::Down, SDLK_DOWN},
    {Key::LeftShift, SDLK_LSHIFT},
    {Key::RightShift, SDLK_RSHIFT},
    {Key::LeftControl, SDLK_LCTRL},
    {Key::RightControl, SDLK_RCTRL},
    {Key::LeftAlt, SDLK_LALT},
    {Key::RightAlt, SDLK_RALT},
    {Key::BackQuote, SDLK_BACKQUOTE},
    {Key::Minus, SDLK_MINUS},
    {Key::Equals, SDLK_EQUALS},
    {Key::Comma, SDLK_COMMA},
    {Key::Period, SDLK_PERIOD},
    {Key::Slash, SDLK_SLASH},
    {Key::Keypad0, SDLK_KP_0},
    {Key::Keypad1, SDLK_KP_1},
    {Key::Keypad2, SDLK_KP_2},
    {Key::Keypad3, SDLK_KP_3},
    {Key::Keypad4, SDLK_KP_4},
    {Key::Keypad5, SDLK_KP_5},
    {Key::Keypad6, SDLK_KP_6},
    {Key::Keypad7, SDLK_KP_7},
    {Key::Keypad8, SDLK_KP_8},
    {Key::Keypad9, SDLK_KP_9},
    {Key::KeypadPeriod, SDLK_KP_PERIOD},
    {Key::LeftCommand, SDLK_LGUI},
    {Key::RightCommand, SDLK_RGUI},
    {Key::Return, SDLK_KP_ENTER},
    {Key::Escape, SDLK_AC_BACK},  // a phone's back key, where SDL reports one
    {Key::None, SDLK_UNKNOWN},
}};

// Needs the `Key` values of a run to follow one another in SDL's order: for 'c' the offset is 2,
// which must land on `Key::C`.
Key Offset(Key first, int offset) {
    return static_cast<Key>(static_cast<int>(first) + offset);
}

}  // namespace

// The back key is known by its scancode before the key code is looked at, so it gives Escape
// whatever code comes with it.
Key KeyFromSdl(int keycode, int scancode) {
    if (scancode == SDL_SCANCODE_AC_BACK) return Key::Escape;
    if (keycode >= SDLK_a && keycode < SDLK_a + cLetterCount) return Offset(Key::A, keycode - SDLK_a);
    if (keycode >= SDLK_0 && keycode < SDLK_0 + cDigitCount) return Offset(Key::Digit0, keycode - SDLK_0);
    if (keycode >= SDLK_F1 && keycode < SDLK_F1 + cFunctionKeyCount) return Offset(Key::F1, keycode - SDLK_F1);
    for (const auto& [key, code] : cNamedKeys)
        if (code == keycode) return key;
    return Key::None;
}

// The reverse of the runs above: `Key::F3` lies 2 after `Key::F1` and gives SDLK_F1 + 2, which is
// SDLK_F3. A key in neither a run nor the table gives SDLK_UNKNOWN, which is 0.
int SdlKeycodeFor(Key key) {
    const int index = static_cast<int>(key);
    if (key >= Key::A && key <= Key::Z) return SDLK_a + (index - static_cast<int>(Key::A));
    if (key >= Key::Digit0 && key <= Key::Digit9) return SDLK_0 + (index - static_cast<int>(Key::Digit0));
    if (key >= Key::F1 && key <= Key::F12) return SDLK_F1 + (index - static_cast<int>(Key::F1));
    for (const auto& [named, code] : cNamedKeys)
        if (named == key) return code;
    return SDLK_UNKNOWN;
}

}  // namespace engine
