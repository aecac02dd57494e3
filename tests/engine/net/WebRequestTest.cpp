/*
 * Runs web requests against a local HTTPS server and checks how each one ends. A test writes the
 * files to serve, builds a request, calls Send and waits for IsDone through WaitFor before it
 * reads the result. The reply goes either to the request's own body or to a sink, which hears of
 * completion only when the request succeeds. Limits and trusted roots are set through static calls
 * on engine::Net, so a test sets them before Send.
 */
#include "engine/net/WebRequest.h"

#include <gtest/gtest.h>

#include "support/NetFixture.h"

namespace {

using testing_support::LoopbackServer;
using testing_support::NetFixture;
using testing_support::TestCertificate;

class WebRequestTest : public NetFixture {};

/// Keeps what a request hands it, and when it was told the length and the end.
class KeptBody final : public engine::DownloadSink {
public:
    // Appends, since a body may arrive in several pieces; returning true lets the transfer go on.
    bool ReceiveData(std::span<const std::uint8_t> data) override {
        body.append(reinterpret_cast<const char*>(data.data()), data.size());
        return true;
    }
    void ReceiveContentLength(std::int64_t length) override { contentLength = length; }
    void CompleteContent() override { completed = true; }

    std::string body;
    // Starts at -1 so that a length never reported differs from a reported 0.
    std::int64_t contentLength = -1;
    bool completed = false;
};

TEST_F(WebRequestTest, GetsAFileIntoItsBodyOrSink) {
    mFiles.Write("news.xml", "<News/>");
    auto plain = engine::WebRequest::Get(Url("/news.xml"));
    auto sink = std::make_shared<KeptBody>();
    auto sunk = engine::WebRequest::Get(Url("/news.xml"), sink);
    plain->Send();
    sunk->Send();
    ASSERT_TRUE(WaitFor([&] { return plain->IsDone() && sunk->IsDone(); }));
    EXPECT_EQ(plain->Error(), "");
    EXPECT_EQ(plain->ResponseCode(), 200);
    EXPECT_EQ(plain->Body(), "<News/>");
    EXPECT_EQ(sink->body, "<News/>");
    EXPECT_EQ(sink->contentLength, 7);
    EXPECT_TRUE(sink->completed);
    // With a sink the bytes are not kept twice: the request's own body stays empty.
    EXPECT_EQ(sunk->Body(), "");
}

TEST_F(WebRequestTest, PostsAFormWithEscapedFields) {
    auto request = engine::WebRequest::PostForm(Url("/echo"), {{"k", "a b"}, {"x&y", "\xc3\xa9"}});
    request->Send();
    ASSERT_TRUE(WaitFor([&] { return request->IsDone(); }));
    // The echo path answers with the request line and the form body. A space becomes +, the &
    // inside a name becomes %26, and the two UTF-8 bytes of é become %C3%A9, so only the bare &
    // separates fields.
    EXPECT_EQ(request->Body(), "POST /echo HTTP/1.1\nk=a+b&x%26y=%C3%A9");
}

TEST_F(WebRequestTest, EveryBadEndingFailsWithoutCompletingTheSink) {
    struct Case {
        const char* path;
        bool networkError;
    };
    // Only /missing counts as no network error: the server did answer, with a status of 404,
    // whereas the other three give no usable reply.
    for (const Case& bad :
         {Case{"/missing", false}, Case{"/cut", true}, Case{"/stall", true}, Case{"/malformed", true}}) {
        SCOPED_TRACE(bad.path);
        auto sink = std::make_shared<KeptBody>();
        auto request = engine::WebRequest::Get(Url(bad.path), sink);
        request->Send();
        ASSERT_TRUE(WaitFor([&] { return request->IsDone(); }));
        EXPECT_NE(request->Error(), "");
        EXPECT_EQ(request->IsNetworkError(), bad.networkError);
        EXPECT_FALSE(sink->completed);
    }
}

TEST_F(WebRequestTest, AStatusOf400OrMoreIsAnErrorWithItsCode) {
    auto request = engine::WebRequest::Get(Url("/missing"));
    request->Send();
    ASSERT_TRUE(WaitFor([&] { return request->IsDone(); }));
    EXPECT_EQ(request->ResponseCode(), 404);
    EXPECT_NE(request->Error().find("404"), std::string::npos);
}

TEST_F(WebRequestTest, ACertificateThatIsNotTrustedFailsTheRequest) {
    const TestCertificate stranger = TestCertificate::Make(mFolder.Path(), "stranger");
    // Trusting only an unrelated certificate makes the server's own fail the check. The file is
    // served, so the failure cannot be a 404.
    engine::Net::SetTrustedRoots(stranger.cert);
    mFiles.Write("news.xml", "<News/>");
    auto request = engine::WebRequest::Get(Url("/news.xml"));
    request->Send();
    ASSERT_TRUE(WaitFor([&] { return request->IsDone(); }));
    EXPECT_TRUE(request->IsNetworkError());
    EXPECT_EQ(request->Body(), "");
}

TEST_F(WebRequestTest, AnAbortedRequestEndsAtOnceAndTheNextStillRuns) {
    auto stalled = engine::WebRequest::Get(Url("/stall"));
    engine::Net::SetStallSeconds(engine::Net::cDefaultStallSeconds);
    stalled->Send();
    stalled->Abort();
    // Checked with no WaitFor in between, so Abort must finish the request before it returns.
    EXPECT_TRUE(stalled->IsDone());
    EXPECT_EQ(stalled->Error(), "Request aborted");
    mFiles.Write("a.txt", "a");
    auto next = engine::WebRequest::Get(Url("/a.txt"));
    next->Send();
    ASSERT_TRUE(WaitFor([&] { return next->IsDone(); }));
    EXPECT_EQ(next->Body(), "a");
}

TEST_F(WebRequestTest, ABodyPastItsBoundOrARequestPastItsDeadlineFailsOverTheLimit) {
    // Only the limits may end the drip, not the stall check.
    engine::Net::SetStallSeconds(engine::Net::cDefaultStallSeconds);
    engine::Net::SetMaxReplyBytes(cSmallBound);
    // The /drip case spells out 2 s in its expected text, so the two must change together.
    engine::Net::SetDeadlineSeconds(cShortDeadlineSeconds);
    // The two files bracket the bound: exactly cSmallBound bytes must pass, one more must fail.
    mFiles.Write("exact", std::string(cSmallBound, 'e'));
    mFiles.Write("over", std::string(cSmallBound + 1, 'o'));
    const std::string tooLong = "the reply is longer than " + std::to_string(cSmallBound) + " bytes";
    struct Case {
        const char* path;
        bool sink;
        std::string error;
    };
    for (const Case& limited : {Case{"/exact", false, ""}, Case{"/exact", true, ""}, Case{"/over", false, tooLong},
                                Case{"/flood", false, tooLong}, Case{"/flood", true, tooLong},
                                Case{"/drip", false, "no complete reply within 2 s"}}) {
        SCOPED_TRACE(std::string(limited.path) + (limited.sink ? " into a sink" : ""));
        // Made in each case but handed over only when asked for; otherwise it stays empty, so
        // adding both sizes below works for either kind.
        auto sink = std::make_shared<KeptBody>();
        auto request = engine::WebRequest::Get(Url(limited.path), limited.sink ? sink : nullptr);
        // A sink is bounded only by what its caller sets.
        if (limited.sink) request->SetMaxBytes(cSmallBound);
        request->Send();
        ASSERT_TRUE(WaitFor([&] { return request->IsDone(); }));
        EXPECT_EQ(request->Error(), limited.error);
        EXPECT_EQ(request->IsOverLimit(), !limited.error.empty());
        EXPECT_EQ(request->IsNetworkError(), !limited.error.empty());
        EXPECT_LE(request->Body().size() + sink->body.size(), static_cast<std::size_t>(cSmallBound));
        EXPECT_EQ(sink->completed, limited.sink && limited.error.empty());
    }
}

TEST_F(WebRequestTest, RedirectsAreFollowedToHttpsOnly) {
    mFiles.Write("a.txt", "kept");
    // A plain HTTP server that logs to its own file; the test takes the log's absence at the end
    // as proof that no request reached it.
    const LoopbackServer plain = LoopbackServer::Http(mFiles.Path(), nullptr, mFolder.Path() / "plain.log");
    auto secure = engine::WebRequest::Get(Url("/redirect?to=" + engine::WebRequest::Escape(Url("/a.txt"))));
    auto downgraded =
        engine::WebRequest::Get(Url("/redirect?to=" + engine::WebRequest::Escape(plain.Root() + "/a.txt")));
    secure->Send();
    downgraded->Send();
    ASSERT_TRUE(WaitFor([&] { return secure->IsDone() && downgraded->IsDone(); }));
    EXPECT_EQ(secure->Body(), "kept");
    EXPECT_TRUE(downgraded->IsNetworkError());
    EXPECT_EQ(downgraded->Body(), "");
    EXPECT_FALSE(std::filesystem::exists(mFolder.Path() / "plain.log"));
}

TEST(WebRequestEscape, KeepsUnreservedBytesAndEscapesTheRest) {
    // A space turns into + and a literal + into %2B, so the two stay distinct.
    EXPECT_EQ(engine::WebRequest::Escape("aZ0-_.~ /?=&+%"), "aZ0-_.~+%2F%3F%3D%26%2B%25");
}

}  // namespace
