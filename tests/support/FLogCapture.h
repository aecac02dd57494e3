/*
 * Subscribes one handler to each of the game log's three events and stores every text with the
 * level name given to that handler. Handlers append under the mutex, while the searches walk a
 * copy taken by Lines().
 */
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "core/FLog.h"

namespace testing_support {

/// Records what the game's log receives, with its level, while it exists; lines may come from any thread.
class FLogCapture {
public:
    struct Line {
        std::string level;
        std::string text;
        bool operator==(const Line&) const = default;
    };

    FLogCapture() {
        // Texts() compares these names exactly: "warning" finds lines, "Warning" finds none.
        Listen(core::FLog::OutputEvent, "log");
        Listen(core::FLog::WarningEvent, "warning");
        Listen(core::FLog::ErrorEvent, "error");
    }
    ~FLogCapture() {
        // Remove gets the same owner and key that Listen gave to Add; the handlers hold `this` and
        // must be gone before the members are.
        for (core::FLog::LineEvent* event :
             {&core::FLog::OutputEvent, &core::FLog::WarningEvent, &core::FLog::ErrorEvent})
            event->Remove(this, cKey);
    }
    FLogCapture(const FLogCapture&) = delete;
    FLogCapture& operator=(const FLogCapture&) = delete;

    std::vector<Line> Lines() const {
        std::lock_guard lock(mLock);
        return mLines;
    }
    /// The texts of one level, in order.
    std::vector<std::string> Texts(std::string_view level) const {
        std::vector<std::string> texts;
        // Lines() locks for itself. Holding mLock around this call would lock a non-recursive
        // mutex twice on one thread.
        for (const Line& line : Lines())
            if (line.level == level) texts.push_back(line.text);
        return texts;
    }
    /// Whether any line, of any level, holds `part`.
    bool Contains(std::string_view part) const {
        for (const Line& line : Lines())
            if (line.text.find(part) != std::string::npos) return true;
        return false;
    }
    // Empties the list only; the handlers stay subscribed and later lines are recorded.
    void Clear() {
        std::lock_guard lock(mLock);
        mLines.clear();
    }

private:
    static constexpr std::string_view cKey = "FLogCapture";

    void Listen(core::FLog::LineEvent& event, std::string level) {
        // `level` is captured by value because the parameter ends when Listen returns.
        event.Add(this, cKey, [this, level](std::string_view text, bool) {
            std::lock_guard lock(mLock);
            mLines.push_back({level, std::string(text)});
        });
    }

    mutable std::mutex mLock;
    std::vector<Line> mLines;
};

}  // namespace testing_support
