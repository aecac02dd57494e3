/*
 * Checks regex matching of whole texts, which ends in a match, no match or giving up. Giving up
 * covers patterns that do not compile and searches that cost too much, so it says nothing about
 * whether the text would match.
 */
#include "core/FRegex.h"

#include <gtest/gtest.h>

namespace {

using core::FRegex;
using Outcome = FRegex::Outcome;

TEST(FRegexTest, MatchesWholeTextsWithABoundedCost) {
    const std::string hostRun = std::string(24, 'a') + "cb";
    const std::string longRun(1000000, 'a');
    struct Case {
        std::string pattern;
        bool ignoreCase;
        std::string text;
        Outcome outcome;
    };
    // Length alone is no reason to give up: "a*" settles a million characters. In "(a|a)*b" each
    // of the 24 letters can match in two ways, about 16.8 million paths before failure is certain.
    // "(a)*" would match the long run, yet gives up.
    const Case cases[] = {
        {R"(.*\.social\.example\.invalid)", true, "WWW.Social.Example.Invalid", Outcome::Match},
        {R"(.*\.social\.example\.invalid)", false, "WWW.Social.Example.Invalid", Outcome::NoMatch},
        {"abc", false, "abcd", Outcome::NoMatch},
        {"bcd", false, "abcd", Outcome::NoMatch},
        {"a.c", false, "a\nc", Outcome::NoMatch},
        {"", false, "", Outcome::Match},
        {"a*", false, longRun, Outcome::Match},
        {"a*b", false, longRun, Outcome::NoMatch},
        {"(a|a)*b", false, hostRun, Outcome::GaveUp},
        {"(a)*", false, longRun, Outcome::GaveUp},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.pattern + " on " + test.text.substr(0, 30));
        const FRegex regex(test.pattern, test.ignoreCase);
        ASSERT_TRUE(regex.Valid()) << regex.Error();
        EXPECT_EQ(regex.FullMatch(test.text), test.outcome);
    }
}

TEST(FRegexTest, APatternThatDoesNotCompileSaysWhyAndMatchesNothing) {
    const FRegex regex("(a");
    EXPECT_FALSE(regex.Valid());
    // Position 2 is the end of "(a", where the closing bracket is missing.
    EXPECT_NE(regex.Error().find("at 2"), std::string::npos) << regex.Error();
    EXPECT_EQ(regex.FullMatch("a"), Outcome::GaveUp);
}

}  // namespace
