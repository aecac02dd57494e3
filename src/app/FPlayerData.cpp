/*
 * Holds the player's settings, marks and identity, and passes settings on to the running game. The
 * video and quality setters store their value first and call a hook of FGameHooks when asked to
 * apply, so several changes can share one apply. Volumes go straight to the sound manager.
 * PlayerGuid is the base of the random subset scores, which is why ResetSettings carries it over
 * the wipe.
 */
#include "app/FPlayerData.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "anim/audio/FSoundManager.h"
#include "app/FApp.h"
#include "app/FGameHooks.h"
#include "core/FLog.h"
#include "core/FSaveFile.h"
#include "core/FXmlElementExtensions.h"
#include "engine/platform/Screen.h"
#include "engine/resources/Preferences.h"

namespace game {

using core::FXmlElementExtensions;

namespace {

constexpr std::size_t cGuidBytes = 16;
constexpr std::size_t cScoreBytes = 4;
// One over 2 to the 32nd: brings a 32-bit value into the range from 0 up to, but not including, 1.
constexpr double cScoreScale = 1.0 / 4294967296.0;
// The largest float below 1, about 0.99999994.
const float cHighestScore = std::nextafter(1.0f, 0.0f);
constexpr float cPercent = 0.01f;
/// The dashes of the GUID text come after these many bytes.
constexpr std::size_t cGuidGroupEnds[] = {4, 6, 8, 10};

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

}  // namespace

FPlayerData::FPlayerData() = default;

FPlayerData::~FPlayerData() = default;

std::string FPlayerData::MakeFilename(std::string_view suffix) {
    // A profile id comes from the platform: escape what could leave the data folder or merge two ids.
    std::string escaped;
    // The percent sign is escaped as well, or "a/b" and "a%2Fb" would share a file: they become
    // "a%2Fb" and "a%252Fb".
    for (const char c : suffix) {
        if (c == '/')
            escaped += "%2F";
        else if (c == '\\')
            escaped += "%5C";
        else if (c == '%')
            escaped += "%25";
        else
            escaped += c;
    }
    std::string name(cDefaultFilenameFormat);
    // The format must contain the placeholder; otherwise find gives npos and replace throws.
    const std::size_t placeholder = name.find("{0}");
    return name.replace(placeholder, std::strlen("{0}"), escaped);
}

// Writes the bytes in their stored order, without swapping any, as groups of 8, 4, 4, 4 and 12
// digits. ParseGuid reads them back in the same order.
std::string FPlayerData::GuidToString(const core::FGuid& guid) {
    std::string text;
    for (std::size_t i = 0; i < guid.size(); ++i) {
        if (std::find(std::begin(cGuidGroupEnds), std::end(cGuidGroupEnds), i) != std::end(cGuidGroupEnds)) text += '-';
        text += core::FCoreUtil::HexString(std::span<const std::uint8_t>(&guid[i], 1));
    }
    // Lower case lies 32 above upper case: 'A' is 65 and 'a' is 97. Digits and dashes stay as they
    // are.
    std::transform(text.begin(), text.end(), text.begin(), [](char c) { return c >= 'A' && c <= 'F' ? c + 32 : c; });
    return text;
}

std::optional<core::FGuid> FPlayerData::ParseGuid(std::string_view text) {
    std::string digits;
    for (const char c : text) {
        // Dashes and braces are skipped wherever they stand, so what counts is that 32 hex digits,
        // of either case, remain.
        if (c == '-' || c == '{' || c == '}') continue;
        if (!IsHexDigit(c)) return std::nullopt;
        digits += c;
    }
    if (digits.size() != cGuidBytes * 2) return std::nullopt;
    const std::optional<core::FBytes> bytes = core::FCoreUtil::BytesFromHexString(digits);
    if (!bytes || bytes->size() != cGuidBytes) return std::nullopt;
    core::FGuid guid{};
    std::copy(bytes->begin(), bytes->end(), guid.begin());
    return guid;
}

// Settings.

void FPlayerData::ApplyVideoMode() {
    if (FGameHooks::UpdateVideoMode) FGameHooks::UpdateVideoMode();
}

void FPlayerData::ApplyQualitySettings() {
    if (FGameHooks::UpdateQualitySettings) FGameHooks::UpdateQualitySettings();
}

void FPlayerData::ApplyVolumes() const {
    // Before there is a sound manager the volumes just stay in their fields; ApplyVolumes has to
    // be called again once it exists.
    if (!FApp::SoundManager) return;
    FApp::SoundManager->SetEffectVolume(EffectVolume);
    FApp::SoundManager->SetMusicVolume(MusicVolume);
}

// Takes the screen's present mode as the desired one, after which DoesDesiredVideoModeDiffer gives
// false until either side changes.
void FPlayerData::UpdateResolutionFromCurrent() {
    mResolutionWidth = engine::Screen::Width();
    mResolutionHeight = engine::Screen::Height();
    mRefreshRate = engine::Screen::RefreshRate();
    mFullScreen = engine::Screen::FullScreen();
}

void FPlayerData::SetResolution(int width, int height, int refreshRate, bool fullScreen, bool apply) {
    mResolutionWidth = width;
    mResolutionHeight = height;
    mRefreshRate = refreshRate;
    mFullScreen = fullScreen;
    if (apply) ApplyVideoMode();
}

void FPlayerData::SetFullScreen(bool fullScreen, bool apply) {
    mFullScreen = fullScreen;
    if (apply) ApplyVideoMode();
}

void FPlayerData::SetConstrainCursor(bool constrain, bool apply) {
    mConstrainCursor = constrain;
    if (apply) ApplyVideoMode();
}

// The cursor constraint goes through the same hook as the video mode but is not compared here.
bool FPlayerData::DoesDesiredVideoModeDiffer() const {
    return mFullScreen != engine::Screen::FullScreen() || mResolutionWidth != engine::Screen::Width() ||
           mResolutionHeight != engine::Screen::Height() || mRefreshRate != engine::Screen::RefreshRate();
}

void FPlayerData::SetShadowQuality(int quality, bool apply) {
    mShadowQuality = quality;
    if (apply) ApplyQualitySettings();
}

void FPlayerData::SetEnableAA(bool aa, bool apply) {
    mEnableAA = aa;
    if (apply) ApplyQualitySettings();
}

void FPlayerData::SetEnableBloom(bool bloom, bool apply) {
    mEnableBloom = bloom;
    if (apply) ApplyQualitySettings();
}

void FPlayerData::SetEnableSSAO(bool ssao, bool apply) {
    mEnableSSAO = ssao;
    if (apply) ApplyQualitySettings();
}

// Lists and marks.

void FPlayerData::AddConsoleCommand(const std::string& command) {
    // Drops a command that repeats the one just before it; "a", "b", "a" keeps all three.
    if (!mConsoleCommands.empty() && mConsoleCommands.back() == command) return;
    mConsoleCommands.push_back(command);
    // One command is added per call, so removing the oldest one is enough to hold the limit.
    if (mConsoleCommands.size() > cConsoleCommandLimit) mConsoleCommands.erase(mConsoleCommands.begin());
}

void FPlayerData::AddPermanentUnlock(const std::string& name) {
    if (std::find(PermanentUnlocks.begin(), PermanentUnlocks.end(), name) == PermanentUnlocks.end())
        PermanentUnlocks.push_back(name);
}

bool FPlayerData::IsNewThing(const std::string* thingName) const {
    if (!thingName) return false;
    const auto found = mNewThings.find(*thingName);
    return found != mNewThings.end() && found->second;
}

// A name that is no longer new is erased, not stored as false. The event is raised after the map
// has changed, and not at all when the mark already had the wanted value.
void FPlayerData::SetNewThing(const std::string& name, bool isNew) {
    const bool wasNew = IsNewThing(&name);
    if (isNew && !wasNew)
        mNewThings[name] = true;
    else if (!isNew && wasNew)
        mNewThings.erase(name);
    else
        return;
    NewThingsChangedEvent.Raise();
}

// Counts the names that contain the text anywhere, so an empty text counts every entry.
int FPlayerData::GetNumberNewThings(std::string_view subString) const {
    return static_cast<int>(std::count_if(mNewThings.begin(), mNewThings.end(), [subString](const auto& entry) {
        return entry.first.find(subString) != std::string::npos;
    }));
}

void FPlayerData::ResetNewThings(bool clear) {
    if (clear) mNewThings.clear();
}

std::string FPlayerData::BuildJSONUnlockSnippet(const std::map<std::string, bool>& things) {
    std::string snippet = "[";
    for (const auto& [name, isSet] : things) {
        if (!isSet) continue;
        // More than the opening bracket means that a name is already there. With a and c set and b
        // not, the result is ["a","c"], in the map's name order.
        if (snippet.size() > 1) snippet += ",";
        snippet += "\"" + name + "\"";
    }
    return snippet + "]";
}

// Other.

float FPlayerData::GetRandomSubsetScore(const core::FBytes* randomizer) const {
    core::FBytes bytes(PlayerGuid.begin(), PlayerGuid.end());
    // Without a randomizer the GUID's first bytes are the score, the same at each call. With one,
    // the hash gives the player a different but equally repeatable score for each randomizer, so
    // that subsets do not all pick the same players.
    if (randomizer) {
        bytes.insert(bytes.end(), randomizer->begin(), randomizer->end());
        bytes = core::FCoreUtil::SHA1Hash(std::span<const std::uint8_t>(bytes));
    }
    std::uint32_t value = 0;
    // The first byte is the lowest, whatever the machine's byte order: 00 00 00 80 gives
    // 0x80000000, a score of 0.5.
    for (std::size_t i = 0; i < cScoreBytes; ++i) value |= static_cast<std::uint32_t>(bytes[i]) << (8 * i);
    // The highest scores round up to 1 as a float; they stay below it, or no one would be in every subset.
    return std::min(static_cast<float>(value * cScoreScale), cHighestScore);
}

bool FPlayerData::IsInRandomSubset(float percent, const core::FBytes* randomizer) const {
    // Scores start at 0 and stay below 1, so with the strict comparison 0 percent takes nobody and
    // 100 percent takes everybody.
    return GetRandomSubsetScore(randomizer) < percent * cPercent;
}

void FPlayerData::SaveGenericKey(std::string_view name, std::string_view value) {
    engine::Preferences::SetString(name, value);
}

std::string FPlayerData::LoadGenericKey(std::string_view name, std::string_view defaultValue) {
    // The default stands in for an absent key; a stored empty text is returned as it is.
    return engine::Preferences::GetString(name).value_or(std::string(defaultValue));
}

void FPlayerData::PDLog(std::string_view text) const {
    if (!BlockSaves) core::FLog::Log("PLAYER SAVE DATA: " + std::string(text));
}

void FPlayerData::DebugLogLoadedXmlDoc() const {
    if (!mLoadedXmlDoc) {
        core::FLog::Warning("mLoadedXmlDoc is null!!");
        return;
    }
    core::FLog::Warning(FXmlElementExtensions::ConvertDocToString(mLoadedXmlDoc));
}

void FPlayerData::ResetSettings() {
    // Copied before the wipe and put back after Init but before Save, so that the saved data keeps
    // the installation time and the player's subset scores do not change.
    const core::FDateTime installed = InstalledDateTime;
    const core::FGuid guid = PlayerGuid;
    // Clears the preferences as a whole, and with them what SaveGenericKey has stored.
    engine::Preferences::DeleteAll();
    Init(false);
    // Comes after Init, so that the sound manager gets the volumes that Init has left in the
    // fields.
    ApplyVolumes();
    if (FGameHooks::ResetUpgradeableData) FGameHooks::ResetUpgradeableData();
    InstalledDateTime = installed;
    PlayerGuid = guid;
    Save();
}

}  // namespace game
