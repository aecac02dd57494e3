#include "core/FConsoleCore.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <limits>

#include "core/FCoreUtil.h"
#include "core/FParse.h"
#include "math/Fix64.h"

namespace core {

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool IsWordCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The console reads numbers as plain invariant text: a decimal integer, or a decimal number with "." and an optional
// exponent, with white space around.
std::optional<std::int32_t> ConsoleInt(std::string_view text) {
    const std::string trimmed(FParse::Trim(text));
    if (trimmed.empty()) return std::nullopt;
    std::size_t pos = trimmed[0] == '+' || trimmed[0] == '-' ? 1 : 0;
    if (pos == trimmed.size()) return std::nullopt;
    for (std::size_t i = pos; i < trimmed.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(trimmed[i]))) return std::nullopt;
    errno = 0;
    const long long value = std::strtoll(trimmed.c_str(), nullptr, 10);
    if (errno == ERANGE || value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::optional<float> ConsoleFloat(std::string_view text) {
    if (FParse::Trim(text).find(',') != std::string_view::npos) return std::nullopt;
    float value = 0;
    if (!FParse::TryParseFloat(text, value)) return std::nullopt;
    return value;
}

std::optional<bool> ConsoleBool(std::string_view text) {
    const std::string lower = Lower(FParse::Trim(text));
    if (lower == "true") return true;
    if (lower == "false") return false;
    return std::nullopt;
}

}  // namespace

std::string FConsoleCommandEntry::GetHelpString() const {
    std::string text = Method.Name;
    if (!Parameters.empty()) {
        text += "(";
        for (std::size_t i = 0; i < Parameters.size(); ++i) {
            if (i) text += ", ";
            text += Parameters[i].Name;
            if (Parameters[i].HasDefault) text += "=" + Parameters[i].DefaultText;
        }
        text += ")";
    }
    return text + ": " + CommandAttrib.Description;
}

const std::vector<FConsoleTokenDef>& FConsoleCore::TokenDefs() {
    using T = FConsoleTokenType;
    static const std::vector<FConsoleTokenDef> defs = {
        FConsoleTokenDef(R"([;\r\n])", T::EndOfStatement),
        FConsoleTokenDef(R"((["])(?<string>(?:\\\\|\\\1|.)*?)\1)", T::QuotedString, "string"),
        FConsoleTokenDef(R"((?m)(//.*)$)", T::Comment),
        FConsoleTokenDef(R"(,)", T::Comma),
        FConsoleTokenDef(R"(\()", T::OpenParen),
        FConsoleTokenDef(R"(\))", T::CloseParen),
        FConsoleTokenDef(R"([A-Za-z\d\.\-\+]+)", T::Symbol),
        // White space short of a line end, which always ends a statement, also after trailing spaces.
        FConsoleTokenDef(R"([^\S\r\n]*)", T::Whitespace),
    };
    return defs;
}

void FConsoleCore::Init() {
    Add(mDerivedType);
}

void FConsoleCore::AddMethods(std::vector<FConsoleCommandEntry> methods) {
    for (FConsoleCommandEntry& entry : methods) {
        const std::string name = Lower(entry.Method.Name);
        const auto it = mMethods.find(name);
        if (it != mMethods.end()) {
            FCoreUtil::Error("Console command with duplicate name: {} in type: {}.  Ignoring: {} in type: {}",
                             it->second.Method.Signature(), it->second.Method.DeclaringType, entry.Method.Signature(),
                             entry.Method.DeclaringType);
            continue;
        }
        mMethods.emplace(name, std::move(entry));
    }
}

const FConsoleCommandEntry* FConsoleCore::FindCommand(std::string_view name) {
    const auto it = mMethods.find(Lower(name));
    return it == mMethods.end() ? nullptr : &it->second;
}

FConsoleCore::Tokens FConsoleCore::Tokenize(std::string_view whole) {
    Tokens result;
    // Checked once here, so that no match checks the rest of the text again: the tokens end at a bad character.
    const std::string_view text = whole.substr(0, FConsoleTokenDef::ValidUtf8Length(whole));
    if (text.size() < whole.size()) result.stoppedAt = whole[text.size()];
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t length = 0;
        FConsoleToken token;
        for (const FConsoleTokenDef& def : TokenDefs()) {
            length = def.TryMatch(text, pos, token.TokenContents);
            if (length == 0) continue;
            token.TokenType = def.TokenType();
            break;
        }
        if (length == 0) {
            result.stoppedAt = text[pos];
            break;
        }
        result.tokens.push_back(std::move(token));
        pos += length;
    }
    return result;
}

bool FConsoleCore::Execute(std::string_view text, bool addCommandHistory) {
    if (addCommandHistory) CommandExecuted(text);
    const Tokens parsed = Tokenize(text);
    ResetParser();
    for (const FConsoleToken& token : parsed.tokens) {
        const FConsoleTokenType type = token.TokenType;
        if (type == FConsoleTokenType::Whitespace) continue;
        if (type == FConsoleTokenType::EndOfStatement || type == FConsoleTokenType::Comment) {
            // A statement whose parentheses are still open is broken, never one to run half-read.
            if (!InsideParentheses() && ExecuteParsedCommand()) continue;
            Unexpected(type);
            ResetParser();
            return false;
        }
        if (!Step(token)) return false;
    }
    if (InsideParentheses()) {
        if (parsed.stoppedAt)
            Error(fmt::format("Error parsing command (unexpected character '{}').", *parsed.stoppedAt));
        else
            Error("Error parsing command (unexpected end of text).");
        ResetParser();
        return false;
    }
    ExecuteParsedCommand();
    return true;
}

bool FConsoleCore::InsideParentheses() {
    return mParserState == FConsoleParserState::Param || mParserState == FConsoleParserState::WaitForNextParam;
}

bool FConsoleCore::Step(const FConsoleToken& token) {
    using T = FConsoleTokenType;
    using S = FConsoleParserState;
    const T type = token.TokenType;
    switch (mParserState) {
        case S::Command:
            if (type != T::Symbol) break;
            mMethodEntry = FindCommand(token.TokenContents);
            if (!mMethodEntry) {
                Error("Unknown console command: " + token.TokenContents);
                return false;
            }
            mParserState = S::WaitForParams;
            return true;
        case S::WaitForParams:
            if (type != T::OpenParen) break;
            mParserState = S::Param;
            return true;
        case S::Param:
            if (type == T::CloseParen) {
                mParserState = S::WaitForEnd;
                return true;
            }
            if (type == T::Symbol || type == T::QuotedString) {
                auto unescaped = Unescape(token.TokenContents);
                if (!unescaped) {
                    Error("Error parsing command (bad escape in parameter " + token.TokenContents + ").");
                    return false;
                }
                mParamStrings.push_back(std::move(*unescaped));
                mParserState = S::WaitForNextParam;
                return true;
            }
            break;
        case S::WaitForNextParam:
            if (type == T::CloseParen) {
                mParserState = S::WaitForEnd;
                return true;
            }
            if (type != T::Comma) break;
            mParserState = S::Param;
            return true;
        case S::WaitForEnd: break;
    }
    Unexpected(type);
    return false;
}

void FConsoleCore::Unexpected(FConsoleTokenType type) {
    Error(fmt::format("Error parsing command (unexpected {}).", ToString(type)));
}

void FConsoleCore::ResetParser() {
    mParserState = FConsoleParserState::Command;
    mMethodEntry = nullptr;
    mParamStrings.clear();
}

bool FConsoleCore::ExecuteParsedCommand() {
    if (!mMethodEntry) return true;
    const FConsoleCommandEntry& entry = *mMethodEntry;
    const std::size_t declared = entry.Parameters.size();
    if (mParamStrings.size() > declared) {
        Error(fmt::format("Too many parameters! Expecting {}, but had {}", declared, mParamStrings.size()));
        return false;
    }
    std::vector<std::any> values;
    for (std::size_t i = 0; i < declared; ++i) {
        if (i < mParamStrings.size()) {
            auto value = TryParseParam(mParamStrings[i], *entry.Method.ParameterTypes[i]);
            if (!value) return false;
            values.push_back(std::move(*value));
        } else if (entry.Parameters[i].HasDefault) {
            values.push_back(entry.Parameters[i].Default);
        } else {
            Error("Not enough parameters!");
            Output(entry.GetHelpString());
            return false;
        }
    }
    // The parser is reset first, so that a command that runs console text starts from a clean state.
    ResetParser();
    FCoreUtil::SafeInvoke(entry.Method, values);
    return true;
}

std::optional<std::any> FConsoleCore::TryParseParam(std::string_view text, const FValueType& type) {
    std::optional<std::any> value;
    if (type.Type == typeid(std::string)) {
        value = std::any(std::string(text));
    } else if (type.Type == typeid(std::optional<std::string>)) {
        value = std::any(std::optional<std::string>(std::string(text)));
    } else if (type.Type == typeid(std::int32_t)) {
        if (auto parsed = ConsoleInt(text)) value = std::any(*parsed);
    } else if (type.Type == typeid(float)) {
        if (auto parsed = ConsoleFloat(text)) value = std::any(*parsed);
    } else if (type.Type == typeid(bool)) {
        if (auto parsed = ConsoleBool(text)) value = std::any(*parsed);
    } else if (type.Type == typeid(math::Fix64)) {
        if (auto parsed = math::Fix64Converter::ConvertFrom(text)) value = std::any(*parsed);
    } else {
        std::any parsed;
        if (type.FromText(text, parsed)) value = std::move(parsed);
    }
    if (!value) Error(fmt::format("Could not convert '{}' to {}", text, type.Name));
    return value;
}

std::optional<std::string> FConsoleCore::Unescape(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i >= text.size()) return std::nullopt;
        const char c = text[i];
        auto hexDigits = [&](int count) -> std::optional<unsigned> {
            unsigned code = 0;
            for (int k = 1; k <= count; ++k) {
                if (i + k >= text.size()) return std::nullopt;
                const int nybble = FCoreUtil::HexNybbleForChar(text[i + k]);
                if (nybble < 0) return std::nullopt;
                code = code * 16 + static_cast<unsigned>(nybble);
            }
            i += count;
            return code;
        };
        auto appendCode = [&](unsigned code) {
            // As UTF-8, so that \u escapes of letters beyond ASCII stay that letter.
            if (code < 0x80) {
                out += static_cast<char>(code);
            } else if (code < 0x800) {
                out += static_cast<char>(0xC0 | code >> 6);
                out += static_cast<char>(0x80 | (code & 0x3F));
            } else {
                out += static_cast<char>(0xE0 | code >> 12);
                out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
                out += static_cast<char>(0x80 | (code & 0x3F));
            }
        };
        switch (c) {
            case 'a': out += '\a'; continue;
            case 'b': out += '\b'; continue;
            case 't': out += '\t'; continue;
            case 'n': out += '\n'; continue;
            case 'v': out += '\v'; continue;
            case 'f': out += '\f'; continue;
            case 'r': out += '\r'; continue;
            case 'e': out += '\x1B'; continue;
            case 'x':
            case 'u': {
                const auto code = hexDigits(c == 'x' ? 2 : 4);
                if (!code) return std::nullopt;
                appendCode(*code);
                continue;
            }
            case 'c': {
                if (i + 1 >= text.size() || !std::isalpha(static_cast<unsigned char>(text[i + 1]))) return std::nullopt;
                out += static_cast<char>(std::toupper(static_cast<unsigned char>(text[++i])) - '@');
                continue;
            }
            default: break;
        }
        if (c >= '0' && c <= '7') {
            unsigned code = static_cast<unsigned>(c - '0');
            for (int k = 0; k < 2 && i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '7'; ++k)
                code = code * 8 + static_cast<unsigned>(text[++i] - '0');
            appendCode(code % 256);
            continue;
        }
        if (IsWordCharacter(c)) return std::nullopt;
        out += c;
    }
    return out;
}

void FConsoleCore::AddParamString(std::vector<std::optional<std::string>>& list, std::string_view builder,
                                  bool quoted) {
    if (quoted) {
        list.emplace_back(std::string(builder));
        return;
    }
    const std::string_view trimmed = FParse::Trim(builder);
    if (trimmed == "null")
        list.emplace_back(std::nullopt);
    else
        list.emplace_back(std::string(trimmed));
}

void FConsoleCore::Output(std::string_view text) {
    if (mHistory) mHistory->Put({FConsoleHistoryType::Output, std::string(text)});
    OutputEvent.Raise(text);
}

void FConsoleCore::Warning(std::string_view text) {
    if (mHistory) mHistory->Put({FConsoleHistoryType::Warning, std::string(text)});
    WarningEvent.Raise(text);
}

void FConsoleCore::Error(std::string_view text) {
    if (mHistory) mHistory->Put({FConsoleHistoryType::Error, std::string(text)});
    ErrorEvent.Raise(text);
}

void FConsoleCore::CommandExecuted(std::string_view text) {
    if (mHistory) mHistory->Put({FConsoleHistoryType::Command, std::string(text)});
    CommandExecutedEvent.Raise(text);
}

std::vector<FConsoleCommandEntry> FConsoleCore::Commands() {
    using E = FConsoleCommandEntry;
    using P = FConsoleParameter;
    return {
        E::Make("FConsoleCore", "Help",
                "Shows help. 'Help' alone shows all commands. 'Help(command)' shows help on that specific command.",
                &FConsoleCore::Help, {P::NullDefault("command")}),
        E::Make("FConsoleCore", "TestParam", "test parameters", &FConsoleCore::TestParam,
                {P::Required("i"), P::Required("f"), P::WithDefault("s", "some default string")}),
        E::Make("FConsoleCore", "Output", "Output a message", &FConsoleCore::OutputCommand, {P::Required("str")}),
        E::Make("FConsoleCore", "Warning", "Output a warning message", &FConsoleCore::WarningCommand,
                {P::Required("str")}),
        E::Make("FConsoleCore", "Error", "Output an error message", &FConsoleCore::ErrorCommand, {P::Required("str")}),
    };
}

void FConsoleCore::Help(std::optional<std::string> command) {
    if (!command) {
        for (const auto& [name, entry] : mMethods) Output(entry.GetHelpString());
        return;
    }
    const std::string trimmed(FParse::Trim(*command));
    if (const FConsoleCommandEntry* entry = FindCommand(trimmed)) {
        Output(entry->GetHelpString());
        return;
    }
    Error("Command '" + trimmed + "' not found.  Type 'help' to list all commands'");
}

void FConsoleCore::TestParam(std::int32_t i, float f, std::string s) {
    Warning(fmt::format("TestParam, i={} f={} s={}", i, FValueTraits<float>::ToText(f), s));
}

void FConsoleCore::Reset() {
    mMethods.clear();
    ResetParser();
    mHistory.reset();
    mDerivedType = &FConsoleCore::Commands;
    OutputEvent.Clear();
    WarningEvent.Clear();
    ErrorEvent.Clear();
    CommandExecutedEvent.Clear();
}

}  // namespace core
