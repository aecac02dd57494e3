#pragma once

#include <optional>
#include <string_view>

#include "services/sdk/SdkApi.h"

namespace game {

/// The SDK of a development run on a desktop without the Java side: it reports the profile a developer sets as
/// signed in, through the same event queue as the real SDK, and only logs the rest.
class HalcyonSdkDummyImpl final : public SdkApi {
public:
    /// The development crash-reporter project key; a setting, not a secret.
    static inline std::string DevelopmentProjectKey = "00000000000000000000000000000000";
    static constexpr std::string_view cDevelopmentGuid = "guid1";

    /// The profile the dummy reports as signed in; absent by default.
    static inline std::optional<HalcyonSdk::HalcyonProfile> EditorCurrentProfile;

    void CheckUserAuth() override;
    void ShowHalcyonMenu(int location) override;
    void HideHalcyonMenu() override;
    void SetLocale(const HalcyonSdk::Locale& locale) override;
    void SetupCrashReporter() override;
    CrashReporterConfig GetCrashReporterConfig() override;
    void LogHandledException(const std::exception& error) override;
    void LeaveBreadcrumb(std::string_view message) override;

    /// Forgets the profile sent last and the one set; for tests.
    static void Reset();

private:
    static inline std::optional<HalcyonSdk::HalcyonProfile> mLastSentProfile;
};

}  // namespace game
