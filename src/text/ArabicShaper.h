#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace text {

/// A mark (tashkeel) taken out of a text, and where it stood before the marks were removed.
struct TashkeelLocation {
    char16_t tashkeel = 0;
    std::int32_t position = 0;
};

/// Rewrites one line of Arabic or Hebrew so that fonts without a shaping engine draw it correctly glyph by glyph,
/// left to right: Arabic letters take their contextual presentation forms, and the line is reversed, keeping runs
/// of Latin letters, digits and some punctuation in their own order and mirroring brackets.
class ArabicShaper {
public:
    static inline bool showTashkeel = true;
    static inline bool combineTashkeel = true;
    static inline bool useHinduNumbers = false;

    static std::u16string FixLineAr(const std::u16string& line);
    static std::u16string FixLineHe(const std::u16string& line);

    static std::u16string RemoveTashkeel(const std::u16string& text, std::vector<TashkeelLocation>& locations);
    static std::u16string ReturnTashkeel(const std::u16string& letters, const std::vector<TashkeelLocation>& locations);
    /// Writes the pending run to the output so that it keeps its left-to-right order, and empties it.
    static void IncludeNumbers(std::u16string& numberList, std::u16string& list);

    static bool IsIgnoredCharacter(char16_t c);
    static bool IsLeadingLetter(const std::u16string& letters, int i);
    static bool IsFinishingLetter(const std::u16string& letters, int i);
    static bool IsMiddleLetter(const std::u16string& letters, int i);

private:
    static std::u16string Reorder(const std::u16string& letters, bool arabic);
};

}  // namespace text
