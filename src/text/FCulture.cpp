/*
 * Checks the shape of a locale name and picks number separators by its language. FromName tests
 * each dash-separated part first, then looks the language up in a fixed table of decimal-comma
 * languages. A language outside the table keeps the defaults, and later parts such as the region
 * do not affect the separators.
 */
#include "text/FCulture.h"

#include <array>
#include <cctype>
#include <string_view>

namespace text {
namespace {

constexpr std::size_t cMinLanguageLetters = 2;
constexpr std::size_t cMaxLanguageLetters = 3;
constexpr std::size_t cMaxSubtagLength = 8;

/// Languages whose numbers use a decimal comma, with the group separator they use.
struct CommaLanguage {
    std::string_view language;
    std::string_view groupSeparator;
};
// U+00A0 takes two bytes in UTF-8, so a group separator has to be a string, not a char.
constexpr std::string_view cNoBreakSpace = "\xC2\xA0";
constexpr std::array cCommaLanguages = {
    CommaLanguage{"de", "."},           CommaLanguage{"es", "."},           CommaLanguage{"it", "."},
    CommaLanguage{"pt", "."},           CommaLanguage{"nl", "."},           CommaLanguage{"id", "."},
    CommaLanguage{"tr", "."},           CommaLanguage{"da", "."},           CommaLanguage{"fr", cNoBreakSpace},
    CommaLanguage{"ru", cNoBreakSpace}, CommaLanguage{"pl", cNoBreakSpace}, CommaLanguage{"cs", cNoBreakSpace},
    CommaLanguage{"cz", cNoBreakSpace}, CommaLanguage{"sv", cNoBreakSpace}, CommaLanguage{"fi", cNoBreakSpace},
    CommaLanguage{"nb", cNoBreakSpace}, CommaLanguage{"uk", cNoBreakSpace},
};

// True for an empty view, so callers check the length themselves. The cast is needed because the
// cctype tests are undefined for negative char values.
bool AllOf(std::string_view s, int (*test)(int)) {
    for (char c : s)
        if (!test(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

std::optional<FCulture> FCulture::FromName(const std::string& name) {
    const std::string_view all(name);
    const std::size_t dash = all.find('-');
    const std::string_view language = all.substr(0, dash);
    if (language.size() < cMinLanguageLetters || language.size() > cMaxLanguageLetters ||
        !AllOf(language, std::isalpha))
        return std::nullopt;
    // Skipped when there is no dash. In "zh-Hans-CN" the dashes at 2 and 7 bound "Hans" (7 - 2 - 1
    // = 4); "en-" is refused for its empty last part.
    for (std::size_t at = dash; at != std::string_view::npos;) {
        const std::size_t next = all.find('-', at + 1);
        const std::string_view subtag = all.substr(at + 1, next == std::string_view::npos ? next : next - at - 1);
        if (subtag.empty() || subtag.size() > cMaxSubtagLength || !AllOf(subtag, std::isalnum)) return std::nullopt;
        at = next;
    }
    FCulture culture;
    culture.name = name;
    // The match is exact, so the language must be in lower case to find its row.
    for (const CommaLanguage& comma : cCommaLanguages) {
        if (language == comma.language) {
            culture.decimalSeparator = ',';
            culture.groupSeparator = comma.groupSeparator;
        }
    }
    return culture;
}

}  // namespace text
