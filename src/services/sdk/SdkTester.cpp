/*
 * Wires four named buttons of a sample screen to calls of the HalcyonSdk facade. Start looks up
 * each button on the interface stages and adds its release handler; on a release, the handler
 * writes the name of the call into a label and then makes the call.
 */
#include "services/sdk/SdkTester.h"

#include "services/sdk/HalcyonSdk.h"
#include "services/sdk/SdkSampleNodes.h"
#include "ui2d/FUIButton.h"

namespace game {
namespace {

/// The button made with that name.
ui2d::FUIButton* FindButton(std::string_view name) {
    return FindSampleNode<ui2d::FUIButton>(ui2d::FUIButton::ButtonName(name));
}

}  // namespace

void SdkTester::Start() {
    // A button that isn't found is skipped. The lookup isn't repeated, so the screen's nodes must
    // exist before Start runs.
    if (ui2d::FUIButton* button = FindButton(cCheckUserAuthButton))
        button->AddHandleRelease(this, &SdkTester::HandleCheckUserAuth);
    if (ui2d::FUIButton* button = FindButton(cShowMenuButton))
        button->AddHandleRelease(this, &SdkTester::HandleShowMenu);
    if (ui2d::FUIButton* button = FindButton(cHideMenuButton))
        button->AddHandleRelease(this, &SdkTester::HandleHideMenu);
    if (ui2d::FUIButton* button = FindButton(cSetLocaleButton))
        button->AddHandleRelease(this, &SdkTester::HandleSetLocale);
}

void SdkTester::HandleCheckUserAuth(ui2d::FUIButton* /*button*/, ui2d::FTouch /*touch*/) {
    // Written before the call, so the label already names it while the call runs; a missing label
    // is ignored.
    ShowSampleText(cDebugText, "calling HalcyonSdk.CheckUserAuth");
    HalcyonSdk::CheckUserAuth();
}

void SdkTester::HandleShowMenu(ui2d::FUIButton* /*button*/, ui2d::FTouch /*touch*/) {
    ShowSampleText(cEventText, "calling HalcyonSdk.ShowHalcyonMenu");
    HalcyonSdk::ShowHalcyonMenu(HalcyonSdk::TOP_RIGHT);
}

void SdkTester::HandleHideMenu(ui2d::FUIButton* /*button*/, ui2d::FTouch /*touch*/) {
    ShowSampleText(cDebugText, "calling HalcyonSdk.HideHalcyonMenu");
    HalcyonSdk::HideHalcyonMenu();
}

void SdkTester::HandleSetLocale(ui2d::FUIButton* /*button*/, ui2d::FTouch /*touch*/) {
    ShowSampleText(cDebugText, "calling HalcyonSdk.SetLocale");
    HalcyonSdk::SetLocale({"en", "US", ""});
}

}  // namespace game
