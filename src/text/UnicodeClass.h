#pragma once

namespace text {

/// Unicode general categories of single UTF-16 units, as the shapers and the text field classify characters. A
/// surrogate unit belongs to none of the classes below.
class UnicodeClass {
public:
    static bool IsPunctuation(char16_t c);
    static bool IsNumber(char16_t c);
    static bool IsLower(char16_t c);
    static bool IsUpper(char16_t c);
    static bool IsCasedLetter(char16_t c) { return IsLower(c) || IsUpper(c); }
    static bool IsSymbol(char16_t c);
    static bool IsWhiteSpace(char16_t c);
    static bool IsSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDFFF; }
};

}  // namespace text
