#include "debug/console/FConsoleCommands.h"

#include <algorithm>
#include <cctype>

#include "app/FApp.h"
#include "app/FGameHooks.h"
#include "core/FParse.h"
#include "data/FProtoUnitManager.h"
#include "data/FWorldManager.h"
#include "debug/console/FConsole.h"
#include "hud/FHUD.h"
#include "ui2d/Tessera.h"

namespace game {

namespace {

bool WorldExists(std::string_view worldName) {
    if (!FApp::WorldManager) return false;
    const auto& worlds = FApp::WorldManager->ProtoWorlds();
    return std::any_of(worlds.begin(), worlds.end(),
                       [&](const auto& entry) { return core::FParse::EqualsIgnoreCase(entry.first, worldName); });
}

}  // namespace

std::vector<core::FConsoleCommandEntry> FConsoleCommands::Commands() {
    using E = core::FConsoleCommandEntry;
    using P = core::FConsoleParameter;
    return {E::Make("FConsoleCommands", "Load", "Load", &FConsoleCommands::Load, {P::Required("worldName")}),
            E::Make("FConsoleCommands", "ChangeCharacter", "ChangeCharacter", &FConsoleCommands::ChangeCharacter,
                    {P::Required("charName")})};
}

void FConsoleCommands::Load(std::string worldName) {
    const bool hadWorld = static_cast<bool>(FApp::World);
    if (hadWorld) FApp::DestroyWorld(true);
    if (!WorldExists(worldName)) {
        core::FConsoleCore::Error("Tried to load a world that does not exist: " + worldName);
        return;
    }
    FHUD* hud = FApp::HUD.Get();
    if (hud && hud->PageMeridianWorld && DimWorldPage) DimWorldPage(1.0f, 0.0f);
    // The name goes on as typed, not as the catalogue spells it.
    if (!hadWorld) {
        if (hud) hud->LoadLevel(worldName, {}, {}, false);
    } else if (ui2d::Tessera* driver = ui2d::Tessera::Instance(); driver && FHUD::CreateWorld) {
        driver->StartTask(FHUD::CreateWorld(worldName));
    }
    if (FConsole::ToggleConsolePanel) FConsole::ToggleConsolePanel();
}

void FConsoleCommands::ChangeCharacter(std::string charName) {
    if (!FApp::World) return;
    const FProtoUnit* prototype =
        FApp::ProtoUnitManager ? FApp::ProtoUnitManager->GetProtoUnit(charName, false) : nullptr;
    if (!prototype) {
        core::FConsoleCore::Error("Invalid character name.");
        return;
    }
    if (FGameHooks::SetPlayerCharacter) FGameHooks::SetPlayerCharacter(*prototype, false);
}

}  // namespace game
