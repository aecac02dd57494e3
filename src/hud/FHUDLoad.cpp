// Level loads and the load page.

#include "app/FApp.h"
#include "app/FAppWorld.h"
#include "core/FAssert.h"
#include "core/FLog.h"
#include "hud/FHUD.h"
#include "hud/FPageLoad.h"
#include "world/IWorldPage.h"

namespace game {

void FHUD::LoadLevel(std::string mapName, Action onSuccess, Action onFailure, bool /*editorStart*/) {
    if (mIsLoading) {
        core::FLog::KilnLog("Skip load, already loading");
        return;
    }
    mIsLoading = true;
    // Before the world exists, so that the markers already out when the page lands are only recorded.
    if (auto* page = dynamic_cast<IWorldPage*>(PageMeridianWorld.Get())) page->ResetQuestMarkers();
    StartTask(LoadLevelTask(std::move(mapName), std::move(onSuccess), std::move(onFailure)));
}

engine::Task FHUD::LoadLevelTask(std::string mapName, Action onSuccess, Action onFailure) {
    co_await engine::NextFrame();
    if (!FApp::World && CreateWorld) {
        auto create = CreateWorld(mapName);
        co_await create;
    }
    if (!FApp::World) {
        core::FLog::KilnError("Failed to load level '" + mapName + "'");
        RecoverFromFailedLoad(onFailure);
        co_return;
    }
    mShownDialogs.clear();
    mClosedDialogs.clear();
    mCompletedCameraMoves.clear();
    if (onSuccess) onSuccess();
    mIsLoading = false;
}

void FHUD::RecoverFromFailedLoad(const Action& onFailure) {
    // Whatever covered the screen for the load would stay up over nothing: the main menu takes its place.
    mIsLoading = false;
    if (onFailure) onFailure();
    if (!PageMeridianMainMenu) return;
    // The world's own report may have put the title page back already, with a notice over it that says why.
    if (PageOpen(PageMeridianMainMenu.Get()) && !PageOpen(PageLoad.Get())) return;
    RemoveAllUIPages();
    PushPage(PageMeridianMainMenu.Get(), true, false);
}

void FHUD::ShowLoadScreen(const std::string& title, const std::string& body, Action onFullyVisible) {
    if (!PageLoad) {
        core::FAssert::Fail("Trying to show load screen before it was set up");
        return;
    }
    PageLoad->SetTitle(title);
    PageLoad->SetBody(body);
    PageLoad->OnFullyVisible = std::move(onFullyVisible);
    PageLoad->TurnOffCancelButton();
    PushPage(PageLoad.Get(), true, true);
}

void FHUD::ShowLoadScreen(const std::string& title, const std::string& body, engine::Task coroutineToWaitFor) {
    if (!PageLoad) {
        core::FAssert::Fail("Trying to show load screen before it was set up");
        return;
    }
    PageLoad->SetTitle(title);
    PageLoad->SetBody(body);
    PageLoad->OnFullyVisible = nullptr;
    PageLoad->CoroutineToWaitFor.emplace(std::move(coroutineToWaitFor));
    PageLoad->TurnOffCancelButton();
    PushPage(PageLoad.Get(), true, true);
}

}  // namespace game
