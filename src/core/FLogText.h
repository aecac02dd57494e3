#pragma once

#include <string>
#include <string_view>

#include "engine/LogText.h"

namespace core {

/// How text is written into the log file so that one entry never passes for another: the rules of
/// engine::LogText, which the engine's own lines keep too.
class FLogText {
public:
    static std::string Escape(std::string_view outside) { return engine::LogText::Escape(outside); }
    static std::string FileForm(std::string_view line) { return engine::LogText::FileForm(line); }
};

}  // namespace core
