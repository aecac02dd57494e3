#pragma once

#include <functional>
#include <string>

#include "hud/FUIPage.h"

namespace game {

/// The HUD's standard dialogs as the menu pages ask for them: a notice with one button and a question with two. The
/// menus only describe the dialog; the HUD's dialog page shows it, unless an opener is installed in its place (as
/// tests do). Without a HUD a request is logged as an error and nothing is shown, so a question is never answered
/// on the player's behalf.
class FMenuDialogs {
public:
    using Action = std::function<void()>;
    using TransitionStyles = FUIPage::TransitionStyles;

    /// Which button the platform back key stands for; the values are the dialog page's own.
    enum class BackButton { None = 0, Button0 = 1, Button1 = 2 };

    /// A notice: the title and body are localised texts, the button is the dialog's own "OK".
    struct OkRequest {
        std::string title;
        std::string body;
        Action okPress;
        Action returnPress;
        Action escapePress;
        TransitionStyles transition = TransitionStyles::Right;
        BackButton backButton = BackButton::Button0;
    };

    /// A question with two buttons, each of which closes the dialog after its action.
    struct YesNoRequest {
        std::string title;
        std::string body;
        std::string buttonText0;
        Action press0;
        std::string buttonText1;
        Action press1;
        Action returnPress;
        Action escapePress;
        TransitionStyles transition = TransitionStyles::Right;
        BackButton backButton = BackButton::Button1;
    };

    using OkOpener = std::function<FUIPage*(OkRequest)>;
    using YesNoOpener = std::function<FUIPage*(YesNoRequest)>;

    static inline OkOpener OpenOkDialogHook;
    static inline YesNoOpener OpenYesNoDialogHook;

    /// The dialog shown, or null when there is neither an opener nor a HUD.
    static FUIPage* OpenOkDialog(OkRequest request);
    static FUIPage* OpenYesNoDialog(YesNoRequest request);

    /// A question whose first button and the Return key confirm, whose second only closes and which Escape
    /// leaves open: the shape of every confirmation of the menus.
    static FUIPage* Confirm(const std::string& titleId, const std::string& bodyId, Action confirm);

    static void Reset() {
        OpenOkDialogHook = nullptr;
        OpenYesNoDialogHook = nullptr;
    }
};

}  // namespace game
