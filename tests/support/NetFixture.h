#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>

#include "engine/net/WebRequest.h"
#include "support/DataFoldersFixture.h"
#include "support/LoopbackServer.h"
#include "support/TempFolder.h"

namespace testing_support {

/// A loopback HTTPS server with a certificate the engine trusts, over a folder of files to serve, and a short
/// stall limit so that a server that stops sending fails quickly.
class NetFixture : public DataFoldersFixture {
protected:
    static constexpr double cStallSeconds = 1.0;
    /// Limits for a test to set: small beside what the loopback routes send (a flood of many megabytes, a drip
    /// that lasts half a minute), so that the server decides the outcome.
    static constexpr std::int64_t cSmallBound = 64 * 1024;
    static constexpr double cShortDeadlineSeconds = 2.0;
    // Only a failing test waits this long; a loaded machine running the sanitizers can take many seconds.
    static constexpr auto cPatience = std::chrono::seconds(60);

    void SetUp() override {
        DataFoldersFixture::SetUp();
        mCertificate = TestCertificate::Make(mFolder.Path(), "trusted");
        engine::Net::SetTrustedRoots(mCertificate.cert);
        engine::Net::SetStallSeconds(cStallSeconds);
        mServer.emplace(LoopbackServer::Http(mFiles.Path(), &mCertificate, mFolder.Path() / "requests.log"));
    }
    void TearDown() override {
        engine::Net::Shutdown();
        engine::Net::SetTrustedRoots({});
        engine::Net::SetStallSeconds(engine::Net::cDefaultStallSeconds);
        engine::Net::SetMaxReplyBytes(engine::Net::cDefaultMaxReplyBytes);
        engine::Net::SetDeadlineSeconds(engine::Net::cDefaultDeadlineSeconds);
        mServer.reset();
        DataFoldersFixture::TearDown();
    }

    std::string Url(const std::string& path) const { return mServer->Root() + path; }
    /// The requests the server has had, one "GET /path" line each.
    std::string Requests() const {
        std::ifstream log(mFolder.Path() / "requests.log");
        return {std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>()};
    }
    /// Runs frames until the condition holds; false when it did not within the patience.
    bool StepUntil(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + cPatience;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            StepFrames();
        }
        return true;
    }
    /// Waits, without frames, until the condition holds; false when it did not within the patience.
    static bool WaitFor(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + cPatience;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    TempFolder mFolder{"net"};
    TempFolder mFiles{"served"};
    TestCertificate mCertificate;
    std::optional<LoopbackServer> mServer;
};

}  // namespace testing_support
