#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/FCoreUtil.h"
#include "core/FLog.h"

/// Collects what the game's log and the foundation's reports (assertions among them) receive while it exists.
class FLogLines {
public:
    FLogLines() {
        for (auto* event : Events())
            event->Add(this, "capture", [this](std::string_view text, bool) { mLines.emplace_back(text); });
        const auto keep = [this](std::string_view text) { mLines.emplace_back(text); };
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
        std::size_t count = 0;
        for (const auto& line : mLines)
            if (line.find(text) != std::string::npos) ++count;
        return count;
    }
    std::size_t Count() const { return mLines.size(); }

private:
    static std::vector<core::FLog::LineEvent*> Events() {
        return {&core::FLog::OutputEvent, &core::FLog::WarningEvent, &core::FLog::ErrorEvent};
    }
    std::vector<std::string> mLines;
};
