/*
 * Reads the build number, version and branch from three text assets into static fields and joins
 * the numbers into one version line. Init loads the fields first and then caches the line, so a
 * value set later shows up in GetVersionString only after another Init.
 */
#include "app/FVersionInfo.h"

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/FParse.h"
#include "engine/resources/Resources.h"
#include "ui2d/FUtil.h"

namespace game {
namespace {

// Marks a number that could not be read.
constexpr int cUnknown = -1;
constexpr std::string_view cBuildNumberAsset = "Data/BuildNumber";
constexpr std::string_view cVersionNumberAsset = "Data/VersionNumber.txt";
constexpr std::string_view cBranchAsset = "Data/Branch.txt";

/// The asset's text without surrounding white space; empty, after a line that names the file, when it is missing.
std::string LoadTrimmed(std::string_view asset) {
    if (!engine::Resources::Expect(asset, engine::ResourceKind::Text)) return {};
    const std::optional<std::string> text = ui2d::FUtil::LoadTextAsset(asset);
    if (!text) return {};
    return std::string(core::FParse::Trim(*text));
}

// Takes major and minor from the first two dotted parts: "1.4.2" gives 1 and 4. Both start as
// unknown, so an empty text or one without a dot leaves them at -1.
void ReadVersionParts(std::string_view version) {
    FVersionInfo::SetMajorVersionNumber(cUnknown);
    FVersionInfo::SetMinorVersionNumber(cUnknown);
    if (version.empty()) return;
    const std::size_t firstDot = version.find('.');
    if (firstDot == std::string_view::npos) return;
    const std::string_view first = version.substr(0, firstDot);
    std::string_view second = version.substr(firstDot + 1);
    // Drops the third and later parts: "4.2" becomes "4". Without another dot, find gives npos and
    // substr keeps the whole text.
    second = second.substr(0, second.find('.'));
    std::int32_t major = 0;
    if (!core::FParse::TryParseInt(first, major)) {
        // A first part that is no integer gives major 0 and leaves minor at -1, unlike a text
        // without a dot.
        FVersionInfo::SetMajorVersionNumber(0);
        return;
    }
    FVersionInfo::SetMajorVersionNumber(major);
    FVersionInfo::SetMinorVersionNumber(core::FParse::ParseInt(second, 0));
}

}  // namespace

std::string FVersionInfo::CompoundCoreBuildNumber() {
    return std::to_string(mCoreBuildNumber) + "-final";
}

void FVersionInfo::LoadVersion() {
    std::int32_t build = 0;
    if (core::FParse::TryParseInt(LoadTrimmed(cBuildNumberAsset), build)) {
        mBuildNumber = build;
        // Keeps the last six digits of a longer build number: 12345678 gives 345678.
        mCoreBuildNumber = build % cCoreBuildNumberModulus;
    } else {
        mBuildNumber = cUnknown;
        mCoreBuildNumber = cUnknown;
    }

    if (std::string version = LoadTrimmed(cVersionNumberAsset); !version.empty()) {
        VersionNumberString = std::move(version);
    }
    // Splits the field rather than the loaded text, so a missing asset still yields numbers: the
    // initial "0.0.0" gives 0 and 0.
    ReadVersionParts(VersionNumberString);

    if (std::string branch = LoadTrimmed(cBranchAsset); !branch.empty()) Branch = std::move(branch);
}

void FVersionInfo::Init() {
    LoadVersion();
    // For version 1.4.2 and build 12345678 the line is "1.4.2 (345678) -- release BUILD_FINAL
    // (12345678)".
    mVersionString = VersionNumberString + " (" + std::to_string(mCoreBuildNumber) + ") -- release BUILD_FINAL (" +
                     std::to_string(mBuildNumber) + ")";
    mInitialised = true;
}

std::string FVersionInfo::GetVersionString() {
    return mInitialised ? mVersionString : "(unknown)";
}

void FVersionInfo::Reset() {
    VersionNumberString = "0.0.0";
    Branch = "unset";
    BuildVariant = "worldwide";
    SocialAppID.clear();
    MicroblogAppID.clear();
    mBuildNumber = cUnknown;
    mCoreBuildNumber = cUnknown;
    mMajorVersionNumber = cUnknown;
    mMinorVersionNumber = cUnknown;
    mVersionString.clear();
    mInitialised = false;
}

}  // namespace game
