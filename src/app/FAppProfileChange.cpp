// The profile change: everything that depends on the signed-in profile or its language, rebuilt.
#include <fmt/format.h>

#include <optional>

#include "anim/audio/FSoundManager.h"
#include "anim/defs/FAnimDefManager.h"
#include "anim/fx/FDebrisTracker.h"
#include "app/FApp.h"
#include "app/FAppWorld.h"
#include "app/FChapterTitleObjects.h"
#include "app/FConfig.h"
#include "app/FDamagedFile.h"
#include "app/FPlayerData.h"
#include "app/FPlayerDataCalls.h"
#include "app/FPlayerStats.h"
#include "core/FConfigCore.h"
#include "core/FLog.h"
#include "core/FXmlElementExtensions.h"
#include "data/FDialogueManager.h"
#include "data/FLootTableManager.h"
#include "data/FResourceManager.h"
#include "data/FWorldManager.h"
#include "debug/tools/FKilnObjectTracker.h"
#include "engine/Log.h"
#include "engine/resources/DataFolders.h"
#include "engine/resources/Resources.h"
#include "hud/FHUD.h"
#include "hud/pages/FMapMarkerManager.h"
#include "services/relay/FAnalyticEvent.h"
#include "services/sdk/FHalcyonSdkManager.h"
#include "text/FFont.h"
#include "text/FLoc.h"
#include "ui2d/FAtlasManager.h"
#include "ui2d/FColorNames.h"
#include "ui2d/FStage.h"
#include "ui2d/FUtil.h"
#include "ui2d/Tessera.h"
#include "world/FLazyPrefabPool.h"

namespace game {
namespace {

constexpr std::string_view cUIAtlases[] = {"Atlases/UIAtlas", "Atlases/PregameAtlas", "Atlases/MainMenuAtlas",
                                           "Atlases/HUDAtlas"};
/// The atlas whose pieces every page is made of: without its frame list no page can be made.
constexpr std::string_view cPagesAtlas = cUIAtlases[0];
constexpr float cTesseraMaxLength = 750.0f;
/// Loose debris pieces the world keeps before the oldest fade away.
constexpr int cDebrisPieces = 50;

/// A percentage of the loading bar and how many world prototypes are initialised after it is shown.
struct PercentStep {
    float percentage;
    int worlds;
};
constexpr PercentStep cStep40{40.0f, 10};
constexpr PercentStep cStep50{50.0f, 10};
constexpr PercentStep cStep60{60.0f, 10};
constexpr PercentStep cStep70{70.0f, 10};
constexpr PercentStep cStep80{80.0f, 10};
constexpr PercentStep cStep90{90.0f, 20};

/// Holds the profile change's state for as long as it lives: also a change that fails or is stopped on the way
/// lets the player data be written again.
class HeldUserState {
public:
    HeldUserState() { FApp::HandlingUserStateChange = true; }
    ~HeldUserState() { FApp::HandlingUserStateChange = false; }
    HeldUserState(const HeldUserState&) = delete;
    HeldUserState& operator=(const HeldUserState&) = delete;
};

void SetLocale(const HalcyonSdk::Locale& locale) {
    text::FLoc::SetLocaleAndLanguage(HalcyonSdk::LocaleName(locale), locale.language);
    HalcyonSdk::SetLocale(locale);
}

void LoadNamedColors() {
    ui2d::FColorNames::AddColorsXml("Data/ColorNames");
    ui2d::FColorNames::Set("Magenta", std::string_view("FF00FF"));
}

void MakeTessera() {
    if (engine::GameObject::FindGlobal("Tessera")) return;
    ui2d::Tessera* tessera = ui2d::Tessera::Create();
    ui2d::TesseraParams params(true, true, false, false, ui2d::ScreenOrientation::LandscapeRight);
    params.AddResolutionLevel(cTesseraMaxLength, 1.0f, 1.0f, "HD");
    params.Origin = {0.5f, 0.5f};
    tessera->Init(params);
}

/// Reads the dynamic-fonts switch for the font step, and loads the interface's atlases.
bool PrepareFontsAndAtlases() {
    const bool dynamicFonts = core::FConfigCore::DynamicFonts;
    text::FFont::SpriteFontsDisabled = dynamicFonts && !core::FConfigCore::HybridDynamicFonts;
    ui2d::Tessera::IsInAGame = false;
    for (const std::string_view atlas : cUIAtlases) {
        try {
            ui2d::FAtlasManager::Shared().LoadAtlas(std::string(atlas), ui2d::FAtlas::eUnloadStrategy::NeverUnload,
                                                    engine::FilterMode::Point);
        } catch (const std::exception& error) {
            core::FLog::Error(fmt::format("Could not load the atlas {}: {}", atlas, error.what()));
        }
    }
    return dynamicFonts;
}

/// The frame list of the atlas the pages are made of, when the atlas's picture is there but the list gave no
/// pieces. A game packaged without that atlas draws its pages some other way.
std::optional<FDamagedFile> WhyNoPages() {
    const std::string path = std::string(cPagesAtlas) + ui2d::Tessera::ResourceSuffix;
    const ui2d::FAtlas* atlas = ui2d::FAtlasManager::Shared().GetAtlas(cPagesAtlas);
    if ((atlas && !atlas->Elements().empty()) || !engine::Resources::Exists(path, engine::ResourceKind::Texture))
        return std::nullopt;
    return FDamagedFile::Describe(path, engine::ResourceKind::Text, ".json");
}

void LoadFonts(bool dynamicFonts) {
    text::FFont::ClearDynamicFonts();
    ui2d::FAtlasManager::Shared().LoadFonts();
    if (dynamicFonts) text::FFont::LoadAllDynamicFonts();
}

void RebuildStages() {
    ui2d::Tessera* tessera = ui2d::Tessera::Instance();
    if (!tessera) return;
    while (tessera->GetStageCount() > 0) tessera->RemoveStage(tessera->GetStageAt(0));
    tessera->AddStage(engine::Make<ui2d::FStage>("UI").Get());
    tessera->AddStage(engine::Make<ui2d::FStage>("Debug").Get());
}

void MakeSoundManager() {
    if (!FApp::SoundManager) {
        const engine::ObjectTemplate* helper = FApp::PrefabPool ? FApp::PrefabPool->GetPrefab("AudioHelper") : nullptr;
        FApp::SoundManager = FSoundManager::CreateFromXmlFile("Data/SoundSets", helper);
        FApp::SoundManager->MusicEnabled = [] { return FConfig::Music(); };
    }
    const auto& calls = FPlayerDataCalls::Installed();
    if (FApp::PlayerData && calls.ApplyVolumes) calls.ApplyVolumes(*FApp::PlayerData);
}

void MakeOncePerRunManagers() {
    if (!FApp::LootTableManager) {
        // Set before the tables are read: their nodes refer to it.
        FApp::LootTableManager = std::make_unique<FLootTableManager>();
        FApp::LootTableManager->AddLootTables("Data/Loot");
    }
    if (!FApp::DialogManager) {
        FApp::DialogManager = FDialogueManager::CreateFromFile("Data/Dialogue");
        if (FApp::DialogManager) FApp::DialogManager->LoadDialogueIndices();
    }
    if (!FApp::MapMarkerManager) {
        FApp::MapMarkerManager = FMapMarkerManager::CreateFromFile(FMapMarkerManager::cFilename);
        FMapMarkerManager::InstallWorldLookup();
    }
    const auto& calls = FPlayerDataCalls::Installed();
    if (FApp::PlayerStats && calls.ApplySpecialEffects) calls.ApplySpecialEffects(*FApp::PlayerStats);
}

/// The change's own profile, not the manager's latest: a change queued behind this one has already replaced that.
void MakePlayerData(const HalcyonSdk::HalcyonProfile& profile) {
    const std::optional<std::string> profileId = profile.playerProfileId;
    const auto& calls = FPlayerDataCalls::Installed();
    FApp::PlayerData = calls.CreateForProfile ? calls.CreateForProfile(profileId) : nullptr;
}

/// Applies the profile's file, then makes the working copy the current slot's, so that nothing plays or saves a
/// blank state over a slot.
void LoadPlayerData() {
    const auto& calls = FPlayerDataCalls::Installed();
    if (FApp::PlayerData && calls.Load) calls.Load(*FApp::PlayerData);
    if (FApp::PlayerStats && calls.ResetStats) calls.ResetStats(*FApp::PlayerStats);
    core::FLog::Log("Preferences is located at " + engine::DataFolders::PreferencesFile().string());
}

}  // namespace

engine::Task FApp::HandleUserStateChange(HalcyonSdk::HalcyonSdkState state) {
    const auto& profile = state.currentProfile;
    if (!profile || !profile->locale) {
        FallBackWithoutProfile(state);
        co_return;
    }
    auto change = ChangeToProfile(std::move(state));
    co_await change;
}

void FApp::DropWorldForProfileChange() {
    // The world saves into the player data as it goes: left running, its next save would land in the new
    // profile's slots.
    DestroyWorld(false);
}

void FApp::FlushPendingSaveBeforeProfileChange() {
    // The old profile's marked changes go to its own file now; from here until the change ends nothing is written,
    // since the slots in memory are about to be emptied and refilled with the new profile's.
    const auto& calls = FPlayerDataCalls::Installed();
    if (PlayerData && calls.IsMarkedForSave && calls.RealSave && calls.IsMarkedForSave(*PlayerData))
        calls.RealSave(*PlayerData, true);
    // Done with: should the change fail before the new profile's data is made, nothing can write this profile's
    // file with slots that are no longer its own.
    PlayerData.reset();
}

engine::Task FApp::ChangeToProfile(HalcyonSdk::HalcyonSdkState state) {
    const HeldUserState held;
    const HalcyonSdk::HalcyonProfile& profile = *state.currentProfile;
    const HalcyonSdk::Locale& locale = *profile.locale;
    engine::Log::Info("New profile '{}' specifies locale (Country: '{}', Language: '{}', Variant: '{}')",
                      profile.loggingId, locale.country, locale.language, locale.variant);
    DropWorldForProfileChange();
    FlushPendingSaveBeforeProfileChange();
    const bool pushMainMenu = FHUD::DestroyForProfileChange();

    SetLocale(locale);
    LoadNamedColors();
    const auto& calls = FPlayerDataCalls::Installed();
    if (PlayerStats && calls.InitStats) calls.InitStats(*PlayerStats);
    MakeTessera();
    if (CheckStartupYield()) co_await engine::NextFrame();

    const bool dynamicFonts = PrepareFontsAndAtlases();
    if (const std::optional<FDamagedFile> noPages = WhyNoPages()) {
        noPages->EndTheGame();
        co_return;
    }
    if (CheckStartupYield()) co_await engine::NextFrame();
    InitPercentage = cStep40.percentage;
    if (WorldManager) {
        auto worlds40 = WorldManager->LoadWorlds(cStep40.worlds);
        co_await worlds40;
    }

    LoadLooseImageXml("Data/LooseImages");
    if (CheckStartupYield()) co_await engine::NextFrame();
    LoadFonts(dynamicFonts);
    if (CheckStartupYield()) co_await engine::NextFrame();
    RebuildStages();
    if (CheckStartupYield()) co_await engine::NextFrame();
    InitPercentage = cStep50.percentage;
    if (WorldManager) {
        auto worlds50 = WorldManager->LoadWorlds(cStep50.worlds);
        co_await worlds50;
    }

    FChapterTitleObjects::Find();
    core::FLog::Log("Beginning social auth. Local user = ");
    if (!PrefabPool) PrefabPool = FLazyPrefabPool::CreateFromXmlFile("Data/PrefabPool");
    if (CheckStartupYield()) co_await engine::NextFrame();
    InitPercentage = cStep60.percentage;
    if (WorldManager) {
        auto worlds60 = WorldManager->LoadWorlds(cStep60.worlds);
        co_await worlds60;
    }

    FAnalytics::Init();
    MakePlayerData(profile);
    if (CheckStartupYield()) co_await engine::NextFrame();
    if (CheckStartupYield()) co_await engine::NextFrame();
    FAnimDefManager::Init(false);
    if (CheckStartupYield()) co_await engine::NextFrame();
    if (CheckStartupYield()) co_await engine::NextFrame();
    InitPercentage = cStep70.percentage;
    if (WorldManager) {
        auto worlds70 = WorldManager->LoadWorlds(cStep70.worlds);
        co_await worlds70;
    }

    KilnObjectTracker = std::make_unique<FKilnObjectTracker>();
    ResourceManager = FResourceManager::CreateFromXmlFile("Data/Resources");
    if (CheckStartupYield()) co_await engine::NextFrame();
    MakeSoundManager();
    if (CheckStartupYield()) co_await engine::NextFrame();
    if (CheckStartupYield()) co_await engine::NextFrame();
    MakeOncePerRunManagers();
    InitPercentage = cStep80.percentage;
    if (WorldManager) {
        auto worlds80 = WorldManager->LoadWorlds(cStep80.worlds);
        co_await worlds80;
    }

    LoadPlayerData();
    if (CheckStartupYield()) co_await engine::NextFrame();
    if (CheckStartupYield()) co_await engine::NextFrame();
    if (CheckStartupYield()) co_await engine::NextFrame();
    InitPercentage = cStep90.percentage;
    if (WorldManager) {
        auto worlds90 = WorldManager->LoadWorlds(cStep90.worlds);
        co_await worlds90;
    }

    FHUD::MakeFromTemplate(PrefabPool.get());
    // The old profile's debris goes at once; the tracker itself is made once per run.
    if (FDebrisTracker::IsInitialized())
        FDebrisTracker::ClearAll(false);
    else
        FDebrisTracker::Init(cDebrisPieces);
    SyncCursorLimits();
    PurgeFiles();
    if (!pushMainMenu || !HUD) co_return;
    // The new HUD makes its pages when it starts, before its first frame: the title page is pushed then, or
    // the new profile would be left with no page at all.
    auto hudStarted = engine::WaitUntil([] { return !HUD || HUD->Initialized(); });
    co_await hudStarted;
    if (HUD) HUD->PushPage(HUD->PageMeridianMainMenu.Get(), true, false);
}

void FApp::FallBackWithoutProfile(const HalcyonSdk::HalcyonSdkState& state) {
    {
        const HeldUserState held;
        FHUD::ShowBlackScreenForMissingProfile();
        const auto& calls = FPlayerDataCalls::Installed();
        if (PlayerStats && calls.ResetStats) calls.ResetStats(*PlayerStats);
        DestroyWorld(true);
    }
    if (!state.currentProfile && state.previousProfile) {
        engine::Log::Info("Logout detected, previous profile was {}", state.previousProfile->loggingId);
        HalcyonSdkManager().CheckAuth(true);
        return;
    }
    // The profile as log lines may show it: never its access token.
    const auto& current = state.currentProfile;
    const std::string newProfile = current ? fmt::format("{} ({})", current->loggingId, current->playerProfileId) : "";
    core::FLog::Warning(
        fmt::format("New profile ({}) or profile's locale ({}) is null, as is the previous profile.", newProfile, ""));
}

bool FApp::LoadLooseImageXml(std::string_view filename) {
    engine::Resources::Expect(filename, engine::ResourceKind::Text, ".xml");
    const core::FXmlElement root = ui2d::FUtil::LoadXmlAsset(filename);
    if (!root) {
        core::FLog::Error("Failed to parse LooseImage file " + std::string(filename) + ".xml: no loose images.");
        return false;
    }
    for (const core::FXmlElement& image : core::FXmlElementExtensions::Elements(root, "Image")) {
        const std::string name = core::FXmlElementExtensions::GetAttrib(image, "Name", "");
        if (!name.empty()) ui2d::FAtlasManager::Shared().LoadImage(name, engine::FilterMode::Bilinear);
    }
    return true;
}

}  // namespace game
