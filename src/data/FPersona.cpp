/*
 * Turns the text of a persona's ID into a 16-byte GUID, checking length, hyphen places and digits
 * on the way and throwing at the first mismatch.
 */
#include "data/FPersona.h"

#include <algorithm>
#include <array>

#include "core/FArgumentError.h"

namespace game {
namespace {

constexpr std::array<std::size_t, 4> cHyphenAt{8, 13, 18, 23};
constexpr std::size_t cGuidTextLength = 36;

}  // namespace

core::FGuid FPersona::GetGuid() const {
    const auto fail = [this] { return core::FArgumentError("Not a GUID: '" + personaId + "'", "personaId"); };
    if (personaId.size() != cGuidTextLength) throw fail();
    core::FGuid guid{};
    // Counts hexadecimal digits only, so it lags behind i after each hyphen: 36 characters less 4
    // hyphens fill 16 bytes.
    std::size_t digit = 0;
    for (std::size_t i = 0; i < personaId.size(); ++i) {
        const bool hyphenPlace = std::find(cHyphenAt.begin(), cHyphenAt.end(), i) != cHyphenAt.end();
        if (hyphenPlace) {
            if (personaId[i] != '-') throw fail();
            continue;
        }
        const int nybble = core::FCoreUtil::HexNybbleForChar(personaId[i]);
        if (nybble < 0) throw fail();
        // An even digit fills the high half, an odd one the low: "A7" gives 0xA0, then 0xA7.
        guid[digit / 2] = static_cast<std::uint8_t>(guid[digit / 2] | (nybble << (digit % 2 == 0 ? 4 : 0)));
        ++digit;
    }
    return guid;
}

}  // namespace game
