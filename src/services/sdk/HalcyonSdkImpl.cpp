/*
 * Starts the host's crash reporter from the SDK's configuration and passes handled errors and
 * breadcrumbs on to it. The setup sequence is fixed here, while the configuration and both version
 * strings come from virtual calls that the platform's class answers.
 */
#include "services/sdk/HalcyonSdkImpl.h"

#include <fmt/format.h>

#include "engine/platform/Host.h"
#include "services/sdk/HlcLog.h"

namespace game {

void HalcyonSdkImpl::SetupCrashReporter() {
    const CrashReporterConfig config = GetCrashReporterConfig();
    HlcLog::Log(fmt::format("Crash reporter projectId {} guid {}", config.projectId, config.guid));
    // Both versions are fetched before the reporter starts, since they travel in the setup's tabs.
    const std::string nativeVersion = GetNativeSdkVersion();
    const std::string kilnVersion = GetKilnSdkVersion();
    HlcLog::Log("nativeSdkVersion " + nativeVersion);
    HlcLog::Log("kilnSdkVersion " + kilnVersion);

    engine::CrashReporterSetup setup;
    setup.apiKey = config.projectId;
    setup.userId = config.guid;
    setup.maxBreadcrumbs = cMaxBreadcrumbs;
    // Added to every report before it is sent.
    setup.tabs["User"]["guid"] = config.guid;
    setup.tabs["Halcyon"]["kilnSdkVersion"] = kilnVersion;
    setup.tabs["Halcyon"]["nativeSdkVersion"] = nativeVersion;
    engine::Host::Current().StartCrashReporter(setup);
}

void HalcyonSdkImpl::LogHandledException(const std::exception& error) {
    // Only the what() text is handed on, not the exception's type.
    engine::Host::Current().ReportHandledError(error.what());
    HlcLog::Log(fmt::format("Handled exception reported: {}", error.what()));
}

void HalcyonSdkImpl::LeaveBreadcrumb(std::string_view message) {
    engine::Host::Current().LeaveBreadcrumb(message);
    HlcLog::Log(fmt::format("Breadcrumb: {}", message));
}

}  // namespace game
