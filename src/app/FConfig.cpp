/*
 * Holds the game's settings on top of the core ones: it lists them for the console, remembers
 * their starting values and puts those back on request. Plain keys stand in one macro list,
 * expanded once to copy the defaults, once to list the members and once to reset them, so a key
 * added there takes part in all three. Settings reached through accessors are written out by hand
 * beside those expansions and must be kept in step with them. Their setters store the value and
 * then pass the change on to the sound manager, the HUD or the console.
 */
#include "app/FConfig.h"

#include <algorithm>
#include <tuple>

#include "anim/audio/FSoundManager.h"
#include "app/FApp.h"
#include "core/FConfigSystem.h"
#include "core/FParseCoreUtilTypes.h"
#include "debug/console/FConsole.h"
#include "hud/FHUD.h"

namespace game {
namespace {

// Every key that is a plain field, in the order the console lists them.
#define MERIDIAN_CONFIG_FIELDS(X) \
    X(LogFileOn)                  \
    X(ColorBlindFPSGraph)         \
    X(BugButtonOpensForum)        \
    X(FinalCrashDialog)           \
    X(PNGScreenshots)             \
    X(BugReportEmail)             \
    X(BugReportBCC)               \
    X(BugReportForumURL)          \
    X(DeveloperMode)              \
    X(EnsureDefeat)               \
    X(AutoObjectDiffInterval)     \
    X(ForceLocale)                \
    X(ForceLanguage)              \
    X(ShowRestart)                \
    X(GetScoresCacheSeconds)      \
    X(mAntialias)                 \
    X(mBitDepth)                  \
    X(UseStorefront)              \
    X(MatchmakingWaitTime)        \
    X(JoinServerWaitTime)         \
    X(EnableLeaderboards)         \
    X(LeaderboardsUri)            \
    X(DefaultServerAccountID)     \
    X(SkirmishPrototype)          \
    X(LoadGamePaused)             \
    X(KillCam)                    \
    X(FacilitatorPort)            \
    X(FacilitatorIP)              \
    X(MasterServerPort)           \
    X(MasterServerIP)             \
    X(AlwaysUseNAT)               \
    X(TestNewUnitSelection)       \
    X(HackyMetaAddress)           \
    X(GameServerAddress)          \
    X(GameServerPort)             \
    X(GameServerClientGuid)       \
    X(Pregame3DTest)              \
    X(CommandQueueLimit)          \
    X(AttacksClearsAP)            \
    X(PlayerColor0)               \
    X(PlayerColor1)               \
    X(PlayerColor2)               \
    X(PlayerColor3)               \
    X(PlayerColorB0)              \
    X(PlayerColorB1)              \
    X(PlayerColorB2)              \
    X(PlayerColorB3)              \
    X(PlayerColor0UIColor1)       \
    X(PlayerColor1UIColor1)       \
    X(PlayerColor2UIColor1)       \
    X(PlayerColor3UIColor1)       \
    X(PlayerColor0UIColor2)       \
    X(PlayerColor1UIColor2)       \
    X(PlayerColor2UIColor2)       \
    X(PlayerColor3UIColor2)

// The starting value of each listed key, under the key's own name so that the reset can pair the
// two. KillCam, for example, expands to a member KillCam of the same type, initialised from
// FConfig::KillCam.
struct Defaults {
#define MERIDIAN_CONFIG_DEFAULT(name) decltype(FConfig::name) name = FConfig::name;
    MERIDIAN_CONFIG_FIELDS(MERIDIAN_CONFIG_DEFAULT)
#undef MERIDIAN_CONFIG_DEFAULT
    bool music = FConfig::Music();
    float consoleAlpha = FConfig::ConsoleAlpha();
    float consoleHeight = FConfig::ConsoleHeight();
    bool allConsoleOutput = FConfig::AllConsoleOutput();
};

// Taken during static initialisation, after the keys' own initialisers have run.
const Defaults cDefaults;

}  // namespace

// Switching music off also fades out what is playing, if there is a sound manager; switching it on
// only stores the value here.
void FConfig::Music(bool value) {
    sMusic = value;
    if (!value && FApp::SoundManager) FApp::SoundManager->FadeOutMusic(cMusicFadeOutSeconds);
}

std::vector<core::FConfigMember> FConfig::ConfigMembers() {
    // The core members come first, then the accessor pairs, then the plain fields in list order.
    std::vector<core::FConfigMember> members = FConfigCore::ConfigMembers();
    using core::FConfigMember;
    // Both arguments name the same overloaded function: the parameter types of Property select the
    // getter for one and the setter for the other.
    members.push_back(FConfigMember::Property<bool>("Music", &FConfig::Music, &FConfig::Music));
    members.push_back(FConfigMember::Property<float>("ConsoleAlpha", &FConfig::ConsoleAlpha, &FConfig::ConsoleAlpha));
    members.push_back(
        FConfigMember::Property<float>("ConsoleHeight", &FConfig::ConsoleHeight, &FConfig::ConsoleHeight));
    members.push_back(
        FConfigMember::Property<bool>("AllConsoleOutput", &FConfig::AllConsoleOutput, &FConfig::AllConsoleOutput));
    members.push_back(FConfigMember::Property<std::int32_t>("Antialias", &FConfig::Antialias, &FConfig::Antialias));
    members.push_back(FConfigMember::Property<std::int32_t>("BitDepth", &FConfig::BitDepth, &FConfig::BitDepth));
// The key's spelling becomes its listed name: KillCam gives Field("KillCam", &FConfig::KillCam).
#define MERIDIAN_CONFIG_MEMBER(name) members.push_back(FConfigMember::Field(#name, &FConfig::name));
    MERIDIAN_CONFIG_FIELDS(MERIDIAN_CONFIG_MEMBER)
#undef MERIDIAN_CONFIG_MEMBER
    return members;
}

// Only a whole name matches, not a part of one.
bool FConfig::IsServerKey(std::string_view name) {
    return std::find(cServerKeys.begin(), cServerKeys.end(), name) != cServerKeys.end();
}

void FConfig::ResetDefaults() {
    FConfigCore::ResetDefaults();
#define MERIDIAN_CONFIG_RESET(name) name = cDefaults.name;
    MERIDIAN_CONFIG_FIELDS(MERIDIAN_CONFIG_RESET)
#undef MERIDIAN_CONFIG_RESET
    sMusic = cDefaults.music;
    sConsoleAlpha = cDefaults.consoleAlpha;
    sConsoleHeight = cDefaults.consoleHeight;
    sAllConsoleOutput = cDefaults.allConsoleOutput;
}

void FConfig::ConsoleAlpha(float value) {
    sConsoleAlpha = value;
    // Before there is a HUD the value is just stored.
    if (FHUD* hud = FApp::HUD.Get()) hud->SetConsoleAlpha(value);
}

void FConfig::ConsoleHeight(float value) {
    sConsoleHeight = value;
    if (FHUD* hud = FApp::HUD.Get()) hud->SetConsoleHeight(value);
}

void FConfig::AllConsoleOutput(bool value) {
    sAllConsoleOutput = value;
    // The console is told only that something changed, not the new value, so the field has to be
    // stored first.
    FConsole::AllConsoleOutputChanged();
}

}  // namespace game
