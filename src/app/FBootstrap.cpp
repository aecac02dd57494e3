#include "app/FBootstrap.h"

#include <fmt/format.h>

#include <cmath>

#include "app/FApp.h"
#include "core/FLog.h"
#include "engine/render/Display.h"
#include "engine/render/canvas/PlainCanvas.h"
#include "engine/scene/ComponentFactories.h"
#include "hud/FHUD.h"

namespace game {
namespace {

/// The last percentage shown before the first is read, below any the start-up sets.
constexpr float cNothingShownYet = -1.0f;
constexpr float cFullPercentage = 100.0f;

FBootstrap::StartModes StartModeFromText(std::string_view text) {
    return text == "Game" ? FBootstrap::StartModes::Game : FBootstrap::StartModes::None;
}

}  // namespace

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
    auto hudReady = engine::WaitUntil([] { return FApp::HUD && FApp::HUD->Initialized(); });
    co_await hudReady;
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
