/*
 * Samples the process's memory, stores it in bytes in mMemUsage for the getters, and logs it.
 * LogUsage does this for any caller, and PeriodicLoop repeats it on mThread until it is told to
 * stop. mThreadLock guards the thread object, while mStopLock and mStopHandle carry the stop
 * request to the loop. The dumps stand apart: they walk the engine's loaded objects and touch none
 * of that state.
 */
#include "core/FMemDebug.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <typeinfo>
#include <vector>

#include "core/FCoreUtil.h"
#include "core/FLog.h"
#include "core/FNumberFormat.h"
#include "engine/LoadedObjects.h"
#include "engine/render/Texture.h"

namespace core {

namespace {

// A power of two, so multiplying by it loses no precision.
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

/// The class's full name as the source spells it ("engine::Texture").
std::string FullClassName(const std::type_info& type) {
    // The demangler allocates its result with malloc, hence std::free as the deleter; when it
    // fails, the mangled name is returned instead.
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> plain(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                            &std::free);
    return status == 0 && plain ? std::string(plain.get()) : std::string(type.name());
}

struct ClassCount {
    std::string className;
    std::int32_t count = 0;
};

/// Every object the engine holds loaded, of every listed kind, counted by class in the order first met.
std::vector<ClassCount> LoadedObjectCounts() {
    std::vector<ClassCount> counts;
    // Relies on the kinds being numbered from 0 without gaps, with Count last.
    for (int kind = 0; kind < static_cast<int>(engine::LoadedKind::Count); ++kind) {
        for (const engine::LoadedObjectRef& loaded :
             engine::LoadedObjects::All(static_cast<engine::LoadedKind>(kind))) {
            const engine::Object* object = loaded.object.Get();
            if (!object) continue;
            // typeid on the dereferenced object gives its dynamic class, so a texture counts as a
            // texture and not as engine::Object.
            const std::string name = FullClassName(typeid(*object));
            const auto found = std::find_if(counts.begin(), counts.end(),
                                            [&](const ClassCount& count) { return count.className == name; });
            if (found == counts.end())
                counts.push_back({name, 1});
            else
                ++found->count;
        }
    }
    return counts;
}

}  // namespace

std::int32_t FMemDebug::ProcessPssKilobytes() {
    // Each pass reads a line's first word and skips the rest. The comparison is exact, so
    // "Pss_Anon:" does not match; without a match, or when the file cannot be opened, the loop
    // ends and the result is 0.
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
    // A set SampleKilobytes replaces the system's figure. For example, 204800 kilobytes are stored
    // as 209715200 bytes and logged as "200.00"; 4194304 kilobytes wrap to 0.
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
        // Clears the request left by an earlier stop; otherwise a restarted loop would end after
        // its first sample.
        std::lock_guard stop(mStopLock);
        mStopRequested = false;
    }
    mThread = std::thread(&FMemDebug::PeriodicLoop);
}

void FMemDebug::StopPeriodicLogging() {
    std::lock_guard lock(mThreadLock);
    if (!mThread.joinable()) return;
    {
        // Setting the flag under the lock keeps it from falling between the loop's check and its
        // wait, where the notification would be missed and the stop delayed by up to a period.
        std::lock_guard stop(mStopLock);
        mStopRequested = true;
    }
    mStopHandle.notify_all();
    // Joins while holding mThreadLock, so a PeriodicLogCallback subscriber must not call Start,
    // Stop or PeriodicLoggingRunning: it would wait for the lock while this waits for the thread.
    // Afterwards mThread is no longer joinable, which allows a new start.
    mThread.join();
}

bool FMemDebug::PeriodicLoggingRunning() {
    std::lock_guard lock(mThreadLock);
    return mThread.joinable();
}

void FMemDebug::PeriodicLoop() {
    while (true) {
        // An exception leaving the thread's function would terminate the process, so a failed
        // sample is logged and the loop goes on.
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
        if (mStopHandle.wait_for(stop, std::chrono::milliseconds(cPeriodMilliseconds), [] { return mStopRequested; }))
            break;
    }
    FLog::KilnLog("Mem logging stopped");
}

void FMemDebug::DumpTextures() {
    // Formatted, not joined by +, which g++ 12 at -O2 wrongly warns overruns the string's inline buffer.
    FLog::Log(fmt::format("{} TEXTURES {}", Rule(cRuleBefore), Rule(cRuleAfter)));
    std::int32_t pixels = 0;
    for (const engine::LoadedObjectRef& loaded : engine::LoadedObjects::All(engine::LoadedKind::Texture)) {
        const auto* texture = dynamic_cast<const engine::Texture*>(loaded.object.Get());
        // Also skips a null object, since dynamic_cast of null yields null.
        if (!texture) continue;
        FLog::Log(fmt::format("   {}x{}: {} (openglID: {})", texture->Width(), texture->Height(), texture->Name(),
                              texture->GlName()));
        // Signed 32-bit, as the platform sums it: a huge set of textures wraps.
        pixels = static_cast<std::int32_t>(static_cast<std::uint32_t>(pixels) +
                                           static_cast<std::uint32_t>(texture->Width() * texture->Height()));
    }
    // One 1024x1024 texture gives 1048576 pixels, 4194304 bytes and so 4 MB.
    const auto bytes = static_cast<std::int32_t>(static_cast<std::uint32_t>(pixels) * cBytesPerPixel);
    const float megabytes = static_cast<float>(bytes) * cBytesToMegabytes;
    FLog::Log(fmt::format("Total pixel count: {} -- ~{} MB if all uncompressed/no mips", pixels,
                          FNumberFormat::Shortest(megabytes)));
    FLog::Log(Rule(cTextureRuleEnd));
}

void FMemDebug::DumpObjectCounts() {
    FLog::Log(fmt::format("{} OBJECT COUNTS {}", Rule(cRuleBefore), Rule(cRuleAfter)));  // formatted, as above
    std::vector<ClassCount> counts = LoadedObjectCounts();
    // Stable, so classes with equal counts stay in the order first met.
    std::stable_sort(counts.begin(), counts.end(),
                     [](const ClassCount& a, const ClassCount& b) { return a.count > b.count; });
    for (const ClassCount& count : counts) FLog::Log(fmt::format("   {}: {}", count.className, count.count));
    FLog::Log(Rule(cObjectRuleEnd));
}

}  // namespace core
