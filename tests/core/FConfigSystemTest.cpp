/*
 * Checks the registry that ties configuration names to variables and sets them from lines of text.
 * The tests register members, feed lines to ProcessString or values to Set and SetFromString, then
 * look at the variables themselves and at the captured error reports. Names that are not
 * registered can become custom text entries. The variables are static and the registry is shared,
 * so the fixture registers TestConfig before each test and restores both afterwards.
 */
#include "core/FConfigSystem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ReportCapture.h"
#include "core/FConfigCore.h"
#include "core/FLog.h"
#include "core/FParseCoreUtilTypes.h"
#include "engine/Log.h"

using core::FConfigMember;
using core::FConfigSystem;
using testing::ElementsAre;

namespace {

// The registry writes through the addresses of these variables. They are static and keep their
// values from test to test, so Reset must repeat the same starting values as the initialisers.
struct TestConfig {
    static inline bool Music = true;
    static inline float Volume = 1.0f;
    static inline std::int32_t Lives = 3;
    static inline std::string Name = "start";
    static inline std::optional<std::string> Url;

    static std::vector<FConfigMember> Members() {
        return {FConfigMember::Field("Music", &Music), FConfigMember::Field("Volume", &Volume),
                FConfigMember::Field("Lives", &Lives), FConfigMember::Field("Name", &Name),
                FConfigMember::Field("Url", &Url)};
    }
    static void Reset() {
        Music = true;
        Volume = 1.0f;
        Lives = 3;
        Name = "start";
        Url.reset();
    }
};

class FConfigSystemTest : public ReportCapture {
protected:
    void SetUp() override {
        ReportCapture::SetUp();
        FConfigSystem::AddClass(TestConfig::Members());
    }
    // Empties the registry and puts the variables back, including the framework switches that one
    // test sets, so that no test sees values left by another.
    void TearDown() override {
        FConfigSystem::Clear();
        TestConfig::Reset();
        core::FConfigCore::ResetDefaults();
        ReportCapture::TearDown();
    }
};

TEST_F(FConfigSystemTest, BoolLineForms) {
    // A bare name means true and a leading minus means false. Spaces around the minus, the name
    // and the equals sign are ignored, and TRUE is read without regard to case.
    const std::pair<const char*, bool> cases[] = {
        {"-Music", false}, {"Music", true}, {"Music=0", false}, {"Music = TRUE", true}, {" - Music ", false}};
    for (auto [line, expected] : cases) {
        // Starting from the opposite value makes a line that has no effect fail the check.
        TestConfig::Music = !expected;
        FConfigSystem::ProcessString(line);
        EXPECT_EQ(TestConfig::Music, expected) << line;
    }
    EXPECT_TRUE(lines.empty());
    FConfigSystem::ProcessString("Music=yes");
    EXPECT_THAT(Texts("error"), ElementsAre("Could not convert 'yes' to Boolean for config: Music"));
    // The last case of the table left Music false, and a failed conversion must not change it.
    EXPECT_FALSE(TestConfig::Music);
}

TEST_F(FConfigSystemTest, ABareNameOfAnotherTypeIsTheWrongType) {
    // A bare name stands for the Boolean true, so it cannot set a float. The message uses the name
    // Single for float.
    FConfigSystem::ProcessString("Volume");
    EXPECT_THAT(Texts("error"), ElementsAre("Config for 'Volume' is the wrong type. Boolean, should be Single"));
    EXPECT_EQ(TestConfig::Volume, 1.0f);
    // A float is refused for an integer variable, while the integer 2 is accepted for the float
    // Volume below.
    EXPECT_FALSE(FConfigSystem::Set("Lives", 2.5f));
    EXPECT_TRUE(FConfigSystem::Set("Volume", 2));
    EXPECT_EQ(TestConfig::Volume, 2.0f);
    EXPECT_FALSE(FConfigSystem::Set("Nobody", 1));
}

TEST_F(FConfigSystemTest, UnknownNamesBecomeCustomTextOnlyWithAValue) {
    // Only the first line has a value, so only it makes an entry. The bare and the negated unknown
    // name are passed over without a report.
    FConfigSystem::ProcessString("Server=example\nBareUnknown\n-AlsoUnknown");
    EXPECT_EQ(FConfigSystem::GetValue<std::string>("Server"), "example");
    EXPECT_EQ(FConfigSystem::GetType("Server")->Name, "String");
    EXPECT_FALSE(FConfigSystem::Get("BareUnknown").has_value());
    EXPECT_EQ(FConfigSystem::GetType("AlsoUnknown"), nullptr);
    EXPECT_TRUE(lines.empty());
    // With the third argument false, an unknown name is an error instead of a new entry.
    EXPECT_FALSE(FConfigSystem::SetFromString("Other", "1", false));
    EXPECT_THAT(Texts("error"),
                ElementsAre("Tried to set config 'Other' that does not exist, and allowCustom is false"));
}

TEST_F(FConfigSystemTest, MalformedLinesAreReportedWithTheirNumber) {
    FConfigSystem::ProcessString("// comment\n  // indented comment\n=5\nName=\n-\n#Music\nLives=4");
    EXPECT_THAT(Texts("error"), ElementsAre("empty config variable name on line 2", "missing config data on line 3",
                                            "empty config variable name on line 4"));
    EXPECT_EQ(TestConfig::Lives, 4);
    EXPECT_EQ(FConfigSystem::GetType("#Music"), nullptr);
}

TEST_F(FConfigSystemTest, QuotesAndSpaces) {
    // One quote is taken off each end if it is there, and quotes further inside stay. A lone quote
    // therefore gives empty text and not the error for missing data. Text without quotes is
    // trimmed.
    const std::pair<const char*, const char*> cases[] = {{R"(Name="a b")", "a b"},
                                                         {R"(Name="open)", "open"},
                                                         {R"(Name="in"ner")", R"(in"ner)"},
                                                         {R"(Name=")", ""},
                                                         {"Name =  spaced  ", "spaced"}};
    for (auto [line, expected] : cases) {
        FConfigSystem::ProcessString(line);
        EXPECT_EQ(TestConfig::Name, expected) << line;
    }
    FConfigSystem::ProcessString("my key = v");
    EXPECT_EQ(FConfigSystem::GetString("my key"), "v");
}

TEST_F(FConfigSystemTest, CarriageReturnLineEndsReadTheSame) {
    // The carriage return must be dropped from the end of a line, or it would become part of 7 and
    // of the name Music.
    FConfigSystem::ProcessString("Lives=7\r\n-Music\r\nVolume=0.5\r\n");
    EXPECT_EQ(TestConfig::Lives, 7);
    EXPECT_FALSE(TestConfig::Music);
    EXPECT_EQ(TestConfig::Volume, 0.5f);
    EXPECT_TRUE(lines.empty());
}

TEST_F(FConfigSystemTest, EmptyTextMayMeanTrue) {
    TestConfig::Music = false;
    // With the last argument true, empty text sets a Boolean to true. With false in that place the
    // call fails, and as the fourth argument is then true, nothing is reported.
    EXPECT_TRUE(FConfigSystem::SetFromString("Music", "", true, false, true));
    EXPECT_TRUE(TestConfig::Music);
    EXPECT_FALSE(FConfigSystem::SetFromString("Music", "", true, true, false));
    EXPECT_TRUE(lines.empty());
}

TEST_F(FConfigSystemTest, DuplicatesKeepTheFirstAndDumpListsEverything) {
    static float other = 9;
    FConfigSystem::AddConfigEntry(FConfigMember::Field("Lives", &other));
    EXPECT_THAT(Texts("error"), ElementsAre("Duplicate config field/property name: Lives"));
    // The refused duplicate leaves the integer variable registered, so the value 5 still arrives
    // there.
    FConfigSystem::ProcessString("Lives=5\nCustom=x");
    EXPECT_EQ(TestConfig::Lives, 5);
    std::vector<std::string> dump;
    FConfigSystem::Dump([&](std::string_view line) { dump.emplace_back(line); });
    // Registered members come first, in the order they were added, and custom entries follow. An
    // unset optional prints as (null), although GetString returns no value for it.
    EXPECT_THAT(dump,
                ElementsAre("Music = True", "Volume = 1", "Lives = 5", "Name = start", "Url = (null)", "Custom = x"));
    EXPECT_EQ(FConfigSystem::GetString("Url"), std::nullopt);
}

TEST_F(FConfigSystemTest, FixedPointVariablesReadExactDecimals) {
    // Static because the registry keeps using its address until TearDown, which runs after this
    // function has returned.
    static math::Fix64 speed;
    FConfigSystem::AddConfigEntry(FConfigMember::Field("Speed", &speed));
    FConfigSystem::ProcessString("Speed=0.5");
    // 0.5 must become exactly the constant Half, so the comparison needs no tolerance.
    EXPECT_EQ(speed, math::Fix64::Half);
    EXPECT_EQ(FConfigSystem::GetString("Speed"), "0.5");
    FConfigSystem::ProcessString("Speed=fast");
    EXPECT_THAT(Texts("error"), ElementsAre("Could not convert 'fast' to Fix64 for config: Speed"));
}

TEST_F(FConfigSystemTest, FrameworkSwitchesAreKeys) {
    FConfigSystem::AddClass(core::FConfigCore::ConfigMembers());
    FConfigSystem::ProcessString("ForceKilnLog\nLowMemTest=1\nJITTimeout=0.5\nAssetBundleRootURL=http://x");
    EXPECT_TRUE(core::FConfigCore::ForceKilnLog());
    EXPECT_EQ(FConfigSystem::GetString("LowMemTest"), "True");
    EXPECT_EQ(core::FConfigCore::JITTimeout, 0.5f);
    EXPECT_EQ(core::FConfigCore::AssetBundleRootURL, "http://x");

    std::vector<std::string> console;
    // Catches what reaches the engine's log, to show that FLog writes there once ForceKilnLog is
    // on.
    engine::Log::SetCallback([&](engine::LogLevel, std::string_view m, std::string_view, const engine::Object*) {
        console.emplace_back(m);
    });
    core::FLog::Log("now on the console");
    // The callback holds the local console by reference, so it must be removed before the test
    // returns.
    engine::Log::SetCallback(nullptr);
    core::FLog::Reset();
    EXPECT_THAT(console, ElementsAre("now on the console"));
}

}  // namespace
