#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <thread>

#include "core/FConfigCore.h"
#include "core/FCoreUtil.h"
#include "engine/resources/EngineLoaders.h"
#include "engine/resources/TextAsset.h"
#include "services/assets/FAssetBundle.h"
#include "services/assets/FAssetBundleManager.h"
#include "services/assets/FAssetPreloader.h"
#include "services/downloads/FDownloadRequestManager.h"
#include "services/relay/FKilnServices.h"
#include "support/NetFixture.h"
#include "support/ZipFiles.h"
#include "ui2d/FLogLines.h"
#include "ui2d/FUtil.h"

namespace {

using game::FAssetBundleManager;
using States = FAssetBundleManager::States;

/// A content server on loopback serving bundles at root/Android/<sha1>/<name>, and a bundle list naming them.
class FAssetBundleDownloadsTest : public testing_support::NetFixture {
protected:
    void SetUp() override {
        NetFixture::SetUp();
        engine::RegisterEngineLoaders();
        ui2d::FUtil::SetPersistentDataPathStem({});
        core::FConfigCore::ResetDefaults();
        core::FConfigCore::AssetBundleRootURL = Url("/");
        FAssetBundleManager::Reset();
        game::FAssetPreloader::Reset();
        game::FKilnServices::Init();
        mLines.emplace();
    }
    void TearDown() override {
        mLines.reset();
        game::FDownloadRequestManager::Reset();
        game::FAssetPreloader::Reset();
        FAssetBundleManager::Reset();
        game::FKilnServices::Shutdown();
        core::FConfigCore::ResetDefaults();
        NetFixture::TearDown();
    }

    struct Bundle {
        std::string name;
        std::string bytes;
        std::string sha1;
        int phase = 0;
    };
    /// A zip bundle holding one text, served under its SHA-1 (or under `servedBytes` instead when given).
    Bundle MakeBundle(const std::string& name, const std::string& text, int phase = 0) {
        const auto file = mFolder.Path() / (name + ".zip");
        testing_support::WriteZip(file, {{"assets/data/" + name + ".txt", text}});
        std::ifstream in(file, std::ios::binary);
        Bundle bundle{name, {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}, "", phase};
        bundle.sha1 = core::FCoreUtil::HexString(core::FCoreUtil::SHA1Hash(
            std::span(reinterpret_cast<const std::uint8_t*>(bundle.bytes.data()), bundle.bytes.size())));
        Serve(bundle, bundle.bytes);
        return bundle;
    }
    void Serve(const Bundle& bundle, const std::string& bytes) {
        mFiles.Write("Android/" + bundle.sha1 + "/" + bundle.name, bytes);
    }
    void WriteList(const std::vector<Bundle>& bundles) {
        std::string list = "<Bundles>";
        for (const Bundle& bundle : bundles)
            list += "<B Name='" + bundle.name + "' SHA1='" + bundle.sha1 + "' Size='" +
                    std::to_string(bundle.bytes.size()) + "' Phase='" + std::to_string(bundle.phase) +
                    "'><A p='assets/data/" + bundle.name + ".txt'/></B>";
        WriteAsset("Data/Bundles.xml", list + "</Bundles>");
    }
    /// Runs the foreground phase until it is done or waits for a retry.
    void RunForeground() {
        mInit = FAssetBundleManager::StartInit("Data/Bundles", nullptr);
        ASSERT_TRUE(StepUntil([] {
            const States state = FAssetBundleManager::DownloadState();
            return state == States::ErrorDownloading || FAssetBundleManager::State().backgroundDownloadMode;
        }));
    }
    std::string CacheFile(const std::string& name) const {
        return ui2d::FUtil::PersistentDataPath() + "/AssetBundleCache/" + name;
    }
    std::string Asset(const std::string& name) {
        auto text = FAssetBundleManager::Get<engine::TextAsset>("Data/" + name, engine::ResourceKind::Text);
        return text ? std::string(text->Text()) : "<none>";
    }
    std::size_t Downloads(const Bundle& bundle) const {
        const std::string log = Requests();
        const std::string line = "GET /Android/" + bundle.sha1 + "/" + bundle.name;
        std::size_t count = 0;
        for (auto at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++count;
        return count;
    }
    /// Forgets the catalogue, as a new run of the game would, keeping the cache on disk.
    void Restart() {
        game::FDownloadRequestManager::Reset();
        FAssetBundleManager::Reset();
        StepFrames(2);
    }

    std::optional<FLogLines> mLines;
    engine::TaskHandle mInit;
};

TEST_F(FAssetBundleDownloadsTest, BundlesAreDownloadedVerifiedOpenedAndReusedFromTheCache) {
    const Bundle first = MakeBundle("first", "one");
    const Bundle later = MakeBundle("later", "two", 1);
    WriteList({first, later});
    RunForeground();
    EXPECT_EQ(Asset("first"), "one");
    ASSERT_TRUE(StepUntil([] { return FAssetBundleManager::IsFinishedDownloading(); }));
    EXPECT_EQ(Asset("later"), "two");
    EXPECT_TRUE(FAssetBundleManager::CanStartMap("anything"));
    std::ifstream hash(CacheFile("first") + ".hash", std::ios::binary);
    const std::string raw{std::istreambuf_iterator<char>(hash), std::istreambuf_iterator<char>()};
    EXPECT_EQ(core::FCoreUtil::HexString(std::span(reinterpret_cast<const std::uint8_t*>(raw.data()), raw.size())),
              first.sha1);

    Restart();
    RunForeground();
    EXPECT_EQ(Asset("first"), "one");
    EXPECT_EQ(Downloads(first), 1u);
}

// Time enough for a worker to hash a small bundle many times over.
constexpr int cFramesWithoutHost = 150;

TEST_F(FAssetBundleDownloadsTest, HashingWaitsForTheServicesHostToReportItsWorkDone) {
    const Bundle first = MakeBundle("first", "one");
    WriteList({first});
    // Without the host nobody runs the work queue's completions: the cache check cannot end.
    game::FKilnServices::Instance()->Go().Destroy();
    StepFrames(1);
    std::vector<std::string> events;
    mInit = FAssetBundleManager::StartInit("Data/Bundles", [&](const FAssetBundleManager::FAssetBundleEvent& event) {
        events.push_back(event.clientActionName);
    });
    for (int frame = 0; frame < cFramesWithoutHost; ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        StepFrames();
    }
    EXPECT_EQ(events, std::vector<std::string>{"ABPreloadBegin"});

    // A host made later runs the completion that waited, and the phase goes on.
    game::FKilnServices::Init();
    ASSERT_TRUE(StepUntil([] { return FAssetBundleManager::State().backgroundDownloadMode; }));
    EXPECT_EQ(events.at(1), "ABPreloadEnd");
    EXPECT_EQ(Asset("first"), "one");
}

TEST_F(FAssetBundleDownloadsTest, EventsCarryThePhaseBytesOfTheirKind) {
    const Bundle first = MakeBundle("first", "one");
    const Bundle middle = MakeBundle("middle", "two", 1);
    const Bundle last = MakeBundle("last", "three", -1);
    WriteList({first, middle, last});
    std::vector<FAssetBundleManager::FAssetBundleEvent> events;
    mInit = FAssetBundleManager::StartInit(
        "Data/Bundles", [&](const FAssetBundleManager::FAssetBundleEvent& event) { events.push_back(event); });
    ASSERT_TRUE(StepUntil([] { return FAssetBundleManager::IsFinishedDownloading(); }));
    const auto bytes = [&](const std::string& name, int phase) -> std::optional<std::int64_t> {
        for (const auto& event : events)
            if (event.clientActionName == name && event.phase == phase) return event.phaseBytes;
        ADD_FAILURE() << "no " << name << " for phase " << phase;
        return std::nullopt;
    };
    const auto size = [](const Bundle& bundle) { return static_cast<std::int64_t>(bundle.bytes.size()); };
    EXPECT_EQ(bytes("ABPreloadBegin", 0), std::nullopt);
    EXPECT_EQ(bytes("ABPreloadEnd", 0), size(first));
    // The last phase's own bytes, where a bundle's events count everything the background has to fetch.
    EXPECT_EQ(bytes("ABLoadBegin", -1), size(last));
    EXPECT_EQ(bytes("ABLoadEnd", -1), size(last));
    EXPECT_EQ(bytes("ABDownloadRequestStart", -1), size(middle) + size(last));
    EXPECT_EQ(bytes("ABLoadBegin", 1), size(middle));
}

TEST_F(FAssetBundleDownloadsTest, ACorruptCacheFileIsDownloadedAgain) {
    const Bundle first = MakeBundle("first", "one");
    WriteList({first});
    std::filesystem::create_directories(std::filesystem::path(CacheFile("first")).parent_path());
    std::ofstream(CacheFile("first")) << "corrupt";
    RunForeground();
    EXPECT_EQ(mLines->CountContaining("was in cache, but had sha1"), 1u);
    EXPECT_EQ(Asset("first"), "one");
}

TEST_F(FAssetBundleDownloadsTest, ACorruptDownloadFailsThePhaseAndIsRetriedWhenAsked) {
    const Bundle first = MakeBundle("first", "one");
    Serve(first, "not the bundle");
    WriteList({first});
    RunForeground();
    EXPECT_EQ(FAssetBundleManager::DownloadState(), States::ErrorDownloading);
    EXPECT_EQ(mLines->CountContaining("did not match the expected: " + first.sha1), 1u);
    EXPECT_EQ(FAssetBundleManager::BytesDownloaded(), 0);
    EXPECT_FALSE(std::filesystem::exists(CacheFile("first") + ".hash"));

    Serve(first, first.bytes);
    FAssetBundleManager::RetryDownload();
    ASSERT_TRUE(StepUntil([] { return FAssetBundleManager::State().backgroundDownloadMode; }));
    EXPECT_EQ(Asset("first"), "one");
    EXPECT_EQ(Downloads(first), 2u);
}

TEST_F(FAssetBundleDownloadsTest, AFailedBackgroundPhaseIsRetriedByItselfAfterTheBackOff) {
    const Bundle first = MakeBundle("first", "one");
    const Bundle later = MakeBundle("later", "two", 1);
    Serve(later, "not the bundle");
    WriteList({first, later});
    // What a receiver sees when each event arrives: its name and whether the manager was in error then.
    std::vector<std::pair<std::string, bool>> events;
    std::vector<int> phasesDone;
    FAssetBundleManager::State().onDownloadPhaseComplete = [&](int phase) { phasesDone.push_back(phase); };
    mInit = FAssetBundleManager::StartInit("Data/Bundles", [&](const FAssetBundleManager::FAssetBundleEvent& event) {
        events.emplace_back(event.clientActionName, FAssetBundleManager::IsDownloadError());
    });
    ASSERT_TRUE(StepUntil([&] {
        return std::count(events.begin(), events.end(), std::pair<std::string, bool>("ABManualRetry", true)) == 1;
    }));
    EXPECT_EQ(mLines->CountContaining("FAssetBundleManager.Load was done, but state is: ErrorDownloading"), 1u);
    EXPECT_NE(std::find(events.begin(), events.end(), std::pair<std::string, bool>("ABDownloadError", true)),
              events.end());
    EXPECT_TRUE(phasesDone.empty());

    // The retry comes after the back-off, from the cache check on, and then the phases complete.
    Serve(later, later.bytes);
    ASSERT_TRUE(StepUntil([this] { return mLines->CountContaining("Background download finished") == 1; }));
    EXPECT_TRUE(FAssetBundleManager::IsFinishedDownloading());
    EXPECT_EQ(Asset("later"), "two");
    EXPECT_EQ(Downloads(later), 2u);
    EXPECT_EQ(phasesDone, (std::vector<int>{1, -1}));
    EXPECT_EQ(FAssetBundleManager::State().downloadRetryTimeout, 1.0f);
}

TEST_F(FAssetBundleDownloadsTest, FailedTransfersFailThePhaseAndLeaveNothingTakenForGood) {
    core::FConfigCore::BundleDownloadTimeout = 2;
    engine::Net::SetStallSeconds(engine::Net::cDefaultStallSeconds);
    for (const char* route : {"missing", "cut", "stall", "malformed"}) {
        SCOPED_TRACE(route);
        Restart();
        Bundle bundle = MakeBundle(route, "text");
        std::filesystem::remove(mFiles.Path() / "Android" / bundle.sha1 / bundle.name);
        // The bad routes sit at the server's root; the list's root points there for this bundle.
        core::FConfigCore::AssetBundleRootURL = Url("/" + std::string(route) + "?");
        WriteList({bundle});
        std::filesystem::create_directories(std::filesystem::path(CacheFile(route)).parent_path());
        // An old hash file that vouches for the bundle must not vouch for what the cut download leaves.
        const core::FBytes expected = *core::FCoreUtil::BytesFromHexString(bundle.sha1);
        std::ofstream(CacheFile(route) + ".hash", std::ios::binary)
            .write(reinterpret_cast<const char*>(expected.data()), static_cast<std::streamsize>(expected.size()));
        RunForeground();
        EXPECT_EQ(FAssetBundleManager::DownloadState(), States::ErrorDownloading);
        Restart();
        RunForeground();
        EXPECT_EQ(FAssetBundleManager::DownloadState(), States::ErrorDownloading);
        EXPECT_EQ(Asset(route), "<none>");
    }
}

TEST_F(FAssetBundleDownloadsTest, ADownloadPastItsListedSizeOrTheDeadlineFailsThePhaseAndLeavesNoFile) {
    // Only the size and the deadline may end these, not the stall checks.
    engine::Net::SetStallSeconds(engine::Net::cDefaultStallSeconds);
    engine::Net::SetDeadlineSeconds(cShortDeadlineSeconds);
    for (const char* route : {"flood", "drip"}) {
        SCOPED_TRACE(route);
        Restart();
        const Bundle bundle = MakeBundle(route, "text");
        core::FConfigCore::AssetBundleRootURL = Url("/" + std::string(route) + "?");
        WriteList({bundle});
        std::vector<std::string> errors;
        mInit =
            FAssetBundleManager::StartInit("Data/Bundles", [&](const FAssetBundleManager::FAssetBundleEvent& event) {
                if (event.clientActionName == "ABDownloadError") errors.push_back(event.requestErrorMessage);
            });
        ASSERT_TRUE(StepUntil([] { return FAssetBundleManager::DownloadState() == States::ErrorDownloading; }));
        const std::string expected = route == std::string("flood")
                                         ? "the reply is longer than " + std::to_string(bundle.bytes.size()) + " bytes"
                                         : "no complete reply within 2 s";
        EXPECT_EQ(errors, std::vector<std::string>{expected});
        EXPECT_EQ(mLines->CountContaining(expected), 1u);
        EXPECT_FALSE(std::filesystem::exists(CacheFile(route)));
        EXPECT_FALSE(std::filesystem::exists(CacheFile(route) + ".hash"));
        EXPECT_EQ(FAssetBundleManager::BytesDownloaded(), 0);
    }
}

TEST_F(FAssetBundleDownloadsTest, BadListEntriesAreSkippedOneByOne) {
    const Bundle good = MakeBundle("good", "g");
    WriteAsset("Data/Bundles.xml",
               "<Bundles><B SHA1='00' Size='1'/><B Name='../evil' SHA1='00' Size='1'/>"
               "<B Name='x' SHA1='zz' Size='1'/><B Name='y' SHA1='00' Size='-1'/>"
               "<B Name='two&#10;lines' SHA1='00' Size='1'/><B Name='z' SHA1='0&#10;0' Size='1'/>"
               "<B Name='good' SHA1='" +
                   good.sha1 + "' Size='" + std::to_string(good.bytes.size()) +
                   "' Phase='0'/><B Name='good' SHA1='00' Size='1'/></Bundles>");
    RunForeground();
    EXPECT_EQ(FAssetBundleManager::BundleEntries().size(), 1u);
    EXPECT_EQ(mLines->CountContaining("No bundle name"), 1u);
    EXPECT_EQ(mLines->CountContaining("not a plain file name: ../evil"), 1u);
    EXPECT_EQ(mLines->CountContaining("zz was not a valid sha1"), 1u);
    // What the list says stays on its line of the log.
    EXPECT_EQ(mLines->CountContaining("not a plain file name: two\\nlines"), 1u);
    EXPECT_EQ(mLines->CountContaining("0\\n0 was not a valid sha1"), 1u);
    EXPECT_EQ(mLines->CountContaining("Asset bundle y did not have a valid size"), 1u);
    EXPECT_EQ(mLines->CountContaining("Duplicate bundle name: good"), 1u);
    EXPECT_EQ(FAssetBundleManager::BundleEntries()[0]->Url, Url("/") + "Android/" + good.sha1 + "/good");
}

TEST_F(FAssetBundleDownloadsTest, WithoutAListEverythingCountsAsFinished) {
    FAssetBundleManager::StartInit("Data/Bundles", nullptr);
    EXPECT_TRUE(FAssetBundleManager::IsFinishedDownloading());
    EXPECT_EQ(mLines->CountContaining("Asset bundle xml:  not found."), 1u);
}

TEST_F(FAssetBundleDownloadsTest, QueuedPreloadsOpenDirectlyWhileOnDemandLoadingIsOff) {
    const Bundle first = MakeBundle("first", "one");
    WriteList({first});
    RunForeground();
    Restart();
    core::FConfigCore::QueuePreloadAssetBundle = true;
    core::FConfigCore::AssetJITPreload = false;
    RunForeground();
    EXPECT_TRUE(FAssetBundleManager::State().backgroundDownloadMode);
    EXPECT_NE(FAssetBundleManager::GetBundle("first"), nullptr);
}

}  // namespace
