// How a level load makes its world.

#include "app/FApp.h"
#include "hud/FHUD.h"
#include "world/FWorld.h"

namespace game {

engine::Task FApp::CreateWorld(std::string mapName) {
    // The main menu goes before the world's start-up begins; awaiting that start-up keeps this
    // task unfinished until the world's own has ended.
    if (FHUD* hud = HUD.Get(); hud && hud->PageMeridianMainMenu) hud->RemovePage(hud->PageMeridianMainMenu.Get());
    auto init = FWorld::Init(std::move(mapName), std::nullopt);
    co_await init;
}

void FApp::InstallWorldCreation() {
    FHUD::CreateWorld = [](std::string mapName) { return CreateWorld(std::move(mapName)); };
}

}  // namespace game
