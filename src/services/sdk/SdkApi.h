#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "services/sdk/HalcyonSdk.h"

namespace game {

/// One implementation of the games SDK: the bridge to the phone's Java side, or the development dummy.
class SdkApi {
public:
    /// What the SDK hands over for the crash reporter.
    struct CrashReporterConfig {
        struct AbInfo {
            std::string testId;
            std::string cellId;
        };
        /// The crash reporter's project key.
        std::string projectId;
        /// The user every crash report is filed under.
        std::string guid;
        /// The A/B tests the user is in, and the cell of each.
        std::vector<AbInfo> abList;
    };

    virtual ~SdkApi() = default;
    virtual void CheckUserAuth() = 0;
    virtual void ShowHalcyonMenu(int location) = 0;
    virtual void HideHalcyonMenu() = 0;
    virtual void SetLocale(const HalcyonSdk::Locale& locale) = 0;
    virtual void SetupCrashReporter() = 0;
    virtual CrashReporterConfig GetCrashReporterConfig() = 0;
    virtual void LogHandledException(const std::exception& error) = 0;
    virtual void LeaveBreadcrumb(std::string_view message) = 0;
};

}  // namespace game
