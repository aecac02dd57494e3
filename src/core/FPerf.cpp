/*
 * Measures named, nested sections of work and gathers their times per frame. Begin finds or makes
 * the entry for a name and pushes an event; End must name the event on top of the stack and adds
 * its ticks to the entry. FrameEnd then gives every entry the length of the frame just finished.
 */
#include "core/FPerf.h"

#include "core/FLog.h"

namespace core {

void FPerf::Init(engine::Component* helperBehaviour) {
    mHelperBehaviour = engine::Weak<engine::Component>(helperBehaviour);
    if (helperBehaviour != nullptr) mFrameMonitor = helperBehaviour->StartTask(FrameMonitor());
    FrameTimer = FStopwatch::StartNew();
    FLog::KilnLog("Stopwatch frequency: " + std::to_string(FStopwatch::Frequency));
}

engine::Task FPerf::FrameMonitor() {
    // The loop has no exit of its own; Reset ends it through mFrameMonitor.
    for (;;) co_await engine::WaitEndOfFrame{};
}

void FPerf::Begin(std::string_view name) {
    std::unique_ptr<FPerfEntry>& entry = mEntries[std::string(name)];
    if (!entry) {
        entry = std::make_unique<FPerfEntry>(std::string(name));
        // The order list borrows the pointer while mEntries owns the object. Being on the heap,
        // the entry stays put when the map grows.
        mEntryOrder.push_back(entry.get());
    }
    ++entry->InEventRefCount;
    mEventStack.emplace_back(std::string(name));
}

void FPerf::End(std::string_view name) {
    const std::string ended(name);
    if (mEventStack.empty()) {
        FLog::KilnError("Mismatched perf begin/end. Ended '" + ended + "' but never started");
        return;
    }
    if (mEventStack.back().Name != ended) {
        FLog::KilnError("Mismatched perf begin/end. Ended '" + ended + "' but expected '" + mEventStack.back().Name +
                        "'");
        // The event on top is not popped, so it stays open until its own name is ended.
        return;
    }
    // Time is taken from the stack's event rather than the entry, so a name may be begun again
    // inside itself.
    const std::int64_t ticks = mEventStack.back().Stop();
    mEventStack.pop_back();
    const auto found = mEntries.find(ended);
    if (found == mEntries.end()) {
        FLog::KilnError("Tried to end event '" + ended + "', but it was never started.");
        return;
    }
    FPerfEntry& entry = *found->second;
    entry.AddElapsed(ticks);
    if (--entry.InEventRefCount < 0) {
        FLog::KilnError("Mismatched perf end for event: " + ended);
        entry.InEventRefCount = 0;
    }
}

void FPerf::FrameEnd() {
    FrameTimer.Stop();
    // The ticks must be read before FrameTimer is replaced on the next line.
    const std::int64_t frameTicks = FrameTimer.ElapsedTicks();
    FrameTimer = FStopwatch::StartNew();
    for (FPerfEntry* entry : mEntryOrder) entry->FrameEnd(frameTicks);
}

void FPerf::LogAll() {
    for (const FPerfEntry* entry : mEntryOrder) {
        entry->Log();
        FLog::Log("");
    }
}

const FPerfEntry* FPerf::Entry(std::string_view name) {
    const auto found = mEntries.find(std::string(name));
    return found == mEntries.end() ? nullptr : found->second.get();
}

void FPerf::Reset() {
    mEventStack.clear();
    // The borrowed pointers go before the entries they point to.
    mEntryOrder.clear();
    mEntries.clear();
    mFrameMonitor.Stop();
    mFrameMonitor = {};
    mHelperBehaviour = nullptr;
    FrameTimer = FStopwatch::StartNew();
}

}  // namespace core
