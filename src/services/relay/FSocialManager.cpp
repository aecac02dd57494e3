#include "services/relay/FSocialManager.h"

#include <array>
#include <filesystem>
#include <system_error>

#include "core/FLog.h"
#include "engine/platform/Host.h"
#include "services/relay/FPluginRelay.h"
#include "ui2d/FUtil.h"

namespace game {

std::string FSocialManager::ScreenshotPath() {
    return ui2d::FUtil::PersistentDataPath() + "/LatestScreenshot.jpg";
}

engine::Signal<bool>& FSocialManager::ShareCompleteAction() {
    static engine::Signal<bool> action;
    return action;
}

void FSocialManager::ShareToOS() {
    FPluginRelay* relay = FPluginRelay::Instance();
    if (!relay) {
        core::FLog::KilnError("A share was asked for before the plugin relay exists");
        ShareCompleteAction().Raise(false);
        return;
    }
    relay->StartTask(DoShareToOS());
}

engine::Task FSocialManager::DoShareToOS() {
    const std::string path = ScreenshotPath();
    // The dialogs stay in this picture: it shows the screen as the player shares it.
    auto capture = FPluginRelay::CaptureScreenshot(path, true, true, true);
    co_await capture;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        core::FLog::Warning("DoShareToOS: Screenshot does not exist at path: " + path);
        // The page waits for an answer with its button disabled: tell it the share did not happen.
        ShareCompleteAction().Raise(false);
        co_return;
    }
    std::unique_ptr<engine::PendingAnswer> answer = FSystemShare::Share(path, cChooserText);
    // The desktop answers once its program has ended, frames later: the page keeps its spinner meanwhile.
    auto answered = engine::WaitUntil([&answer] { return answer->Poll().has_value(); });
    if (!answer->Poll()) co_await answered;
    const bool shared = answer->Poll().value_or(false);
    if (!shared) core::FLog::Warning("ShareAndroid failed! Exception: the share sheet could not be opened for " + path);
    ShareCompleteAction().Raise(shared);
}

std::unique_ptr<engine::PendingAnswer> FSystemShare::Share(const std::string& filePath,
                                                           const std::string& chooserText) {
    return engine::Host::Current().Share(filePath, chooserText);
}

void FNotification::ClearAll() {
    engine::Host& host = engine::Host::Current();
    (void)host.Call(host.CurrentActivity(), cClearAllMethod, {});
}

void FNotification::Create(const std::string& message, float secondsFromNow, int /*badgeNumber*/) {
    engine::Host& host = engine::Host::Current();
    const std::array<engine::JavaValue, 2> args{message, secondsFromNow};
    (void)host.Call(host.CurrentActivity(), cCreateMethod, args);
}

}  // namespace game
