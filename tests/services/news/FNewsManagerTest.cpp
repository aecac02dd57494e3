/*
 * Feeds news XML to the static news manager and checks the items, build notes, config values and
 * log lines that come out. One group of tests hands over a parsed document directly; the other
 * lets the manager fetch it from a loopback server through the download cache. The manager's state
 * is static, so both fixtures reset it before and after each test. A fetch needs Reset, Init and
 * an address, in that order, then an activation and enough frames for the download to end.
 */
#include "services/news/FNewsManager.h"

#include <gtest/gtest.h>

#include "app/FConfig.h"
#include "app/FVersionInfo.h"
#include "core/FConfigSystem.h"
#include "services/downloads/DownloadCacheFixture.h"
#include "services/downloads/FDownloadManager.h"
#include "services/reports/FEmail.h"
#include "ui2d/FLogLines.h"
#include "ui2d/FUtil.h"

namespace {

using game::FDownloadManager;
using game::FNewsManager;

// Loads XML text straight into the manager, so parsing and filtering are tested without a server,
// a cache or a clock.
class FNewsDocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        FNewsManager::Reset();
        // The version windows in the XML are measured against this number: with build 120, a
        // window of 100 to 119 is shut.
        game::FVersionInfo::SetCoreBuildNumber(120);
    }
    void TearDown() override {
        FNewsManager::Reset();
        game::FVersionInfo::Reset();
    }
    static void Load(const std::string& xml) {
        // The document is local and its nodes die when Load returns, so whatever the tests read
        // afterwards is what the manager kept for itself.
        pugi::xml_document document;
        // A failed ASSERT leaves only Load, not the calling test, which goes on with nothing
        // loaded and fails at its own checks.
        ASSERT_TRUE(document.load_string(xml.c_str()));
        FNewsManager::LoadNewsXML(document.document_element());
    }
    static std::vector<std::string> Titles() {
        std::vector<std::string> titles;
        for (int i = 0; i < FNewsManager::GetNumNewsItems(); ++i) titles.push_back(FNewsManager::GetNewsItem(i)->Title);
        return titles;
    }
};

TEST_F(FNewsDocumentTest, BuildNotesAloneLeaveNoNews) {
    // An index past the end gives null, here with nothing loaded yet.
    EXPECT_EQ(FNewsManager::GetNewsItem(0), nullptr);
    Load(
        "<Root><BuildNotes><B BuildNumber='3' DateTime='2026-01-02T03:04:05Z'>Fixed <i>it</i></B>"
        "<B BuildNumber='9'>Later</B></BuildNotes></Root>");
    EXPECT_EQ(FNewsManager::GetNumNewsItems(), 0);
    // With no items the highest ID is -1, below any ID used here.
    EXPECT_EQ(FNewsManager::GetMaxNewsItemID(), -1);
    ASSERT_EQ(FNewsManager::BuildNotes().size(), 2u);
    EXPECT_EQ(FNewsManager::GetHighestBuildNumber(), 9);
    // Build 9 comes before build 3, the reverse of the XML, so index 1 is the first note of the
    // document. Its text joins the pieces around the nested tag: "Fixed " and "it".
    EXPECT_EQ(FNewsManager::BuildNotes()[1].Text, "Fixed it");
    EXPECT_EQ(FNewsManager::BuildNotes()[1].DateTime,
              core::FDateTime::FromCivil(2026, 1, 2, 3, 4, 5, 0, core::FDateTimeKind::Utc));
    // The note for build 9 has no DateTime and gets the minimum value instead of being dropped.
    EXPECT_EQ(FNewsManager::BuildNotes()[0].DateTime, core::FDateTime::MinValue());
}

TEST_F(FNewsDocumentTest, ItemsGoNewestFirstAndEqualIdsKeepTheirOrder) {
    Load(
        "<Root><news><I ID='3' Title='three'/><I ID='7' Title='seven' Popup='TRUE'/><I ID='5' Title='five a'/>"
        "<I ID='5' Title='five b'/><I ID='x' Title='none'/><I ID='9'/></news></Root>");
    // The IDs 3, 7, 5, 5, x and 9 come out as 7, 5, 5, 3, x. The two fives stay in document order,
    // the unreadable ID goes last, and item 9 is dropped because it has no title. That is also why
    // the highest ID is 7. The lower-case section name is accepted too.
    EXPECT_EQ(Titles(), (std::vector<std::string>{"seven", "five a", "five b", "three", "none"}));
    EXPECT_EQ(FNewsManager::GetMaxNewsItemID(), 7);
    int unseen = 0;
    bool popup = false;
    FNewsManager::GetUnseenNewsItemData(5, unseen, popup);
    // Only IDs above the given one count as unseen: of 7, 5, 5 and 3, just 7 lies above 5, and its
    // Popup flag is the one reported.
    EXPECT_EQ(unseen, 1);
    EXPECT_TRUE(popup);
    FNewsManager::GetUnseenNewsItemData(6, unseen, popup);
    // The second call again gives 1, not 2, so the count is set afresh and not added to what the
    // variable held.
    EXPECT_EQ(unseen, 1);
}

TEST_F(FNewsDocumentTest, FiltersPassMissingAttributesAndTestThePresentOnes) {
    FLogLines lines;
    Load(
        "<Root><News>"
        "<I ID='1' Title='both' Platform='ios; Play '/>"
        "<I ID='2' Title='ios only' Platform='ios'/>"
        "<I ID='3' Title='empty platform' Platform=''/>"
        "<I ID='4' Title='window shut' MinVersion='100' MaxVersion='119'/>"
        "<I ID='5' Title='bad min' MinVersion='soon'/>"
        "<I ID='6' Title='other variant' BuildVariant='china'/>"
        "<I ID='7' Title='branch' Branch='UNSET'/>"
        "</News><News Platform='ios'><I ID='8' Title='hidden section'/></News></Root>");
    // Items 7, 5, 3 and 1 remain. The platform list is split at semicolons and trimmed, so "ios;
    // Play " passes where "ios" alone does not. An empty platform filters nothing, and an
    // unreadable MinVersion is logged and then ignored. Item 8 passes by itself but goes with its
    // section, whose platform does not match.
    EXPECT_EQ(Titles(), (std::vector<std::string>{"branch", "bad min", "empty platform", "both"}));
    EXPECT_EQ(lines.CountContaining("could not parse minVersion: soon"), 1u);
}

TEST_F(FNewsDocumentTest, ALanguageChildReplacesTheTextsAndAnEmptyTitleDropsTheItem) {
    Load(
        "<Root><News><I ID='1' Title='old' URL='u'><T Language='en' Title='new' Description='d'/></I>"
        "<I ID='2' Title='kept'><T Language='de' Title='neu'/></I>"
        "<I ID='3' Title='gone'><T Language='en' Description='no title'/></I></News></Root>");
    // Item 2 has only a German child, which is not used, so its own title stays. Item 3 has an
    // English child without a title; that clears the title, and an item without one is dropped.
    EXPECT_EQ(Titles(), (std::vector<std::string>{"kept", "new"}));
    // Unlike a missing title, a URL missing from the language child leaves the item's own in
    // place.
    EXPECT_EQ(FNewsManager::GetNewsItem(1)->URL, "u");
    EXPECT_EQ(FNewsManager::GetNewsItem(1)->Description, "d");
}

TEST_F(FNewsDocumentTest, ConfigLinesAreAppliedBareOrWithTheirValue) {
    // The members must be registered before the load, since a config line is matched to them by
    // name.
    core::FConfigSystem::AddClass(game::FConfig::ConfigMembers());
    FLogLines lines;
    Load(
        "<Root><Configs><C Name='PreloadAllBundles'/><C Name='BundleDownloadTimeout' Value='0'/><C Value='1'/>"
        "</Configs></Root>");
    // A name without a value switches a boolean on.
    EXPECT_TRUE(core::FConfigCore::PreloadAllBundles);
    EXPECT_EQ(core::FConfigCore::BundleDownloadTimeout, 0);
    EXPECT_EQ(lines.CountContaining("config from news: PreloadAllBundles"), 1u);
    EXPECT_EQ(lines.CountContaining("config from news: BundleDownloadTimeout=0"), 1u);
    core::FConfigSystem::Clear();
    // The config values are static and outlive the test; without this, later tests would start
    // with bundles preloaded and a timeout of 0.
    game::FConfig::ResetDefaults();
}

TEST_F(FNewsDocumentTest, WhatTheNewsSaysStaysOnItsLineOfTheLog) {
    core::FConfigSystem::AddClass(game::FConfig::ConfigMembers());
    FLogLines lines;
    // The character references become real control characters in the parsed values: 10 is a line
    // feed, 13 a carriage return, and 27, hexadecimal 1b, an escape.
    Load(
        "<Root><Configs><C Name='BundleDownloadTimeout' Value='7&#10;[Error] forged'/>"
        "<C Name='Odd&#27;Key' Value='1'/></Configs>"
        "<news><I ID='1' Title='t' MinVersion='x&#13;forged'/></news></Root>");
    EXPECT_EQ(lines.CountContaining("config from news: BundleDownloadTimeout=7\\n[Error] forged"), 1u);
    EXPECT_EQ(lines.CountContaining("config from news refused: Odd\\x1bKey is not"), 1u);
    EXPECT_EQ(lines.CountContaining("could not parse minVersion: x\\rforged"), 1u);
    // Each control character is written out as visible text, so one message stays one line,
    // whatever the value holds.
    EXPECT_EQ(lines.CountContaining("\n"), 0u);
    core::FConfigSystem::Clear();
    game::FConfig::ResetDefaults();
}

TEST_F(FNewsDocumentTest, ANewsFileSetsOnlyTheBundleSwitchesAndCannotRedirectReports) {
    core::FConfigSystem::AddClass(game::FConfig::ConfigMembers());
    core::FConfigSystem::AddClass(game::FEmail::ConfigMembers());
    // The values are noted before the load and compared afterwards, so the test holds whatever the
    // defaults are.
    const std::string host = game::FEmail::SmtpHost, user = game::FEmail::SmtpUserName;
    const std::string sender = game::FEmail::SenderEmail, recipient = game::FConfig::BugReportEmail;
    FLogLines lines;
    const std::string news =
        "<Root><Configs>"
        "<C Name='SmtpHost' Value='relay.attacker.test'/><C Name='SmtpUserName' Value='thief'/>"
        "<C Name='SenderEmail' Value='a@attacker.test'/><C Name='BugReportEmail' Value='b@attacker.test'/>"
        "<C Name='-BugButtonOpensForum'/><C Name='ServerChosenValue' Value='1'/>"
        // A name that carries its own value, and a value that carries a line of its own.
        "<C Name='SmtpHost=inline.attacker.test'/>"
        "<C Name='BundleDownloadTimeout' Value='7&#10;BugReportEmail=c@attacker.test'/>"
        "</Configs></Root>";
    Load(news);
    // The same news is loaded twice, yet each refusal below must be logged once.
    Load(news);
    EXPECT_EQ(game::FEmail::SmtpHost, host);
    EXPECT_EQ(game::FEmail::SmtpUserName, user);
    EXPECT_EQ(game::FEmail::SenderEmail, sender);
    EXPECT_EQ(game::FConfig::BugReportEmail, recipient);
    // A leading minus would switch the boolean off. The line is refused, and the log gives the
    // name without the minus.
    EXPECT_TRUE(game::FConfig::BugButtonOpensForum);
    EXPECT_FALSE(core::FConfigSystem::GetString("ServerChosenValue")) << "no custom value either";
    // The number is read up to the line break, and the text behind it is not taken as a second
    // setting.
    EXPECT_EQ(core::FConfigCore::BundleDownloadTimeout, 7);
    // The space after the key ends the name, so a refusal of a longer name that merely begins
    // alike is not counted.
    for (const char* key :
         {"SmtpHost", "SmtpUserName", "SenderEmail", "BugReportEmail", "BugButtonOpensForum", "ServerChosenValue"})
        EXPECT_EQ(lines.CountContaining(std::string("config from news refused: ") + key + " "), 1u) << key;
    core::FConfigSystem::Clear();
    game::FConfig::ResetDefaults();
}

/// The news file on a loopback server, fetched through the download cache on a clock the test turns.
class FNewsFeedTest : public testing_support::DownloadCacheFixture {
protected:
    // The base comes first because it provides the server address and the files used below.
    void SetUp() override {
        DownloadCacheFixture::SetUp();
        FNewsManager::Reset();
        FNewsManager::Init();
        FNewsManager::mServerNewsFileName = Url("/news.xml");
        mFiles.Write("news.xml", "<Root><News><I ID='1' Title='first'/></News></Root>");
    }
    void TearDown() override {
        FNewsManager::Reset();
        DownloadCacheFixture::TearDown();
    }
    // When the activation starts no download, nothing is in flight and the wait ends at once, so
    // this serves for cached news too. The extra frames leave time for what follows the end of a
    // download.
    void BecomeActiveAndSettle() {
        FNewsManager::DidBecomeActive();
        ASSERT_TRUE(StepUntil([] { return FNewsManager::DownloadInFlight() == nullptr; }));
        StepFrames(2);
    }
    // Counts requests in the server's own log, so the count survives a reset of the manager.
    std::size_t Fetches() const {
        const std::string log = Requests();
        std::size_t count = 0;
        for (std::size_t at = log.find("GET /news.xml"); at != std::string::npos;
             at = log.find("GET /news.xml", at + 1))
            ++count;
        return count;
    }
};

TEST_F(FNewsFeedTest, NewsIsCachedAndNotAskedForAgainWithinFiveMinutes) {
    BecomeActiveAndSettle();
    ASSERT_NE(FNewsManager::GetNewsItem(0), nullptr);
    EXPECT_EQ(FNewsManager::GetNewsItem(0)->Title, "first");
    EXPECT_TRUE(FDownloadManager::IsInCache(Url("/news.xml")));

    mFiles.Write("news.xml", "<Root><News><I ID='2' Title='second'/></News></Root>");
    // The reset forgets the items but not the cache, so the next title shows where the news came
    // from: "first" from the cache, "second" from the server.
    FNewsManager::Reset();
    FNewsManager::Init();
    FNewsManager::mServerNewsFileName = Url("/news.xml");
    Advance(100);
    BecomeActiveAndSettle();
    EXPECT_EQ(Fetches(), 1u);
    ASSERT_NE(FNewsManager::GetNewsItem(0), nullptr);
    EXPECT_EQ(FNewsManager::GetNewsItem(0)->Title, "first");

    // 100 and 200 make 300 seconds, the full five minutes, after which the cached copy no longer
    // suffices.
    Advance(200);
    BecomeActiveAndSettle();
    EXPECT_EQ(Fetches(), 2u);
    ASSERT_NE(FNewsManager::GetNewsItem(0), nullptr);
    EXPECT_EQ(FNewsManager::GetNewsItem(0)->Title, "second");
}

TEST_F(FNewsFeedTest, AMalformedDownloadIsNotCachedAndAMalformedCacheIsDropped) {
    FLogLines lines;
    mFiles.Write("news.xml", "<Root><News>");
    BecomeActiveAndSettle();
    EXPECT_EQ(lines.CountContaining("Error parsing downloaded news file (not caching): "), 1u);
    EXPECT_FALSE(FDownloadManager::IsInCache(Url("/news.xml")));

    const std::string bytes = "<broken";
    // Puts unreadable bytes into the cache directly, since a malformed download would never get
    // there.
    FDownloadManager::SaveToCache(Url("/news.xml"), {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()},
                                  -1.0f);
    // The path is taken now, because the entry is gone after the activation.
    const std::string file = FDownloadManager::GetCacheEntry(Url("/news.xml"))->FullFilename();
    mFiles.Write("news.xml", "<Root><News><I ID='3' Title='mended'/></News></Root>");
    BecomeActiveAndSettle();
    EXPECT_EQ(lines.CountContaining("Error parsing cached new file entry (invalidating): "), 1u);
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(FDownloadManager::IsInCache(Url("/news.xml")));
    // The only request is the one from the first activation. Dropping the bad entry does not fetch
    // in its place, so "mended" is not seen yet.
    EXPECT_EQ(Fetches(), 1u);
    EXPECT_EQ(FNewsManager::GetNewsItem(0), nullptr);
}

TEST_F(FNewsFeedTest, AFailedDownloadIsSilentAndForgotten) {
    for (const char* path : {"/missing", "/cut", "/stall", "/malformed"}) {
        SCOPED_TRACE(path);
        FNewsManager::mServerNewsFileName = Url(path);
        BecomeActiveAndSettle();
        EXPECT_FALSE(FDownloadManager::IsInCache(Url(path)));
        EXPECT_EQ(FNewsManager::GetNumNewsItems(), 0);
    }
}

TEST_F(FNewsFeedTest, NothingIsFetchedBeforeInitOrWithoutAnAddress) {
    FNewsManager::Reset();
    FNewsManager::DidBecomeActive();
    FNewsManager::Init();
    FNewsManager::mServerNewsFileName.clear();
    FNewsManager::DidBecomeActive();
    // Gives a request started by mistake time to reach the server's log before it is counted.
    StepFrames(5);
    EXPECT_EQ(Fetches(), 0u);
}

}  // namespace
