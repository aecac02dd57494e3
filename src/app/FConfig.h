#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/FConfigCore.h"
#include "math/Fix64.h"

namespace game {

/// The game's configuration keys: plain values with defaults that the configuration texts and the console
/// override by their exact names. The framework's switches of FConfigCore are keys too.
class FConfig : public core::FConfigCore {
public:
    static constexpr float cMusicFadeOutSeconds = 1.0f;

    // Keys with effects when they are set.
    static bool Music() { return sMusic; }
    /// Off fades the music that plays out over a second and keeps new music from starting.
    static void Music(bool value);
    static float ConsoleAlpha() { return sConsoleAlpha; }
    /// Also passed to the console panel, when there is a HUD.
    static void ConsoleAlpha(float value);
    static float ConsoleHeight() { return sConsoleHeight; }
    /// Also resizes the console panel, when there is a HUD.
    static void ConsoleHeight(float value);
    static bool AllConsoleOutput() { return sAllConsoleOutput; }
    /// Also re-applies the console's mirror of plain log lines.
    static void AllConsoleOutput(bool value);
    /// One value under two keys: the property and its field.
    static std::int32_t Antialias() { return mAntialias; }
    static void Antialias(std::int32_t value) { mAntialias = value; }
    static std::int32_t BitDepth() { return mBitDepth; }
    static void BitDepth(std::int32_t value) { mBitDepth = value; }

    static inline bool LogFileOn = false;
    static inline bool ColorBlindFPSGraph = false;
    static inline bool BugButtonOpensForum = true;
    static inline bool FinalCrashDialog = false;
    static inline bool PNGScreenshots = false;
    /// Where crash, assertion and bug reports go; settings.
    static inline std::string BugReportEmail = "reports@meridian.invalid";
    static inline std::string BugReportBCC = "reports-copy@meridian.invalid";
    /// Where the bug buttons lead while BugButtonOpensForum is on.
    static inline std::string BugReportForumURL = "https://forum.meridian.invalid/bug-reports";
    static inline bool DeveloperMode = false;
    static inline bool EnsureDefeat = false;

    // Keys that nothing reads.
    static inline math::Fix64 AutoObjectDiffInterval{};
    static inline std::optional<std::string> ForceLocale;
    static inline std::optional<std::string> ForceLanguage;
    static inline bool ShowRestart = false;
    static inline std::int32_t GetScoresCacheSeconds = 30;
    static inline std::int32_t mAntialias = -1;
    static inline std::int32_t mBitDepth = -1;
    static inline bool UseStorefront = false;
    static inline float MatchmakingWaitTime = 300.0f;
    static inline float JoinServerWaitTime = 20.0f;
    static inline bool EnableLeaderboards = false;
    static inline std::string LeaderboardsUri = "https://scores.meridian.invalid/leaderboards?currentUser={0}";
    static inline std::string DefaultServerAccountID;
    static inline bool SkirmishPrototype = false;
    static inline bool LoadGamePaused = false;
    static inline bool KillCam = false;
    static inline std::int32_t FacilitatorPort = -1;
    static inline std::optional<std::string> FacilitatorIP;
    static inline std::int32_t MasterServerPort = -1;
    static inline std::optional<std::string> MasterServerIP;
    static inline bool AlwaysUseNAT = true;
    static inline bool TestNewUnitSelection = false;
    static inline std::string HackyMetaAddress = "http://meta.meridian.invalid:8080";
    static inline std::optional<std::string> GameServerAddress;
    static inline std::int32_t GameServerPort = 4895;
    static inline std::optional<std::string> GameServerClientGuid;
    static inline bool Pregame3DTest = true;
    static inline std::int32_t CommandQueueLimit = -1;
    static inline bool AttacksClearsAP = true;
    static inline std::string PlayerColor0 = "ffff8f";
    static inline std::string PlayerColor1 = "2f2ff8";
    static inline std::string PlayerColor2 = "f81f1f";
    static inline std::string PlayerColor3 = "66FF66";
    static inline std::string PlayerColorB0 = "ffff8f";
    static inline std::string PlayerColorB1 = "2f2ff8";
    static inline std::string PlayerColorB2 = "f81f1f";
    static inline std::string PlayerColorB3 = "66FF66";
    static inline std::string PlayerColor0UIColor1 = "e9f100";
    static inline std::string PlayerColor1UIColor1 = "04c5f1";
    static inline std::string PlayerColor2UIColor1 = "fc1500";
    static inline std::string PlayerColor3UIColor1 = "00fc54";
    static inline std::string PlayerColor0UIColor2 = "ffffca";
    static inline std::string PlayerColor1UIColor2 = "76e4fc";
    static inline std::string PlayerColor2UIColor2 = "ff89a5";
    static inline std::string PlayerColor3UIColor2 = "b6f1b4";

    /// The only keys that configuration from a server (a news file's configuration lines) may set: the bundle
    /// download's switches. Whatever says where reports, logins or the player's data go stays out of its reach.
    static constexpr std::array<std::string_view, 4> cServerKeys = {"BackgroundDownloads", "BundleDownloadTimeout",
                                                                    "PreloadAllBundles", "QueuePreloadAssetBundle"};
    static bool IsServerKey(std::string_view name);

    /// Every key, the framework's first, for FConfigSystem::AddClass.
    static std::vector<core::FConfigMember> ConfigMembers();
    /// Every key back to its default; for tests.
    static void ResetDefaults();

private:
    static inline bool sMusic = true;
    static inline float sConsoleAlpha = 1.0f;
    static inline float sConsoleHeight = 0.4f;
    static inline bool sAllConsoleOutput = false;
};

}  // namespace game
