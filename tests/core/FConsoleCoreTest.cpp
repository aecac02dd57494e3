/*
 * Checks the text console from tokens up to running commands. Execute splits a text into
 * statements, looks up each command without regard to case, converts its parameters and calls the
 * bound function. Results come back over three channels, for output, warnings and errors, which
 * the fixture collects in lists. The console, its listeners and the configuration registry are
 * shared state, so the fixture sets them up before each test and resets them after. Many tests pin
 * down where a text stops: at a parse error with false, or silently with true.
 */
#include "core/FConsoleCore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ReportCapture.h"
#include "core/FConfigSystem.h"
#include "core/FConsoleCommandsConfig.h"
#include "core/FParseCoreUtilTypes.h"

using core::FConfigSystem;
using core::FConsoleCommandEntry;
using core::FConsoleCore;
using core::FConsoleParameter;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Gives the console commands with visible effects: Load and Pair write their converted arguments
// to calls. A test can thus tell whether a command ran and what it received.
struct Probe {
    static inline std::vector<std::string> calls;
    static void Load(std::string world) { calls.push_back("load " + world); }
    static void Pair(std::int32_t a, bool b) { calls.push_back(fmt::format("pair {} {}", a, b)); }
    // Joins the console's own commands, the configuration commands and the two test commands in
    // one list. The names in the parameter lists are the ones help prints, and WithDefault makes a
    // parameter optional.
    static std::vector<FConsoleCommandEntry> Commands() {
        auto commands = FConsoleCore::Commands();
        auto config = core::FConsoleCommandsConfig::Commands();
        commands.insert(commands.end(), config.begin(), config.end());
        commands.push_back(FConsoleCommandEntry::Make("Probe", "Load", "Loads a world.", &Load,
                                                      {FConsoleParameter::Required("world")}));
        commands.push_back(
            FConsoleCommandEntry::Make("Probe", "Pair", "Two typed values.", &Pair,
                                       {FConsoleParameter::Required("a"), FConsoleParameter::WithDefault("b", true)}));
        return commands;
    }
};

class FConsoleCoreTest : public ReportCapture {
protected:
    // The listeners are added before Init, so anything it reports is collected as well. The list
    // of calls is static and has to be emptied here, while the other lists are new with each
    // fixture object.
    void SetUp() override {
        ReportCapture::SetUp();
        Probe::calls.clear();
        FConsoleCore::SetDerivedType(&Probe::Commands);
        FConsoleCore::CreateHistory();
        FConsoleCore::OutputEvent.Add(this, "o", [this](std::string_view t) { output.emplace_back(t); });
        FConsoleCore::WarningEvent.Add(this, "w", [this](std::string_view t) { warnings.emplace_back(t); });
        FConsoleCore::ErrorEvent.Add(this, "e", [this](std::string_view t) { errors.emplace_back(t); });
        FConsoleCore::Init();
        // Registers the address of a fixture member, so TearDown must clear the registry before
        // the object goes away.
        FConfigSystem::AddConfigEntry(core::FConfigMember::Field("Music", &music));
        FConfigSystem::AddConfigEntry(core::FConfigMember::Field("Volume", &volume));
    }
    void TearDown() override {
        // The listeners hold this, so the console is reset while the fixture still exists.
        FConsoleCore::Reset();
        FConfigSystem::Clear();
        ReportCapture::TearDown();
    }

    std::vector<std::string> output, warnings, errors;
    bool music = true;
    float volume = 1;
};

TEST_F(FConsoleCoreTest, HelpListsEveryCommandInAnySpelling) {
    for (const char* text : {"help", "help()", "HELP"}) {
        output.clear();
        EXPECT_TRUE(FConsoleCore::Execute(text)) << text;
        // The number covers the built-in and configuration commands plus Load and Pair. Adding a
        // command to one of these lists changes it.
        EXPECT_EQ(output.size(), 11u) << text;
    }
    EXPECT_EQ(output[0],
              "Help(command=null): Shows help. 'Help' alone shows all commands. 'Help(command)' shows "
              "help on that specific command.");
    output.clear();
    FConsoleCore::Execute("help(configget)");
    EXPECT_THAT(output, ElementsAre("ConfigGet(configName): Print value of config."));
    FConsoleCore::Execute("help(nosuch)");
    EXPECT_THAT(errors, ElementsAre("Command 'nosuch' not found.  Type 'help' to list all commands'"));
}

TEST_F(FConsoleCoreTest, ParameterCountsAndDefaults) {
    // Execute still returns true here: the text was parsed, and the missing parameter is reported
    // over the error channel, followed by the usage line of the command.
    EXPECT_TRUE(FConsoleCore::Execute("testparam(1)"));
    EXPECT_THAT(errors, ElementsAre("Not enough parameters!"));
    EXPECT_THAT(output, ElementsAre("TestParam(i, f, s=\"some default string\"): test parameters"));
    FConsoleCore::Execute("testparam(1, 2.5)");
    EXPECT_THAT(warnings, ElementsAre("TestParam, i=1 f=2.5 s=some default string"));
    FConsoleCore::Execute("testparam(1, 2, x, y)");
    EXPECT_EQ(errors.back(), "Too many parameters! Expecting 3, but had 4");
    // Nothing stands after the comma, so b takes its default, true.
    FConsoleCore::Execute("pair(4,)");
    EXPECT_THAT(Probe::calls, ElementsAre("pair 4 true"));
}

TEST_F(FConsoleCoreTest, ConversionFailuresRunNothing) {
    FConsoleCore::Execute("testparam(a, 1)");
    EXPECT_THAT(errors, ElementsAre("Could not convert 'a' to Int32"));
    FConsoleCore::Execute("pair(1, yes)");
    EXPECT_EQ(errors.back(), "Could not convert 'yes' to Boolean");
    // The comma in 1,5 separates parameters, so the call has three of them: 1, 5 and TRUE.
    FConsoleCore::Execute("pair(1,5, TRUE)");
    EXPECT_EQ(errors.back(), "Too many parameters! Expecting 2, but had 3");
    EXPECT_THAT(warnings, IsEmpty());
    EXPECT_THAT(Probe::calls, IsEmpty());
}

TEST_F(FConsoleCoreTest, QuotedParameters) {
    // Inside quotes a semicolon is plain text and does not end the statement.
    FConsoleCore::Execute(R"(output("a;b"))");
    // The raw literal passes the backslashes on, and the console resolves them: \x41 becomes A and
    // \t a tab.
    FConsoleCore::Execute(R"(output("say \"hi\" \\ \x41\t."))");
    EXPECT_THAT(output, ElementsAre("a;b", "say \"hi\" \\ A\t."));
    // An unknown escape makes the whole statement fail before output is called, so the list stays
    // at two entries.
    EXPECT_FALSE(FConsoleCore::Execute(R"(output("bad \q escape"))"));
    EXPECT_THAT(errors, ElementsAre(testing::StartsWith("Error parsing command (bad escape")));
    EXPECT_EQ(output.size(), 2u);
}

TEST_F(FConsoleCoreTest, StatementsNeedTheirEnd) {
    // A command runs only after the parser has seen what follows its closing parenthesis. The
    // second output is no valid end, so not even x is printed.
    EXPECT_FALSE(FConsoleCore::Execute("output(x) output(y)"));
    EXPECT_THAT(errors, ElementsAre("Error parsing command (unexpected Symbol)."));
    EXPECT_THAT(output, IsEmpty());
    // A semicolon, a line end and a comment each end a statement.
    EXPECT_TRUE(FConsoleCore::Execute("output(x); output(y)\noutput(z) // done"));
    EXPECT_THAT(output, ElementsAre("x", "y", "z"));
    EXPECT_TRUE(FConsoleCore::Execute("// only a comment\n\n   \n// another"));
    // A comma may not come first, although an empty parameter after a comma is accepted, as in
    // pair(4,).
    EXPECT_FALSE(FConsoleCore::Execute("output(,1)"));
    EXPECT_EQ(errors.back(), "Error parsing command (unexpected Comma).");
}

TEST_F(FConsoleCoreTest, ALineEndAfterSpacesStillEndsTheStatement) {
    // Start-up texts often carry trailing spaces; the white space must not swallow the line end behind them.
    EXPECT_TRUE(FConsoleCore::Execute("output(x) \noutput(y)\t\r\noutput(z)"));
    EXPECT_THAT(output, ElementsAre("x", "y", "z"));
    // A line end also ends the statement inside parentheses, so a call cannot be spread over two
    // lines.
    EXPECT_FALSE(FConsoleCore::Execute("pair(1, \n2)"));
    EXPECT_THAT(Probe::calls, IsEmpty());
    EXPECT_THAT(errors, ElementsAre("Error parsing command (unexpected EndOfStatement)."));
}

TEST_F(FConsoleCoreTest, AFailingStatementStopsTheText) {
    // The failed parameter count also makes the parser refuse the semicolon that follows, which
    // gives the second error. The text stops there and output(after) is not run.
    EXPECT_FALSE(FConsoleCore::Execute("output(before); testparam(); output(after)"));
    EXPECT_THAT(errors, ElementsAre("Not enough parameters!", "Error parsing command (unexpected EndOfStatement)."));
    EXPECT_THAT(output, ElementsAre("before", testing::StartsWith("TestParam(")));
    EXPECT_FALSE(FConsoleCore::Execute("nosuch(1)"));
    EXPECT_EQ(errors.back(), "Unknown console command: nosuch");
}

TEST_F(FConsoleCoreTest, AnUntokenisableCharacterAfterAStatementEndsTheTextSilently) {
    // Unlike a valid token in this place, a character that fits no token rule counts as the end of
    // the text, so x is printed and the rest ignored.
    EXPECT_TRUE(FConsoleCore::Execute("output(x)#more text"));
    EXPECT_THAT(output, ElementsAre("x"));
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(FConsoleCoreTest, ALongTextIsReadWholeAndABadByteEndsItWhereItStands) {
    // A start-up commands file is the player's own and may be of any length.
    constexpr int cStatements = 20000;
    std::string text;
    // Ten characters each give a text of 200000 characters, enough to show up a length limit or a
    // parser that nests one call per statement.
    for (int i = 0; i < cStatements; ++i) text += "output(x);";
    EXPECT_TRUE(FConsoleCore::Execute(text));
    EXPECT_EQ(output.size(), static_cast<std::size_t>(cStatements));
    EXPECT_THAT(errors, IsEmpty());

    // Statements before a byte that is not UTF-8 still run; inside parentheses the byte is named.
    output.clear();
    // The byte ff stands where a new statement could begin, so the text ends there without an
    // error and c is not printed.
    EXPECT_TRUE(FConsoleCore::Execute("output(a); output(b)\n\xff output(c)"));
    EXPECT_THAT(output, ElementsAre("a", "b"));
    // The byte c3 begins a two-byte character that never ends. Inside parentheses this is an error
    // and not a silent stop.
    EXPECT_FALSE(FConsoleCore::Execute("output(d\xc3"));
    EXPECT_THAT(errors, ElementsAre("Error parsing command (unexpected character '\xc3')."));
    // Three bytes for "ok ", two for the accented letter and one space make 6. The last three
    // bytes encode a surrogate, which UTF-8 does not allow.
    EXPECT_EQ(core::FConsoleTokenDef::ValidUtf8Length("ok \xc3\xa9 \xed\xa0\x80"), 6u);
}

TEST_F(FConsoleCoreTest, AnUntokenisableCharacterInsideParenthesesIsAParseError) {
    // Neither the underscore nor the hash can be part of an unquoted parameter. The parameter must
    // not be cut short at that character and the command run with what came before.
    for (const char* text : {"load(my_world)", "load(my#world", "pair(1, 2_)"}) {
        EXPECT_FALSE(FConsoleCore::Execute(text)) << text;
    }
    EXPECT_THAT(Probe::calls, IsEmpty());
    EXPECT_THAT(errors, ElementsAre("Error parsing command (unexpected character '_').",
                                    "Error parsing command (unexpected character '#').",
                                    "Error parsing command (unexpected character '_')."));
    // Quotes are the way to pass such a character.
    EXPECT_TRUE(FConsoleCore::Execute("load(\"my_world\")"));
    EXPECT_THAT(Probe::calls, ElementsAre("load my_world"));
}

TEST_F(FConsoleCoreTest, AStatementEndingInsideParenthesesDoesNotRun) {
    // Whatever ends the text or the statement before the closing parenthesis, the command must not
    // run with the parameters read so far. The error names the token that was found, or the end of
    // the text.
    for (const char* text : {"load(my;world)", "load(my // note", "load(my", "load(", "pair(1,\n2)"}) {
        EXPECT_FALSE(FConsoleCore::Execute(text)) << text;
    }
    EXPECT_THAT(Probe::calls, IsEmpty());
    EXPECT_THAT(errors, ElementsAre("Error parsing command (unexpected EndOfStatement).",
                                    "Error parsing command (unexpected Comment).",
                                    "Error parsing command (unexpected end of text).",
                                    "Error parsing command (unexpected end of text).",
                                    "Error parsing command (unexpected EndOfStatement)."));
    EXPECT_TRUE(FConsoleCore::Execute("load(a)\nload(b) // both closed"));
    EXPECT_THAT(Probe::calls, ElementsAre("load a", "load b"));
}

TEST_F(FConsoleCoreTest, ConfigurationCommands) {
    FConsoleCore::Execute("configtoggle(Music)");
    EXPECT_FALSE(music);
    FConsoleCore::Execute("configset(Volume, 0.25); configget(Volume)");
    EXPECT_EQ(volume, 0.25f);
    FConsoleCore::Execute(R"(config("Music=1"))");
    EXPECT_TRUE(music);
    // These commands were called properly and report their own trouble, so the statements after
    // them still run. A parse error would have stopped the text.
    FConsoleCore::Execute("configget(nosuch); configtoggle(Volume); configtoggle(nosuch)");
    EXPECT_THAT(output, ElementsAre("Music is now: False", "Volume = 0.25"));
    EXPECT_THAT(errors, ElementsAre("Config nosuch not found.", "Config Volume is not boolean, so cannot be toggled.",
                                    "Config nosuch not found."));
    // A custom entry holds text, so it cannot be toggled either.
    FConsoleCore::Execute("configset(Custom, x); configtoggle(Custom)");
    EXPECT_EQ(errors.back(), "Config Custom is not boolean, so cannot be toggled.");
}

TEST_F(FConsoleCoreTest, HistoryRecordsEveryChannelAndDropsTheOldest) {
    // With true as second argument the command text itself goes into the history, ahead of the
    // output it causes. With the warning that makes three entries, and Peek(0) is the oldest.
    FConsoleCore::Execute("output(x)", true);
    FConsoleCore::Warning("w");
    const auto* history = FConsoleCore::History();
    EXPECT_EQ(history->Capacity(), 1024);
    ASSERT_EQ(history->Count(), 3);
    EXPECT_EQ(history->Peek(0).TextType, core::FConsoleHistoryType::Command);
    EXPECT_EQ(history->Peek(1).Text, "x");
    EXPECT_EQ(history->Peek(2).TextType, core::FConsoleHistoryType::Warning);

    // A history of two entries drops a when c arrives. PeekLast then gives b, the older of the two
    // left, and not the newest.
    FConsoleCore::CreateHistory(2);
    for (const char* text : {"a", "b", "c"}) FConsoleCore::Output(text);
    EXPECT_EQ(FConsoleCore::History()->Count(), 2);
    EXPECT_EQ(FConsoleCore::History()->PeekLast().Text, "b");
}

TEST_F(FConsoleCoreTest, DuplicateNamesKeepTheFirst) {
    // Names are compared without regard to case, so LOAD clashes with Load and is ignored. The
    // message goes to the general error report and not to the console's error channel.
    FConsoleCore::AddMethods(
        {FConsoleCommandEntry::Make("Other", "LOAD", "again", &Probe::Load, {FConsoleParameter::Required("w")})});
    EXPECT_THAT(Texts("error"), ElementsAre("Console command with duplicate name: Load(String) in type: Probe.  "
                                            "Ignoring: LOAD(String) in type: Other"));
}

TEST_F(FConsoleCoreTest, TokenRulesMatchOnlyAtTheirPosition) {
    std::string contents;
    // Picks the rule for quoted text by its place in the table, so the test depends on the order
    // of the rules.
    const auto& quoted = FConsoleCore::TokenDefs()[1];
    // The match starts at the quote in position 1 and is 6 characters long, both quotes included.
    // The contents leave out the quotes but keep the backslash, since escapes are resolved later.
    EXPECT_EQ(quoted.TryMatch(R"(x"a\"b")", 1, contents), 6u);
    EXPECT_EQ(contents, R"(a\"b)");
    // Position 0 holds x. A rule must not search ahead for the quote, so the length is 0.
    EXPECT_EQ(quoted.TryMatch(R"(x"a")", 0, contents), 0u);
    EXPECT_EQ(FConsoleCore::TokenDefs()[7].TryMatch("ab", 0, contents), 0u);

    std::vector<std::optional<std::string>> params;
    // The last argument says whether the text was quoted. Unquoted text is trimmed and the word
    // null becomes no value, while quoted text is kept as it stands, spaces included.
    FConsoleCore::AddParamString(params, " null ", false);
    FConsoleCore::AddParamString(params, " null ", true);
    FConsoleCore::AddParamString(params, " v ", false);
    EXPECT_THAT(params, ElementsAre(std::nullopt, " null ", "v"));
}

}  // namespace

namespace {

// Keeps the last value received in a static variable, because a command is bound to a plain
// function without an object.
struct FixProbe {
    static inline math::Fix64 last;
    static void Take(math::Fix64 value) { last = value; }
};

TEST_F(FConsoleCoreTest, FixedPointParametersUseTheirConverter) {
    // Adds a command after Init, beside those already registered.
    FConsoleCore::AddMethods(
        {FConsoleCommandEntry::Make("FixProbe", "Take", "fixed", &FixProbe::Take, {FConsoleParameter::Required("v")})});
    FConsoleCore::Execute("take(0.5)");
    EXPECT_EQ(FixProbe::last, math::Fix64::Half);
    FConsoleCore::Execute("take(x)");
    EXPECT_THAT(errors, ElementsAre("Could not convert 'x' to Fix64"));
}

}  // namespace
