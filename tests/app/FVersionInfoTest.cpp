/*
 * Checks how the version texts become numbers, strings and one version line. FVersionInfo keeps
 * its values in static state, so the fixture resets it before and after each test. LoadVersion
 * reads the texts, while Init also composes the line; until then the line reads "(unknown)".
 */
#include "app/FVersionInfo.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/resources/Resources.h"
#include "support/DataFoldersFixture.h"

using game::FVersionInfo;

namespace {

// The three version texts as the build lays them out: the text kind finds an asset by its name plus ".txt".
constexpr const char* cBuildNumberFile = "Data/BuildNumber.txt";
// The asset name itself ends in ".txt" here, and the text kind appends another.
constexpr const char* cVersionNumberFile = "Data/VersionNumber.txt.txt";
constexpr const char* cBranchFile = "Data/Branch.txt.txt";

class FVersionInfoTest : public testing_support::DataFoldersFixture {
protected:
    void SetUp() override {
        DataFoldersFixture::SetUp();
        FVersionInfo::Reset();
    }
    void TearDown() override {
        FVersionInfo::Reset();
        DataFoldersFixture::TearDown();
    }
    /// Writes a version text anew; the loaded texts stay cached until the frame frees them, so they are dropped.
    void Rewrite(const char* file, const char* text) {
        WriteAsset(file, text);
        engine::Resources::ClearCache();
    }
};

TEST_F(FVersionInfoTest, ReadsTheThreeTextsTrimmedAndBuildsTheVersionLine) {
    WriteAsset(cBuildNumberFile, " 1234567\n");
    WriteAsset(cVersionNumberFile, "\t1.4.2\r\n");
    WriteAsset(cBranchFile, "  feature/night \n");
    EXPECT_EQ(FVersionInfo::GetVersionString(), "(unknown)");

    FVersionInfo::Init();

    EXPECT_EQ(FVersionInfo::BuildNumber(), 1234567);
    // The core number is the build number without its millions: 1234567 gives 234567.
    EXPECT_EQ(FVersionInfo::CoreBuildNumber(), 234567);
    EXPECT_EQ(FVersionInfo::CompoundCoreBuildNumber(), "234567-final");
    EXPECT_EQ(FVersionInfo::VersionNumberString, "1.4.2");
    EXPECT_EQ(FVersionInfo::MajorVersionNumber(), 1);
    EXPECT_EQ(FVersionInfo::MinorVersionNumber(), 4);
    EXPECT_EQ(FVersionInfo::Branch, "feature/night");
    EXPECT_EQ(FVersionInfo::BuildVariant, "worldwide");
    EXPECT_EQ(FVersionInfo::GetVersionString(), "1.4.2 (234567) -- release BUILD_FINAL (1234567)");
}

TEST_F(FVersionInfoTest, MissingTextsLeaveTheDefaults) {
    FVersionInfo::Init();
    // With no text to read, both build numbers are -1, and both appear in the line.
    EXPECT_EQ(FVersionInfo::GetVersionString(), "0.0.0 (-1) -- release BUILD_FINAL (-1)");
    EXPECT_EQ(FVersionInfo::Branch, "unset");
    // The default "0.0.0" is itself split into its parts.
    EXPECT_EQ(FVersionInfo::MajorVersionNumber(), 0);
    EXPECT_EQ(FVersionInfo::MinorVersionNumber(), 0);
}

TEST_F(FVersionInfoTest, BlankTextsKeepWhatWasThere) {
    // Trimming leaves nothing of these texts, and an empty result does not overwrite the default.
    WriteAsset(cVersionNumberFile, " \n\t");
    WriteAsset(cBranchFile, "   \n");
    FVersionInfo::LoadVersion();
    EXPECT_EQ(FVersionInfo::VersionNumberString, "0.0.0");
    EXPECT_EQ(FVersionInfo::Branch, "unset");
    // Loading alone does not make the version line.
    EXPECT_EQ(FVersionInfo::GetVersionString(), "(unknown)");
}

TEST_F(FVersionInfoTest, ABuildNumberThatIsNotA32BitIntegerLeavesBothAtMinusOne) {
    // 2147483648 is one above the largest signed 32-bit value. "12a" and "1.5" start with digits
    // but are rejected as a whole, not read as 12 or 1.
    for (const char* text : {"2147483648", "99999999999", "12a", "1.5", ""}) {
        SCOPED_TRACE(text);
        // Starting from 5 shows that a failed read writes -1 and does not just leave the old
        // number.
        FVersionInfo::SetBuildNumber(5);
        FVersionInfo::SetCoreBuildNumber(5);
        Rewrite(cBuildNumberFile, text);
        FVersionInfo::LoadVersion();
        EXPECT_EQ(FVersionInfo::BuildNumber(), -1);
        EXPECT_EQ(FVersionInfo::CoreBuildNumber(), -1);
    }
    Rewrite(cBuildNumberFile, "2147483647");
    FVersionInfo::LoadVersion();
    EXPECT_EQ(FVersionInfo::BuildNumber(), 2147483647);
    EXPECT_EQ(FVersionInfo::CoreBuildNumber(), 483647);
}

TEST_F(FVersionInfoTest, SplitsTheVersionIntoMajorAndMinor) {
    struct Case {
        const char* version;
        int major;
        int minor;
    };
    // Without a dot both parts are -1. A major part that is no number gives 0 and leaves the minor
    // at -1, although "x.3" has a 3 there. After a readable major, a missing or non-numeric minor
    // is 0.
    const Case cases[] = {
        {"1.4.2", 1, 4}, {"7", -1, -1}, {"x.3", 0, -1}, {"2.beta", 2, 0}, {"10.20", 10, 20}, {"3.", 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        // No case expects 9, so a part that the load leaves untouched would show up.
        FVersionInfo::SetMajorVersionNumber(9);
        FVersionInfo::SetMinorVersionNumber(9);
        Rewrite(cVersionNumberFile, c.version);
        FVersionInfo::LoadVersion();
        EXPECT_EQ(FVersionInfo::VersionNumberString, c.version);
        EXPECT_EQ(FVersionInfo::MajorVersionNumber(), c.major);
        EXPECT_EQ(FVersionInfo::MinorVersionNumber(), c.minor);
    }
}

}  // namespace
