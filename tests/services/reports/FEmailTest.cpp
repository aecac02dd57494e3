/*
 * Sends mails through a loopback relay and reads back what the relay wrote to a folder, together
 * with the log lines of the sender. The blocking and queued paths share one set of static mail
 * settings, which the fixture points at the relay before each test. A blocking send reports
 * failure by its result, while a queued one returns true at once and shows its end only in the
 * log. Tests of the queued path must therefore wait until no send is in flight before they look.
 */
#include "services/reports/FEmail.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "core/FCoreUtil.h"
#include "services/reports/FMailMessage.h"
#include "support/NetFixture.h"
#include "ui2d/FLogLines.h"

namespace {

using game::FEmail;
using testing_support::LoopbackServer;
using testing_support::ReadMails;
using testing_support::TestCertificate;

// Both the relay and the sender get this login, so a send fails on it only when a test changes one
// side.
constexpr const char* cUser = "reporter@relay.test";
constexpr const char* cPassword = "s3cret-relay-word";

/// A relay on loopback that demands STARTTLS and the login, with the game's mail settings pointed at it.
class FEmailTest : public testing_support::NetFixture {
protected:
    // The order matters: the base provides the folder and certificate, the mail folder must exist
    // before the relay writes to it, and the port is known only once the relay runs.
    void SetUp() override {
        NetFixture::SetUp();
        std::filesystem::create_directories(MailFolder());
        mRelay.emplace(LoopbackServer::Smtp(mCertificate, cUser, cPassword, MailFolder()));
        FEmail::UsePortForTests(mRelay->Port());
        FEmail::SmtpHost = "127.0.0.1";
        FEmail::SmtpUserName = cUser;
        FEmail::SenderEmail = "game@meridian.test";
        // Without a callback the sender's name falls back to "Meridian BugReport".
        FEmail::ReporterName = nullptr;
        // The password reaches the sender through the environment, not through a setting.
        setenv(FEmail::cPasswordVariable, cPassword, 1);
        mLines.emplace();
    }
    void TearDown() override {
        mLines.reset();
        unsetenv(FEmail::cPasswordVariable);
        // The port is static, so it goes back to the standard one for whatever test runs next.
        FEmail::UsePortForTests(FEmail::cSmtpPort);
        FEmail::ReporterName = nullptr;
        mRelay.reset();
        NetFixture::TearDown();
    }
    std::filesystem::path MailFolder() const { return mFolder.Path() / "mails"; }
    bool Send(const std::string& bcc, const std::string& title, const std::vector<std::string>& files,
              bool async = false, const std::string& image = "") {
        return FEmail::APISendWithImageAndFiles("dev@meridian.test", bcc, title, "What happened.\nThen this.", image,
                                                0.9f, files, "", "", async);
    }
    // Looks only above the first blank line and only at the start of a line. In "Subject: Help
    // Bcc: x" the "Bcc:" is part of the subject's value and does not count as a header.
    static bool HasHeaderLine(const std::string& mail, const std::string& start) {
        const std::string headers = mail.substr(0, mail.find("\r\n\r\n"));
        return headers.starts_with(start) || headers.find("\r\n" + start) != std::string::npos;
    }
    static std::string Base64(const std::string& text) {
        return core::FCoreUtil::EncodeBase64({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    }

    std::optional<LoopbackServer> mRelay;
    std::optional<FLogLines> mLines;
};

TEST_F(FEmailTest, AMailWithAttachmentsArrivesThroughTheRelay) {
    const auto first = mFolder.Write("logs/Meridian.txt", "log text");
    const auto third = mFolder.Write("logs/UserConfig.txt", "config text");
    const auto image = mFolder.Write("shot.png", "picture");
    const std::string missing = (mFolder.Path() / "logs/none.txt").string();
    // The list mixes two real files with a missing one and an empty name. Neither of those stops
    // the mail; the missing file is logged and left out.
    ASSERT_TRUE(Send("", "Crash in room 3", {first.string(), missing, "", third.string()}, false, image.string()));

    const auto mails = ReadMails(MailFolder());
    ASSERT_EQ(mails.size(), 1u);
    const std::string& mail = mails[0].content;
    EXPECT_EQ(mails[0].from, "game@meridian.test");
    // This is the recipient list given to the relay, which is separate from the headers inside the
    // mail.
    EXPECT_EQ(mails[0].to, std::vector<std::string>{"dev@meridian.test"});
    EXPECT_TRUE(HasHeaderLine(mail, "From: \"Meridian BugReport (MeridianBugReport)\" <game@meridian.test>"));
    EXPECT_TRUE(HasHeaderLine(mail, "Reply-To: dev@meridian.test"));
    EXPECT_TRUE(HasHeaderLine(mail, "Subject: Crash in room 3"));
    EXPECT_FALSE(HasHeaderLine(mail, "Bcc:"));
    EXPECT_NE(mail.find("filename=\"Meridian.txt\""), std::string::npos);
    EXPECT_NE(mail.find("filename=\"UserConfig.txt\""), std::string::npos);
    EXPECT_NE(mail.find("Content-Type: image/png; name=\"shot.png\""), std::string::npos);
    // The 11 bytes make 16 characters of Base64, short enough to stand unbroken on one line of the
    // body.
    EXPECT_NE(mail.find(Base64("config text")), std::string::npos);
    EXPECT_EQ(mail.find("none.txt"), std::string::npos);
    EXPECT_EQ(mLines->CountContaining("could not find attachment: " + missing), 1u);
    EXPECT_EQ(mLines->CountContaining("Send mail (blocking) completed"), 1u);
    // The login is part of this send, so this also covers what is logged on success.
    EXPECT_EQ(mLines->CountContaining(cPassword), 0u);
}

TEST_F(FEmailTest, ABlindCopyIsDeliveredWithoutAHeader) {
    ASSERT_TRUE(Send("boss@meridian.test", "t", {}));
    const auto mails = ReadMails(MailFolder());
    ASSERT_EQ(mails.size(), 1u);
    // The blind copy is present among the relay's recipients and absent from the headers, so the
    // other reader cannot see it.
    EXPECT_EQ(mails[0].to, (std::vector<std::string>{"dev@meridian.test", "boss@meridian.test"}));
    EXPECT_FALSE(HasHeaderLine(mails[0].content, "Bcc:"));
}

TEST_F(FEmailTest, LineBreaksInTheNameAndSubjectAddNoHeaders) {
    FEmail::ReporterName = [] { return std::string("Eve\r\nBcc: spy@evil.test"); };
    ASSERT_TRUE(Send("", "Help\r\nBcc: spy@evil.test\r\n\r\nbody", {}));
    const auto mails = ReadMails(MailFolder());
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_FALSE(HasHeaderLine(mails[0].content, "Bcc:"));
    // Each line break pair becomes one space: the single one after "Help" gives one, the double
    // one before "body" gives two.
    EXPECT_TRUE(HasHeaderLine(mails[0].content, "Subject: Help Bcc: spy@evil.test  body"));
    EXPECT_TRUE(
        HasHeaderLine(mails[0].content, "From: \"Eve Bcc: spy@evil.test (MeridianBugReport)\" <game@meridian.test>"));
    // The address in the name and subject did not become a recipient either.
    EXPECT_EQ(mails[0].to, std::vector<std::string>{"dev@meridian.test"});
}

TEST_F(FEmailTest, TextsBeyondAsciiAreEncodedWords) {
    // The five UTF-8 bytes become eight Base64 characters inside one encoded word.
    EXPECT_EQ(game::FMailMessage::EncodeHeaderText("Caf\xc3\xa9"), "=?UTF-8?B?Q2Fmw6k=?=");
    const std::string longText(100, 'x');
    // These 102 bytes need 136 Base64 characters, while an encoded word may have 75 at most, so
    // the text is split into several words on folded lines.
    const std::string encoded = game::FMailMessage::EncodeHeaderText(longText + "\xc3\xa9");
    EXPECT_TRUE(encoded.starts_with("=?UTF-8?B?"));
    EXPECT_NE(encoded.find("?=\r\n =?UTF-8?B?"), std::string::npos);
}

TEST_F(FEmailTest, AnUntrustedRelayDeliversNothing) {
    const TestCertificate stranger = TestCertificate::Make(mFolder.Path(), "stranger");
    // Only the stranger's certificate is a trusted root now, so the relay's own no longer verifies
    // and the send ends before any mail is handed over.
    engine::Net::SetTrustedRoots(stranger.cert);
    EXPECT_FALSE(Send("", "blocked", {}));
    EXPECT_EQ(mLines->CountContaining("exception sending mail: "), 1u);

    // True means only that the mail was queued; the same failure appears later in the log.
    EXPECT_TRUE(Send("", "queued", {}, true));
    ASSERT_TRUE(WaitFor([] { return FEmail::SendsInFlight() == 0; }));
    EXPECT_EQ(mLines->CountContaining("Send mail async error: queued -- "), 1u);
    EXPECT_TRUE(ReadMails(MailFolder()).empty());
}

TEST_F(FEmailTest, AWrongPasswordOrAddressFailsTheSend) {
    setenv(FEmail::cPasswordVariable, "wrong", 1);
    EXPECT_FALSE(Send("", "t", {}));
    // The right password is restored so that the next two sends fail for their own reasons and not
    // at the login.
    setenv(FEmail::cPasswordVariable, cPassword, 1);
    EXPECT_FALSE(
        FEmail::APISendWithImageAndFiles("dev@x.test\r\nRCPT TO:<a@b>", "", "t", "", "", 0.9f, {}, "", "", false));
    // A file missing from an existing folder is merely skipped, as in the first test, but here the
    // folder itself is missing, and that fails the whole send.
    EXPECT_FALSE(Send("", "t", {(mFolder.Path() / "no/such/folder.txt").string()}));
    // One line for each of the three sends: password, recipient and attachment.
    EXPECT_EQ(mLines->CountContaining("exception sending mail: "), 3u);
    EXPECT_TRUE(ReadMails(MailFolder()).empty());
}

TEST_F(FEmailTest, ARelayThatNeverFinishesGreetingFailsAtTheDeadline) {
    // Its lines come faster than any stall check, so only the deadline can end the send.
    engine::Net::SetStallSeconds(engine::Net::cDefaultStallSeconds);
    engine::Net::SetDeadlineSeconds(cShortDeadlineSeconds);
    // This replaces the relay from the setup. The new one has its own port, so the sender must be
    // pointed at it again.
    mRelay.emplace(LoopbackServer::SmtpDrip());
    FEmail::UsePortForTests(mRelay->Port());
    EXPECT_FALSE(Send("", "held", {}));
    EXPECT_EQ(mLines->CountContaining("exception sending mail: no complete reply within 2 s"), 1u);

    // The deadline holds for the queued path too; without it the wait below would not see the
    // count return to zero.
    EXPECT_TRUE(Send("", "queued", {}, true));
    ASSERT_TRUE(WaitFor([] { return FEmail::SendsInFlight() == 0; }));
    EXPECT_EQ(mLines->CountContaining("Send mail async error: queued -- no complete reply within 2 s"), 1u);
}

TEST_F(FEmailTest, AnAsyncSendReturnsAtOnceAndLogsItsEnd) {
    EXPECT_TRUE(Send("", "later", {}, true));
    // The log line and the mail can be checked only after the send has ended, since it runs on
    // after Send returns.
    ASSERT_TRUE(WaitFor([] { return FEmail::SendsInFlight() == 0; }));
    EXPECT_EQ(mLines->CountContaining("Send mail async completed: later"), 1u);
    EXPECT_EQ(ReadMails(MailFolder()).size(), 1u);
}

}  // namespace
