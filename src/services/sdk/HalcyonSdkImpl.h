#pragma once

#include <string>

#include "services/sdk/SdkApi.h"

namespace game {

/// The base of a real SDK: it starts the crash reporter with what the SDK hands over and sends it handled errors
/// and breadcrumbs; the rest is the platform's.
class HalcyonSdkImpl : public SdkApi {
public:
    /// The crash reporter keeps at most this many breadcrumbs.
    static constexpr int cMaxBreadcrumbs = 100;

    void SetupCrashReporter() override;
    void LogHandledException(const std::exception& error) override;
    void LeaveBreadcrumb(std::string_view message) override;

    virtual std::string GetNativeSdkVersion() = 0;
    virtual std::string GetKilnSdkVersion() = 0;
};

}  // namespace game
