/*
 * Compiles the pattern of a token rule with PCRE2 and tries it at one byte position of a text,
 * giving back the matched length and contents. A caller first cuts the text at ValidUtf8Length,
 * then calls TryMatch on the valid part and moves on by the length returned. The matcher skips its
 * own UTF-8 check, so that order is required.
 */
#include "core/FConsoleTokenDef.h"

// Must come before pcre2.h, which uses it to map the generic names to the 8-bit functions.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <stdexcept>

#include "core/FRegex.h"

namespace core {

std::string_view ToString(FConsoleTokenType type) {
    // Indexed by the enum's value, so the names must stay in the order of FConsoleTokenType.
    static constexpr std::string_view cNames[] = {"Whitespace", "EndOfStatement", "OpenParen",    "CloseParen", "Comma",
                                                  "Backslash",  "Symbol",         "QuotedString", "Comment"};
    return cNames[static_cast<int>(type)];
}

FConsoleTokenDef::FConsoleTokenDef(std::string_view pattern, FConsoleTokenType tokenType,
                                   std::optional<std::string> contentsGroup)
    : mTokenType(tokenType), mContentsGroup(std::move(contentsGroup)) {
    int error = 0;
    PCRE2_SIZE offset = 0;
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), PCRE2_UTF, &error,
                                     &offset, nullptr);
    if (!code) throw std::invalid_argument("console token pattern does not compile: " + std::string(pattern));
    // The deleter travels with the pointer, so copies of a rule share one compiled pattern and the
    // last copy frees it.
    mTokenRegex = std::shared_ptr<void>(code, [](void* p) { pcre2_code_free(static_cast<pcre2_code*>(p)); });
}

std::size_t FConsoleTokenDef::ValidUtf8Length(std::string_view text) {
    // The matcher's own check, run once by an empty pattern, finds the same faults it would refuse.
    static const std::unique_ptr<pcre2_code, decltype(&pcre2_code_free)> empty = [] {
        int error = 0;
        PCRE2_SIZE offset = 0;
        return std::unique_ptr<pcre2_code, decltype(&pcre2_code_free)>(
            pcre2_compile(reinterpret_cast<PCRE2_SPTR>(""), 0, PCRE2_UTF, &error, &offset, nullptr), &pcre2_code_free);
    }();
    const std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> match(
        pcre2_match_data_create_from_pattern(empty.get(), nullptr), &pcre2_match_data_free);
    const int result =
        pcre2_match(empty.get(), reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0, 0, match.get(), nullptr);
    // Every UTF-8 fault has a code at or below this one.
    if (result > PCRE2_ERROR_UTF8_ERR1 || result < PCRE2_ERROR_UTF8_ERR21) return text.size();
    // After a UTF-8 fault this is the byte offset of the bad character, hence the length of the
    // good text before it.
    return pcre2_get_startchar(match.get());
}

std::size_t FConsoleTokenDef::TryMatch(std::string_view text, std::size_t startPos, std::string& contents) const {
    auto* code = static_cast<pcre2_code*>(mTokenRegex.get());
    std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> match(
        pcre2_match_data_create_from_pattern(code, nullptr), &pcre2_match_data_free);
    const int result = pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), startPos,
                                   PCRE2_ANCHORED | PCRE2_NO_UTF_CHECK, match.get(), FRegex::BoundedContext());
    if (result < 0) return 0;
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(match.get());
    const std::size_t length = ovector[1] - ovector[0];
    // A token of no length would leave the caller at the same position for ever.
    if (length == 0) return 0;
    if (mContentsGroup) {
        const int group = pcre2_substring_number_from_name(code, reinterpret_cast<PCRE2_SPTR>(mContentsGroup->c_str()));
        // A named group that took no part in the match is unset, and its contents are then empty.
        if (group > 0 && ovector[2 * group] != PCRE2_UNSET)
            contents = std::string(text.substr(ovector[2 * group], ovector[2 * group + 1] - ovector[2 * group]));
        else
            contents.clear();
    } else {
        contents = std::string(text.substr(ovector[0], length));
    }
    return length;
}

}  // namespace core
