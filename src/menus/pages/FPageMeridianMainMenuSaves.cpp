// The title page's care for saves of older player-data files: a one-time merge into the profile's slots, and after a
// save reset the offer to recover one of them.

#include <memory>

#include "app/FApp.h"
#include "app/FPlayerData.h"
#include "app/FPlayerStats.h"
#include "core/FLog.h"
#include "hud/FHUD.h"
#include "menus/pages/FLostSaves.h"
#include "menus/pages/FMenuDialogs.h"
#include "menus/pages/FPageMeridianMainMenu.h"
#include "menus/pages/FPageSaveRecovery.h"

namespace game {

namespace {

constexpr int cFilesWorthRecovering = 2;

void MergeFirstSlotOfType(const FPlayerStats& from, FPlayerStats::SaveTypes type, FPlayerStats& into) {
    if (const FPlayerState* slot = FLostSaves::FirstSlotOfType(from, static_cast<int>(type)))
        into.AppendSaveSlot(*slot);
}

}  // namespace

void FPageMeridianMainMenu::Silent_CheckForLostSaves() {
    FPlayerData* data = FApp::PlayerData.get();
    FPlayerStats* stats = FApp::PlayerStats.get();
    if (!data) return;
    core::FLog::Warning(
        "SAVEDATALOGGING: Player has not checked for lost saves yet. Checking and adding to current playerstats");
    data->HasCheckedForLostSaves = true;
    // Only the file of the time before profiles: the shared file is left for the recovery offer.
    const FLostSaves::Files files = FPlayerData::DebugLoadAllSavedPlayerData(false);
    for (const auto& file : files) {
        const std::unique_ptr<FPlayerStats> found = FLostSaves::ReadStats(*file);
        if (!found) continue;
        if (stats) {
            MergeFirstSlotOfType(*found, FPlayerStats::SaveTypes::NORMAL, *stats);
            MergeFirstSlotOfType(*found, FPlayerStats::SaveTypes::CLASSIC, *stats);
        }
        for (const std::string& unlock : FLostSaves::ReadPermanentUnlocks(*file)) data->AddPermanentUnlock(unlock);
    }
}

void FPageMeridianMainMenu::CheckForLostSaves() {
    auto files = std::make_shared<FLostSaves::Files>(FPlayerData::DebugLoadAllSavedPlayerData(true));
    if (static_cast<int>(files->size()) < cFilesWorthRecovering) return;
    if (FLostSaves::CountFilesWithProgress(*files) < cFilesWorthRecovering) return;
    FMenuDialogs::Confirm("SaveRecovery.Prompt.Title", "SaveRecovery.Prompt.Desc", [files] {
        FHUD* hud = FApp::HUD.Get();
        FPageSaveRecovery* recovery = hud ? hud->PageSaveRecovery.Get() : nullptr;
        if (!recovery) return;
        hud->PushPage(recovery, true, false);
        recovery->UpdateSaves(*files);
    });
}

}  // namespace game
