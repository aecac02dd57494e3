#include "services/relay/FSocialManager.h"

#include <gtest/gtest.h>

#include <fstream>

#include "services/reports/ReportFixture.h"
#include "support/CapturedLog.h"
#include "ui2d/FLogLines.h"

namespace hud_tests {
namespace {

using game::FSocialManager;

/// Shares on the desktop host, whose opener only writes down what it was asked to open, with a page-like
/// listener of the completion.
class FSocialManagerTest : public ReportFixture {
protected:
    void SetUp() override {
        ReportFixture::SetUp();
        mLog.emplace();
        mLines.emplace();
    }
    void TearDown() override {
        FSocialManager::ShareCompleteAction().Remove(this, "page");
        mLines.reset();
        mLog.reset();
        ReportFixture::TearDown();
    }
    void Listen() {
        FSocialManager::ShareCompleteAction().Add(this, "page", [this](bool shared) { completions.push_back(shared); });
    }
    void ShareAndWait() {
        FSocialManager::ShareToOS();
        StepInterface(4);
    }

    // The engine's lines, and the game's own.
    std::optional<testing_support::CapturedLog> mLog;
    std::optional<FLogLines> mLines;
    std::vector<bool> completions;
};

TEST_F(FSocialManagerTest, AHandlerAddedTwiceHearsOnceThatThePictureWentToTheOpener) {
    Listen();
    Listen();
    ShareAndWait();
    EXPECT_EQ(completions, std::vector<bool>{true});
    EXPECT_EQ(opened, std::vector<std::string>{FSocialManager::ScreenshotPath()});
    EXPECT_EQ(mLines->CountContaining("ShareAndroid failed!"), 0u);
}

TEST_F(FSocialManagerTest, WithoutAnOpenerTheShareFailsAsThePartSays) {
    openerStarts = false;
    Listen();
    ShareAndWait();
    EXPECT_EQ(completions, std::vector<bool>{false});
    EXPECT_TRUE(std::filesystem::is_regular_file(FSocialManager::ScreenshotPath()));
    EXPECT_EQ(mLines->CountContaining("ShareAndroid failed! Exception: the share sheet could not be opened for " +
                                      FSocialManager::ScreenshotPath()),
              1u);
}

TEST_F(FSocialManagerTest, EveryShareReplacesTheOnePicture) {
    Listen();
    std::ofstream(FSocialManager::ScreenshotPath()) << "an older picture";
    ShareAndWait();
    ShareAndWait();
    EXPECT_EQ(completions, (std::vector<bool>{true, true}));
    EXPECT_EQ(Files("LatestScreenshot").size(), 1u);
    EXPECT_GT(std::filesystem::file_size(FSocialManager::ScreenshotPath()), 100u);
}

TEST_F(FSocialManagerTest, APictureThatCouldNotBeWrittenStillAnswersThePage) {
    // A folder where the picture belongs: the capture can neither clear nor replace it.
    std::filesystem::create_directories(FSocialManager::ScreenshotPath());
    std::ofstream(FSocialManager::ScreenshotPath() + "/keep") << "x";
    Listen();
    ShareAndWait();
    EXPECT_EQ(completions, std::vector<bool>{false});
    EXPECT_EQ(mLines->CountContaining("DoShareToOS: Screenshot does not exist at path: "), 1u);
    EXPECT_EQ(mLines->CountContaining("ShareAndroid failed!"), 0u);
    EXPECT_TRUE(opened.empty());
}

TEST_F(FSocialManagerTest, NotificationsGoThroughTheActivityToTheDesktopsService) {
    auto& notifications = static_cast<engine::DesktopHost&>(engine::Host::Current()).Notifications();
    game::FNotification::Create("The ferry leaves at dawn", 30.0f, 2);
    game::FNotification::Create("The tide turns", 90.0f, 0);
    EXPECT_EQ(notifications.WaitingCount(), 2u);
    game::FNotification::ClearAll();
    EXPECT_EQ(notifications.WaitingCount(), 0u);
    EXPECT_EQ(mLog->Problems(), 0u) << "the activity answers both of its methods";
}

}  // namespace
}  // namespace hud_tests
