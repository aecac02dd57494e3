/*
 * Replaces sequences of Devanagari codes with the font's private-use glyph codes. The UTF-16
 * Correct applies the rows of the gsub table one after another, each over the whole text, and then
 * moves the short-i signs that are left in front of the character before them. The UTF-8 overload
 * converts the text, calls the other and converts back. The result is in drawing order, not
 * spelling order, so a text must go through only once.
 */
#include "text/DevanagariShaper.h"

#include <string_view>

namespace text {
namespace {

// The table rows that consume this sign put a variant glyph in front of the consonant instead, so
// the swap in Correct finds the sign only where no row matched.
constexpr char16_t cVowelSignI = 0x093F;

// Conjuncts with ra, reph, other conjuncts, half forms, sign variants, the short-i sign before its cluster and
// long-i variants, in the order in which they must be applied: later rows see the output of earlier ones.
std::vector<DevanagariShaper::GSUB> MakeTable() {
    // A longer sequence must come before the rows for its parts: 0x0915 0x094D 0x0937 has to
    // become 0xF337 before the half-form row turns 0x0915 0x094D into 0xF33A, after which the
    // conjunct could no longer match. Other rows wait for earlier output: 0xF33A 0x0932 0x093F
    // matches only once the half form exists, and it must precede 0x0932 0x093F, or the sign would
    // land between the half form and its consonant. Place a new row by what it reads and what it
    // writes.
    return {
        {u"\u0926\u094D\u0926", u"\uF45A"},
        {u"\u0915\u094D\u0930", u"\uF3D1"},
        {u"\u0916\u094D\u0930", u"\uF364"},
        {u"\u0917\u094D\u0930", u"\uF365"},
        {u"\u0918\u094D\u0930", u"\uF366"},
        {u"\u091A\u094D\u0930", u"\uF367"},
        {u"\u091C\u094D\u0930", u"\uF368"},
        {u"\u091D\u094D\u0930", u"\uF369"},
        {u"\u091E\u094D\u0930", u"\uF36B"},
        {u"\u091F\u094D\u0930", u"\u091F\uF1B0"},
        {u"\u0920\u094D\u0930", u"\u0920\uF1B0"},
        {u"\u0921\u094D\u0930", u"\u0921\uF1B0"},
        {u"\u0922\u094D\u0930", u"\u0922\uF1B0"},
        {u"\u0923\u094D\u0930", u"\uF36C"},
        {u"\u0924\u094D\u0930", u"\uF36E"},
        {u"\u0925\u094D\u0930", u"\uF36F"},
        {u"\u0926\u094D\u0930", u"\uF370"},
        {u"\u0927\u094D\u0930", u"\uF371"},
        {u"\u0928\u094D\u0930", u"\uF373"},
        {u"\u092A\u094D\u0930", u"\uF374"},
        {u"\u092B\u094D\u0930", u"\uF375"},
        {u"\u092C\u094D\u0930", u"\uF376"},
        {u"\u092D\u094D\u0930", u"\uF377"},
        {u"\u092E\u094D\u0930", u"\uF379"},
        {u"\u092F\u094D\u0930", u"\uF37A"},
        {u"\u0932\u094D\u0930", u"\uF37B"},
        {u"\u0935\u094D\u0930", u"\uF37C"},
        {u"\u0936\u094D\u0930", u"\uF37D"},
        {u"\u0937\u094D\u0930", u"\uF37E"},
        {u"\u0938\u094D\u0930", u"\uF37F"},
        {u"\u0939\u094D\u0930", u"\uF380"},
        {u"\u0930\u094D\u0915", u"\u0915\uF005"},
        {u"\u0930\u094D\u0916", u"\u0916\uF306"},
        {u"\u0930\u094D\u0917", u"\u0917\uF306"},
        {u"\u0930\u094D\u0918", u"\u0918\uF306"},
        {u"\u0930\u094D\u0919", u"\u0919\uF003"},
        {u"\u0930\u094D\u091A", u"\u091A\uF306"},
        {u"\u0930\u094D\u091B", u"\u091B\uF001"},
        {u"\u0930\u094D\u091C", u"\u091C\uF306"},
        {u"\u0930\u094D\u091D", u"\u091D\uF306"},
        {u"\u0930\u094D\u091E", u"\u091E\uF306"},
        {u"\u0930\u094D\u091F", u"\u091F\uF001"},
        {u"\u0930\u094D\u0920", u"\u0920\uF001"},
        {u"\u0930\u094D\u0921", u"\u0921\uF001"},
        {u"\u0930\u094D\u0922", u"\u0922\uF001"},
        {u"\u0930\u094D\u0923", u"\u0923\uF306"},
        {u"\u0930\u094D\u0924", u"\u0924\uF306"},
        {u"\u0930\u094D\u0925", u"\u0925\uF306"},
        {u"\u0930\u094D\u0926", u"\u0926\uF000"},
        {u"\u0930\u094D\u0927", u"\u0927\uF306"},
        {u"\u0930\u094D\u0928", u"\u0928\uF306"},
        {u"\u0930\u094D\u0929", u"\u0929\uF306"},
        {u"\u0930\u094D\u092A", u"\u092A\uF306"},
        {u"\u0930\u094D\u092B\u093C", u"\u095E\uF306"},
        {u"\u0930\u094D\u092C", u"\u092C\uF306"},
        {u"\u0930\u094D\u092D", u"\u092D\uF306"},
        {u"\u0930\u094D\u092E", u"\u092E\uF306"},
        {u"\u0930\u094D\u092F", u"\u092F\uF306"},
        {u"\u0930\u094D\u0930", u"\u0930\uF000"},
        {u"\u0930\u094D\u0931", u"\u0931\uF000"},
        {u"\u0930\u094D\u0932", u"\u0932\uF002"},
        {u"\u0930\u094D\u0933", u"\u0933\uF002"},
        {u"\u0930\u094D\u0934", u"\u0934\uF002"},
        {u"\u0930\u094D\u0935", u"\u0935\uF306"},
        {u"\u0930\u094D\u0936", u"\u0936\uF306"},
        {u"\u0930\u094D\u0937", u"\u0937\uF306"},
        {u"\u0930\u094D\u0938", u"\u0938\uF306"},
        {u"\u0930\u094D\u0939", u"\u0939\uF306"},
        {u"\u0915\u094D\u0937", u"\uF337"},
        {u"\u091C\u094D\u091E", u"\uF339"},
        {u"\u0924\u094D\u0928", u"\uF4F5"},
        {u"\u0926\u094D\u0927", u"\uF46A"},
        {u"\u0926\u094D\u092D", u"\uF01A"},
        {u"\u0926\u094D\u092E", u"\uF3E3"},
        {u"\u0926\u094D\u092F", u"\uF3E4"},
        {u"\u0926\u094D\u0935", u"\uF493"},
        {u"\u0938\u094D\u0924", u"\uF35B\u0924"},
        {u"\u0915\u094D", u"\uF33A"},
        {u"\u0916\u094D", u"\uF33B"},
        {u"\u0917\u094D", u"\uF33C"},
        {u"\u0918\u094D", u"\uF33D"},
        {u"\u091A\u094D", u"\uF33E"},
        {u"\u091B\u094D", u"\uF334"},
        {u"\u091C\u094D", u"\uF33F"},
        {u"\u091D\u094D", u"\uF340"},
        {u"\u091E\u094D", u"\uF343"},
        {u"\u0923\u094D", u"\uF344"},
        {u"\u0924\u094D", u"\uF346"},
        {u"\u0925\u094D", u"\uF347"},
        {u"\u0927\u094D", u"\uF348"},
        {u"\u0928\u094D", u"\uF34A"},
        {u"\u092A\u094D", u"\uF34B"},
        {u"\u092B\u094D", u"\uF34C"},
        {u"\u092C\u094D", u"\uF34D"},
        {u"\u092D\u094D", u"\uF34E"},
        {u"\u092E\u094D", u"\uF350"},
        {u"\u092F\u094D", u"\uF351"},
        {u"\u0931\u094D", u"\uF352"},
        {u"\u0932\u094D", u"\uF353"},
        {u"\u0933\u094D", u"\uF355"},
        {u"\u0935\u094D", u"\uF356"},
        {u"\u0936\u094D", u"\uF357"},
        {u"\u0937\u094D", u"\uF35A"},
        {u"\u0938\u094D", u"\uF35B"},
        {u"\u0939\u094D", u"\uF35C"},
        {u"\u0915\u0948\u0902", u"\u0915\u0948\uF01B"},
        {u"\u0932\u0902", u"\u0932\uF01B"},
        {u"\u0922\u093C", u"\u095D"},
        {u"\u0915\u0941", u"\u0915\uF018"},
        {u"\u0915\u0942", u"\u0915\uF019"},
        {u"\u0930\u0942", u"\uF555"},
        {u"\u0939\u0941", u"\uF564"},
        {u"\u0939\u0942", u"\uF565"},
        {u"\u0915\u0947", u"\u0915\uF00D"},
        {u"\u091F\u0947", u"\u091F\uF008"},
        {u"\u091F\uF1B0\u0947", u"\u091F\uF1B0\uF008"},
        {u"\u0930\u0947", u"\u0930\uF008"},
        {u"\u0932\u0947", u"\u0932\uF00A"},
        {u"\u0933\u0947", u"\u0933\uF00A"},
        {u"\uF375\u0947", u"\uF375\uF00D"},
        {u"\u0915\u0948", u"\u0915\uF015"},
        {u"\uF33A\u0932\u093F", u"\uF31E\uF33A\u0932"},
        {u"\uF35B\u091F\u093F", u"\uF31E\uF35B\u091F"},
        {u"\uF353\u0915\u093F", u"\uF31E\uF353\u0915"},
        {u"\u0915\u093F", u"\uF311\u0915"},
        {u"\u0916\u093F", u"\uF31E\u0916"},
        {u"\u0917\u093F", u"\uF30C\u0917"},
        {u"\u091A\u093F", u"\uF314\u091A"},
        {u"\u091C\u093F", u"\uF31E\u091C"},
        {u"\u091F\u093F", u"\uF310\u091F"},
        {u"\u0920\u093F", u"\uF30F\u0920"},
        {u"\u0921\u093F", u"\uF30F\u0921"},
        {u"\u0924\u093F", u"\uF312\u0924"},
        {u"\u0926\u093F", u"\uF30F\u0926"},
        {u"\u0927\u093F", u"\uF312\u0927"},
        {u"\u0928\u093F", u"\uF312\u0928"},
        {u"\u092B\u093F", u"\uF311\u092B"},
        {u"\u092C\u093F", u"\uF311\u092C"},
        {u"\u092D\u093F", u"\uF314\u092D"},
        {u"\u092E\u093F", u"\uF314\u092E"},
        {u"\u0930\u093F", u"\uF30D\u0930"},
        {u"\u0932\u093F", u"\uF314\u0932"},
        {u"\u0935\u093F", u"\uF311\u0935"},
        {u"\u0936\u093F", u"\uF317\u0936"},
        {u"\u0938\u093F", u"\uF319\u0938"},
        {u"\u0939\u093F", u"\uF311\u0939"},
        {u"\uF337\u093F", u"\uF319\uF337"},
        {u"\uF376\u093F", u"\uF311\uF376"},
        {u"\u0940\u0901", u"\u0940\uF300"},
        {u"\u0915\u0940", u"\u0915\uF32A"},
        {u"\u091F\u0940", u"\u091F\uF323"},
        {u"\u092B\u0940", u"\u092B\uF32A"},
        {u"\u0930\u0940", u"\u0930\uF322"},
        {u"\u0932\u0940", u"\u0932\uF325"},
        {u"\uF363\u0940", u"\uF363\uF32A"},
    };
}

// Replaces matches from left to right, without overlap. The from view must not be empty, since an
// empty string is found at every position, and neither view may point into text, which changes
// while they are read.
void ReplaceAll(std::u16string& text, std::u16string_view from, std::u16string_view to) {
    // The search resumes behind the inserted text, so a row doesn't reread its own output. With
    // the first row, 0x0926 0x094D 0x0926 0x094D 0x0926 becomes 0xF45A 0x094D 0x0926: the middle
    // consonant is used up by the first match.
    for (std::size_t at = text.find(from); at != std::u16string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

const std::vector<DevanagariShaper::GSUB>& DevanagariShaper::gsub() {
    // Built on the first call and shared by reference afterwards; C++ guarantees that a local
    // static is initialised once even when threads race for it.
    static const std::vector<GSUB> table = MakeTable();
    return table;
}

// A short-i sign without a row of its own trades places with the character before it: 0x092A
// 0x093F becomes 0x093F 0x092A. A second run would carry the sign further: 0x092A 0x092A 0x093F
// first gives 0x092A 0x093F 0x092A, and then 0x093F 0x092A 0x092A.
std::u16string DevanagariShaper::Correct(std::u16string text) {
    // Each row sees what the rows before it left. 0x0915 0x0948 0x0902 becomes 0x0915 0x0948
    // 0xF01B, and a later row makes that 0x0915 0xF015 0xF01B. A sequence that no row lists, such
    // as 0x0926 0x094D before 0x0917, keeps its codes.
    for (const GSUB& row : gsub()) ReplaceAll(text, row.source, row.dest);
    // The short-i sign is written after its consonant but drawn before it; words are split at plain spaces only.
    for (std::size_t k = 0; k + 1 < text.size(); ++k)
        if (text[k] != u' ' && text[k + 1] == cVowelSignI) std::swap(text[k], text[k + 1]);
    // A swapped sign ends up behind the loop's index, so it moves one place and no more. Empty
    // text never enters the loop, as k + 1 is compared with the size and nothing is subtracted
    // from it.
    return text;
}

std::string DevanagariShaper::Correct(const std::string& text) {
    // The work is done in UTF-16 because each code in the table is a single unit there, which the
    // swap of neighbours depends on; in UTF-8 each of them takes three bytes.
    return ToUtf8(Correct(ToUtf16(text)));
}

}  // namespace text
