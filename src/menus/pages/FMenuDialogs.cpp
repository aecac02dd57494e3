/*
 * Shows a dialog by passing a filled request to an installed hook or, without one, to the HUD.
 * Confirm builds a yes/no request from text ids and takes the same route, so a hook sees those
 * dialogs too. With neither hook nor HUD the call logs an error and returns null, and none of the
 * request's actions is run.
 */
#include "menus/pages/FMenuDialogs.h"

#include "app/FApp.h"
#include "core/FLog.h"
#include "hud/FHUD.h"
#include "text/FLoc.h"

namespace game {

namespace {

void ReportMissingOpener(const std::string& title) {
    core::FLog::Error("No dialog page to show '" + title + "'; the dialog is not shown");
}

}  // namespace

FUIPage* FMenuDialogs::OpenOkDialog(OkRequest request) {
    if (OpenOkDialogHook) {
        // Called through a copy, so that the running function stays alive even if it replaces the
        // hook.
        const OkOpener open = OpenOkDialogHook;
        return open(std::move(request));
    }
    FHUD* hud = FApp::HUD.Get();
    if (!hud) {
        ReportMissingOpener(request.title);
        return nullptr;
    }
    // backButton is converted by number, so its values must agree with those of FHUD::BackButton.
    return hud->OpenOkDialog(request.title, request.body, std::move(request.okPress), std::move(request.returnPress),
                             std::move(request.escapePress), request.transition,
                             static_cast<FHUD::BackButton>(request.backButton));
}

FUIPage* FMenuDialogs::OpenYesNoDialog(YesNoRequest request) {
    if (OpenYesNoDialogHook) {
        const YesNoOpener open = OpenYesNoDialogHook;
        return open(std::move(request));
    }
    FHUD* hud = FApp::HUD.Get();
    if (!hud) {
        ReportMissingOpener(request.title);
        return nullptr;
    }
    return hud->OpenYesNoDialog(request.title, request.body, request.buttonText0, std::move(request.press0),
                                request.buttonText1, std::move(request.press1), std::move(request.returnPress),
                                std::move(request.escapePress), request.transition,
                                static_cast<FHUD::BackButton>(request.backButton));
}

FUIPage* FMenuDialogs::Confirm(const std::string& titleId, const std::string& bodyId, Action confirm) {
    YesNoRequest request;
    request.title = text::FLoc::GetString(titleId);
    request.body = text::FLoc::GetString(bodyId);
    request.buttonText0 = text::FLoc::GetString("YesButton");
    // Copied here and moved into returnPress below, so this use has to come first. No action is
    // set for the No button or for escape.
    request.press0 = confirm;
    request.buttonText1 = text::FLoc::GetString("NoButton");
    request.returnPress = std::move(confirm);
    return OpenYesNoDialog(std::move(request));
}

}  // namespace game
