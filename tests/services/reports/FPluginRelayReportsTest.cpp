/*
 * Drives screenshots and bug reports through a running HUD and judges them by what ends up on
 * disk, in the mail or in the log. A request for a picture only starts a capture, so the tests
 * must step frames before they look for the file. The capture tests watch what is hidden meanwhile
 * and put back afterwards. The mail tests carry a report on through the archive to an SMTP server
 * on loopback and read back what it received.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "core/FAssert.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Screen.h"
#include "engine/render/ImageCodec.h"
#include "menus/pages/FPageOkDialog.h"
#include "menus/pages/FPagePause.h"
#include "services/reports/ArchiveListing.h"
#include "services/reports/FEmail.h"
#include "services/reports/ReportFixture.h"
#include "support/LoopbackServer.h"
#include "ui2d/FLogLines.h"

namespace hud_tests {
namespace {

using game::FApp;
using game::FPluginRelay;

class FPluginRelayCaptureTest : public ReportFixture {
protected:
    std::string ShotPath() const { return (mData.Path() / "shot.png").string(); }
    bool ShotExists() const { return std::filesystem::exists(ShotPath()); }
};

// The stamp is year-day-month, then the time, then milliseconds. tm_mon counts from zero, so 11
// prints as 12 and 3 as 4. The second stamp pins the padding: day 3 becomes 03 and 42 ms become
// 042, but the month stays a bare 4.
TEST_F(FPluginRelayCaptureTest, NamesPutTheDayBeforeTheMonthAndTheKindLast) {
    std::tm local{};
    local.tm_year = 2024 - 1900;
    local.tm_mon = 11;
    local.tm_mday = 31;
    local.tm_hour = 23;
    local.tm_min = 59;
    local.tm_sec = 59;
    EXPECT_EQ(FPluginRelay::TimeStamp(local, 999), "2024-31-12.23-59-59.999");
    local.tm_mon = 3;
    local.tm_mday = 3;
    local.tm_hour = 9;
    local.tm_min = 5;
    local.tm_sec = 7;
    EXPECT_EQ(FPluginRelay::TimeStamp(local, 42), "2024-03-4.09-05-07.042");
    const std::string png = FPluginRelay::GetScreenshotName(false);
    // The name carries the current time, so only the folder, the start of the year and the
    // extension can be checked.
    EXPECT_TRUE(png.starts_with(mData.Path().string() + "/Screenshot 20")) << png;
    EXPECT_TRUE(png.ends_with(".png"));
    EXPECT_TRUE(FPluginRelay::GetScreenshotName(true).ends_with(".jpg"));
}

// PNGScreenshots picks the format and Shift decides whether the dialogs stay in the picture. The
// third case presses and releases Shift inside one input frame, which must still count as held for
// the F10 press of that frame.
TEST_F(FPluginRelayCaptureTest, F10TakesAJpegOrAPngAndShiftKeepsTheDialogs) {
    struct Case {
        bool png;
        bool shift;
        bool quick;  // Shift is let go in the frame of the press
        const char* extension;
    };
    for (const Case& c :
         {Case{false, false, false, ".jpg"}, Case{true, true, false, ".png"}, Case{false, true, true, ".jpg"}}) {
        SCOPED_TRACE(std::string(c.extension) + (c.quick ? " quick" : ""));
        game::FConfig::PNGScreenshots = c.png;
        engine::Input::BeginFrame();
        if (c.shift) engine::Input::FeedKey(engine::Key::LeftShift, true, false);
        engine::Input::FeedKey(engine::Key::F10, true, false);
        if (c.quick) engine::Input::FeedKey(engine::Key::LeftShift, false, false);
        engine::Input::EndFrame();
        StepOne();
        // Read straight after the frame of the press, before the capture has had the frames it
        // needs to finish.
        EXPECT_EQ(FPluginRelay::ScreenshotShowUI, c.shift);
        // Both keys go up in an input frame of their own, so the next case starts with a fresh F10
        // press and no Shift left over.
        engine::Input::BeginFrame();
        engine::Input::FeedKey(engine::Key::F10, false, false);
        engine::Input::FeedKey(engine::Key::LeftShift, false, false);
        engine::Input::EndFrame();
        StepInterface(3);
        const auto shots = Files("Screenshot ");
        ASSERT_EQ(shots.size(), 1u);
        EXPECT_EQ(shots[0].extension(), c.extension);
        // The folder is shared by the three cases; without this the next one would count two
        // screenshots.
        std::filesystem::remove(shots[0]);
    }
}

// Without the interface the file appears at the second frame end, with it at the third. The loop
// steps one frame short of that, finds no file, then steps the last frame. IsTakingScreenshot is
// up from the call itself until the file is written.
TEST_F(FPluginRelayCaptureTest, APictureWaitsTwoFrameEndsAndAThirdWithTheInterface) {
    for (const bool showUI : {false, true}) {
        SCOPED_TRACE(showUI);
        // The second round reuses the path, and a picture left by the first would fail its check
        // that no file exists yet.
        std::filesystem::remove(ShotPath());
        FPluginRelay::TakeScreenshot(ShotPath(), false, showUI, true);
        EXPECT_TRUE(FPluginRelay::IsTakingScreenshot);
        EXPECT_EQ(FPluginRelay::ScreenshotShowUI, showUI);
        StepInterface(showUI ? 2 : 1);
        EXPECT_FALSE(ShotExists());
        StepInterface();
        ASSERT_TRUE(ShotExists());
        EXPECT_FALSE(FPluginRelay::IsTakingScreenshot);
    }
    // The file left by the last round is decoded to show that it is a whole picture of the
    // display's size, not just a file with the right name.
    std::ifstream in(ShotPath(), std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto picture = engine::ImageCodec::Decode(bytes, nullptr);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, engine::Display::Size().x);
    EXPECT_EQ(picture->height, engine::Display::Size().y);
}

// The last argument of TakeScreenshot says whether the dialog may stay. With false it is hidden
// within the call, before a frame runs, and is visible again once the picture is written.
TEST_F(FPluginRelayCaptureTest, TheBugDialogLeavesThePictureUnlessAskedToStay) {
    OpenBugPage();
    FPluginRelay::TakeScreenshot(ShotPath(), false, false, false);
    EXPECT_FALSE(BugPage().Dialog()->Visible());
    StepInterface(2);
    EXPECT_TRUE(ShotExists());
    EXPECT_TRUE(BugPage().Dialog()->Visible());

    FPluginRelay::TakeScreenshot(ShotPath(), false, false, true);
    EXPECT_TRUE(BugPage().Dialog()->Visible());
    // Lets the second capture finish before the page is sent away and a third one starts.
    StepInterface(2);

    // A dialog that was already hidden when the capture began must still be hidden after it: what
    // comes back is the earlier state, not plain visibility.
    BugPage().TransitionOut();
    StepInterface(20);
    BugPage().Dialog()->SetVisible(false);
    FPluginRelay::TakeScreenshot(ShotPath(), false, false, false);
    StepInterface(2);
    EXPECT_FALSE(BugPage().Dialog()->Visible());
}

// The same rule as for the bug dialog, on the pause page. The world is paused and the page pushed
// by hand, then 20 frames let it settle before its dialog is looked at.
TEST_F(FPluginRelayCaptureTest, ThePauseMenusBoxLeavesThePictureUnlessAskedToStay) {
    MakeWorld().Pause(true, true);
    auto* pause = static_cast<game::FPagePause*>(Hud().PagePause.Get());
    Hud().PushPage(pause, true, false);
    StepInterface(20);
    FPluginRelay::TakeScreenshot(ShotPath(), false, false, false);
    EXPECT_FALSE(pause->Dialog()->Visible());
    StepInterface(2);
    EXPECT_TRUE(ShotExists());
    EXPECT_TRUE(pause->Dialog()->Visible());

    FPluginRelay::TakeScreenshot(ShotPath(), false, false, true);
    EXPECT_TRUE(pause->Dialog()->Visible());
    // The kept-dialog capture is run to its end here, so none is still pending when the fixture is
    // torn down.
    StepInterface(2);
}

TEST_F(FPluginRelayCaptureTest, TheMenusBugButtonsOpenTheReportPage) {
    // The dialog's and the pause menu's bug buttons call this hook, which the relay fills.
    ASSERT_TRUE(game::FPageOkDialog::ReportBug);
    game::FPageOkDialog::ReportBug();
    StepInterface(20);
    EXPECT_TRUE(BugPage().On);
}

// Dimming and anti-aliasing are switched off inside the call and return when the capture ends.
// Running with DarkenLower both false and true shows that the world gets its former state back: a
// restore that simply dimmed it would fail the first round.
TEST_F(FPluginRelayCaptureTest, TheWorldsDimmingAndTheAntiAliasingComeBackAsTheyWere) {
    TestWorld& world = MakeWorld();
    // A value other than zero, so that the restored setting can be told from the one used during
    // the capture.
    engine::Screen::SetAntiAliasing(4);
    for (const bool darkening : {false, true}) {
        SCOPED_TRACE(darkening);
        auto page = Page("Cover");
        page->DarkenLower = darkening;
        Hud().PushPage(page.Get(), false, false);
        ASSERT_EQ(world.dimmed, darkening);
        FPluginRelay::TakeScreenshot(ShotPath(), false, false, true);
        EXPECT_FALSE(world.dimmed);
        EXPECT_EQ(engine::Screen::AntiAliasing(), 0);
        StepInterface(2);
        EXPECT_EQ(world.dimmed, darkening);
        EXPECT_EQ(engine::Screen::AntiAliasing(), 4);
        // Takes the cover away so that the next round's dimming depends on its own page alone.
        Hud().RemovePage(page.Get());
    }
    // The setting belongs to the screen and not to the fixture, so it would carry over into later
    // tests.
    engine::Screen::SetAntiAliasing(0);
}

// With no player data and none of the other report files on disk, a report still goes through: the
// archive has one entry, the picture. Comparing the whole list of opened addresses also shows that
// the forum is opened exactly once.
TEST_F(FPluginRelayCaptureTest, WithEveryReportFileMissingTheArchiveHoldsTheScreenshotAlone) {
    FApp::PlayerData.reset();
    FPluginRelay::ReportBug("Ann", "It broke");
    StepInterface(4);
    const auto archives = Files("BugReport-");
    ASSERT_EQ(archives.size(), 1u);
    const auto entries = ArchiveEntryLines(archives[0]);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_NE(entries[0].find("Stored"), std::string::npos);
    EXPECT_NE(entries[0].find("Screenshot "), std::string::npos);
    EXPECT_EQ(opened, std::vector<std::string>{game::FConfig::BugReportForumURL});
}

constexpr const char* cRelayUser = "reporter@relay.test";
// Given to the relay directly and to the mailer through an environment variable; the login works
// only while the two agree.
constexpr const char* cRelayPassword = "relay-word-for-tests";

/// The same with mail: a relay on loopback that demands STARTTLS and the login, trusted by the engine, and the
/// bug buttons set to mail rather than open the forum.
class FPluginRelayMailTest : public ReportFixture {
protected:
    // The order matters: the relay needs the certificate and the mail folder, and its port is
    // known only once it has been made. The certificate is made for the test, so the engine must
    // be told to trust it before a mail can go out over TLS.
    void SetUp() override {
        ReportFixture::SetUp();
        mCertificate = testing_support::TestCertificate::Make(mServerFolder.Path(), "trusted");
        engine::Net::SetTrustedRoots(mCertificate.cert);
        std::filesystem::create_directories(MailFolder());
        mRelay.emplace(testing_support::LoopbackServer::Smtp(mCertificate, cRelayUser, cRelayPassword, MailFolder()));
        game::FEmail::UsePortForTests(mRelay->Port());
        game::FEmail::SmtpHost = "127.0.0.1";
        game::FEmail::SmtpUserName = cRelayUser;
        game::FEmail::SenderEmail = "game@meridian.test";
        setenv(game::FEmail::cPasswordVariable, cRelayPassword, 1);
        game::FConfig::BugButtonOpensForum = false;
        game::FConfig::BugReportEmail = "dev@meridian.test";
        game::FConfig::BugReportBCC = "";
        mLines.emplace();
    }
    void TearDown() override {
        // A mail still in flight ends before its relay does.
        WaitForSends();
        mLines.reset();
        // The handler, the variable, the port and the host outlive the fixture, so they are put
        // back by hand for the tests that follow.
        core::FAssert::ShowCommentsDialogHandler = nullptr;
        unsetenv(game::FEmail::cPasswordVariable);
        game::FEmail::UsePortForTests(game::FEmail::cSmtpPort);
        game::FEmail::SmtpHost = "smtp.example.invalid";
        mRelay.reset();
        engine::Net::Shutdown();
        engine::Net::SetTrustedRoots({});
        ReportFixture::TearDown();
    }
    std::filesystem::path MailFolder() const { return mServerFolder.Path() / "mails"; }
    // Polls every 5 ms for at most 20 seconds. On timeout it simply returns, so a stuck send shows
    // up as a failed expectation in the test and not as a hung run.
    static void WaitForSends() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (game::FEmail::SendsInFlight() > 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Four frames cover the capture, which needs two, and the start of the send. The wait then
    // lets the mail reach the relay, and one more frame gives the interface a turn before the
    // folder is read.
    std::vector<testing_support::ReceivedMail> MailsAfterReport() {
        StepInterface(4);
        WaitForSends();
        StepInterface();
        return testing_support::ReadMails(MailFolder());
    }

    testing_support::TempFolder mServerFolder{"relay"};
    testing_support::TestCertificate mCertificate;
    // Optional because the server can be built only after SetUp has made the certificate, and has
    // to stop in the middle of TearDown.
    std::optional<testing_support::LoopbackServer> mRelay;
    std::optional<FLogLines> mLines;
};

TEST_F(FPluginRelayMailTest, F11LeadsThroughThePageToAMailWithTheStoredArchive) {
    // Gives the report a second file to pack, which is why the archive below has two entries.
    std::ofstream(mData.Path() / "UserConfig.txt") << "BugButtonOpensForum=false\n";
    PressAndRelease(engine::Key::F11);
    StepInterface(20);
    ASSERT_TRUE(BugPage().On);
    // Typing goes to the name first; each Tab moves on, to the details and then to the submit
    // button, where the carriage return acts as a press.
    Type(u"Ann");
    Tab();
    Type(u"The lamp went out in the harbour");
    Tab();
    ASSERT_EQ(BugPage().FocusNode(), BugPage().SubmitButton());
    Type(u"\r");

    const auto mails = MailsAfterReport();
    ASSERT_EQ(mails.size(), 1u);
    const std::string& mail = mails[0].content;
    EXPECT_EQ(mails[0].to, std::vector<std::string>{"dev@meridian.test"});
    EXPECT_NE(mail.find("Subject: Meridian Bug Report -- Version: "), std::string::npos);
    const auto archives = Files("BugReport-");
    ASSERT_EQ(archives.size(), 1u);
    EXPECT_NE(mail.find("filename=\"" + archives[0].filename().string() + "\""), std::string::npos);
    // The picture must not be attached as a JPEG of its own; it travels inside the archive.
    EXPECT_EQ(mail.find("image/jpeg"), std::string::npos);

    const auto entries = ArchiveEntryLines(archives[0]);
    ASSERT_EQ(entries.size(), 2u);
    for (const auto& entry : entries) EXPECT_NE(entry.find("Stored"), std::string::npos) << entry;
    EXPECT_NE(entries[0].find("Screenshot "), std::string::npos);
    EXPECT_NE(entries[1].find("UserConfig.txt"), std::string::npos);
    EXPECT_EQ(mLines->CountContaining("From: Ann\n\nComments: \n\nThe lamp went out in the harbour\n\n"), 1u);
}

// Empty comments make the relay ask through ShowCommentsDialogHandler. The handler answers through
// its two reference arguments, and returning true sends the report with what it wrote, even when
// the name is blank.
TEST_F(FPluginRelayMailTest, WithoutCommentsThePromptIsAskedAndAnEmptyNameStaysEmpty) {
    core::FAssert::ShowCommentsDialogHandler = [](std::string_view title, std::string_view, bool canCancel,
                                                  std::string& name, std::string& comments) {
        EXPECT_EQ(title, "Bug Report -- Describe the Issue");
        EXPECT_TRUE(canCancel);
        name.clear();
        comments = "No light";
        return true;
    };
    FPluginRelay::ReportBug("", "");
    const auto mails = MailsAfterReport();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mLines->CountContaining("From: \n\nComments: \n\nNo light\n\n"), 1u);
}

// Returning false from the prompt ends the report with no mail and no archive, while the
// screenshot stays in the folder.
TEST_F(FPluginRelayMailTest, ADeclinedPromptSendsNothingAndKeepsOnlyTheScreenshot) {
    core::FAssert::ShowCommentsDialogHandler = [](std::string_view, std::string_view, bool, std::string&,
                                                  std::string&) { return false; };
    FPluginRelay::ReportBug("Ann", "");
    EXPECT_TRUE(MailsAfterReport().empty());
    EXPECT_TRUE(Files("BugReport-").empty());
    EXPECT_EQ(Files("Screenshot ").size(), 1u);
}

}  // namespace
}  // namespace hud_tests
