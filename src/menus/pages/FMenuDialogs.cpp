#include "menus/pages/FMenuDialogs.h"

#include "core/FLog.h"
#include "text/FLoc.h"

namespace game {

namespace {

void ReportMissingOpener(const std::string& title) {
    core::FLog::Error("No dialog page to show '" + title + "'; the dialog is not shown");
}

}  // namespace

FUIPage* FMenuDialogs::OpenOkDialog(OkRequest request) {
    if (!OpenOkDialogHook) {
        ReportMissingOpener(request.title);
        return nullptr;
    }
    const OkOpener open = OpenOkDialogHook;
    return open(std::move(request));
}

FUIPage* FMenuDialogs::OpenYesNoDialog(YesNoRequest request) {
    if (!OpenYesNoDialogHook) {
        ReportMissingOpener(request.title);
        return nullptr;
    }
    const YesNoOpener open = OpenYesNoDialogHook;
    return open(std::move(request));
}

FUIPage* FMenuDialogs::Confirm(const std::string& titleId, const std::string& bodyId, Action confirm) {
    YesNoRequest request;
    request.title = text::FLoc::GetString(titleId);
    request.body = text::FLoc::GetString(bodyId);
    request.buttonText0 = text::FLoc::GetString("YesButton");
    request.press0 = confirm;
    request.buttonText1 = text::FLoc::GetString("NoButton");
    request.returnPress = std::move(confirm);
    return OpenYesNoDialog(std::move(request));
}

}  // namespace game
