#pragma once

#include <string>

namespace text {

/// Thai stacks vowels and tone marks above and below its consonants, and the game's fonts draw one glyph per
/// character with no shaping. This moves the marks that would collide (a tone mark over an upper vowel, marks
/// beside a tall consonant, a lower vowel under a tailed one) to the shifted glyphs that Thai fonts keep in the
/// private-use area U+F700 to U+F71A, once, as the Thai string table loads.
class ThaiGlyphAdjuster {
public:
    /// Whether the text holds a character of the Thai block.
    static bool IsThaiString(const std::string& text);
    static std::u16string Adjust(const std::u16string& text);
    static std::string Adjust(const std::string& text);
};

}  // namespace text
