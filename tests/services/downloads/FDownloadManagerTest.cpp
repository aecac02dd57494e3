/*
 * Checks a download cache made of one file per address and an XML database that describes them.
 * Store writes a record directly, while Fetch runs a whole download against the loopback server
 * and reports how it ended. Calling Init a second time acts as a restart: it reads the database
 * back from disk and drops records that are expired, lack their file or name a file outside the
 * folder. Time moves only through Advance, so expiry does not depend on how long a test runs.
 */
#include "services/downloads/FDownloadManager.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/FConfigCore.h"

#include "services/downloads/DownloadCacheFixture.h"
#include "services/downloads/FDownloadEntry.h"
#include "ui2d/FLogLines.h"
#include "ui2d/FUtil.h"

namespace {

using game::FDownloadCacheEntry;
using game::FDownloadEntry;
using game::FDownloadManager;

class FDownloadManagerTest : public testing_support::DownloadCacheFixture {
protected:
    /// How one download ended: the error it failed with, or none.
    struct Outcome {
        // Set by both callbacks, so that waiting on it ends for a success and for a failure alike.
        bool ended = false;
        // Stays empty unless the failure callback ran, just as bytes stays empty unless the
        // success callback did. Comparing either with a string therefore also checks which
        // callback was called.
        std::optional<std::string> error;
        std::optional<std::string> bytes;
    };
    // Starts a download and runs frames until one of its callbacks has filled the outcome. The
    // callbacks hold a reference to the local outcome, so the wait must come before the return.
    Outcome Fetch(const std::string& url, bool loadFromCache, bool allowStore = true, float ttl = -1.0f) {
        Outcome outcome;
        FDownloadEntry* entry = FDownloadManager::DownloadURL(url, true, loadFromCache, ttl);
        // The handlers are attached after DownloadURL has returned, so the answer must come in a
        // later frame, even when it is read from the cache.
        entry->AddSucceeded(this, [&outcome, allowStore](FDownloadEntry& done) {
            outcome.ended = true;
            outcome.bytes = done.Bytes();
            // The returned value tells the manager whether it may store the bytes; false delivers
            // them to the caller and caches nothing.
            return allowStore;
        });
        entry->AddFailed(this, [&outcome](FDownloadEntry&, const std::string& error) {
            outcome.ended = true;
            outcome.error = error;
        });
        EXPECT_TRUE(StepUntil([&] { return outcome.ended; }));
        // The callback runs before the manager has its answer about storing, so further frames
        // pass before a test looks at the cache.
        StepFrames(2);
        return outcome;
    }
    static std::string Read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Counts what lies in the folder whatever its name, so a partly written file left by a failed
    // download would show up too.
    static std::size_t CacheFileCount() {
        std::size_t count = 0;
        for ([[maybe_unused]] const auto& file :
             std::filesystem::directory_iterator(FDownloadManager::CacheDirectory()))
            ++count;
        return count;
    }
    void Store(const std::string& url, const std::string& bytes, float ttl) {
        FDownloadManager::SaveToCache(url, {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, ttl);
    }
};

TEST_F(FDownloadManagerTest, TheDatabaseKeepsWindowsFileTimesAndShortTtls) {
    // 1.5 has an exact float form, so it is written as "1.5" and compares equal after the trip
    // through text.
    Store("https://a.invalid/news", "n", 1.5f);
    Store("https://a.invalid/forever", "f", -1.0f);
    const std::string database = Read(FDownloadManager::DatabaseFilename());
    EXPECT_NE(database.find("<?xml version=\"1.0\"?>"), std::string::npos);
    EXPECT_NE(database.find("TTL=\"1.5\""), std::string::npos);
    EXPECT_NE(database.find("TTL=\"-1\""), std::string::npos);
    EXPECT_NE(database.find("Created=\"" + FDownloadCacheEntry::ToFileTime(mNow) + "\""), std::string::npos);
    // Windows file times count from the start of 1601, so that date is written as 0.
    EXPECT_EQ(FDownloadCacheEntry::ToFileTime(core::FDateTime::FromCivil(1601, 1, 1)), "0");

    // Reads the database back from disk, so the checks below test what was written and not what
    // was still in memory.
    FDownloadManager::Init();
    ASSERT_TRUE(FDownloadManager::IsInCache("https://a.invalid/news"));
    EXPECT_EQ(FDownloadManager::GetCacheEntry("https://a.invalid/news")->TTL, 1.5f);
    EXPECT_EQ(FDownloadManager::GetCacheEntry("https://a.invalid/news")->Created, mNow);
}

TEST_F(FDownloadManagerTest, RecordsExpireAfterTheirTtlExceptNegativeOnes) {
    Store("zero", "z", 0.0f);
    Store("never", "n", -1.0f);
    // A TTL of 0 is still valid at the instant of storing, as no time has passed, and is expired
    // one millisecond later.
    EXPECT_FALSE(FDownloadManager::GetCacheEntry("zero")->IsExpired());
    Advance(0.001);
    EXPECT_TRUE(FDownloadManager::GetCacheEntry("zero")->IsExpired());
    // A billion seconds is over 31 years, and a negative TTL still does not expire.
    Advance(1e9);
    EXPECT_FALSE(FDownloadManager::GetCacheEntry("never")->IsExpired());
    // The file's path is taken before Init, because the record that knows it is gone afterwards.
    const std::string zeroFile = FDownloadManager::GetCacheEntry("zero")->FullFilename();
    FDownloadManager::Init();
    EXPECT_FALSE(FDownloadManager::IsInCache("zero"));
    EXPECT_FALSE(std::filesystem::exists(zeroFile));
    EXPECT_TRUE(FDownloadManager::IsInCache("never"));
}

TEST_F(FDownloadManagerTest, StoringAgainReusesTheFileAndMovesCreatedOn) {
    Store("u", "one", -1.0f);
    // A copy, so that the second store cannot change the values it is compared with.
    const FDownloadCacheEntry first = *FDownloadManager::GetCacheEntry("u");
    // The name has the text form of a GUID: 32 hex digits and 4 dashes make 36 characters, with
    // the first dash at index 8.
    EXPECT_EQ(first.Filename.size(), 36u);
    EXPECT_EQ(first.Filename[8], '-');
    Advance(10);
    Store("u", "two", -1.0f);
    EXPECT_EQ(FDownloadManager::GetCacheEntry("u")->Filename, first.Filename);
    EXPECT_GT(FDownloadManager::GetCacheEntry("u")->Created.Ticks, first.Created.Ticks);
    EXPECT_EQ(Read(first.FullFilename()), "two");
}

TEST_F(FDownloadManagerTest, ARecordWithoutItsFileIsPurgedAtTheNextInit) {
    FLogLines lines;
    Store("u", "x", -1.0f);
    // Removes the file but leaves the record in the database on disk, which is the mismatch that
    // the next Init has to clear up.
    FDownloadManager::RemoveCacheEntry("u");
    EXPECT_NE(Read(FDownloadManager::DatabaseFilename()).find("OriginalURL=\"u\""), std::string::npos);
    FDownloadManager::Init();
    EXPECT_EQ(lines.CountContaining("' in download cache db for 'u' but was not found, purging from db"), 1u);
    EXPECT_EQ(Read(FDownloadManager::DatabaseFilename()).find("OriginalURL=\"u\""), std::string::npos);
}

TEST_F(FDownloadManagerTest, FileNamesThatLeaveTheCacheFolderAreRefusedAndNothingOutsideIsDeleted) {
    FLogLines lines;
    const std::filesystem::path outside = mFolder.Write("victim", "keep me");
    const std::string relative = "../../" + std::filesystem::relative(outside, mData.Path()).string();
    // One name climbs out with "../" and the other is an absolute path. Both records have a TTL of
    // 0 and a creation time far in the past, so if Init accepted them it would delete their files
    // as expired, as it does for ordinary records.
    std::ofstream(FDownloadManager::DatabaseFilename())
        << "<DownloadCache><Entry OriginalURL='a' Filename='" << relative
        << "' LastAccess='0' Created='0' TTL='0'/><Entry OriginalURL='b' Filename='" << outside.string()
        << "' LastAccess='0' Created='0' TTL='0'/></DownloadCache>";
    FDownloadManager::Init();
    EXPECT_FALSE(FDownloadManager::IsInCache("a"));
    EXPECT_FALSE(FDownloadManager::IsInCache("b"));
    EXPECT_EQ(lines.CountContaining("is not a plain file name"), 2u);
    EXPECT_EQ(Read(outside.string()), "keep me");
}

TEST_F(FDownloadManagerTest, ADownloadIsStoredAndThenReadFromTheCache) {
    mFiles.Write("news.xml", "<News/>");
    const Outcome fetched = Fetch(Url("/news.xml"), false);
    EXPECT_EQ(fetched.bytes, "<News/>");
    ASSERT_TRUE(FDownloadManager::IsInCache(Url("/news.xml")));
    // The served file changes between the fetches, so the old bytes can only come from the cache;
    // the request log confirms it with a single GET.
    mFiles.Write("news.xml", "<Changed/>");
    const Outcome cached = Fetch(Url("/news.xml"), true);
    EXPECT_EQ(cached.bytes, "<News/>");
    EXPECT_EQ(Requests(), "GET /news.xml\n");
}

TEST_F(FDownloadManagerTest, AnExpiredRecordIsFetchedAgain) {
    mFiles.Write("n", "one");
    Fetch(Url("/n"), false, true, 5.0f);
    Advance(6);
    mFiles.Write("n", "two");
    // The cache is allowed here, but 6 seconds have passed against a TTL of 5, so the request goes
    // to the server.
    EXPECT_EQ(Fetch(Url("/n"), true).bytes, "two");
}

TEST_F(FDownloadManagerTest, FailuresAndRefusedAnswersCacheNothing) {
    EXPECT_EQ(Fetch(Url("/missing"), false).error, "404");
    for (const char* path : {"/cut", "/stall", "/malformed"}) {
        SCOPED_TRACE(path);
        const Outcome failed = Fetch(Url(path), false);
        ASSERT_TRUE(failed.error);
        EXPECT_NE(*failed.error, "");
        EXPECT_FALSE(FDownloadManager::IsInCache(Url(path)));
    }
    mFiles.Write("n", "one");
    // The transfer succeeds and the caller gets its bytes; only the callback's false keeps them
    // out of the cache.
    EXPECT_EQ(Fetch(Url("/n"), false, false).bytes, "one");
    EXPECT_FALSE(FDownloadManager::IsInCache(Url("/n")));
    EXPECT_EQ(CacheFileCount(), 0u);
}

TEST_F(FDownloadManagerTest, AReplyPastTheBoundOrTheDeadlineFailsLoggedOnceAndCachesNothing) {
    // Only the limits may end the drip, not the stall check; they are set through their configuration keys.
    engine::Net::SetStallSeconds(engine::Net::cDefaultStallSeconds);
    core::FConfigCore::WebReplyMaxBytes(cSmallBound);
    core::FConfigCore::WebRequestDeadlineSeconds(static_cast<float>(cShortDeadlineSeconds));
    // The flood runs into the byte bound and the drip into the deadline.
    for (const char* path : {"/flood", "/drip"}) {
        SCOPED_TRACE(path);
        // A new counter for each path, so the line logged for the first cannot be counted for the
        // second.
        FLogLines lines;
        const Outcome failed = Fetch(Url(path), false);
        ASSERT_TRUE(failed.error);
        EXPECT_EQ(lines.CountContaining(Url(path) + " stopped: " + *failed.error), 1u);
        EXPECT_FALSE(FDownloadManager::IsInCache(Url(path)));
    }
    EXPECT_EQ(CacheFileCount(), 0u);
}

TEST_F(FDownloadManagerTest, AnUntrustedServerGivesNothing) {
    const auto stranger = testing_support::TestCertificate::Make(mFolder.Path(), "stranger");
    // Trusts only a certificate unrelated to the server's, so the connection is refused before a
    // reply can be used.
    engine::Net::SetTrustedRoots(stranger.cert);
    mFiles.Write("n", "one");
    const Outcome failed = Fetch(Url("/n"), false);
    EXPECT_TRUE(failed.error);
    EXPECT_FALSE(FDownloadManager::IsInCache(Url("/n")));
}

}  // namespace
