#pragma once

#include <string>
#include <string_view>

#include "engine/platform/Host.h"
#include "services/sdk/HalcyonSdkImpl.h"

namespace game {

/// The bridge to the SDK's Java side, reached through the host: the phone's, or the desktop's stand-in for it.
class HalcyonSdkAndroidImpl final : public HalcyonSdkImpl {
public:
    static constexpr std::string_view cSdkClass = "HlcKilnSdk";
    static constexpr std::string_view cCallbackInterface = "HalcyonPluginCallback";

    void CheckUserAuth() override;
    void ShowHalcyonMenu(int location) override;
    void HideHalcyonMenu() override;
    void SetLocale(const HalcyonSdk::Locale& locale) override;
    CrashReporterConfig GetCrashReporterConfig() override;
    std::string GetNativeSdkVersion() override;
    std::string GetKilnSdkVersion() override;

    /// Forgets the Java object, so that the next call makes it again; for tests.
    static void Reset();

private:
    /// The SDK's Java object, made, initialised and given the callback on first use.
    static engine::JavaObject JavaSdk();
    static std::string CallForString(std::string_view method);
};

/// The Java callback through which the SDK sends its events: each arrives as one JSON text, on any thread.
class HalcyonAndroidCallback {
public:
    static engine::JavaValue onHlcEvent(engine::JavaArgs args);
};

/// Reads the SDK's Java crash-reporter configuration.
class HalcyonJavaConverter {
public:
    static SdkApi::CrashReporterConfig ToCrashReporterConfig(engine::JavaObject config);
};

}  // namespace game
