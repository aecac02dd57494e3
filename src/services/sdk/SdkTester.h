#pragma once

#include <string_view>

#include "engine/GameObject.h"
#include "ui2d/FTouch.h"

namespace ui2d {
class FUIButton;
}

namespace game {

/// The SDK's sample test screen: binds its four buttons to the facade's calls, saying in its text "debugText"
/// which call it makes (the show-menu button says it in "event").
class SdkTester final : public engine::Component {
public:
    static constexpr std::string_view cCheckUserAuthButton = "checkUserAuth";
    static constexpr std::string_view cShowMenuButton = "showHalcyonUi";
    static constexpr std::string_view cHideMenuButton = "hideHalcyonUi";
    static constexpr std::string_view cSetLocaleButton = "setLocale";
    static constexpr std::string_view cDebugText = "debugText";
    static constexpr std::string_view cEventText = "event";

    void Start() override;

private:
    void HandleCheckUserAuth(ui2d::FUIButton* button, ui2d::FTouch touch);
    void HandleShowMenu(ui2d::FUIButton* button, ui2d::FTouch touch);
    void HandleHideMenu(ui2d::FUIButton* button, ui2d::FTouch touch);
    void HandleSetLocale(ui2d::FUIButton* button, ui2d::FTouch touch);
};

}  // namespace game
