/*
 * Checks how Options::Parse turns arguments and environment variables into settings, and how it
 * refuses bad ones with an empty result and a one-line error. The environment comes in as a lookup
 * function, which the tests back with a map, so the LANG of the machine that runs them has no
 * effect.
 */
#include "engine/platform/Options.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using engine::Options;

struct Environment {
    std::map<std::string, std::string> variables;

    // The function keeps a pointer to this Environment and returns pointers into its strings, so
    // it must not outlive the object or a change to the variable. A missing name gives nullptr,
    // which differs from a variable set to an empty string.
    std::function<const char*(const char*)> Lookup() const {
        return [this](const char* name) -> const char* {
            const auto found = variables.find(name);
            return found == variables.end() ? nullptr : found->second.c_str();
        };
    }
};

// The default Environment is a temporary that lives until the caller's full expression ends, so
// the lookup still works throughout the parse.
std::optional<Options> Parse(const std::vector<std::string_view>& arguments, const Environment& environment = {},
                             std::string* error = nullptr) {
    return Options::Parse(arguments, environment.Lookup(), error);
}

TEST(OptionsTest, DefaultsStandInForTheDevice) {
    const auto options = Parse({});
    ASSERT_TRUE(options);
    EXPECT_TRUE(options->dataDir.empty()) << "the data folders know their default";
    EXPECT_TRUE(options->assetsDir.empty());
    EXPECT_EQ(options->width, 1334);
    EXPECT_EQ(options->height, 750);
    EXPECT_FALSE(options->fullscreen);
    EXPECT_EQ(options->profile, "local");
    EXPECT_EQ(options->locale, "en-US");
    EXPECT_FALSE(options->debugTools);
    EXPECT_TRUE(options->links.empty());
}

TEST(OptionsTest, EveryOptionIsRead) {
    const auto options =
        Parse({"--data-dir", "/tmp/d", "--assets=/tmp/a", "--size", "800x600", "--fullscreen", "--profile", "alice_2",
               "--locale", "de-DE", "--debug-tools", "meridian://grant/1", "--", "--not-an-option"});
    ASSERT_TRUE(options);
    EXPECT_EQ(options->dataDir, "/tmp/d");
    EXPECT_EQ(options->assetsDir, "/tmp/a");
    EXPECT_EQ(options->width, 800);
    EXPECT_EQ(options->height, 600);
    EXPECT_TRUE(options->fullscreen);
    EXPECT_EQ(options->profile, "alice_2");
    EXPECT_EQ(options->locale, "de-DE");
    EXPECT_TRUE(options->debugTools);
    // An argument without a dash is taken as a link, and after a bare "--" even one that starts
    // with dashes is.
    EXPECT_EQ(options->links, (std::vector<std::string>{"meridian://grant/1", "--not-an-option"}));
}

TEST(OptionsTest, LocaleComesFromLang) {
    // The encoding after the dot and the modifier after the @ are dropped and the underscore
    // becomes a hyphen, so de_DE.UTF-8 gives de-DE. A language alone is kept; unset, empty, C,
    // POSIX and unrecognised values fall back to en-US.
    const std::pair<const char*, const char*> cases[] = {
        {nullptr, "en-US"},       {"", "en-US"},        {"C", "en-US"},
        {"POSIX", "en-US"},       {"C.UTF-8", "en-US"}, {"de_DE.UTF-8", "de-DE"},
        {"fr_FR@euro", "fr-FR"},  {"pt", "pt"},         {"gibberish", "en-US"},
        {"sr_RS@latin", "sr-RS"},
    };
    for (const auto& [lang, locale] : cases)
        EXPECT_EQ(Options::LocaleFromLang(lang), locale) << (lang ? lang : "unset");

    Environment environment;
    environment.variables["LANG"] = "ja_JP.UTF-8";
    EXPECT_EQ(Parse({}, environment)->locale, "ja-JP");
    EXPECT_EQ(Parse({"--locale", "ko-KR"}, environment)->locale, "ko-KR") << "the option wins over LANG";
}

TEST(OptionsTest, BadOptionsGiveOneLine) {
    // A locale written en_US is refused here although LANG may hold that form: the option takes
    // the hyphenated form only. A flag such as --fullscreen takes no value, and a size needs
    // exactly two numbers within range.
    const std::vector<std::vector<std::string_view>> bad = {
        {"--bogus"},
        {"-x"},
        {"--size"},
        {"--size", "800"},
        {"--size", "0x600"},
        {"--size", "800x-1"},
        {"--size", "800x600x2"},
        {"--size", "99999x600"},
        {"--size="},
        {"--locale", "english"},
        {"--locale", "en_US"},
        {"--locale", "EN-us"},
        {"--profile", "../escape"},
        {"--profile", ""},
        {"--data-dir"},
        {"--data-dir", ""},
        {"--fullscreen=yes"},
    };
    for (const auto& arguments : bad) {
        // A fresh string for each case, so that a message left by the one before cannot pass for
        // this one's.
        std::string error;
        EXPECT_FALSE(Parse(arguments, {}, &error)) << arguments.front();
        EXPECT_FALSE(error.empty()) << arguments.front();
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

TEST(OptionsTest, HelpAndVersionAreFlags) {
    EXPECT_TRUE(Parse({"--help"})->help);
    EXPECT_TRUE(Parse({"-h"})->help);
    EXPECT_TRUE(Parse({"--version"})->version);
    EXPECT_NE(Options::HelpText().find("--data-dir DIR"), std::string::npos);
}

}  // namespace
