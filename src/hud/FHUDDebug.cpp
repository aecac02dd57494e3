// The HUD's share of the debug tools: the debug page on its own stage and the calls that reach it.

#include "debug/console/FConsole.h"
#include "debug/console/FDebugToolCommands.h"
#include "debug/pages/FPageDebug.h"
#include "hud/FHUD.h"
#include "ui2d/FScreen.h"
#include "ui2d/FStage.h"
#include "ui2d/Tessera.h"

namespace game {

// Needs a live debug stage, and a second call leaves the existing page as it is. The page is
// parented to the stage before it is laid out.
void FHUD::CreateDebugPages() {
    ui2d::FStage* stage = mDebugStage.Get();
    if (!stage || PageDebug) return;
    PageDebug = engine::Make<FPageDebug>("Debug");
    PageDebug->SetParent(stage);
    PageDebug->LayoutPage();
    FDebugToolCommands::Register();
    // The callback is static and may outlive this HUD, so it holds the HUD weakly and does nothing
    // once the HUD is gone.
    FConsole::ToggleConsolePanel = [hud = engine::Weak<FHUD>(this)]() {
        if (FHUD* self = hud.Get()) self->ToggleConsole();
    };
}

void FHUD::ShowFPS(bool show) {
    if (PageDebug) PageDebug->ShowFPS(show);
}

void FHUD::ToggleConsole() {
    if (PageDebug) PageDebug->ToggleConsole();
}

void FHUD::SetConsoleAlpha(float alpha) {
    if (!PageDebug) return;
    FPanelConsole* console = PageDebug->Console();
    console->SetConsoleAlpha(alpha);
    console->SetAlpha(alpha);
}

void FHUD::SetConsoleHeight(float height) {
    if (!PageDebug) return;
    FPanelConsole* console = PageDebug->Console();
    const engine::Vector2 screen = ui2d::Tessera::Screen()->Size();
    console->SetConsoleHeight(height);
    // The height is a share of the screen: 0.5 on a screen 800 high gives 400. The size is set
    // first because the docking below reads it back.
    console->SetSize({screen.x, height * screen.y});
    console->DockInside(PageDebug.Get(), ui2d::InnerDock::Top, console->Size());
    console->MarkDirtyRecursive();
}

}  // namespace game
