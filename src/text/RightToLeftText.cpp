/*
 * Converts UTF-8 to UTF-16, passes each line through a shaping function and converts the joined
 * result back. The shaper's switches are static and shared, so each entry point sets all three
 * before it starts.
 */
#include "text/RightToLeftText.h"

#include "text/ArabicShaper.h"
#include "text/Utf16.h"

namespace text {

std::string RightToLeftText::FixAr(const std::string& text) {
    ArabicShaper::showTashkeel = true;
    ArabicShaper::combineTashkeel = true;
    ArabicShaper::useHinduNumbers = false;
    return ToUtf8(Fix(ToUtf16(text), &ArabicShaper::FixLineAr));
}

std::string RightToLeftText::FixHe(const std::string& text) {
    ArabicShaper::showTashkeel = false;
    ArabicShaper::combineTashkeel = false;
    ArabicShaper::useHinduNumbers = false;
    return ToUtf8(Fix(ToUtf16(text), &ArabicShaper::FixLineHe));
}

std::u16string RightToLeftText::Fix(std::u16string text, const Replacer& replacer) {
    for (std::size_t at = text.find(u"\\n"); at != std::u16string::npos; at = text.find(u"\\n", at + 1))
        text.replace(at, 2, u"\n");
    if (text.find(u'\n') == std::u16string::npos) return replacer(text);

    std::u16string result;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(u'\n', start);
        // Empty lines reach the replacer too: "a\n" calls it with "a" and then with an empty
        // string, so the closing line feed is kept.
        result += replacer(text.substr(start, end == std::u16string::npos ? std::u16string::npos : end - start));
        if (end == std::u16string::npos) break;
        result.push_back(u'\n');
        start = end + 1;
    }
    return result;
}

}  // namespace text
