// Start-up: from the first scene to the moment the games SDK is asked who is signed in.
#include <fmt/chrono.h>
#include <fmt/format.h>

#include <ctime>
#include <exception>
#include <string>

#include "anim/actions/FDelayedDestroyQueue.h"
#include "anim/actions/FNodeActionList.h"
#include "anim/audio/AudioOffset.h"
#include "anim/audio/FAudioHelper.h"
#include "anim/audio/FImpactSound.h"
#include "anim/fx/FEffectMarkers.h"
#include "anim/runners/FAnimRunner.h"
#include "anim/video/FVideoPlayer.h"
#include "app/FApp.h"
#include "app/FAppInit.h"
#include "app/FBootstrap.h"
#include "app/FConfig.h"
#include "app/FGameUtil.h"
#include "app/FPlayerData.h"
#include "app/FPlayerDataCalls.h"
#include "app/FPlayerStats.h"
#include "app/FVersionInfo.h"
#include "core/FAssert.h"
#include "core/FBucketer.h"
#include "core/FConfigSystem.h"
#include "core/FCoreServices.h"
#include "core/FCoreUtil.h"
#include "core/FLog.h"
#include "data/FProtoCollectibleManager.h"
#include "data/FProtoQuestManager.h"
#include "data/FProtoUnitManager.h"
#include "data/FProtoWeaponManager.h"
#include "data/FRequirementKinds.h"
#include "data/FTagManager.h"
#include "data/FWorldManager.h"
#include "debug/console/FConsole.h"
#include "debug/tools/FFileWatcher.h"
#include "engine/Log.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/platform/Device.h"
#include "engine/platform/Screen.h"
#include "engine/render/Display.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentFactories.h"
#include "engine/scene/ComponentFields.h"
#include "hud/FHUD.h"
#include "menus/pages/FPageAbout.h"
#include "services/assets/FAssetBundleManager.h"
#include "services/links/FCustomLinks.h"
#include "services/news/FNewsManager.h"
#include "services/relay/FKilnServices.h"
#include "services/relay/FPluginRelay.h"
#include "services/reports/FEmail.h"
#include "services/sdk/FHalcyonSdkManager.h"
#include "services/sdk/SdkProvider.h"
#include "text/FFont.h"
#include "text/FFontShaders.h"
#include "ui2d/FAtlasManager.h"
#include "ui2d/FNodeTweens.h"
#include "ui2d/FShader.h"
#include "ui2d/FUtil.h"
#include "units/FUnitAIEnemy.h"
#include "units/FUnitAIPlayer.h"
#include "units/FUnitActionMakers.h"
#include "units/FWeaponObj.h"
#include "units/bosses/FUnitAIBossDoor.h"
#include "units/bosses/FUnitAIBossEgg.h"
#include "units/bosses/FUnitAIBossGuard.h"
#include "units/bosses/FUnitAIBossGuardBrain.h"
#include "units/bosses/FUnitAIBossGunman.h"
#include "units/bosses/FUnitAIBossLibrary.h"
#include "units/bosses/FUnitAIBossScientist.h"
#include "units/bosses/FUnitAIBossTentacles.h"
#include "units/chase/FUnitAIBikeRamp.h"
#include "units/chase/FUnitAIBossVan.h"
#include "units/chase/FUnitAIBossVanIntro.h"
#include "units/enemies/FUnitAIBear.h"
#include "units/enemies/FUnitAICosmetic.h"
#include "units/enemies/FUnitAIDialogueSpace.h"
#include "units/enemies/FUnitAIEnemyBruiser.h"
#include "units/enemies/FUnitAIEnemyCreep.h"
#include "units/enemies/FUnitAIEnemyOwl.h"
#include "units/enemies/FUnitAIEnemySecurityCamera.h"
#include "units/enemies/FUnitAIEnemySentry.h"
#include "units/enemies/FUnitAIHelperArrow.h"
#include "units/enemies/FUnitAINPC.h"
#include "units/enemies/FUnitAIShieldGuard.h"
#include "units/props/FUnitAIChest.h"
#include "units/props/FUnitAIChillbarCollectible.h"
#include "units/props/FUnitAICollectible.h"
#include "units/props/FUnitAIOpenable.h"
#include "units/props/FUnitAIPressurePlate.h"
#include "units/props/FUnitAITrigger.h"
#include "units/segments/FUnitAIEmitReflector.h"
#include "units/segments/FUnitAILaserSegment.h"
#include "units/segments/FUnitAIWaterSegment.h"
#include "world/FChapterTitleCamera.h"
#include "world/FChapterTitlePicture.h"
#include "world/FExplosionForceInArea.h"
#include "world/FForceController.h"
#include "world/FForceInArea.h"
#include "world/FPhysicsLayers.h"
#include "world/FWorldShaders.h"
#include "world/chase/FWorldVanChase.h"
#include "world/effects/FSceneEffectFactories.h"
#include "world/theater/FWorldCinematic.h"
#include "world/theater/FWorldTheater.h"
#include "world/trees/FPregameSceneManager.h"

namespace game {
namespace {

constexpr std::string_view cLogHandlerName = "FApp.UpdateLogHandler";
constexpr int cKeptLogFiles = 3;
constexpr std::string_view cLogRule = "//===================================";
constexpr int cWorldsPerStartupBatch = 5;
constexpr int cTargetFrameRate = 60;
constexpr float cPercentAfterCatalogues = 10.0f;
constexpr float cPercentFirstWorlds = 20.0f;
constexpr float cPercentSecondWorlds = 30.0f;
/// A unit's collider radius when its template names none: it suits both adjacency and sentry beams.
constexpr float cUnitTemplateRadius = 0.45f;
constexpr std::string_view cEventSystemName = "EventSystem";
/// The engine's sprite program, which the loading screen draws before the warm-up.
constexpr std::string_view cEngineSpriteShader = "Engine/Sprite";

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

/// Writes the engine's line on as the engine does when nothing listens, then hands it to the shell. The shell's
/// handling logs in turn, and a log that copies its lines to the console (the "ForceKilnLog" setting) brings
/// them back here: a line arriving while the hook runs on this thread is only written.
void EngineLogLine(engine::LogLevel level, std::string_view message, std::string_view stack,
                   const engine::Object* context) {
    static thread_local bool tInHook = false;
    engine::Log::PrintLine(level, message, context);
    if (tInHook) return;
    tInHook = true;
    try {
        FApp::EngineLogHook(level, message, stack);
    } catch (...) {
        tInHook = false;
        throw;
    }
    tInHook = false;
}

/// What is known of a failure that ends the program: the exception's text when there is one.
void TerminateWithReport() {
    std::string message = "terminate called without an active exception";
    if (const std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& error) {
            message = error.what();
        } catch (...) {
            message = "unknown exception";
        }
    }
    FApp::GlobalExceptionHandler(message, engine::Log::StackText());
    std::abort();
}

/// Runs a batch of world prototypes on the relay and waits for it, as a sub-task of start-up.
engine::Task LoadWorldBatch(int count) {
    if (!FApp::WorldManager) co_return;
    engine::TaskHandle batch = FGameUtil::StartCoroutine(FApp::WorldManager->LoadWorlds(count));
    co_await batch;
}

}  // namespace

void FApp::StaticSetup() {
    if (mStaticSetupDone) return;
    mStaticSetupDone = true;
    Instance.reset();
    NeedsBootstrap = true;
    InitComplete = false;
    mFirstResume = true;
    InEditor = false;
    InitPercentage = 0.0f;
    HalcyonSdkManager();
    mStartupTime = std::chrono::steady_clock::now();
    core::FCoreUtil::LogHandler = [](std::string_view text) { core::FLog::KilnLog(text); };
    core::FCoreUtil::LogWarningHandler = [](std::string_view text) { core::FLog::KilnWarning(text); };
    core::FCoreUtil::LogErrorHandler = [](std::string_view text) { core::FLog::KilnError(text); };
    core::FCoreUtil::LogFileHandler = [](std::string_view text) { core::FLog::Log(text); };
    core::FCoreUtil::LogFileWarningHandler = [](std::string_view text) { core::FLog::Warning(text); };
    core::FCoreUtil::LogFileErrorHandler = [](std::string_view text) { core::FLog::Error(text); };
}

double FApp::TimeSinceStartup() {
    if (!mStaticSetupDone) return 0.0;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - mStartupTime).count();
}

void FApp::RegisterComponentFactories() {
    FBootstrap::RegisterFactory();
    FAppInit::RegisterFactory();
    engine::ComponentFactories::Add<SdkProvider>("SdkProvider");
    FHUD::RegisterFactory();
    FAudioHelper::RegisterFactory();
    AudioOffset::RegisterFactory();
    FImpactSound::RegisterFactory();
    FEffectFactories::RegisterFactories();
    FForceInArea::RegisterFactory();
    FForceController::RegisterFactory();
    FExplosionForceInArea::RegisterFactory();
    FPregameSceneManager::RegisterFactory();
    FWeaponObj::RegisterFactory();
    FSceneEffectFactories::RegisterFactories();
    FChapterTitleCamera::RegisterFactory();
    FChapterTitlePicture::RegisterFactory();
    // The unit template ("Prefabs/Unit") names its circle collider and its sprite.
    engine::ComponentFactories::Add("CircleCollider2D", [](const engine::ComponentFields& fields) {
        auto collider = engine::Make<engine::CircleCollider2D>();
        collider->SetRadius(fields.Float("radius", cUnitTemplateRadius));
        return engine::Ref<engine::Component>(collider);
    });
    engine::ComponentFactories::Add<engine::SpriteRenderer>("SpriteRenderer");
}

std::string FApp::LogTimeStamp(Clock::time_point utc) {
    const auto millis = std::chrono::time_point_cast<std::chrono::milliseconds>(utc);
    const auto fraction = (millis.time_since_epoch() % std::chrono::seconds(1)).count();
    const std::time_t seconds = Clock::to_time_t(utc);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    // Day before month, as every log of the game has it.
    return fmt::format("({:%Y-%d-%m %H:%M:%S}.{:03}Z) ", parts, fraction);
}

void FApp::UpdateLogHandler(std::string& text, bool forKilnConsole) {
    if (forKilnConsole) return;
    text = LogTimeStamp(UtcNow()) + text;
}

void FApp::InstallStartupServices() {
    // What the 2D tree, the timed actions and the data conditions take from the layers above them.
    ui2d::FUtil::InstallCoreServices();
    ui2d::RegisterNodeTweenProperties();
    anim::FNodeActionList::Install();
    FAnimRunner::InstallHostedAnimations();
    FAssetBundleManager::InstallAssetDoor();
    FRequirementKinds::RegisterDataKinds();
    InstallGameHooks();
    FCustomLinks::PlayerGuid = [] { return PlayerData ? FPlayerData::GuidToString(PlayerData->PlayerGuid) : ""; };
    FEmail::ReporterName = [] { return PlayerData ? PlayerData->BugReportName : std::string(); };
    // A signed item link only shows its notice; nothing is granted.
    FCustomLinks::OpenGrantDialog = [](const std::string& title) {
        if (FHUD* hud = HUD.Get())
            hud->OpenOkDialog(title, "", nullptr, nullptr, nullptr, FUIPage::TransitionStyles::Fade,
                              FHUD::BackButton::Button0);
    };
    core::FAssert::SendReportEvent.Add(&FApp::SendAssertExceptionReport);
    InstallWorldCreation();
    FUnitActionMakers::Install();
    FUnitAIEnemy::RegisterKind();
    FUnitAIEnemyBruiser::RegisterKind();
    FUnitAIEnemyCreep::RegisterKind();
    FUnitAIEnemyOwl::RegisterKind();
    FUnitAIEnemySecurityCamera::RegisterKind();
    FUnitAIEnemySentry::RegisterKind();
    FUnitAIShieldGuard::RegisterKind();
    FUnitAINPC::RegisterKind();
    FUnitAIHelperArrow::RegisterKind();
    FUnitAICosmetic::RegisterKind();
    FUnitAIDialogueSpace::RegisterKind();
    FUnitAIBear::RegisterKinds();
    FUnitAITrigger::RegisterKind();
    FUnitAIPressurePlate::RegisterKind();
    FUnitAIChest::RegisterKind();
    FUnitAIOpenable::RegisterKind();
    FUnitAICollectible::RegisterKind();
    FUnitAIChillbarCollectible::RegisterKind();
    FUnitAIPlayer::RegisterKinds();
    FUnitAILaserSegment::RegisterKind();
    FUnitAIEmitReflector::RegisterKind();
    FUnitAIWaterSegment::RegisterKind();
    // The watch-house squad.
    FUnitAIBossGuard::RegisterKind();
    FUnitAIBossGuardBrain::RegisterKind();
    // The highwayman, the boss door and the library's encounter.
    FUnitAIBossGunman::RegisterKind();
    FUnitAIBossDoor::RegisterKind();
    FUnitAIBossLibrary::RegisterKind();
    // The alchemist's fight.
    FUnitAIBossScientist::RegisterKinds();
    // The lane chase and its units.
    FWorldVanChase::RegisterKind();
    FUnitAIBikeRamp::RegisterKind();
    FUnitAIBossVanIntro::RegisterKind();
    FUnitAIBossVan::RegisterKind();
    // The eggs of the tentacle boss's arena and of alien nests.
    FUnitAIBossEgg::RegisterKinds();
    FWorldTheater::RegisterKind();
    FWorldCinematic::RegisterKind();
    // The thing under the mere and its tentacles.
    FUnitAIBossTentacles::RegisterKinds();
}

void FApp::RegisterConfigClasses() {
    core::FConfigSystem::AddClass(FConfig::ConfigMembers());
    core::FConfigSystem::AddClass(FEmail::ConfigMembers());
    core::FConfigSystem::AddClass(FNewsManager::ConfigMembers());
    core::FConfigSystem::AddClass(FCustomLinks::ConfigMembers());
    core::FConfigSystem::AddClass(FPageAbout::ConfigMembers());
}

void FApp::LoadCatalogues() {
    ProtoCollectibleManager = FProtoCollectibleManager::CreateFromFile("Data/ProtoCollectibles");
    ProtoQuestManager = FProtoQuestManager::CreateFromFile("Data/ProtoQuests");
    ProtoWeaponManager = FProtoWeaponManager::CreateFromFile("Data/ProtoWeapons");
    ProtoUnitManager = FProtoUnitManager::CreateFromFile("Data/ProtoUnits");
    WorldManager = FWorldManager::CreateFromFile(FWorldManager::cFilename);
}

void FApp::WriteLogFileHeader() {
    try {
        core::FLog::Init(core::FLog::cFileName, cKeptLogFiles);
    } catch (const std::exception& error) {
        // The log keeps its lines in memory meanwhile; nothing else depends on the file.
        core::FLog::KilnError(fmt::format("Could not open the log file: {}", error.what()));
        return;
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    core::FLog::Log(cLogRule);
    core::FLog::Log(fmt::format("//  {:%Y-%m-%d %H:%M:%S}", local));
    core::FLog::Log("//  Version: " + FVersionInfo::GetVersionString());
    core::FLog::Log(cLogRule);
}

void FApp::LogDeviceInfo() {
    const engine::GraphicsDeviceInfo graphics = engine::Display::GraphicsDevice();
    const auto quality = engine::Screen::QualityNames();
    const int level = engine::Screen::QualityLevel();
    const std::string_view qualityName =
        level >= 0 && static_cast<std::size_t>(level) < quality.size() ? quality[level] : std::string_view();
    // The engine does not know the graphics memory, its shader level or whether it draws on several threads.
    const std::vector<std::string> lines = {
        "Device model: " + engine::Device::Model(),
        "Device name: " + engine::Device::Name(),
        "Graphics device type: OpenGLES3",
        "Graphics device version: " + graphics.version,
        "Graphics device name: " + graphics.renderer,
        "Graphics device ID: 0",
        "Graphics memory size: 0",
        "Graphics shader level: " + graphics.shadingLanguage,
        fmt::format("Graphics multithreaded: {}", TrueFalse(false)),
        fmt::format("Screen: {0} x {1}  {2}Hz  dpi:{3}", engine::Screen::Width(), engine::Screen::Height(),
                    engine::Screen::RefreshRate(), engine::Screen::Dpi()),
        "OS version: " + engine::Device::OperatingSystem(),
        "Processor type: " + engine::Device::ProcessorType(),
        fmt::format("Processor count: {}", engine::Device::ProcessorCount()),
        fmt::format("Processor frequency: {}", engine::Device::ProcessorFrequencyMHz()),
        fmt::format("System Memory: {}", engine::Device::SystemMemoryMB()),
        fmt::format("Quality[{0}] = {1}     Note may get overriden later in init!", level, qualityName),
        fmt::format("masterTextureLimit = {0}", engine::Screen::MasterTextureLimit()),
    };
    for (const std::string& line : lines) core::FLog::Log(line);
}

void FApp::SubscribeEngineLog() {
    engine::Log::SetCallback(&EngineLogLine);
}

void FApp::KeepEventSystem() {
    if (KilnEventSystemObject) return;
    engine::GameObject* eventSystem = engine::GameObject::FindGlobal(cEventSystemName);
    if (!eventSystem) return;
    eventSystem->DontDestroyOnLoad();
    KilnEventSystemObject = eventSystem;
}

void FApp::ApplyStartingResolution() {
    engine::Screen::SetTargetFrameRate(cTargetFrameRate);
    const int width = engine::Screen::Width();
    const int height = engine::Screen::Height();
    const bool fullScreen = engine::Screen::FullScreen();
    core::FLog::KilnLog(fmt::format("Starting resolution: {}, {},  Screen.fullScreen{}, targetFPS={}.", width, height,
                                    TrueFalse(fullScreen), cTargetFrameRate));
    engine::Screen::SetResolution(width, height, fullScreen);
}

engine::Task FApp::Init() {
    if (Instance) co_return;
    StaticSetup();
    core::FLog::AddUpdateLogHandler(std::string(cLogHandlerName), &FApp::UpdateLogHandler, false);
    UpdateTextureQualityFromAvailMem();
    core::FAssertHandler::Init();
    std::set_terminate(&TerminateWithReport);

    anim::FDelayedDestroyQueue::Init();
    InstallStartupServices();
    FVersionInfo::Init();
    FPluginRelay::Init();
    RegisterConfigClasses();
    if (CheckStartupYield()) co_await engine::NextFrame();

    FPhysicsLayers::NameEngineLayers();
    FPhysicsLayers::Init();
    AddNodeConstructorInfo();
    core::FBucketer::Init("Data/Buckets");
    Instance = std::make_unique<FApp>();
    ParseConfigs();
    FConsole::Init();
    FConsole::Output("Data folder: " + core::FCoreServices::GetPersistentDataPath());
    PlayerStats = std::make_unique<FPlayerStats>();
    if (const auto& calls = FPlayerDataCalls::Installed(); calls.InitStats) calls.InitStats(*PlayerStats);
    FTagManager::Init();
    LoadCatalogues();
    if (CheckStartupYield()) co_await engine::NextFrame();

    InitPercentage = cPercentAfterCatalogues;
    if (FConfig::LogFileOn) WriteLogFileHeader();
    LogDeviceInfo();
    SubscribeEngineLog();
    if (CheckStartupYield()) co_await engine::NextFrame();

    InitPercentage = cPercentFirstWorlds;
    auto firstWorlds = LoadWorldBatch(cWorldsPerStartupBatch);
    co_await firstWorlds;
    KeepEventSystem();
    ApplyStartingResolution();
    FKilnServices::Init();
    if (CheckStartupYield()) co_await engine::NextFrame();

    InitPercentage = cPercentSecondWorlds;
    auto secondWorlds = LoadWorldBatch(cWorldsPerStartupBatch);
    co_await secondWorlds;
    auto sdk = FHalcyonSdkManager::Init(&HalcyonSdkManager());
    co_await sdk;
    HalcyonSdkManager().CheckAuth(true);
}

void FApp::Shutdown() {
    FKilnServices::Shutdown();
    FFileWatcher::Reset();
    anim::FDelayedDestroyQueue::Reset();
    engine::Log::SetCallback(nullptr);
    Reset();
    ui2d::FAtlasManager::ResetShared();
    // The fonts made for characters the atlas fonts lack are held statically: released now, while the engine
    // can still queue them, and not by the static destructors after the engine's queue is gone.
    text::FFont::ResetStatics();
    FVideoPlayer::ResetStatics();
    core::FLog::RemoveUpdateLogHandler(cLogHandlerName);
    core::FLog::Close();
}

void FApp::WarmUpShaders() {
    // Each program costs a few milliseconds to compile and build, which lands in the first frame that draws it.
    // Warmed now: those that the title page and play draw in nearly every frame, and those that a world load draws
    // (the fade and the chapter title), whose longest frame has the least room. The others (text lines, the
    // outlined and shadowed fonts, the engine's rarer programs) are compiled when first drawn, by a page or a moment
    // that comes now and then, and so are kept out of memory while nothing draws them.
    FWorldShaders::Find(FWorldShaders::cFlash);
    FWorldShaders::Find(FWorldShaders::cPixelate);
    engine::Shader* chapterTitle = FChapterTitlePicture::TitleShader();
    text::FFontShaders::Get(text::FFontShader::DynamicFont);
    ui2d::FShader::Normal();
    const std::string_view warmed[] = {
        cEngineSpriteShader,   ui2d::FShader::cNormalShaderName, text::FFontShaders::cDynamicFontShaderName,
        FWorldShaders::cFlash, FWorldShaders::cPixelate,         chapterTitle->Name()};
    for (const std::string& name : engine::Shader::WarmUp(warmed))
        core::FLog::KilnWarning(fmt::format("The shader {} cannot draw", name));
}

void FApp::BootstrapComplete() {
    ExecuteStartupCommands();
    // The links the program was opened with wait in the link handler until start-up is complete.
    for (const std::string& link : StartupLinks) FCustomLinks::HandleCustomURL(link);
    StartupLinks.clear();
    FCustomLinks::AppInitComplete();
}

}  // namespace game
