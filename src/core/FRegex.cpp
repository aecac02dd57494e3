/*
 * Compiles a pattern once with PCRE2 and matches whole texts against it under the shared limits. A
 * pattern that fails to compile leaves mCode null, which FullMatch reports as GaveUp.
 */
#include "core/FRegex.h"

// The width must be set before the header is included, since it maps the unsuffixed names to the
// 8-bit functions.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <fmt/format.h>

namespace core {
namespace {

pcre2_code* Code(const std::shared_ptr<void>& code) {
    return static_cast<pcre2_code*>(code.get());
}

}  // namespace

pcre2_match_context* FRegex::BoundedContext() {
    // One context, shared by every expression and never changed after it is made.
    static const std::unique_ptr<pcre2_match_context, decltype(&pcre2_match_context_free)> context = [] {
        std::unique_ptr<pcre2_match_context, decltype(&pcre2_match_context_free)> made(
            pcre2_match_context_create(nullptr), &pcre2_match_context_free);
        pcre2_set_match_limit(made.get(), cMatchLimit);
        pcre2_set_heap_limit(made.get(), cHeapLimitKiB);
        return made;
    }();
    return context.get();
}

FRegex::FRegex(std::string_view pattern, bool ignoreCase) {
    int error = 0;
    PCRE2_SIZE offset = 0;
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                     ignoreCase ? PCRE2_CASELESS : 0u, &error, &offset, nullptr);
    if (!code) {
        PCRE2_UCHAR message[256];
        pcre2_get_error_message(error, message, sizeof message);
        mError = fmt::format("{} at {}", reinterpret_cast<const char*>(message), offset);
        return;
    }
    // Copies of an expression share the compiled code, and the last one frees it.
    mCode = std::shared_ptr<void>(code, [](void* p) { pcre2_code_free(static_cast<pcre2_code*>(p)); });
}

FRegex::Outcome FRegex::FullMatch(std::string_view text) const {
    if (!mCode) return Outcome::GaveUp;
    const std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> match(
        pcre2_match_data_create_from_pattern(Code(mCode), nullptr), &pcre2_match_data_free);
    // Both anchors belong to the match itself: for "a|ab" and the text "ab" the matcher rejects
    // the early end after "a" and goes on to the second branch.
    const int result = pcre2_match(Code(mCode), reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0,
                                   PCRE2_ANCHORED | PCRE2_ENDANCHORED, match.get(), BoundedContext());
    if (result >= 0) return Outcome::Match;
    if (result == PCRE2_ERROR_NOMATCH) return Outcome::NoMatch;
    // The remaining negative results are errors, a reached limit among them, and say nothing about
    // whether the text fits.
    return Outcome::GaveUp;
}

}  // namespace core
