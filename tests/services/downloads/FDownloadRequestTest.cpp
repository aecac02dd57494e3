/*
 * Checks downloads that go straight into a file. A request starts as soon as it is created, gets
 * an instance id from the request manager and passes the received bytes to a file handler; the
 * manager matches success and error messages to requests by that id. Tests step frames until
 * IsDone and then read the request's fields and the file. Ids and running requests are static
 * state of the manager, which is why it is reset after each test.
 */
#include "services/downloads/FDownloadRequest.h"

#include <gtest/gtest.h>

#include <fstream>

#include "services/downloads/FDownloadHandlerFile.h"
#include "services/downloads/FDownloadRequestManager.h"
#include "support/Descriptors.h"
#include "support/NetFixture.h"
#include "ui2d/FLogLines.h"

namespace {

using game::FDownloadRequest;
using game::FDownloadRequestManager;

class FDownloadRequestTest : public testing_support::NetFixture {
protected:
    void TearDown() override {
        // Done while the base's network is still up. It also restarts the ids, which the first
        // test expects to begin at 0.
        FDownloadRequestManager::Reset();
        NetFixture::TearDown();
    }
    std::string Dest(const std::string& name) const { return (mFolder.Path() / name).string(); }
    static std::string Read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(FDownloadRequestTest, DownloadsIntoTheFileWithIdsCountingFromZero) {
    mFiles.Write("bundle", std::string(20000, 'b'));
    auto first = FDownloadRequest::Download(Url("/bundle"), Dest("one"));
    // The same address may be downloaded twice at once, as each request has its own id and its own
    // file.
    auto second = FDownloadRequest::Download(Url("/bundle"), Dest("two"));
    EXPECT_EQ(first->InstanceID, 0);
    EXPECT_EQ(second->InstanceID, 1);
    ASSERT_TRUE(StepUntil([&] { return first->IsDone() && second->IsDone(); }));
    EXPECT_TRUE(first->IsSuccess);
    EXPECT_FALSE(first->IsError);
    EXPECT_EQ(Read(Dest("one")), std::string(20000, 'b'));
    // A successful transfer leaves the response code at -1, so success has to be read from
    // IsSuccess.
    EXPECT_EQ(first->ResponseCode, -1);
}

TEST_F(FDownloadRequestTest, FailedTransfersAreErrorsWithTheEnginesText) {
    for (const char* path : {"/missing", "/cut", "/stall", "/malformed"}) {
        SCOPED_TRACE(path);
        auto request = FDownloadRequest::Download(Url(path), Dest("out"));
        ASSERT_TRUE(StepUntil([&] { return request->IsDone(); }));
        EXPECT_TRUE(request->IsError);
        EXPECT_FALSE(request->IsSuccess);
        // A missing message becomes an empty one here, so either of them fails the check.
        EXPECT_NE(request->ErrorMessage.value_or(""), "");
    }
}

TEST_F(FDownloadRequestTest, AnExistingFileIsEmptiedWhenTheTransferStarts) {
    // The default stall limit is long enough to keep the stalled transfer open until the test
    // aborts it.
    engine::Net::SetStallSeconds(engine::Net::cDefaultStallSeconds);
    std::ofstream(Dest("old")) << "old contents";
    auto request = FDownloadRequest::Download(Url("/stall"), Dest("old"));
    // No frame has been stepped yet, so the old contents are already gone when Download returns,
    // whatever becomes of the transfer.
    EXPECT_EQ(Read(Dest("old")), "");
    request->Abort();
}

TEST_F(FDownloadRequestTest, AbortingARunningRequestMarksItAbortedAndKeepsItsLastCount) {
    engine::Net::SetStallSeconds(engine::Net::cDefaultStallSeconds);
    auto request = FDownloadRequest::Download(Url("/stall"), Dest("out"));
    // Waits for some bytes first, so that the count kept after the abort is not trivially zero.
    ASSERT_TRUE(StepUntil([&] { return request->DownloadedBytes() > 0; }));
    const int received = request->DownloadedBytes();
    request->Abort();
    EXPECT_TRUE(request->IsError);
    EXPECT_EQ(request->ErrorMessage, "Request aborted");
    EXPECT_TRUE(request->WasAborted);
    // The id is given up on abort, so later messages can no longer be matched to this request.
    EXPECT_EQ(request->InstanceID, -1);
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->DownloadedBytes(), received);
}

TEST_F(FDownloadRequestTest, MisuseFailsAssertionsAndLeavesTheFirstTransferRunning) {
    FLogLines lines;
    mFiles.Write("a", "a");
    auto request = FDownloadRequest::Download(Url("/a"), Dest("a"));
    // Download has already started the request, so this second start only logs and the first
    // transfer runs on to success.
    request->Start();
    EXPECT_EQ(lines.CountContaining("Trying to start a request that's already started"), 1u);
    ASSERT_TRUE(StepUntil([&] { return request->IsDone(); }));
    EXPECT_TRUE(request->IsSuccess);
    // A finished request has no valid id left, so the abort is logged and does nothing else.
    request->Abort();
    EXPECT_EQ(lines.CountContaining("Trying to abort request with invalid instance ID"), 1u);
    // Valid JSON but an array, where an object with named fields is expected. The error message
    // below parses well and fails only because no request has the id 7.
    FDownloadRequestManager::DownloadRequestSuccessMessage("[1]");
    EXPECT_EQ(lines.CountContaining("Could not parse DownloadRequestSuccess parameters"), 1u);
    FDownloadRequestManager::DownloadRequestErrorMessage(R"({"InstanceID": 7, "Error": "x"})");
    EXPECT_EQ(lines.CountContaining("Error reported for invalid instance ID: 7"), 1u);
}

TEST_F(FDownloadRequestTest, TheHandlersProgressWaitsForALength) {
    game::FDownloadHandlerFile handler(Dest("h"));
    const std::uint8_t bytes[4] = {1, 2, 3, 4};
    EXPECT_TRUE(handler.ReceiveData(bytes));
    // Without a known length the progress is 0 and not a division by zero. Once the length is 8,
    // the 4 bytes already received count as 4 / 8 = 0.5.
    EXPECT_EQ(handler.GetProgress(), 0.0f);
    handler.ReceiveContentLength(8);
    EXPECT_EQ(handler.GetProgress(), 0.5f);
    EXPECT_EQ(handler.DownloadedBytes(), 4);
}

TEST_F(FDownloadRequestTest, TheFileBeingDownloadedIsClosedOnExec) {
    const auto before = testing_support::DescriptorsKeptAcrossExec();
    game::FDownloadHandlerFile handler(Dest("h"));
    const std::uint8_t bytes[1] = {1};
    // A byte is received so that the file is in use while the handler is still in scope. The list
    // of descriptors that survive an exec must then be the same as before.
    EXPECT_TRUE(handler.ReceiveData(bytes));
    EXPECT_EQ(testing_support::DescriptorsKeptAcrossExec(), before);
}

}  // namespace
