#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace core {

enum class FConsoleTokenType {
    Whitespace = 0,
    EndOfStatement,
    OpenParen,
    CloseParen,
    Comma,
    Backslash,
    Symbol,
    QuotedString,
    Comment
};

std::string_view ToString(FConsoleTokenType type);

struct FConsoleToken {
    FConsoleTokenType TokenType = FConsoleTokenType::Whitespace;
    std::string TokenContents;
};

/// One rule of the console's tokenizer: a pattern that may only match starting exactly at the current position.
class FConsoleTokenDef {
public:
    /// Throws std::invalid_argument for a pattern that does not compile.
    FConsoleTokenDef(std::string_view pattern, FConsoleTokenType tokenType,
                     std::optional<std::string> contentsGroup = std::nullopt);

    /// The length of the match at startPos, 0 for none (an empty match counts as none, and so does one that passes
    /// the matcher's bounds), and its contents. The text must be valid UTF-8 (see ValidUtf8Length): it is not
    /// checked again on each match, which would cost the whole rest of the text for every token.
    std::size_t TryMatch(std::string_view text, std::size_t startPos, std::string& contents) const;
    FConsoleTokenType TokenType() const { return mTokenType; }

    /// How many bytes at the start of the text are valid UTF-8: all of it, or the offset of the first bad character.
    static std::size_t ValidUtf8Length(std::string_view text);

private:
    std::shared_ptr<void> mTokenRegex;
    FConsoleTokenType mTokenType;
    std::optional<std::string> mContentsGroup;
};

}  // namespace core
