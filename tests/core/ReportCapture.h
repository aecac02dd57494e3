/*
 * Gathers log, warning and error reports in arrival order while a test runs, by putting its own
 * handlers on FCoreUtil's shared hooks.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/FCoreUtil.h"

/// Collects what the foundation reports through its six front-ends, for the length of one test.
class ReportCapture : public ::testing::Test {
public:
    struct Line {
        std::string level;
        std::string text;
        bool operator==(const Line&) const = default;
    };

protected:
    // The handlers capture this, so a derived fixture that overrides SetUp or TearDown must call
    // the base version, or the hooks stay unset or outlive the object. The text is copied because
    // a string_view does not own it.
    void SetUp() override {
        using core::FCoreUtil;
        FCoreUtil::LogHandler = [this](std::string_view t) { lines.push_back({"log", std::string(t)}); };
        FCoreUtil::LogWarningHandler = [this](std::string_view t) { lines.push_back({"warning", std::string(t)}); };
        FCoreUtil::LogErrorHandler = [this](std::string_view t) { lines.push_back({"error", std::string(t)}); };
    }
    void TearDown() override {
        using core::FCoreUtil;
        FCoreUtil::LogHandler = nullptr;
        FCoreUtil::LogWarningHandler = nullptr;
        FCoreUtil::LogErrorHandler = nullptr;
    }

    // Matches the level exactly and gives an empty list when nothing was reported at it.
    std::vector<std::string> Texts(const std::string& level) const {
        std::vector<std::string> out;
        for (const auto& line : lines)
            if (line.level == level) out.push_back(line.text);
        return out;
    }

    std::vector<Line> lines;
};

// Lets GoogleTest print a readable line when a comparison fails.
inline std::ostream& operator<<(std::ostream& os, const ReportCapture::Line& line) {
    return os << line.level << ": " << line.text;
}
