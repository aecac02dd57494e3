#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct pcre2_real_match_context_8;

namespace core {

/// A regular expression whose match has a bounded cost, for patterns that come from settings or meet text from
/// outside. The matcher keeps its backtracking on the heap, never on the stack, and gives up after a fixed number
/// of steps, so a long text or a careless pattern such as "(a|a)*b" ends in a clean "gave up" instead of a crash or
/// a stalled frame. Bytes are matched as they are, with no UTF-8 decoding.
class FRegex {
public:
    enum class Outcome { Match, NoMatch, GaveUp };

    /// The most backtracking steps one match may take: a few milliseconds at most.
    static constexpr std::uint32_t cMatchLimit = 100000;
    /// The most memory the matcher's backtracking frames may take, in kibibytes.
    static constexpr std::uint32_t cHeapLimitKiB = 4096;

    /// Compiles the pattern. One that does not compile matches nothing, and Error() says why.
    explicit FRegex(std::string_view pattern, bool ignoreCase = false);

    bool Valid() const { return mCode != nullptr; }
    const std::string& Error() const { return mError; }

    /// Whether the whole text matches the pattern; GaveUp when the step or memory bound was reached first, and for
    /// a pattern that did not compile.
    Outcome FullMatch(std::string_view text) const;

    /// The match context that holds the bounds above, for the few matchers that drive the library themselves.
    static pcre2_real_match_context_8* BoundedContext();

private:
    std::shared_ptr<void> mCode;
    std::string mError;
};

}  // namespace core
