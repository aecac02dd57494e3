#pragma once

#include <string>
#include <string_view>

namespace engine {

/// How text is written into the log so that one entry never passes for another.
class LogText {
public:
    /// Text from outside the game (a link, a server's reply) as it may go into a line: backslashes, line breaks
    /// and every other control character are written as escapes, so that it stays on its line and reads back
    /// unambiguously.
    static std::string Escape(std::string_view outside);
    /// A line as the file keeps it, one entry to a line: a line break inside the entry goes on to an indented
    /// line, so that no text within an entry starts a line of its own, and other control characters are escaped.
    static std::string FileForm(std::string_view line);
};

}  // namespace engine
