/*
 * Puts a callback into the engine's log that copies each line into a list, and answers a test's
 * questions from that list. The callback and the queries take the same mutex, so a line may arrive
 * while a test reads. Results are copies or counts and stay valid after the lock is released or
 * the list cleared.
 */
#include "support/CapturedLog.h"

#include <algorithm>

namespace testing_support {

CapturedLog::CapturedLog() {
    // The callback holds `this`, so it must not outlast the object.
    engine::Log::SetCallback(
        [this](engine::LogLevel level, std::string_view message, std::string_view, const engine::Object* context) {
            std::lock_guard lock(mMutex);
            mLines.push_back({level, std::string(message), context});
        });
}

CapturedLog::~CapturedLog() {
    // Runs before the members are destroyed, so no later line reaches a dead mutex or list.
    engine::Log::SetCallback(nullptr);
}

std::vector<CapturedLog::Line> CapturedLog::Lines() const {
    std::lock_guard lock(mMutex);
    return mLines;
}

std::vector<std::string> CapturedLog::Messages(engine::LogLevel level) const {
    std::lock_guard lock(mMutex);
    std::vector<std::string> messages;
    for (const auto& line : mLines)
        if (line.level == level) messages.push_back(line.message);
    return messages;
}

std::size_t CapturedLog::Count(engine::LogLevel level) const {
    std::lock_guard lock(mMutex);
    return static_cast<std::size_t>(
        std::count_if(mLines.begin(), mLines.end(), [level](const Line& line) { return line.level == level; }));
}

std::size_t CapturedLog::CountContaining(std::string_view text) const {
    std::lock_guard lock(mMutex);
    // An empty `text` is found in every line, so it counts them all.
    return static_cast<std::size_t>(std::count_if(mLines.begin(), mLines.end(), [text](const Line& line) {
        return line.message.find(text) != std::string::npos;
    }));
}

std::size_t CapturedLog::Problems() const {
    std::lock_guard lock(mMutex);
    return static_cast<std::size_t>(std::count_if(
        mLines.begin(), mLines.end(), [](const Line& line) { return line.level != engine::LogLevel::Info; }));
}

void CapturedLog::Clear() {
    std::lock_guard lock(mMutex);
    mLines.clear();
}

}  // namespace testing_support
