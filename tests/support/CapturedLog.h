#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"

namespace testing_support {

/// Records every engine log line while it exists, so that a test can assert what was said and at which level.
/// Only one may exist at a time; it puts standard error back when it goes.
class CapturedLog {
public:
    struct Line {
        engine::LogLevel level;
        std::string message;
        /// The object the line was about, to be compared only while the test keeps it.
        const engine::Object* context = nullptr;
    };

    CapturedLog();
    ~CapturedLog();
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    std::vector<Line> Lines() const;
    /// The messages of one level, in order.
    std::vector<std::string> Messages(engine::LogLevel level) const;
    std::size_t Count(engine::LogLevel level) const;
    /// Lines of any level that contain `text`.
    std::size_t CountContaining(std::string_view text) const;
    /// Lines of warnings, errors, exceptions and assertions: the ones a clean run has none of.
    std::size_t Problems() const;
    void Clear();

private:
    mutable std::mutex mMutex;
    std::vector<Line> mLines;
};

}  // namespace testing_support
