#include "engine/platform/DesktopHost.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/platform/FileAddress.h"
#include "engine/resources/Resources.h"
#include "support/CapturedLog.h"
#include "support/TempFolder.h"

namespace {

using engine::DesktopHost;
using engine::JavaObject;
using engine::JavaValue;

std::optional<std::string> AsString(const std::optional<JavaValue>& value) {
    if (!value) return std::nullopt;
    if (const auto* text = std::get_if<std::string>(&*value)) return *text;
    return std::nullopt;
}

class DesktopHostTest : public ::testing::Test {
protected:
    DesktopHostTest() : mHost(MakeSettings()) {}

    DesktopHost::Settings MakeSettings() {
        DesktopHost::Settings settings;
        settings.profileId = "alice";
        settings.locale = "de-DE";
        settings.launcher = [this](const std::vector<std::string>& command) {
            mLaunched.push_back(command);
            return true;
        };
        return settings;
    }

    /// Makes the SDK's Java object and registers a callback as the SDK's wrapper does; events land in mEvents.
    JavaObject StartSdk() {
        const JavaObject sdk = mHost.NewObject(DesktopHost::cSdkClass, {});
        const JavaValue context = mHost.CurrentActivity();
        mHost.Call(sdk, "init", std::span(&context, 1));
        const JavaValue proxy = mHost.NewProxy("HalcyonPluginCallback", [this](std::string_view method, auto args) {
            if (method == "onHlcEvent" && !args.empty()) mEvents.push_back(std::get<std::string>(args[0]));
            return JavaValue{};
        });
        mHost.Call(sdk, "registerHalcyonCallback", std::span(&proxy, 1));
        return sdk;
    }

    DesktopHost mHost;
    std::vector<std::vector<std::string>> mLaunched;
    std::vector<std::string> mEvents;
};

TEST_F(DesktopHostTest, SignInCheckSignsInTheLocalProfile) {
    const JavaObject sdk = StartSdk();
    const JavaValue activity = mHost.CurrentActivity();
    mHost.Call(sdk, "checkUserAuth", std::span(&activity, 1));
    mHost.Call(sdk, "checkUserAuth", std::span(&activity, 1));
    ASSERT_EQ(mEvents.size(), 2u);

    const auto first = nlohmann::json::parse(mEvents[0]);
    EXPECT_EQ(first["eventId"], "onUserStateChange");
    // The state travels as JSON text inside the event.
    const auto state = nlohmann::json::parse(first["eventMsg"].get<std::string>());
    EXPECT_EQ(state["currentProfile"]["playerProfileId"], "alice");
    EXPECT_EQ(state["currentProfile"]["locale"]["language"], "de");
    EXPECT_EQ(state["currentProfile"]["locale"]["country"], "DE");
    EXPECT_EQ(state["previousProfile"]["playerProfileId"], "") << "no profile was signed in before";

    const auto second = nlohmann::json::parse(nlohmann::json::parse(mEvents[1])["eventMsg"].get<std::string>());
    EXPECT_EQ(second["previousProfile"]["playerProfileId"], "alice");
}

TEST_F(DesktopHostTest, SdkAnswersItsOtherCalls) {
    const JavaObject sdk = StartSdk();
    const auto config = mHost.Call(sdk, "getCrashReporterConfig", {});
    ASSERT_TRUE(config);
    const JavaObject configObject = std::get<JavaObject>(*config);
    EXPECT_EQ(AsString(mHost.Call(configObject, "getGuid", {})), "alice");
    EXPECT_EQ(AsString(mHost.Call(configObject, "getProjectId", {}))->size(), 32u);
    EXPECT_EQ(std::get<std::int32_t>(*mHost.Call(configObject, "getAbTestCount", {})), 0);
    EXPECT_EQ(AsString(mHost.Call(sdk, "getKilnSdkVersion", {})), "desktop");

    const JavaValue locale[] = {std::string("fr"), std::string("CA"), std::string()};
    mHost.Call(sdk, "setLocale", locale);
    EXPECT_EQ(mHost.ProfileLocale(), "fr-CA");
    EXPECT_FALSE(mHost.Call(sdk, "noSuchMethod", {}));

    // The title page asks for the overlay menu on every arrival; a desktop without one answers without a warning.
    testing_support::CapturedLog log;
    const JavaValue bottomLeft[] = {std::int32_t{3}};
    EXPECT_TRUE(mHost.Call(sdk, "showHalcyonMenu", bottomLeft));
    EXPECT_TRUE(mHost.Call(sdk, "hideHalcyonMenu", {}));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);

    mHost.Release(sdk);
    EXPECT_FALSE(mHost.Call(sdk, "init", {})) << "a released object answers nothing";
}

TEST_F(DesktopHostTest, CheckBeforeRegisteringSendsNothing) {
    const JavaObject sdk = mHost.NewObject(DesktopHost::cSdkClass, {});
    mHost.Call(sdk, "checkUserAuth", {});
    EXPECT_TRUE(mEvents.empty());
    EXPECT_FALSE(mHost.NewObject("com.example.Unknown", {}));
}

TEST_F(DesktopHostTest, DefaultLocaleAsJavaGivesIt) {
    EXPECT_EQ(mHost.DefaultLocale(), "de-DE");
    const auto locale = mHost.CallStatic(DesktopHost::cLocaleClass, "getDefault", {});
    ASSERT_TRUE(locale);
    const JavaObject object = std::get<JavaObject>(*locale);
    EXPECT_EQ(AsString(mHost.Call(object, "toString", {})), "de_DE");
    EXPECT_EQ(AsString(mHost.Call(object, "getLanguage", {})), "de");
}

TEST_F(DesktopHostTest, OpensOnlyWebAndMailAddressesWithoutAShell) {
    EXPECT_TRUE(mHost.OpenAddress("https://example.org/forum?a=1&b=2"));
    EXPECT_TRUE(mHost.OpenAddress("mailto:bugs@example.org"));
    for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "-h", "", "https://a b", "http://x\n"})
        EXPECT_FALSE(mHost.OpenAddress(refused)) << refused;
    ASSERT_EQ(mLaunched.size(), 2u);
    EXPECT_EQ(mLaunched[0], (std::vector<std::string>{"xdg-open", "https://example.org/forum?a=1&b=2"}));
}

// Links and settings can name file addresses too: only files that the game ships are handed to the opener.
TEST_F(DesktopHostTest, OpensAFileAddressOnlyForAFileOfTheGamesAssets) {
    const testing_support::TempFolder machine("machine");
    const std::filesystem::path assets = machine.Path() / "game assets";
    const std::filesystem::path page = machine.Write("game assets/Licences/Licences.html", "<html/>");
    const std::filesystem::path secret = machine.Write("secret.txt", "not the game's");
    std::filesystem::create_symlink(secret, assets / "Licences" / "link.txt");
    const std::filesystem::path before = engine::Resources::AssetsFolder();
    engine::Resources::SetAssetsFolder(assets);

    const std::string address = engine::FileAddress(page);
    EXPECT_NE(address.find("game%20assets/Licences/Licences.html"), std::string::npos) << address;
    EXPECT_EQ(engine::PathOfFileAddress(address), page);
    EXPECT_TRUE(mHost.OpenAddress(address));
    const std::string refused[] = {engine::FileAddress(secret),
                                   engine::FileAddress(assets / "Licences" / "link.txt"),
                                   engine::FileAddress(assets / "Licences" / "Missing.html"),
                                   engine::FileAddress(assets / "Licences"),
                                   engine::FileAddress(assets / "Licences" / ".." / ".." / "secret.txt"),
                                   "file:" + secret.string(),
                                   "file://host" + page.string(),
                                   address + "%2",
                                   address + "%00"};
    for (const std::string& other : refused) EXPECT_FALSE(mHost.OpenAddress(other)) << other;
    engine::Resources::SetAssetsFolder(before);
    ASSERT_EQ(mLaunched.size(), 1u);
    EXPECT_EQ(mLaunched[0], (std::vector<std::string>{"xdg-open", address}));
}

TEST_F(DesktopHostTest, TheCrashReporterKeepsItsNewestBreadcrumbsAndReportsIntoTheLog) {
    testing_support::CapturedLog log;
    EXPECT_FALSE(mHost.LeaveBreadcrumb("too early"));
    EXPECT_FALSE(mHost.ReportHandledError("too early"));
    engine::CrashReporterSetup crashReporter;
    crashReporter.userId = "alice";
    crashReporter.maxBreadcrumbs = 2;
    crashReporter.tabs["Game"]["Map"] = "Harbour";
    EXPECT_TRUE(mHost.StartCrashReporter(crashReporter));
    for (const char* crumb : {"title", "entered world", "opened map"}) EXPECT_TRUE(mHost.LeaveBreadcrumb(crumb));
    EXPECT_EQ(mHost.Breadcrumbs(), (std::vector<std::string>{"entered world", "opened map"}));
    EXPECT_TRUE(mHost.ReportHandledError("lamp is null"));
    EXPECT_EQ(log.CountContaining("Handled error (reported here only): lamp is null\n  Game.Map: Harbour\n"
                                  "  breadcrumb: entered world\n  breadcrumb: opened map"),
              1u);
    EXPECT_EQ(log.CountContaining("too early"), 2u);
}

TEST_F(DesktopHostTest, WhatADesktopLacksIsLoggedAndNotDone) {
    testing_support::CapturedLog log;
    EXPECT_FALSE(mHost.Share("/tmp/LatestScreenshot.jpg", "Share"));
    engine::MailDraft draft;
    draft.recipient = "a@example.org";
    draft.title = "Bug";
    EXPECT_FALSE(mHost.ComposeMail(draft));
    EXPECT_FALSE(mHost.ScheduleNotification("Come back", 60.0f));
    EXPECT_FALSE(mHost.ClearNotifications());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 4u);

    // The activity's own methods reach the same services.
    const JavaValue mail[] = {std::string("a@example.org"),
                              std::string(),
                              std::string("Bug"),
                              std::string("body"),
                              std::string(),
                              0.9f,
                              std::vector<std::string>{"log.txt"},
                              std::string(),
                              std::string()};
    const auto composed = mHost.Call(mHost.CurrentActivity(), "EmailSendWithImageAndFiles", mail);
    ASSERT_TRUE(composed);
    EXPECT_FALSE(std::get<bool>(*composed));
    EXPECT_TRUE(mHost.Call(mHost.CurrentActivity(), "notificationClearAll", {}));
}

TEST_F(DesktopHostTest, MemoryInUseIsTheProcesses) {
    EXPECT_GT(mHost.MemoryInUse(), 0u);
}

}  // namespace
