// Applying the player's chosen screen mode, with a dialog that puts the old one back unless the player keeps it.
#include <fmt/format.h>

#include "app/FApp.h"
#include "app/FGameUtil.h"
#include "app/FPlayerData.h"
#include "core/FLog.h"
#include "engine/platform/Screen.h"
#include "hud/FHUD.h"
#include "menus/pages/FPageOkDialog.h"
#include "text/FLoc.h"

namespace game {
namespace {

constexpr std::string_view cBodyTextId = "Resolution.BodyText";
constexpr float cCountdownStepSeconds = 1.0f;

struct VideoMode {
    int width = 0;
    int height = 0;
    int refreshRate = 0;
    bool fullScreen = false;
};

std::string Describe(const VideoMode& mode) {
    return fmt::format("{} x {}@ {}Hz {}", mode.width, mode.height, mode.refreshRate,
                       mode.fullScreen ? "Full Screen" : "Windowed");
}

VideoMode CurrentMode() {
    return {engine::Screen::Width(), engine::Screen::Height(), engine::Screen::RefreshRate(),
            engine::Screen::FullScreen()};
}

/// The display takes its refresh rate from the mode it gets; only the size and full screen are asked for.
void SetScreen(const VideoMode& mode) {
    engine::Screen::SetResolution(mode.width, mode.height, mode.fullScreen);
}

/// The countdown of the open dialog, stopped when the player keeps the new mode.
engine::TaskHandle& CountdownHandle() {
    static engine::TaskHandle handle;
    return handle;
}

}  // namespace

void FApp::UpdateVideoMode() {
    if (!PlayerData) return;
    const VideoMode current = CurrentMode();
    const VideoMode desired{PlayerData->ResolutionWidth(), PlayerData->ResolutionHeight(), PlayerData->RefreshRate(),
                            PlayerData->FullScreen()};
    core::FLog::KilnLog("UpdateVideoMode, Current settings: " + Describe(current));
    core::FLog::KilnLog("UpdateVideoMode, New settings: " + Describe(desired));
    if (!PlayerData->DoesDesiredVideoModeDiffer()) {
        core::FLog::KilnLog("UpdateVideoMode, no changes needed");
        return;
    }
    core::FLog::KilnLog("UpdateVideoMode, setting new mode");
    SetScreen(desired);

    FHUD* hud = HUD.Get();
    if (!hud) return;
    const auto keep = [] {
        core::FLog::KilnLog("UpdateVideoMode, keeping new resolution");
        FGameUtil::StopCoroutine(CountdownHandle());
    };
    const auto revert = [current] {
        // The countdown may be the caller: it ends by itself once the dialog has acted.
        core::FLog::KilnLog("UpdateVideoMode, reverting to old resolution");
        SetScreen(current);
        if (!PlayerData) return;
        PlayerData->SetResolution(current.width, current.height, current.refreshRate, current.fullScreen, false);
        PlayerData->Save();
    };
    FPageOkDialog* dialog = hud->OpenYesNoDialog(
        text::FLoc::GetString("Resolution.Title"),
        text::FLoc::Format(std::string(cBodyTextId), static_cast<int>(cResolutionCountdownTime)),
        text::FLoc::GetString("Resolution.Keep"), keep, text::FLoc::GetString("Resolution.Revert"), revert, keep,
        revert, FUIPage::TransitionStyles::Fade, FPageOkDialog::AndroidBackButtonType::Button1);
    CountdownHandle() = FGameUtil::StartCoroutine(UpdateResolutionDialog(dialog));
}

engine::Task FApp::UpdateResolutionDialog(FPageOkDialog* dialog) {
    const engine::Weak<FPageOkDialog> page = dialog;
    int counter = static_cast<int>(cResolutionCountdownTime);
    co_await engine::WaitSeconds{cCountdownStepSeconds};
    while (FPageOkDialog* open = page.Get()) {
        open->SetBodyText(text::FLoc::Format(std::string(cBodyTextId), counter));
        --counter;
        if (counter < 0) {
            open->DoButton1Action();
            co_return;
        }
        co_await engine::WaitSeconds{cCountdownStepSeconds};
    }
}

}  // namespace game
