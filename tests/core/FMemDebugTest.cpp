/*
 * Checks the memory log and the dumps of loaded engine objects through the lines they send to the
 * log's output event. Most figures come from a replaceable sampler that returns fixed kilobytes,
 * so the text can be compared exactly. Periodic logging samples on its own thread, which is why
 * the collected lines are guarded by a mutex and logging must be stopped before the sampler and
 * handlers are removed.
 */
#include "core/FMemDebug.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "core/FLog.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "support/EngineFixture.h"

using core::FLog;
using core::FMemDebug;
using testing::ElementsAre;

namespace {

class FMemDebugTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        FLog::OutputEvent.Add(this, "lines", [this](std::string_view text, bool) {
            std::lock_guard lock(mutex);
            lines.emplace_back(text);
        });
    }
    void TearDown() override {
        // Comes first because the logging thread uses the sampler, the callback and the output
        // event cleared below.
        FMemDebug::StopPeriodicLogging();
        FMemDebug::SampleKilobytes = nullptr;
        FMemDebug::PeriodicLogCallback.Clear();
        FLog::OutputEvent.Clear();
        FLog::Reset();
        EngineFixture::TearDown();
    }
    // Returns a copy made under the lock, so a test can compare it while another thread may still
    // add lines.
    std::vector<std::string> Lines() {
        std::lock_guard lock(mutex);
        return lines;
    }

    std::mutex mutex;
    std::vector<std::string> lines;
};

TEST_F(FMemDebugTest, LogUsageWritesMegabytesWithTwoDecimals) {
    // Kilobytes: 156928 / 1024 = 153.25 MB, a value a float holds exactly.
    FMemDebug::SampleKilobytes = [] { return 156928; };
    FMemDebug::LogUsage(std::nullopt);
    FMemDebug::LogUsage(std::string("after atlas load 'UI'"));
    EXPECT_THAT(Lines(), ElementsAre("Mem usage: 153.25", "Mem usage (after atlas load 'UI'): 153.25"));
    EXPECT_EQ(FMemDebug::GetMemUsage(), 156928u * 1024u);
    EXPECT_FLOAT_EQ(FMemDebug::GetMemUsageMB(), 153.25f);
}

TEST_F(FMemDebugTest, TheSystemReportsSomething) {
    EXPECT_GT(FMemDebug::ProcessPssKilobytes(), 0);
}

TEST_F(FMemDebugTest, PeriodicLoggingStartsOnceAndStopsPromptly) {
    FMemDebug::SampleKilobytes = [] { return 1024; };
    std::atomic<int> callbacks = 0;
    FMemDebug::PeriodicLogCallback.Add(this, "count", [&] { ++callbacks; });
    // Stopping when nothing runs has no effect and logs nothing: the lines at the end contain a
    // single "Mem logging stopped".
    FMemDebug::StopPeriodicLogging();
    FMemDebug::StartPeriodicLogging();
    // The second start is ignored; a second logging thread would add another sample line and
    // callback.
    FMemDebug::StartPeriodicLogging();
    // Bounds against a hang only: the first sample comes at once, and a stop never waits out the period.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (callbacks == 0 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    const auto stopStarted = std::chrono::steady_clock::now();
    FMemDebug::StopPeriodicLogging();
    // A stop that slept out the rest of the period would take about that long, so finishing sooner
    // shows the wait is interrupted.
    EXPECT_LT(std::chrono::steady_clock::now() - stopStarted,
              std::chrono::milliseconds(FMemDebug::cPeriodMilliseconds));
    EXPECT_FALSE(FMemDebug::PeriodicLoggingRunning());
    EXPECT_EQ(callbacks, 1);
    EXPECT_THAT(Lines(), ElementsAre("Mem usage (periodic): 1.00", "Mem logging stopped"));
}

TEST_F(FMemDebugTest, DumpsListWhatTheEngineHoldsLoaded) {
    std::vector<engine::Ref<engine::Object>> loaded{
        engine::Texture::Create(512, 256, engine::TextureFormat::RGBA32, "Atlas"),
        engine::Texture::Create(256, 256, engine::TextureFormat::Alpha8, "Font")};
    for (int i = 0; i < 3; ++i) loaded.push_back(engine::Mesh::Create());
    {
        // Freed before the dump, so it must not be listed.
        auto gone = engine::Texture::Create(64, 64);
    }
    // Frees objects waiting for release, so the dumps see only what loaded still holds.
    engine::Object::FreePending();

    // 512 * 256 + 256 * 256 = 196608 pixels. The estimate counts four bytes for each, 786432 bytes
    // or 0.75 MB, even for the Alpha8 font.
    FMemDebug::DumpTextures();
    FMemDebug::DumpObjectCounts();
    // Without a display no texture has a GL name.
    EXPECT_THAT(Lines(),
                ElementsAre(std::string(19, '=') + " TEXTURES " + std::string(43, '='),
                            "   512x256: Atlas (openglID: 0)", "   256x256: Font (openglID: 0)",
                            "Total pixel count: 196608 -- ~0.75 MB if all uncompressed/no mips", std::string(66, '='),
                            std::string(19, '=') + " OBJECT COUNTS " + std::string(43, '='), "   engine::Mesh: 3",
                            "   engine::Texture: 2", std::string(62, '=')));
}

}  // namespace
