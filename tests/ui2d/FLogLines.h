#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "core/FCoreUtil.h"
#include "core/FLog.h"

/// Collects what the game's log and the foundation's reports (assertions among them) receive while it exists.
/// Worker threads log too (the bundle hashing does), so the lines are kept and read under a lock.
class FLogLines {
public:
    FLogLines() {
        for (auto* event : Events()) event->Add(this, "capture", [this](std::string_view text, bool) { Keep(text); });
        const auto keep = [this](std::string_view text) { Keep(text); };
        core::FCoreUtil::LogHandler = keep;
        core::FCoreUtil::LogWarningHandler = keep;
        core::FCoreUtil::LogErrorHandler = keep;
    }
    ~FLogLines() {
        for (auto* event : Events()) event->Remove(this, "capture");
        core::FCoreUtil::LogHandler = nullptr;
        core::FCoreUtil::LogWarningHandler = nullptr;
        core::FCoreUtil::LogErrorHandler = nullptr;
    }
    FLogLines(const FLogLines&) = delete;
    FLogLines& operator=(const FLogLines&) = delete;

    std::size_t CountContaining(std::string_view text) const {
        std::lock_guard lock(mMutex);
        std::size_t count = 0;
        for (const auto& line : mLines)
            if (line.find(text) != std::string::npos) ++count;
        return count;
    }
    std::size_t Count() const {
        std::lock_guard lock(mMutex);
        return mLines.size();
    }

private:
    static std::vector<core::FLog::LineEvent*> Events() {
        return {&core::FLog::OutputEvent, &core::FLog::WarningEvent, &core::FLog::ErrorEvent};
    }
    void Keep(std::string_view text) {
        std::lock_guard lock(mMutex);
        mLines.emplace_back(text);
    }

    mutable std::mutex mMutex;
    std::vector<std::string> mLines;
};
