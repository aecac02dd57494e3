/*
 * Checks how FApp picks quality settings from the memory size, what it does with engine log lines
 * and unhandled failures, and which screens it counts as small. The fixture puts a fake memory
 * reader in the device's place, so a test sets the megabytes through a global. The failure tests
 * call FApp's hooks directly, then read the captured log and the crash report file on disk.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/FVersionInfo.h"
#include "core/FAssert.h"
#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "support/ShellFixture.h"

namespace game {
namespace {

int gMemoryMB = 0;
int FakeMemory() {
    return gMemoryMB;
}

class FAppQualityTest : public testing_support::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        FApp::SystemMemoryMB = &FakeMemory;
        engine::Screen::Reset();
    }
    void TearDown() override {
        // The reader is static: left on the fake, it would carry the last case's memory size into
        // later tests of the process.
        FApp::SystemMemoryMB = &engine::Device::SystemMemoryMB;
        engine::Screen::Reset();
        ShellFixture::TearDown();
    }
};

TEST_F(FAppQualityTest, LittleMemoryMeansTheLowestLevelAndHalfTextures) {
    const int lastLevel = static_cast<int>(engine::Screen::QualityNames().size()) - 1;
    struct Case {
        int memoryMB;
        int requested;
        int level;
        int textureLimit;
    };
    // The limit lies between 899 and 900 MB: below it a request for level 3 becomes level 0 with
    // texture limit 1. A reading of 0 MB does not count as low, and requests outside the range are
    // clamped, so 99 gives the last level and -3 gives 0.
    const Case cases[] = {
        {899, 3, 0, 1}, {900, 1, 1, 0}, {0, 1, 1, 0}, {4096, 99, lastLevel, 0}, {4096, -3, 0, 0},
    };
    for (const Case& c : cases) {
        engine::Screen::Reset();
        gMemoryMB = c.memoryMB;
        FApp::UpdateQualitySettings(c.requested);
        EXPECT_EQ(engine::Screen::QualityLevel(), c.level) << c.memoryMB << " MB, level " << c.requested;
        EXPECT_EQ(engine::Screen::MasterTextureLimit(), c.textureLimit) << c.memoryMB << " MB";
        EXPECT_EQ(engine::Screen::AntiAliasing(), 0);
    }
    EXPECT_EQ(mLog->CountContaining("Low Memory Detected (below hard limit): 899"), 2u);
}

TEST_F(FAppQualityTest, EngineErrorsAreLoggedAndExceptionsWriteAReportAndQuit) {
    engine::Application::Quit();
    ASSERT_TRUE(engine::Application::QuitRequested());
    FApp::EngineLogHook(engine::LogLevel::Warning, "only a warning", "");
    FApp::EngineLogHook(engine::LogLevel::Error, "broken", "at somewhere");
    EXPECT_EQ(mLog->CountContaining("ERROR: broken -- at somewhere"), 1u);
    EXPECT_EQ(mLog->CountContaining("ERROR: only a warning"), 0u);
    // Neither the warning nor the error may write a report, so the file read below comes from the
    // exception.
    EXPECT_FALSE(std::filesystem::exists(FApp::GetCrashReportFileName()));

    FApp::EngineLogHook(engine::LogLevel::Exception, "thrown", "");
    std::ifstream report(FApp::GetCrashReportFileName());
    std::stringstream text;
    text << report.rdbuf();
    EXPECT_TRUE(text.str().starts_with("Crash in Version: " + FVersionInfo::GetVersionString() +
                                       "\nException: thrown\nStack:\n"));
    // An empty stack is replaced by the calling one.
    EXPECT_GT(text.str().size(), std::string("Crash in Version: \nException: thrown\nStack:\n\n").size() + 10);
    EXPECT_EQ(text.str().find("Inner Exception"), std::string::npos);
}

TEST_F(FAppQualityTest, EngineLinesFromOtherThreadsAreHandledOnTheMainThread) {
    MakeSdkProvider(SdkProvider::Platform::DevelopmentDummy);
    std::thread worker([] { FApp::EngineLogHook(engine::LogLevel::Error, "from a worker", "stack"); });
    worker.join();
    // The worker has been joined, so a count of zero means its line is held back, not that it has
    // yet to run.
    EXPECT_EQ(mLog->CountContaining("ERROR: from a worker"), 0u);
    StepFrames(1);
    EXPECT_EQ(mLog->CountContaining("ERROR: from a worker"), 1u);
}

TEST_F(FAppQualityTest, UnhandledFailuresAreReportedOnlyWithTheFinalDialog) {
    int dialogs = 0;
    core::FAssert::ShowExceptionDialogHandler = [&dialogs](std::string_view, std::string_view) { ++dialogs; };
    FApp::GlobalExceptionHandler("lost", "stack");
    EXPECT_FALSE(std::filesystem::exists(FApp::GetCrashReportFileName()));

    FConfig::FinalCrashDialog = true;
    FApp::GlobalExceptionHandler("lost", "stack", "inner", "inner stack");
    std::ifstream report(FApp::GetCrashReportFileName());
    std::stringstream text;
    text << report.rdbuf();
    EXPECT_NE(text.str().find("\n\nInner Exception: inner\nInner Exception Stack:\ninner stack"), std::string::npos);
    // Both counts cover the two calls, so the first one, made without the final dialog, added
    // nothing.
    EXPECT_EQ(mLog->CountContaining("Unhandled Exception: lost"), 1u);
    EXPECT_EQ(dialogs, 1);
    core::FAssert::ShowExceptionDialogHandler = nullptr;
}

TEST_F(FAppQualityTest, SmallScreensAreThoseBelowSixPointOneInches) {
    // The diagonal is about 2203 pixels: 5.5 inches at 400 dots per inch, 22.9 at 96. A density of
    // 0 gives no size and counts as not small.
    EXPECT_TRUE(FApp::IsSmallScreen(1920, 1080, 400.0f));
    EXPECT_FALSE(FApp::IsSmallScreen(1920, 1080, 96.0f));
    EXPECT_FALSE(FApp::IsSmallScreen(1920, 1080, 0.0f));
}

}  // namespace
}  // namespace game
