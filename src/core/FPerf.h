#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/FPerfEntry.h"
#include "core/FPerfEvent.h"
#include "core/FStopwatch.h"
#include "engine/GameObject.h"
#include "engine/Task.h"

namespace core {

/// A developer's instrument that measures named stretches of code frame by frame: bracket a stretch with Begin
/// and End (they nest), close each frame with FrameEnd, and LogAll reports every name's calls and times over the
/// last 100 and 1000 frames. Mismatched calls are logged as errors and otherwise ignored. Main thread only.
class FPerf {
public:
    /// Milliseconds per tick of the stopwatch.
    static constexpr float cMSPerTick = 1000.0f / static_cast<float>(FStopwatch::Frequency);

    /// Keeps the component (which lives for the run), starts the frame task on it and the frame timer, and logs
    /// the stopwatch's frequency.
    static void Init(engine::Component* helperBehaviour);
    /// Waits for the end of every frame while its component lives.
    static engine::Task FrameMonitor();

    static void Begin(std::string_view name);
    static void End(std::string_view name);
    /// Closes the frame for every name.
    static void FrameEnd();
    /// Every name's report, each followed by an empty line, in the order the names were first measured.
    static void LogAll();

    /// Null for a name never measured.
    static const FPerfEntry* Entry(std::string_view name);
    static std::size_t OpenEvents() { return mEventStack.size(); }
    static bool FrameMonitorRunning() { return mFrameMonitor.IsRunning(); }
    /// Forgets every counter and open measurement, for tests.
    static void Reset();

private:
    static inline std::vector<FPerfEvent> mEventStack;
    static inline std::unordered_map<std::string, std::unique_ptr<FPerfEntry>> mEntries;
    static inline std::vector<FPerfEntry*> mEntryOrder;
    static inline FStopwatch FrameTimer;
    static inline engine::Weak<engine::Component> mHelperBehaviour;
    static inline engine::TaskHandle mFrameMonitor;
};

/// Marks a scope with a name for the performance counters; it measures and records nothing.
class FScopedPerf {
public:
    explicit FScopedPerf(std::string name) : mName(std::move(name)) {}
    const std::string& Name() const { return mName; }

private:
    std::string mName;
};

}  // namespace core
