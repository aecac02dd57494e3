#include "core/FMemDebug.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <fstream>

#include "core/FCoreUtil.h"
#include "core/FLog.h"
#include "core/FNumberFormat.h"

namespace core {

namespace {

constexpr float cBytesToMegabytes = 1.0f / 1048576.0f;
constexpr std::uint32_t cBytesPerKilobyte = 1024;
constexpr int cRuleBefore = 19;
constexpr int cRuleAfter = 43;
constexpr int cTextureRuleEnd = 66;
constexpr int cObjectRuleEnd = 62;
constexpr std::int32_t cBytesPerPixel = 4;

std::string Rule(int count) {
    return std::string(static_cast<std::size_t>(count), '=');
}

}  // namespace

std::int32_t FMemDebug::ProcessPssKilobytes() {
    std::ifstream rollup("/proc/self/smaps_rollup");
    std::string key;
    long long kilobytes = 0;
    while (rollup >> key) {
        if (key == "Pss:") {
            rollup >> kilobytes;
            return static_cast<std::int32_t>(kilobytes);
        }
        rollup.ignore(1 << 16, '\n');
    }
    return 0;
}

void FMemDebug::LogUsage(const std::optional<std::string>& label) {
    const std::int32_t kilobytes = SampleKilobytes ? SampleKilobytes() : ProcessPssKilobytes();
    // Unsigned 32-bit arithmetic, as the platform report gives it: a use above 4 GiB wraps.
    mMemUsage.store(static_cast<std::uint32_t>(kilobytes) * cBytesPerKilobyte);
    const float megabytes = static_cast<float>(static_cast<double>(mMemUsage.load())) * cBytesToMegabytes;
    const std::string text = fmt::format("{:.2f}", megabytes);
    FLog::KilnLog(label ? "Mem usage (" + *label + "): " + text : "Mem usage: " + text);
}

void FMemDebug::StartPeriodicLogging() {
    std::lock_guard lock(mThreadLock);
    if (mThread.joinable()) return;
    {
        std::lock_guard stop(mStopLock);
        mStopRequested = false;
    }
    mThread = std::thread(&FMemDebug::PeriodicLoop);
}

void FMemDebug::StopPeriodicLogging() {
    std::lock_guard lock(mThreadLock);
    if (!mThread.joinable()) return;
    {
        std::lock_guard stop(mStopLock);
        mStopRequested = true;
    }
    mStopSignal.notify_all();
    mThread.join();
}

bool FMemDebug::PeriodicLoggingRunning() {
    std::lock_guard lock(mThreadLock);
    return mThread.joinable();
}

void FMemDebug::PeriodicLoop() {
    while (true) {
        try {
            LogUsage(std::string("periodic"));
            PeriodicLogCallback.Raise();
        } catch (const std::exception& e) {
            FCoreUtil::Log("Mem logging exception: {}", e.what());
        } catch (...) {
            FCoreUtil::Log("Mem logging exception: unknown failure");
        }
        std::unique_lock stop(mStopLock);
        // A stop given during a sample is seen here at once, since the flag is checked before waiting.
        if (mStopSignal.wait_for(stop, std::chrono::milliseconds(cPeriodMilliseconds), [] { return mStopRequested; }))
            break;
    }
    FLog::KilnLog("Mem logging stopped");
}

void FMemDebug::DumpTextures() {
    FLog::Log(Rule(cRuleBefore) + " TEXTURES " + Rule(cRuleAfter));
    std::int32_t pixels = 0;
    for (const TextureInfo& texture : LoadedTextures ? LoadedTextures() : std::vector<TextureInfo>()) {
        FLog::Log(fmt::format("   {}x{}: {} (openglID: {})", texture.Width, texture.Height, texture.Name,
                              texture.NativeHandle));
        pixels = static_cast<std::int32_t>(static_cast<std::uint32_t>(pixels) +
                                           static_cast<std::uint32_t>(texture.Width * texture.Height));
    }
    const auto bytes = static_cast<std::int32_t>(static_cast<std::uint32_t>(pixels) * cBytesPerPixel);
    const float megabytes = static_cast<float>(bytes) * cBytesToMegabytes;
    FLog::Log(fmt::format("Total pixel count: {} -- ~{} MB if all uncompressed/no mips", pixels,
                          FNumberFormat::Shortest(megabytes)));
    FLog::Log(Rule(cTextureRuleEnd));
}

void FMemDebug::DumpObjectCounts() {
    FLog::Log(Rule(cRuleBefore) + " OBJECT COUNTS " + Rule(cRuleAfter));
    std::vector<ClassCount> counts = LoadedObjectCounts ? LoadedObjectCounts() : std::vector<ClassCount>();
    std::stable_sort(counts.begin(), counts.end(),
                     [](const ClassCount& a, const ClassCount& b) { return a.Count > b.Count; });
    for (const ClassCount& count : counts) FLog::Log(fmt::format("   {}: {}", count.ClassName, count.Count));
    FLog::Log(Rule(cObjectRuleEnd));
}

}  // namespace core
