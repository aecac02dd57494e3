/*
 * Checks the web request object from building its parameters to its single callback. Get puts the
 * pairs into the address and Post into the body; the echo path returns what the server received,
 * so the tests compare the text that was really sent. Send moves the request to Waiting, and
 * stepping frames brings it to Success, Error, TimedOut or Canceled, after which the callback runs
 * once. The status guards against a second Send.
 */
#include "services/downloads/FWebRequest.h"

#include <gtest/gtest.h>

#include "core/FArgumentError.h"
#include "support/NetFixture.h"
#include "ui2d/FLogLines.h"

namespace {

using game::FWebRequest;
using Statuses = FWebRequest::Statuses;

class FWebRequestTest : public testing_support::NetFixture {
protected:
    /// Sends the request and runs frames until it has called back; how often it did.
    int SendAndWait(FWebRequest& request) {
        // Counted and not just flagged: the extra frames after the first call give a second,
        // unwanted one the chance to show.
        int calls = 0;
        request.Send([&calls](FWebRequest&) { ++calls; });
        EXPECT_TRUE(StepUntil([&] { return calls > 0; }));
        StepFrames(3);
        return calls;
    }
};

TEST_F(FWebRequestTest, GetWritesItsPairsEscapedAfterTheAddress) {
    // The flat list is read as key, value, key, value. The space in "a b" is sent as "+", giving
    // k=a+b&x=1.
    auto request = FWebRequest::Get(Url("/echo"), {"k", "a b", "x", "1"});
    EXPECT_EQ(SendAndWait(*request), 1);
    EXPECT_EQ(request->Status, Statuses::Success);
    EXPECT_EQ(request->ResponseString(), "GET /echo?k=a+b&x=1 HTTP/1.1");
    // Without pairs the address stays as it is, with no "?" added.
    EXPECT_EQ(FWebRequest::Get("A")->QueryUrl(), "A");
}

TEST_F(FWebRequestTest, SettingAKeyAgainReplacesItsValueInPlace) {
    auto request = FWebRequest::Post(Url("/echo"), {"a", "1", "b", "2"});
    // The key keeps its first place and only its value changes, so the body is a=3&b=2 and not
    // b=2&a=3.
    request->AddParameter("a", "3");
    EXPECT_EQ(SendAndWait(*request), 1);
    EXPECT_EQ(request->ResponseString(), "POST /echo HTTP/1.1\na=3&b=2");
}

TEST_F(FWebRequestTest, AnOddListOfPairsIsRefused) {
    // "k" has no value to go with it. The list is refused while the request is built, before
    // anything is sent.
    EXPECT_THROW(FWebRequest::Get("A", {"k"}), core::FArgumentError);
}

TEST_F(FWebRequestTest, FailuresEndInErrorWithTheLoadersText) {
    for (const char* path : {"/missing", "/cut", "/malformed"}) {
        SCOPED_TRACE(path);
        auto request = FWebRequest::Get(Url(path));
        EXPECT_EQ(SendAndWait(*request), 1);
        EXPECT_EQ(request->Status, Statuses::Error);
        EXPECT_NE(request->ErrorString(), "");
    }
}

TEST_F(FWebRequestTest, AReplyPastTheBoundEndsInErrorLoggedOnce) {
    engine::Net::SetMaxReplyBytes(cSmallBound);
    FLogLines lines;
    auto request = FWebRequest::Get(Url("/flood"));
    // The same text reaches the caller through ErrorString and the log behind a prefix with the
    // address, and the log has it only once.
    EXPECT_EQ(SendAndWait(*request), 1);
    EXPECT_EQ(request->Status, Statuses::Error);
    EXPECT_EQ(request->ErrorString(), "the reply is longer than " + std::to_string(cSmallBound) + " bytes");
    EXPECT_EQ(lines.CountContaining("Web request to " + Url("/flood") + " stopped: " + request->ErrorString()), 1u);
}

TEST_F(FWebRequestTest, AStalledServerEndsInTimedOutOnceTheRequestsOwnLimitPasses) {
    // The general stall limit is set back to its default, so that the request's own 300 ms run out
    // first and the status is TimedOut and not Error.
    engine::Net::SetStallSeconds(engine::Net::cDefaultStallSeconds);
    auto request = FWebRequest::Get(Url("/stall"));
    request->TimeoutMS = 300;
    EXPECT_EQ(SendAndWait(*request), 1);
    EXPECT_EQ(request->Status, Statuses::TimedOut);
    EXPECT_EQ(request->ErrorString(), "Request timed out.");
    // A request that timed out has no response at all, which differs from an empty one.
    EXPECT_EQ(request->ResponseString(), std::nullopt);
}

TEST_F(FWebRequestTest, ACancelEndsTheWaitAtTheNextStep) {
    engine::Net::SetStallSeconds(engine::Net::cDefaultStallSeconds);
    auto request = FWebRequest::Get(Url("/stall"));
    int calls = 0;
    request->Send([&calls](FWebRequest&) { ++calls; });
    // Cancel is called before any frame has run. The request still calls back, exactly once, so a
    // caller waiting for it is not left hanging.
    request->Cancel();
    StepFrames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(request->Status, Statuses::Canceled);
}

TEST_F(FWebRequestTest, ASecondSendFailsTheAssertionAndLeavesTheFirstRunning) {
    FLogLines lines;
    auto request = FWebRequest::Get(Url("/echo"));
    int calls = 0;
    request->Send([&calls](FWebRequest&) { ++calls; });
    // Sent without a callback: the refusal must leave the first callback in place, which the wait
    // below relies on.
    request->Send();
    EXPECT_EQ(lines.CountContaining("Trying to start request, but status is: Waiting"), 1u);
    EXPECT_TRUE(StepUntil([&] { return calls > 0; }));
    EXPECT_EQ(request->Status, Statuses::Success);
    // A request that was never sent has no state to ask, so its error text is a fixed one.
    EXPECT_EQ(FWebRequest("x").ErrorString(), "Null request state");
}

}  // namespace
