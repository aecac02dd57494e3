/*
 * Turns one line from reading order into glyph codes in drawing order. FixLineAr takes the vowel
 * marks out, maps the letters to isolated forms, picks joined forms by looking at the neighbours,
 * puts the marks back and passes the line to Reorder; FixLineHe does the same without the joining.
 * Reorder walks from the last character to the first, which reverses right-to-left letters, while
 * Latin letters and digits wait in a pending run that IncludeNumbers turns round again.
 */
#include "text/ArabicShaper.h"

#include <algorithm>
#include <initializer_list>

#include "text/ArabicTable.h"
#include "text/UnicodeClass.h"

namespace text {
namespace {

using U = UnicodeClass;

constexpr char16_t cFathatan = 0x064B;
constexpr char16_t cFatha = 0x064E;
constexpr char16_t cDamma = 0x064F;
constexpr char16_t cKasra = 0x0650;
constexpr char16_t cShadda = 0x0651;
constexpr char16_t cMaddahAbove = 0x0653;
constexpr char16_t cShaddaFatha = 0xFC60;
constexpr char16_t cShaddaKasra = 0xFC62;
constexpr char16_t cHamza = 0xFE80;
constexpr char16_t cIsolatedLam = 0xFEDD;
// Fills the slot of an alef absorbed into a lam ligature, so that later indices don't shift;
// Reorder leaves it out.
constexpr char16_t cDropped = 0xFFFF;
constexpr char16_t cArabicQuestionMark = 0x061F;
constexpr char16_t cArabicSemicolon = 0x061B;
constexpr char16_t cArabicIndicZero = 0x0660;
// Medial, final and initial presentation forms follow the isolated one at these distances.
constexpr char16_t cMedialStep = 3;
constexpr char16_t cFinalStep = 1;
constexpr char16_t cInitialStep = 2;
constexpr char16_t cPresentationFirst = 0xFE70;
constexpr char16_t cPresentationLast = 0xFEFF;

bool In(char16_t c, std::initializer_list<char16_t> set) {
    return std::find(set.begin(), set.end(), c) != set.end();
}

/// Letters that never join to the letter after them.
bool IsNonJoining(char16_t c) {
    // These are isolated presentation forms, so the character must have gone through ArabicTable
    // first.
    return In(c, {cHamza, 0xFE81, 0xFE83, 0xFE85, 0xFE87, 0xFE8D, 0xFEA9, 0xFEAB, 0xFEAD, 0xFEAF, 0xFEED, 0xFB8A});
}

bool IsMark(char16_t c) {
    return (c >= cFathatan && c <= cMaddahAbove) || (c >= cShaddaFatha && c <= cShaddaKasra);
}

/// Shadda with fatha, damma or kasra as one character.
char16_t CombinedWithShadda(char16_t vowel) {
    // The vowels and the combined forms run in the same order: damma, 0x064F, is one past fatha
    // and gives 0xFC61.
    return static_cast<char16_t>(cShaddaFatha + (vowel - cFatha));
}

bool IsShortVowel(char16_t c) {
    return c == cFatha || c == cDamma || c == cKasra;
}

bool IsPunctuationOrNumberOrSymbol(char16_t c) {
    return U::IsPunctuation(c) || U::IsNumber(c) || U::IsSymbol(c);
}

/// Lam with an alef after it becomes one ligature; the value here is the ligature's isolated form less two, so
/// that the position rules below land on its real isolated and final forms.
char16_t LamAlefBase(char16_t alef) {
    // For alef 0xFE8D the base is 0xFEF9: the initial step of 2 gives the isolated ligature
    // 0xFEFB, and the medial step of 3 gives the final one, 0xFEFC. Zero means that the character
    // forms no ligature with lam.
    switch (alef) {
        case 0xFE81: return 0xFEF3;
        case 0xFE83: return 0xFEF5;
        case 0xFE87: return 0xFEF7;
        case 0xFE8D: return 0xFEF9;
        default: return 0;
    }
}

char16_t Mirrored(char16_t c) {
    switch (c) {
        case '(': return ')';
        case ')': return '(';
        case '<': return '>';
        case '>': return '<';
        case '[': return ']';
        case ']': return '[';
        default: return c;
    }
}

}  // namespace

// Each mark is stored with its index in the given text. With combineTashkeel set, a shadda and a
// short vowel merge into one entry, whichever comes first, and the entry keeps the position of the
// first.
std::u16string ArabicShaper::RemoveTashkeel(const std::u16string& text, std::vector<TashkeelLocation>& locations) {
    locations.clear();
    for (std::size_t p = 0; p < text.size(); ++p) {
        const char16_t c = text[p];
        const auto position = static_cast<std::int32_t>(p);
        if (IsShortVowel(c)) {
            if (combineTashkeel && !locations.empty() && locations.back().tashkeel == cShadda)
                locations.back().tashkeel = CombinedWithShadda(c);
            else
                locations.push_back({c, position});
        } else if (c == cShadda) {
            if (combineTashkeel && !locations.empty() && IsShortVowel(locations.back().tashkeel))
                locations.back().tashkeel = CombinedWithShadda(locations.back().tashkeel);
            else
                locations.push_back({c, position});
        } else if (c >= cFathatan && c <= cMaddahAbove) {
            locations.push_back({c, position});
        }
    }
    std::u16string letters;
    letters.reserve(text.size());
    for (char16_t c : text)
        if (!IsMark(c)) letters.push_back(c);
    return letters;
}

// A mark goes in when its position equals the write index, which counts the letters and marks
// written so far. For letter, fatha, letter, the fatha has position 1, and the index is 1 after
// the first letter. The marks must be in ascending order, so that two marks on one letter both
// match in a single pass.
std::u16string ArabicShaper::ReturnTashkeel(const std::u16string& letters,
                                            const std::vector<TashkeelLocation>& locations) {
    std::u16string out(letters.size() + locations.size(), u'\0');
    std::size_t i = 0;
    for (char16_t letter : letters) {
        out[i++] = letter;
        for (const TashkeelLocation& mark : locations) {
            if (i < out.size() && mark.position == static_cast<std::int32_t>(i)) out[i++] = mark.tashkeel;
        }
    }
    return out;
}

// True for a character that keeps its shape whatever stands beside it. One that ArabicTable
// doesn't map to a presentation form ends up here.
bool ArabicShaper::IsIgnoredCharacter(char16_t c) {
    if (U::IsPunctuation(c) || U::IsNumber(c) || U::IsCasedLetter(c) || U::IsSymbol(c)) return true;
    const bool presentationForm =
        (c >= cPresentationFirst && c <= cPresentationLast) || In(c, {0xFB56, 0xFB7A, 0xFB8A, 0xFB8E, 0xFB92, 0xFBFC});
    return !presentationForm || In(c, {'<', '>', 'a', cArabicSemicolon});
}

// True for a letter that joins the next one but not the one before. The last letter of a line
// can't qualify; the first needs only a next letter to join.
bool ArabicShaper::IsLeadingLetter(const std::u16string& letters, int i) {
    const int n = static_cast<int>(letters.size());
    if (i + 1 >= n) return false;
    const char16_t c = letters[i];
    const char16_t next = letters[i + 1];
    if (In(next, {'\n', '\r', ' ', cHamza}) || IsPunctuationOrNumberOrSymbol(next) || U::IsCasedLetter(next))
        return false;
    if (IsNonJoining(c) || c == ' ') return false;
    if (i == 0) return true;
    const char16_t prev = letters[i - 1];
    return In(prev, {' ', '*', 'A', '<', '>'}) || U::IsPunctuation(prev) || IsNonJoining(prev);
}

// Looks at the previous letter and not at the next, so a letter inside a word passes too.
bool ArabicShaper::IsFinishingLetter(const std::u16string& letters, int i) {
    if (i <= 0) return false;
    const char16_t c = letters[i];
    const char16_t prev = letters[i - 1];
    if (IsNonJoining(prev) || In(prev, {' ', '<', '>'}) || U::IsPunctuation(prev) || U::IsSymbol(prev)) return false;
    return c != ' ' && c != cHamza;
}

// A letter that never joins forward is refused here even inside a word, and takes its final form
// through IsFinishingLetter instead.
bool ArabicShaper::IsMiddleLetter(const std::u16string& letters, int i) {
    const int n = static_cast<int>(letters.size());
    if (i <= 0 || i + 1 >= n) return false;
    const char16_t c = letters[i];
    const char16_t prev = letters[i - 1];
    const char16_t next = letters[i + 1];
    if (IsNonJoining(c) || IsNonJoining(prev) || U::IsPunctuation(prev) || In(prev, {' ', '<', '>', '*'})) return false;
    return !In(next, {'\r', ' ', cHamza}) && !IsPunctuationOrNumberOrSymbol(next);
}

std::u16string ArabicShaper::FixLineAr(const std::u16string& line) {
    std::vector<TashkeelLocation> marks;
    const std::u16string plain = RemoveTashkeel(line, marks);
    std::u16string letters = plain;
    for (char16_t& c : letters) c = static_cast<char16_t>(ArabicTable::ArabicMapper().Convert(c));
    // The neighbour tests read letters, and the result goes into shaped. As shaped starts from the
    // unmapped text, a letter without a joining neighbour keeps its ordinary code.
    std::u16string shaped = plain;

    const int n = static_cast<int>(letters.size());
    for (int i = 0; i < n;) {
        int skip = 0;
        if (letters[i] == cIsolatedLam && i + 1 < n && LamAlefBase(letters[i + 1]) != 0) {
            // The alef stays in letters: it gives the ligature a next letter, so that the ligature
            // is judged middle or leading, and as a non-joining letter it makes the letter after
            // it start afresh.
            letters[i] = LamAlefBase(letters[i + 1]);
            shaped[i + 1] = cDropped;
            skip = 1;
        }
        if (!IsIgnoredCharacter(letters[i])) {
            // The middle test must come first, because a middle letter would also pass as a
            // finishing one. Three letters with the isolated form 0xFE8F become 0xFE91, 0xFE92 and
            // 0xFE90.
            if (IsMiddleLetter(letters, i))
                shaped[i] = static_cast<char16_t>(letters[i] + cMedialStep);
            else if (IsFinishingLetter(letters, i))
                shaped[i] = static_cast<char16_t>(letters[i] + cFinalStep);
            else if (IsLeadingLetter(letters, i))
                shaped[i] = static_cast<char16_t>(letters[i] + cInitialStep);
        }
        if (useHinduNumbers && i + skip < n && letters[i + skip] >= '0' && letters[i + skip] <= '9')
            shaped[i + skip] = static_cast<char16_t>(cArabicIndicZero + (letters[i + skip] - '0'));
        i += 1 + skip;
    }
    // Mark positions count in reading order, so the marks must go back before Reorder turns the
    // line round.
    if (showTashkeel) shaped = ReturnTashkeel(shaped, marks);
    return Reorder(shaped, true);
}

std::u16string ArabicShaper::FixLineHe(const std::u16string& line) {
    std::vector<TashkeelLocation> marks;
    std::u16string letters = RemoveTashkeel(line, marks);
    if (showTashkeel) letters = ReturnTashkeel(letters, marks);
    return Reorder(letters, false);
}

void ArabicShaper::IncludeNumbers(std::u16string& numberList, std::u16string& list) {
    // Reorder collects a run backwards: 12 waits as 21, and appending it in reverse restores 12.
    list.append(numberList.rbegin(), numberList.rend());
    numberList.clear();
}

std::u16string ArabicShaper::Reorder(const std::u16string& letters, bool arabic) {
    const int n = static_cast<int>(letters.size());
    const auto at = [&](int k) -> char16_t { return k >= 0 && k < n ? letters[k] : u'\0'; };
    const auto exists = [&](int k) { return k >= 0 && k < n; };
    const auto casedOrNumber = [&](int k) { return exists(k) && (U::IsCasedLetter(at(k)) || U::IsNumber(at(k))); };

    std::u16string out;
    std::u16string pending;
    out.reserve(letters.size());
    for (int i = n - 1; i >= 0; --i) {
        const char16_t c = letters[i];
        const bool inside = i > 0 && i < n - 1;
        if (U::IsPunctuation(c) && inside && (U::IsPunctuation(at(i - 1)) || U::IsPunctuation(at(i + 1)))) {
            if (Mirrored(c) != c)
                out.push_back(Mirrored(c));
            else if (c != cDropped)
                pending.push_back(c);
            continue;
        }
        // A space between Latin letters or digits belongs to the run, so that "New York" keeps its
        // word order.
        if (c == ' ' && inside && casedOrNumber(i - 1) && casedOrNumber(i + 1)) {
            pending.push_back(c);
            continue;
        }
        const bool quotedCapital = at(i - 1) == '"' && exists(i + 1) && U::IsUpper(at(i + 1));
        const bool beforeSlash = at(i + 1) == '/' && exists(i + 1);
        const bool spaceInRun = c == ' ' && i >= 2 && (quotedCapital || beforeSlash);
        // A dot joins the pending run only when a digit follows it, so 3.5 stays whole, while a
        // full stop at the end of the line is written at once and lands at the left end.
        if (U::IsNumber(c) || U::IsCasedLetter(c) || U::IsSymbol(c) || U::IsPunctuation(c) || spaceInRun) {
            if (c == '(' || c == ')') {
                pending.push_back(Mirrored(c));
            } else if (c == '-') {
                // A hyphen ends the run, so the numbers on its two sides change places: 10-20
                // comes out as 20-10.
                IncludeNumbers(pending, out);
                out.push_back(c);
            } else if (c == '.') {
                (exists(i + 1) && U::IsNumber(at(i + 1)) ? pending : out).push_back(c);
            } else if (c == '!' || c == cArabicQuestionMark) {
                out.push_back(c);
            } else if (c == '[' || c == ']') {
                (arabic ? out : pending).push_back(Mirrored(c));
            } else {
                pending.push_back(c);
            }
            continue;
        }
        if (U::IsSurrogate(c)) {
            // The two halves of a pair are met in reverse, and the flush of the run puts them back
            // in their valid order.
            pending.push_back(c);
            continue;
        }
        // The run follows this character in reading order, so it must be written first to stand on
        // its left.
        IncludeNumbers(pending, out);
        if (c != u'\0' && c != cDropped) out.push_back(c);
    }
    // A run at the start of the line has no later character to flush it.
    IncludeNumbers(pending, out);
    return out;
}

}  // namespace text
