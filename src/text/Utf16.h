#pragma once

#include <string>
#include <string_view>

namespace text {

/// Conversions between the game's UTF-8 text and the UTF-16 units that layout and shaping count in. Invalid UTF-8
/// bytes become U+FFFD; a lone surrogate is written as U+FFFD.
std::u16string ToUtf16(std::string_view utf8);
std::string ToUtf8(std::u16string_view utf16);

}  // namespace text
