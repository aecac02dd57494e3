/*
 * Translates between keys and their names through one table in which a name's position is the
 * key's number. The table must therefore follow the enumeration's order: a new key needs its name
 * at the same place. The assertion on the last entry stops the build when a name is left out, but
 * it does not notice two names that have changed places.
 */
#include "app/FKeyNames.h"

#include <array>
#include <cstddef>

namespace game {
namespace {

using engine::Key;

// In the enumeration's order, one name per key below Count.
// clang-format off
constexpr std::array<std::string_view, static_cast<std::size_t>(Key::Count)> cNames = {
    "None",      "A",          "B",           "C",
    "D",         "E",          "F",           "G",
    "H",         "I",          "J",           "K",
    "L",         "M",          "N",           "O",
    "P",         "Q",          "R",           "S",
    "T",         "U",          "V",           "W",
    "X",         "Y",          "Z",           "Digit0",
    "Digit1",    "Digit2",     "Digit3",      "Digit4",
    "Digit5",    "Digit6",     "Digit7",      "Digit8",
    "Digit9",    "F1",         "F2",          "F3",
    "F4",        "F5",         "F6",          "F7",
    "F8",        "F9",         "F10",         "F11",
    "F12",       "Escape",     "Tab",         "Return",
    "Backspace", "Space",      "Delete",      "Insert",
    "Home",      "End",        "PageUp",      "PageDown",
    "Left",      "Right",      "Up",          "Down",
    "LeftShift", "RightShift", "LeftControl", "RightControl",
    "LeftAlt",   "RightAlt",   "BackQuote",   "Minus",
    "Equals",    "Comma",      "Period",      "Slash",
    "Keypad0",   "Keypad1",    "Keypad2",     "Keypad3",
    "Keypad4",   "Keypad5",    "Keypad6",     "Keypad7",
    "Keypad8",   "Keypad9",    "KeypadPeriod", "LeftCommand",
    "RightCommand",
};
// clang-format on
static_assert(cNames.back() == "RightCommand", "a key of the enumeration has no name");

}  // namespace

// Compares exactly, so "A" at position 1 gives the key numbered 1, while "a" gives none. "None" is
// a name like the others and gives a key, not an empty result.
std::optional<Key> FKeyNames::FromName(std::string_view name) {
    for (std::size_t i = 0; i < cNames.size(); ++i)
        if (cNames[i] == name) return static_cast<Key>(i);
    return std::nullopt;
}

// A value outside the table, Count included, gives an empty string instead of a read past the end.
std::string FKeyNames::Name(Key key) {
    const auto index = static_cast<std::size_t>(key);
    return index < cNames.size() ? std::string(cNames[index]) : std::string();
}

}  // namespace game
