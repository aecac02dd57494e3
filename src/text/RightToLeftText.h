#pragma once

#include <functional>
#include <string>

namespace text {

/// Prepares the strings of right-to-left languages, once, as their string table loads, so that left-to-right
/// glyph-by-glyph drawing shows them correctly. Texts are UTF-8.
class RightToLeftText {
public:
    using Replacer = std::function<std::u16string(const std::u16string& line)>;

    static std::string FixAr(const std::string& text);
    static std::string FixHe(const std::string& text);
    /// Applies a line function to each line; the two characters backslash and 'n' count as a line feed.
    static std::u16string Fix(std::u16string text, const Replacer& replacer);
};

}  // namespace text
