#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/net/WebRequest.h"
#include "services/relay/FKilnServices.h"
#include "support/NetFixture.h"

namespace game {
namespace {

class FKilnServicesWebRequestTest : public testing_support::NetFixture {
protected:
    void TearDown() override {
        FKilnServices::Shutdown();
        NetFixture::TearDown();
    }

    /// The calls back of one request sent through the host, counted until a few frames after the first.
    int SendAndCount(std::shared_ptr<engine::WebRequest> request, std::string* body) {
        int calls = 0;
        FKilnServices::WaitForKilnWebRequest(std::move(request), [&calls, body](engine::WebRequest& done) {
            ++calls;
            *body = done.IsNetworkError() ? "network error" : done.Body();
        });
        StepUntil([&calls] { return calls > 0; });
        StepFrames(3);
        return calls;
    }
};

TEST_F(FKilnServicesWebRequestTest, TheHostSendsTheRequestAndCallsBackOnceWhenItEnds) {
    FKilnServices::Init();
    std::string body;
    EXPECT_EQ(SendAndCount(engine::WebRequest::Get(Url("/echo")), &body), 1);
    EXPECT_EQ(body, "GET /echo HTTP/1.1");

    // Nobody listens there: the request fails without an exchange, and the call still comes once.
    EXPECT_EQ(SendAndCount(engine::WebRequest::Get("https://127.0.0.1:1/"), &body), 1);
    EXPECT_EQ(body, "network error");
}

TEST_F(FKilnServicesWebRequestTest, WithoutTheHostNothingIsSent) {
    auto request = engine::WebRequest::Get(Url("/echo"));
    FKilnServices::WaitForKilnWebRequest(request, [](engine::WebRequest&) { ADD_FAILURE() << "called back"; });
    StepFrames(3);
    EXPECT_FALSE(request->IsSent());
}

}  // namespace
}  // namespace game
