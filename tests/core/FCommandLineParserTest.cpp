/*
 * Checks how a list of command line arguments becomes a map from names to lists of values. Each
 * test passes arguments to Parse, whose optional second argument lower-cases names and whose third
 * is the value given to a name that has none. ValuesOf then reads one entry back for comparison.
 */
#include "core/FCommandLineParser.h"

#include <gtest/gtest.h>

namespace {

using core::FCommandLineParser;
using Values = std::vector<std::string>;

// GetList returns null for an unknown name. The marker text keeps that case apart from a name that
// is present with an empty value.
Values ValuesOf(const FCommandLineParser::Parameters& parameters, const std::string& name) {
    const Values* list = parameters.GetList(name);
    return list != nullptr ? *list : Values{"<absent>"};
}

TEST(FCommandLineParser, ValuesFollowTheirNames) {
    struct Case {
        Values arguments;
        std::string name;
        Values values;
    };
    // Only the first equals sign splits, so --a=b=c gives b=c. Repeated names gather their values
    // in order. An undashed a=b is split too, and its b then acts as the name for c.
    const Case cases[] = {
        {{"-level", "3"}, "level", {"3"}},
        {{"--level=3"}, "level", {"3"}},
        {{"-name", "'Ada Lune'"}, "name", {"Ada Lune"}},
        {{"--name=\"Ada\""}, "name", {"Ada"}},
        {{"-fast", "-level", "3"}, "fast", {"none"}},
        {{"-fast", "-level", "3"}, "level", {"3"}},
        {{"-map", "a", "-map", "b"}, "map", {"a", "b"}},
        {{"stray", "-x", "1"}, "stray", {"<absent>"}},
        {{"--a=b=c"}, "a", {"b=c"}},
        {{"a=b", "c"}, "b", {"c"}},
        {{"-last"}, "last", {"none"}},
    };
    for (const Case& c : cases) {
        const auto parameters = FCommandLineParser::Parse(c.arguments, false, "none");
        EXPECT_EQ(ValuesOf(parameters, c.name), c.values) << c.arguments.front() << " ... for " << c.name;
    }
    const auto none = FCommandLineParser::Parse({});
    EXPECT_EQ(none.begin(), none.end());
}

TEST(FCommandLineParser, LowerCasedNamesShareOneEntry) {
    const Values arguments{"-Level", "1", "-level", "2", "-LEVEL"};
    const auto parameters = FCommandLineParser::Parse(arguments, true);
    // The closing -LEVEL has no value, so it adds the default, here an empty text, as a third
    // element.
    EXPECT_EQ(ValuesOf(parameters, "level"), (Values{"1", "2", ""}));
    EXPECT_EQ(ValuesOf(FCommandLineParser::Parse(arguments), "Level"), Values{"1"});
}

// A plain e after an escape such as \xA9 would be read as one more hex digit, so it is written
// \x65 or, as a capital, \x45.
TEST(FCommandLineParser, LowerCasingReachesLettersBeyondAscii) {
    // "Épée" and "ÉPÉE", "Straße" and "STRAßE" share an entry; Greek capitals take their small forms.
    const Values arguments{"-\xC3\x89p\xC3\xA9\x65=1", "--\xC3\x89P\xC3\x89\x45=2", "-Stra\xC3\x9F\x65=3",
                           "-STRA\xC3\x9F\x45=4", "-\xCE\x9F\xCE\x94\xCE\xA5\xCE\xA3=5"};
    const auto parameters = FCommandLineParser::Parse(arguments, true);
    EXPECT_EQ(ValuesOf(parameters, "\xC3\xA9p\xC3\xA9\x65"), (Values{"1", "2"}));
    EXPECT_EQ(ValuesOf(parameters, "stra\xC3\x9F\x65"), (Values{"3", "4"}));
    // The closing capital sigma becomes the ordinary small sigma, CF 83, and not the word-final
    // form, CF 82.
    EXPECT_EQ(ValuesOf(parameters, "\xCE\xBF\xCE\xB4\xCF\x85\xCF\x83"), Values{"5"});

    // Cyrillic "-Уровень" folds to "уровень"; the value "ÉLAN" keeps its capitals.
    const Values cyrillic{"-\xD0\xA3\xD1\x80\xD0\xBE\xD0\xB2\xD0\xB5\xD0\xBD\xD1\x8C=\xC3\x89LAN"};
    EXPECT_EQ(
        ValuesOf(FCommandLineParser::Parse(cyrillic, true), "\xD1\x83\xD1\x80\xD0\xBE\xD0\xB2\xD0\xB5\xD0\xBD\xD1\x8C"),
        Values{"\xC3\x89LAN"});
}

}  // namespace
