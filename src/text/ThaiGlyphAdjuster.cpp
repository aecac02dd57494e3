#include "text/ThaiGlyphAdjuster.h"

#include "text/Utf16.h"

namespace text {
namespace {

constexpr char16_t cThaiFirst = 0x0E00;
constexpr char16_t cThaiLast = 0x0E7F;

constexpr char16_t cYoYing = 0x0E0D;
constexpr char16_t cThoThan = 0x0E10;
constexpr char16_t cYoYingWithoutTail = 0xF70F;
constexpr char16_t cThoThanWithoutTail = 0xF700;

constexpr char16_t cMaiHanAkat = 0x0E31;
constexpr char16_t cSaraI = 0x0E34;
constexpr char16_t cSaraUee = 0x0E37;
constexpr char16_t cMaiTaiKhu = 0x0E47;
constexpr char16_t cNikhahit = 0x0E4D;
constexpr char16_t cMaiEk = 0x0E48;
constexpr char16_t cThanthakhat = 0x0E4C;
constexpr char16_t cSaraU = 0x0E38;
constexpr char16_t cPhinthu = 0x0E3A;

// The shifted glyphs: upper vowels moved left, tone marks moved down (and left), lower vowels moved down.
constexpr char16_t cUpperVowelLeftFirst = 0xF701;  // sara i .. sara uee
constexpr char16_t cMaiHanAkatLeft = 0xF710;
constexpr char16_t cNikhahitLeft = 0xF711;
constexpr char16_t cMaiTaiKhuLeft = 0xF712;
constexpr char16_t cToneLowLeftFirst = 0xF705;
constexpr char16_t cToneLowFirst = 0xF70A;
constexpr char16_t cToneLeftFirst = 0xF713;
constexpr char16_t cLowerVowelLowFirst = 0xF718;

bool IsConsonant(char16_t c) {
    return c >= 0x0E01 && c <= 0x0E2E;
}
/// Consonants whose stroke rises above the x-height, where upper marks must move left.
bool IsAscender(char16_t c) {
    return c == 0x0E1B || c == 0x0E1D || c == 0x0E1F || c == 0x0E2C;
}
/// Consonants with a tail below the baseline, where lower vowels must move down.
bool IsDescender(char16_t c) {
    return c == 0x0E0E || c == 0x0E0F;
}
bool IsUpperVowel(char16_t c) {
    return c == cMaiHanAkat || (c >= cSaraI && c <= cSaraUee) || c == cMaiTaiKhu || c == cNikhahit;
}
bool IsToneMark(char16_t c) {
    return c >= cMaiEk && c <= cThanthakhat;
}
bool IsLowerVowel(char16_t c) {
    return c >= cSaraU && c <= cPhinthu;
}

char16_t UpperVowelMovedLeft(char16_t c) {
    if (c == cMaiHanAkat) return cMaiHanAkatLeft;
    if (c == cNikhahit) return cNikhahitLeft;
    if (c == cMaiTaiKhu) return cMaiTaiKhuLeft;
    return static_cast<char16_t>(cUpperVowelLeftFirst + (c - cSaraI));
}

char16_t Shifted(char16_t first, char16_t c, char16_t base) {
    return static_cast<char16_t>(first + (c - base));
}

}  // namespace

bool ThaiGlyphAdjuster::IsThaiString(const std::string& text) {
    for (char16_t c : ToUtf16(text))
        if (c >= cThaiFirst && c <= cThaiLast) return true;
    return false;
}

std::u16string ThaiGlyphAdjuster::Adjust(const std::u16string& text) {
    std::u16string out = text;
    // The consonant that the marks being read sit on, and whether an upper vowel already stands over it.
    char16_t base = 0;
    std::size_t baseAt = 0;
    bool upperTaken = false;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const char16_t c = text[i];
        if (IsConsonant(c)) {
            base = c;
            baseAt = i;
            upperTaken = false;
        } else if (base == 0) {
            continue;
        } else if (IsUpperVowel(c)) {
            if (IsAscender(base)) out[i] = UpperVowelMovedLeft(c);
            upperTaken = true;
        } else if (IsToneMark(c)) {
            if (upperTaken)
                out[i] = IsAscender(base) ? Shifted(cToneLeftFirst, c, cMaiEk) : c;
            else
                out[i] = Shifted(IsAscender(base) ? cToneLowLeftFirst : cToneLowFirst, c, cMaiEk);
        } else if (IsLowerVowel(c)) {
            if (IsDescender(base)) out[i] = Shifted(cLowerVowelLowFirst, c, cSaraU);
            if (base == cYoYing) out[baseAt] = cYoYingWithoutTail;
            if (base == cThoThan) out[baseAt] = cThoThanWithoutTail;
        } else {
            base = 0;
        }
    }
    return out;
}

std::string ThaiGlyphAdjuster::Adjust(const std::string& text) {
    return ToUtf8(Adjust(ToUtf16(text)));
}

}  // namespace text
