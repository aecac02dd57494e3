/*
 * Checks how links given to the game are held, sorted and acted on. Links that arrive before
 * AppInitComplete wait in a list; afterwards an item link asks the grant server and its signed
 * reply is verified, while a foreign link is opened by the host if it is a web address and no
 * ignore pattern matches. The outside world is replaced through static hooks: the server address,
 * the player's id, the grant dialog and the host's launcher. Most results are read from the log
 * lines, so the line counter is restarted wherever a count must begin at zero.
 */
#include "services/links/FCustomLinks.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/FCoreServices.h"
#include "core/FCoreUtil.h"
#include "core/FLog.h"
#include "engine/platform/DesktopHost.h"
#include "support/NetFixture.h"
#include "ui2d/FLogLines.h"

namespace {

using game::FCustomLinks;

/// A loopback item-grant server that answers with a file the test writes, and a dialog that counts its openings.
class FCustomLinksTest : public testing_support::NetFixture {
protected:
    void SetUp() override {
        NetFixture::SetUp();
        FCustomLinks::Reset();
        // The port is known only once the base has started its server, so this has to follow
        // NetFixture::SetUp.
        FCustomLinks::ItemGrantHost = "127.0.0.1:" + std::to_string(mServer->Port());
        FCustomLinks::PlayerGuid = [] { return std::string("00112233-4455-6677-8899-aabbccddeeff"); };
        FCustomLinks::OpenGrantDialog = [this](const std::string&) { ++dialogs; };
        engine::DesktopHost::Settings host;
        // Records the last word of the command, which is the address, and reports success, so no
        // browser is started by the tests.
        host.launcher = [this](const std::vector<std::string>& words) {
            opened.push_back(words.back());
            return true;
        };
        engine::Host::Set(std::make_unique<engine::DesktopHost>(std::move(host)));
        // Created last, so that lines logged during the set-up are not counted.
        mLines.emplace();
    }
    void TearDown() override {
        mLines.reset();
        // The host and the dialog hook hold lambdas that capture this fixture, so they are removed
        // before it is destroyed.
        engine::Host::Set(nullptr);
        FCustomLinks::IgnoreHostPattern = cDefaultIgnoreHost;
        FCustomLinks::Reset();
        FCustomLinks::PlayerGuid = nullptr;
        FCustomLinks::OpenGrantDialog = nullptr;
        NetFixture::TearDown();
    }
    // Builds the signature a genuine reply carries: the SHA-1 of the salt, the id, the request's r
    // value and the entries, joined without separators. An entry is its name followed by its
    // amount, so 3 of Gem gives "Gem3".
    static std::string Sign(const std::string& id, const std::string& r, const std::string& entries) {
        return core::FCoreUtil::SHA1HashToString(FCustomLinks::Salt() + id + r + entries);
    }

    // Read when the fixture is constructed, before a test can change the pattern, and put back by
    // TearDown.
    const std::string cDefaultIgnoreHost = FCustomLinks::IgnoreHostPattern;
    int dialogs = 0;
    std::vector<std::string> opened;
    std::optional<FLogLines> mLines;
};

TEST_F(FCustomLinksTest, LinksWaitForStartUpAndAreThenHandledInOrder) {
    FCustomLinks::HandleCustomURL("meridian://Other/1");
    FCustomLinks::HandleCustomURL("meridian://Other/2");
    EXPECT_EQ(mLines->CountContaining("defer custom url: meridian://Other/"), 2u);
    // A held link is only noted as deferred; it counts as handled after AppInitComplete has worked
    // through the list.
    EXPECT_EQ(mLines->CountContaining("HandleCustomURL"), 0u);
    FCustomLinks::AppInitComplete();
    EXPECT_EQ(mLines->CountContaining("HandleCustomURL: meridian://Other/"), 2u);
    EXPECT_TRUE(FCustomLinks::PendingURLs().empty());
}

TEST_F(FCustomLinksTest, OnlyGenuineRepliesAreAccepted) {
    const std::string id = "Gem Pack";
    const std::string r = std::string(40, 'a');
    const std::string good = Sign(id, r, "Gem3");
    struct Case {
        std::string reply;
        std::string logged;
        bool genuine;
    };
    // The replies get further one check at a time: empty, not parsable, an error element, no
    // signature, no id, another id, a wrong signature, and last a genuine one. The genuine reply
    // also has an entry without a name and one with amount 0. The signature covers just "Gem3", so
    // those two must be left out when it is recomputed.
    const std::vector<Case> cases{
        {"", "item link, no response", false},
        {"<grant", "Failed to load/parse response: ", false},
        {"<denied>no <b>such</b> item</denied>", "error response: no such item", false},
        {"<grant id='Gem Pack'/>", "missing sig", false},
        {"<grant sig='" + good + "'/>", "missing id", false},
        {"<grant sig='" + good + "' id='Other'/>", "id mismatch", false},
        {"<grant sig='" + core::FCoreUtil::SHA1HashToString("x") + "' id='Gem Pack'/>", "invalid sig", false},
        {"<grant sig='" + good +
             "' id='Gem Pack'><i name='Gem' amount='3'/><i amount='5'/>"
             "<i name='Key' amount='0'/></grant>",
         "localSig: " + good, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.reply);
        mLines.emplace();
        EXPECT_EQ(FCustomLinks::ParseItemResponse(test.reply, id, r), test.genuine);
        EXPECT_EQ(mLines->CountContaining(test.logged), 1u);
    }
    // Only the genuine reply opened the dialog; the refused ones before it did not.
    EXPECT_EQ(dialogs, 1);
    // The same digest in capitals is refused, so signatures are compared as text and case matters.
    std::string upper = good;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_FALSE(FCustomLinks::ParseItemResponse(
        "<grant sig='" + upper + "' id='Gem Pack'><i name='Gem' amount='3'/></grant>", id, r));
}

TEST_F(FCustomLinksTest, AnItemLinkAsksTheGrantServerWithItsIdEscaped) {
    FCustomLinks::AppInitComplete();
    // The "&" and "=" belong to the item's id. Escaped as %26 and %3D they stay inside it and
    // cannot add a parameter x to the request.
    FCustomLinks::HandleCustomURL("meridian://Items/Gem Pack&x=1");
    // This line marks the end of the exchange, so the server has recorded the request by the time
    // it is examined.
    ASSERT_TRUE(StepUntil([this] { return mLines->CountContaining("item link, no response") == 1; }));
    EXPECT_NE(Requests().find("GET /grant/?id=Gem+Pack%26x%3D1&app=Meridian&r="), std::string::npos);
}

TEST_F(FCustomLinksTest, ForeignLinksOpenOnlyAsWebAddressesUnlessIgnored) {
    FCustomLinks::AppInitComplete();
    FCustomLinks::HandleCustomURL("https://www.social.example.invalid/page/sharer.php?u=1");
    FCustomLinks::HandleCustomURL("file:///etc/passwd");
    FCustomLinks::HandleCustomURL("meridian://Shop/1");
    EXPECT_EQ(mLines->CountContaining("not opening a link that is not a web address: file:///etc/passwd"), 1u);
    // The total is exact, so an unexpected extra line for one of the three links fails the test.
    EXPECT_EQ(mLines->Count(), 5u);
}

TEST_F(FCustomLinksTest, LongLinksAndCarelessPatternsEndInAnAnswer) {
    FCustomLinks::AppInitComplete();
    // TearDown restores only the host pattern, so this test keeps the path pattern and puts it
    // back itself.
    const std::string ignorePath = FCustomLinks::IgnorePathPattern;
    struct Case {
        std::string ignoreHost;
        std::string ignorePath;
        std::string link;
        bool opens;
        std::string warning;
    };
    const std::string social = "https://www.social.example.invalid";
    // With (a|a)*b, 24 letters can be matched in 2^24, about 16.8 million, ways before the search
    // fails, so the matcher has to give up. A pattern that gives up or does not compile counts as
    // no match, and the link opens. The last two test the host's length: 254 characters are too
    // many, while 230 plus the 23 of ".social.example.invalid" make 253, which is accepted as an
    // address and then ignored.
    std::vector<Case> cases{
        {"(a|a)*b", ignorePath, "https://" + std::string(24, 'a') + "cb/", true, "LinkIgnoreHostPattern gave up"},
        {"(", ignorePath, "https://example.org/", true, "LinkIgnoreHostPattern does not compile"},
        {cDefaultIgnoreHost, ignorePath, "https://" + std::string(254, 'a') + "/", false, "not a web address"},
        {cDefaultIgnoreHost, ignorePath, "https://" + std::string(230, 'a') + ".social.example.invalid/p/sharer.php",
         false, ""},
    };
    // At these lengths a matcher that recurses per character or takes quadratic time would
    // overflow the stack or seem to hang.
    for (const std::size_t length : {std::size_t{100000}, std::size_t{1000000}}) {
        const std::string run(length, 'a');
        cases.push_back({cDefaultIgnoreHost, ignorePath, "https://example.org/" + run, true, ""});
        cases.push_back({cDefaultIgnoreHost, ignorePath, social + "/p/sharer.php?u=" + run, false, ""});
        // The trailing line break alone makes this no web address; the upper-case scheme and the
        // port are there to go through the long path as well.
        cases.push_back(
            {cDefaultIgnoreHost, ignorePath, "HTTP://example.org:80/x?" + run + "\n", false, "not a web address"});
        cases.push_back({cDefaultIgnoreHost, ignorePath, "https://" + run, false, "not a web address"});
        // The host pattern matches any host, so the decision falls to the path pattern, which must
        // give up on the long run.
        cases.push_back({".*", "/(a|a)*b", "https://example.org/" + run + "cb", true, "LinkIgnorePathPattern gave up"});
    }
    for (const Case& test : cases) {
        SCOPED_TRACE(test.ignoreHost + " " + test.ignorePath + " " + test.link.substr(0, 40));
        FCustomLinks::IgnoreHostPattern = test.ignoreHost;
        FCustomLinks::IgnorePathPattern = test.ignorePath;
        opened.clear();
        // The fixture's own log is cleared along with the counter, because the host's refusals are
        // counted from it below.
        mLog->Clear();
        mLines.emplace();
        FCustomLinks::HandleCustomURL(test.link);
        // The desktop host opens a link of a few thousand characters at most, and says so.
        const std::size_t refusedByHost = mLog->CountContaining("': only http, https and mailto");
        // A link that may open either reaches the launcher or is refused by the host for its
        // length, so the two add up to 1. For a link stopped earlier both are 0.
        EXPECT_EQ(opened.size() + refusedByHost, test.opens ? 1u : 0u);
        EXPECT_TRUE(opened.empty() || opened[0] == test.link);
        if (!test.warning.empty()) {
            EXPECT_EQ(mLines->CountContaining(test.warning), 1u);
        }
    }
    FCustomLinks::IgnorePathPattern = ignorePath;
}

TEST_F(FCustomLinksTest, ALineBreakInALinkCannotForgeALineOfTheLog) {
    core::FLog::Reset();
    core::FCoreServices::PersistentDataPath = [this] { return DataFolder().string(); };
    // Puts a mark before what goes to the file and leaves the console text alone. A line break
    // that got through from a link would begin a file line without the mark.
    core::FLog::AddUpdateLogHandler(
        "stamp", [](std::string& text, bool console) { text = (console ? "" : "(stamp) ") + text; }, false);
    core::FLog::Init("Links.txt", 0);
    const std::string forged = "\n2026-01-01 00:00:00 forged";
    // Sent before AppInitComplete, so these three links are logged once when they are held and
    // again when they are handled.
    FCustomLinks::HandleCustomURL("https://example.org/a" + forged);
    FCustomLinks::HandleCustomURL("https://example.org/a?b" + forged);
    FCustomLinks::HandleCustomURL("meridian://Items/x" + forged);
    FCustomLinks::AppInitComplete();
    const std::optional<std::string> path = core::FLog::LogFileName();
    // The log is reset before the file is read, so that what was logged has been written out; the
    // file's name is fetched beforehand.
    core::FLog::Reset();
    core::FCoreServices::PersistentDataPath = nullptr;
    ASSERT_TRUE(path);
    std::ifstream file(*path);
    std::string line;
    std::getline(file, line);
    EXPECT_EQ(line, "File: Links.txt");
    // The second line belongs to the heading and has no mark, so it is skipped before the loop.
    std::getline(file, line);
    std::size_t escaped = 0;
    while (std::getline(file, line)) {
        EXPECT_TRUE(line.starts_with("(stamp) ")) << line;
        // Looks for a backslash followed by "n", the two characters that stand in the log for the
        // real line break.
        if (line.find("\\n2026-01-01 00:00:00 forged") != std::string::npos) ++escaped;
    }
    EXPECT_EQ(escaped, 8u);  // three held, three handled, the refused web link and the item's id
}

}  // namespace
