#pragma once

#include <memory>
#include <string>

#include "engine/Signal.h"
#include "engine/Task.h"
#include "engine/platform/Host.h"

namespace game {

/// Sharing a picture of the game: the dungeon-complete page's share button takes a screenshot and hands it to
/// the phone's share sheet, then hears whether the sheet could be opened.
class FSocialManager {
public:
    static constexpr const char* cChooserText = "Gloam Vesper to Share";

    /// The persistent-data folder + "/LatestScreenshot.jpg"; every share overwrites this one file.
    static std::string ScreenshotPath();
    /// Raised with whether the share sheet was opened. A handler is held once, however often it is added.
    static engine::Signal<bool>& ShareCompleteAction();

    /// Starts the share on the plugin relay's object and returns.
    static void ShareToOS();

private:
    static engine::Task DoShareToOS();
};

/// The phone's share sheet, or what the host has in its place.
class FSystemShare {
public:
    /// Whether the sheet was opened with the picture: known at once on a phone, and once the desktop's program
    /// has ended on a desktop.
    static std::unique_ptr<engine::PendingAnswer> Share(const std::string& filePath, const std::string& chooserText);
};

/// The game's local notifications, which the phone's activity schedules and clears (its methods below); what
/// becomes of a failed call is the host's to tell.
class FNotification {
public:
    static constexpr const char* cCreateMethod = "notificationCreate";
    static constexpr const char* cClearAllMethod = "notificationClearAll";

    /// Removes the game's pending and shown notifications.
    static void ClearAll();
    /// The badge is not shown on this platform.
    static void SetBadgeNumber(int /*number*/) {}
    /// Schedules a notification with the message after that many seconds; the badge number is not passed on.
    static void Create(const std::string& message, float secondsFromNow, int badgeNumber);
};

}  // namespace game
