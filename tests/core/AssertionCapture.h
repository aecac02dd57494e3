#pragma once

#include <string>
#include <vector>

#include "core/ReportCapture.h"

/// Report capture that also picks out the failed assertions among the warnings.
class AssertionCapture : public ReportCapture {
protected:
    std::vector<std::string> Assertions() const {
        std::vector<std::string> out;
        for (const std::string& text : Texts("warning"))
            if (text.starts_with("Assertion failed: ")) out.push_back(text);
        return out;
    }
};
