#include "app/FBootstrap.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>

#include <pugixml.hpp>

#include "app/FApp.h"
#include "app/FDamagedFile.h"
#include "core/FLog.h"
#include "engine/render/Display.h"
#include "engine/render/canvas/PlainCanvas.h"
#include "engine/resources/Files.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentFactories.h"
#include "engine/scene/Scene.h"
#include "hud/FHUD.h"
#include "services/relay/FPluginRelay.h"
#include "text/FFont.h"
#include "text/FLoc.h"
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

/// A fonts file as the style loader finds it: whether it is there, whether the loader takes its styles from it (it
/// parses), and, when it cannot give the fallback style, the file and why.
struct FontsFileReading {
    bool present = false;
    bool read = false;
    FDamagedFile fault;
};

std::size_t LineOf(std::string_view text, std::size_t offset) {
    const std::string_view before = text.substr(0, std::min(offset, text.size()));
    return static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n')) + 1;
}

FontsFileReading ReadFontsFile(std::string_view path, const std::string& fallback) {
    FontsFileReading reading;
    reading.fault = FDamagedFile::Describe(path, engine::ResourceKind::Text, ".xml");
    const std::optional<std::filesystem::path> found = engine::Resources::Locate(path, engine::ResourceKind::Text);
    reading.present = found.has_value();
    const std::optional<std::string> text = found ? engine::Files::ReadAll(*found) : std::nullopt;
    if (!text || text->empty()) return reading;
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(text->data(), text->size());
    if (!parsed) {
        reading.fault.why = fmt::format("does not parse at line {}", LineOf(*text, parsed.offset));
        return reading;
    }
    const pugi::xml_node root = document.document_element();
    if (!root) return reading;
    reading.read = true;
    const bool hasFallback = root.find_child_by_attribute(ui2d::FAtlasManager::cStyleElement, "Name", fallback.c_str());
    reading.fault.why = hasFallback ? fmt::format("gives the fallback style \"{}\" no font that loads", fallback)
                                    : fmt::format("has no fallback style \"{}\"", fallback);
    return reading;
}

/// Every label falls back to one style: without a font of it no text can be drawn at all. The file at fault is a
/// font file that could not be read, else the fonts file the styles came from; a damaged fonts file of the
/// language, passed over for the shared one, is named first.
std::optional<FDamagedFile> WhyNoText() {
    constexpr float cAnySize = 24.0f;
    const std::string fallback = text::FFont::DefaultStyleStroke;
    float inverse = 1.0f;
    if (text::FFont::DynamicFonts.contains(text::FFont::ConvertToDynamicFont(fallback)) ||
        ui2d::FAtlasManager::Shared().GetBaseFontWithStyleAndSize(fallback, cAnySize, inverse))
        return std::nullopt;
    for (const auto& [path, font] : text::FFont::sKilnFonts)
        if (!font) return FDamagedFile::Describe(path, engine::ResourceKind::Font);
    const FontsFileReading language = ReadFontsFile(
        text::FLoc::LanguageDirectoryStem() + std::string(ui2d::FAtlasManager::cLanguageFontsFile), fallback);
    if (language.read) return language.fault;
    const FontsFileReading shared = ReadFontsFile(ui2d::FAtlasManager::cDefaultFontsFile, fallback);
    if (!language.present) return shared.fault;
    return FDamagedFile{language.fault.file, language.fault.why + ", and " + shared.fault.Sentence()};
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
