#pragma once

#include <string>

namespace game {

/// What this build is: its version number, build number, branch and variant, read from the three version texts
/// that the build lays out among the assets, and the version line that the log header, crash reports and bug
/// reports carry. The news feed compares its entries against the core build number, the branch and the variant.
class FVersionInfo {
public:
    /// Major, minor and further parts separated by ".".
    static inline std::string VersionNumberString = "0.0.0";
    /// The source branch the build was made from.
    static inline std::string Branch = "unset";
    static inline std::string BuildVariant = "worldwide";
    /// Social application identifiers; nothing reads them.
    static inline std::string SocialAppID;
    static inline std::string MicroblogAppID;

    /// Build numbers above this wrap into the core build number.
    static constexpr int cCoreBuildNumberModulus = 1000000;

    static int BuildNumber() { return mBuildNumber; }
    static void SetBuildNumber(int value) { mBuildNumber = value; }
    /// The build number modulo `cCoreBuildNumberModulus`: the number the news feed speaks of.
    static int CoreBuildNumber() { return mCoreBuildNumber; }
    static void SetCoreBuildNumber(int value) { mCoreBuildNumber = value; }
    static int MajorVersionNumber() { return mMajorVersionNumber; }
    static void SetMajorVersionNumber(int value) { mMajorVersionNumber = value; }
    static int MinorVersionNumber() { return mMinorVersionNumber; }
    static void SetMinorVersionNumber(int value) { mMinorVersionNumber = value; }
    /// The core build number followed by "-final".
    static std::string CompoundCoreBuildNumber();

    /// Loads the version texts and builds the version string; called early in start-up.
    static void Init();
    /// Loads the version texts only. A missing or blank text leaves its field as it was; a build number that is
    /// not a 32-bit decimal integer leaves both build numbers at -1.
    static void LoadVersion();
    /// The version line, or "(unknown)" before `Init` has run.
    static std::string GetVersionString();

    /// Puts every field back to its value before start-up, the version string included.
    static void Reset();

private:
    static inline int mBuildNumber = -1;
    static inline int mCoreBuildNumber = -1;
    static inline int mMajorVersionNumber = -1;
    static inline int mMinorVersionNumber = -1;
    static inline std::string mVersionString;
    static inline bool mInitialised = false;
};

}  // namespace game
