#pragma once

#include <functional>
#include <string>

namespace engine {

/// The plain message box of the desktop, for what the player must read when the game has nothing of its own left
/// to draw it with. It waits for the player's answer.
class MessageBox {
public:
    using Shower = std::function<void(const std::string& title, const std::string& text)>;

    /// Shows an error box over the game's window; where no box can be shown, the text goes to the standard error.
    static void ShowError(const std::string& title, const std::string& text);
    /// Puts another in place of the desktop's box (a test's); null restores it.
    static void SetShower(Shower shower);
};

}  // namespace engine
