#include "core/FCommandLineParser.h"

#include <optional>

#include "core/FCoreUtil.h"

namespace core {
namespace {

constexpr std::size_t cMaxPieces = 3;

bool IsQuote(char c) {
    return c == '\'' || c == '"';
}

}  // namespace

std::vector<std::string> FCommandLineParser::Split(std::string_view argument) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    if (!argument.empty() && argument[0] == '-') {
        pieces.emplace_back();
        start = argument.size() > 1 && argument[1] == '-' ? 2 : 1;
    }
    while (pieces.size() + 1 < cMaxPieces) {
        const std::size_t equals = argument.find('=', start);
        if (equals == std::string_view::npos) break;
        pieces.emplace_back(argument.substr(start, equals - start));
        start = equals + 1;
    }
    pieces.emplace_back(argument.substr(start));
    return pieces;
}

std::string FCommandLineParser::RemoveQuotes(std::string_view value) {
    if (!value.empty() && IsQuote(value.front())) value.remove_prefix(1);
    if (!value.empty() && IsQuote(value.back())) value.remove_suffix(1);
    return std::string(value);
}

void FCommandLineParser::Add(Parameters& dictionary, std::string parameter, std::string value, bool lowerParams) {
    dictionary.Add(lowerParams ? FCoreUtil::ToLowerInvariant(parameter) : std::move(parameter), std::move(value));
}

FCommandLineParser::Parameters FCommandLineParser::Parse(std::span<const std::string> commandLine, bool lowerParams,
                                                         const std::string& defaultValue) {
    Parameters parameters;
    std::optional<std::string> pending;
    const auto flushPending = [&] {
        if (pending) Add(parameters, std::move(*pending), defaultValue, lowerParams);
        pending.reset();
    };
    for (const std::string& argument : commandLine) {
        std::vector<std::string> pieces = Split(argument);
        if (pieces.size() == cMaxPieces) {
            flushPending();
            Add(parameters, std::move(pieces[1]), RemoveQuotes(pieces[2]), lowerParams);
        } else if (pieces.size() == 2) {
            flushPending();
            pending = std::move(pieces[1]);
        } else if (pending) {
            Add(parameters, std::move(*pending), RemoveQuotes(argument), lowerParams);
            pending.reset();
        }
    }
    flushPending();
    return parameters;
}

}  // namespace core
