#include "app/FBootstrap.h"

#include <fmt/format.h>

#include <cmath>
#include <optional>

#include "app/FApp.h"
#include "app/FDamagedFile.h"
#include "core/FLog.h"
#include "engine/render/Display.h"
#include "engine/render/canvas/PlainCanvas.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentFactories.h"
#include "engine/scene/Scene.h"
#include "hud/FHUD.h"
#include "services/relay/FPluginRelay.h"
#include "text/FFont.h"
#include "ui2d/FAtlasManager.h"
#include "world/FLazyPrefabPool.h"

namespace game {
namespace {

/// The last percentage shown before the first is read, below any the start-up sets.
constexpr float cNothingShownYet = -1.0f;
constexpr float cFullPercentage = 100.0f;

/// The percentage the profile change has set once only the HUD is left to make.
constexpr float cPercentBeforeTheHud = 90.0f;

FBootstrap::StartModes StartModeFromText(std::string_view text) {
    return text == "Game" ? FBootstrap::StartModes::Game : FBootstrap::StartModes::None;
}

/// The profile change has run to its end and made no HUD.
bool NoHudWillCome() {
    return FApp::InitPercentage >= cPercentBeforeTheHud && !FPluginRelay::ProfileChangeInProgress() && !FApp::HUD;
}

/// Why the pool gave no HUD: its own file, the HUD's template, or an entry that is not the HUD's.
FDamagedFile WhyNoHud(const FLazyPrefabPool* pool) {
    constexpr std::string_view cPoolFile = "Data/PrefabPool";
    if (!pool || !pool->Read())
        return FDamagedFile::Describe(pool ? pool->Filename() : cPoolFile, engine::ResourceKind::Text, ".xml");
    const std::string templatePath = pool->FailedPrefabPath(FHUD::cObjectName);
    if (!templatePath.empty()) return FDamagedFile::Describe(templatePath, engine::ResourceKind::ObjectTemplate);
    const FDamagedFile poolFile = FDamagedFile::Describe(pool->Filename(), engine::ResourceKind::Text, ".xml");
    const bool named = pool->GetPrefab(FHUD::cObjectName) != nullptr;
    return {poolFile.file, named ? "names a template \"HUD\" that is not the HUD's" : "names no template \"HUD\""};
}

/// Why the fallback style has no font, from the fonts file the styles came from as the loader read it: a font
/// file of the style that failed, the reading's end before the style, or the style's absence.
FDamagedFile WhyNoFallbackStyle(const ui2d::FFontsReading& reading, const std::string& fallback) {
    const std::string file = FDamagedFile::Describe(reading.file, engine::ResourceKind::Text, ".xml").file;
    if (ui2d::FAtlasManager::Shared().GetFontStyle(fallback)) {
        const auto faults = reading.faultsByStyle.find(fallback);
        if (faults == reading.faultsByStyle.end() || faults->second.empty())
            return {file, fmt::format("gives the fallback style \"{}\" no font that loads", fallback)};
        const ui2d::FFontFault& first = faults->second.front();
        return {first.file, fmt::format("{}, so the font {} of the fallback style \"{}\" in {} is not made", first.why,
                                        first.font, fallback, file)};
    }
    if (!reading.stoppedAtStyle.empty())
        return {file, fmt::format("was read no further than a second style \"{}\" (line {}), before the fallback "
                                  "style \"{}\"",
                                  reading.stoppedAtStyle, reading.stoppedAtLine, fallback)};
    return {file, fmt::format("has no fallback style \"{}\"", fallback)};
}

/// Every label falls back to one style: without a font of it no text can be drawn at all. The file at fault is a
/// font file that could not be read, else what the style loader met in the fonts file the styles came from; a
/// damaged fonts file of the language, passed over for the shared one, is named first.
std::optional<FDamagedFile> WhyNoText() {
    constexpr float cAnySize = 24.0f;
    const std::string fallback = text::FFont::DefaultStyleStroke;
    float inverse = 1.0f;
    if (text::FFont::DynamicFonts.contains(text::FFont::ConvertToDynamicFont(fallback)) ||
        ui2d::FAtlasManager::Shared().GetBaseFontWithStyleAndSize(fallback, cAnySize, inverse))
        return std::nullopt;
    for (const auto& [path, font] : text::FFont::sKilnFonts)
        if (!font) return FDamagedFile::Describe(path, engine::ResourceKind::Font);
    const ui2d::FFontsReading& reading = ui2d::FAtlasManager::Shared().LastFontsReading();
    const auto describe = [](std::string_view path) {
        return FDamagedFile::Describe(path, engine::ResourceKind::Text, ".xml");
    };
    // Neither file read: the shared one, the last tried, is at fault.
    FDamagedFile fault = !reading.file.empty()        ? WhyNoFallbackStyle(reading, fallback)
                         : reading.passedOver.empty() ? describe(ui2d::FAtlasManager::cDefaultFontsFile)
                                                      : describe(reading.passedOver.back());
    // The language's own file is tried first: one that is there but could not be read is named first.
    if (reading.passedOver.empty() ||
        !engine::Resources::Locate(reading.passedOver.front(), engine::ResourceKind::Text))
        return fault;
    const FDamagedFile language = describe(reading.passedOver.front());
    return FDamagedFile{language.file, language.why + ", and " + fault.Sentence()};
}

}  // namespace

bool FBootstrap::LoadFirstScene() {
    if (engine::Scene::Load(cFirstScene)) return true;
    FDamagedFile::Describe(std::string(engine::Scene::cFolder) + "/" + std::string(cFirstScene),
                           engine::ResourceKind::Scene)
        .EndTheGame();
    return false;
}

void FBootstrap::RegisterFactory() {
    engine::ComponentFactories::Add(std::string(cComponentName), [](const engine::ComponentFields& fields) {
        auto bootstrap = engine::Make<FBootstrap>();
        bootstrap->LoadingCanvas = fields.Object("LoadingCanvas");
        bootstrap->StartMode = StartModeFromText(fields.String("StartMode", "None"));
        return engine::Ref<engine::Component>(bootstrap);
    });
}

std::string FBootstrap::PercentText(float percentage) {
    return fmt::format("{}%", static_cast<int>(std::floor(percentage)));
}

engine::PlainCanvas* FBootstrap::Canvas() const {
    engine::GameObject* object = LoadingCanvas.Get();
    return object ? object->GetComponent<engine::PlainCanvas>() : nullptr;
}

void FBootstrap::SetProgressBarFill(float fill) {
    const float width = mMaxWidth * fill;
    ProgressBar.size.x = width;
    ProgressBar.localPosition = {(width - mMaxWidth) * 0.5f, 0.0f, 0.0f};
    if (engine::PlainCanvas* canvas = Canvas()) canvas->SetProgress(fill);
}

void FBootstrap::ShowLoadingScreen() {
    if (engine::PlainCanvas* canvas = Canvas()) {
        if (FApp::NeedsBootstrap) {
            canvas->Go().SetActive(true);
            canvas->SetEnabled(true);
        }
        canvas->SetText("");
        ProgressBar.size = engine::PlainCanvas::BarRect(engine::Display::Size()).Size();
    }
    mMaxWidth = ProgressBar.size.x;
    SetProgressBarFill(0.0f);
}

void FBootstrap::Start() {
    // The scene's components are all attached by now, the loading screen's included.
    FApp::StaticSetup();
    ShowLoadingScreen();
    StartTask(UpdateLoadingScreen(this));
    if (!FApp::NeedsBootstrap) {
        // Start-up is already under way: this is a later scene's copy.
        Destroy();
        return;
    }
    FApp::NeedsBootstrap = false;
    StartTask(Bootstrap(this));
}

engine::Task FBootstrap::UpdateLoadingScreen(FBootstrap* self) {
    float shown = cNothingShownYet;
    for (;;) {
        const float percentage = FApp::InitPercentage;
        if (percentage != shown) {
            shown = percentage;
            if (engine::PlainCanvas* canvas = self->Canvas()) canvas->SetText(PercentText(percentage));
            self->SetProgressBarFill(percentage / cFullPercentage);
        }
        co_await engine::NextFrame();
    }
}

engine::Task FBootstrap::Bootstrap(FBootstrap* self) {
    co_await engine::WaitSeconds{cStartDelaySeconds};
    auto init = FApp::Init();
    co_await init;
    // The loading screen waits for the HUD; a start that cannot make it, or cannot write, tells the player why
    // rather than waiting for good.
    auto hudReady = engine::WaitUntil([] { return (FApp::HUD && FApp::HUD->Initialized()) || NoHudWillCome(); });
    co_await hudReady;
    if (!FApp::HUD) {
        WhyNoHud(FApp::PrefabPool.get()).EndTheGame();
        co_return;
    }
    if (const std::optional<FDamagedFile> noText = WhyNoText()) {
        noText->EndTheGame();
        co_return;
    }
    self->Finish();
}

void FBootstrap::Finish() {
    FHUD* hud = FApp::HUD.Get();
    FApp::WarmUpShaders();
    if (!hud->PushPage(hud->PageMeridianMainMenu.Get(), true, false))
        core::FLog::KilnError("The HUD has no main menu to show");
    FApp::BootstrapComplete();
    // The loading screen lies below this object and goes with it.
    Go().SetActive(false);
    Destroy();
}

}  // namespace game
