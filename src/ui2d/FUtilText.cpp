// FUtil: small text forms: balanced wrapping, query strings, analytics dates and the commit of a working folder.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fmt/chrono.h>
#include <fmt/format.h>

#include "core/FCoreUtil.h"
#include "core/FLog.h"
#include "core/FParse.h"
#include "text/FLoc.h"
#include "ui2d/FUtil.h"

namespace ui2d {

namespace {
constexpr std::string_view cRefPrefix = "ref: ";
constexpr int cYearFactor = 10000;
constexpr int cMonthFactor = 100;

// Text of nothing but blanks gives an empty string; past that check the second search must find a
// character.
std::string Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

// Gives nullopt when the file cannot be opened; an empty file gives an empty string instead.
std::optional<std::string> ReadWhole(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) return std::nullopt;
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}
}  // namespace

// Breaks at the first space once a line has size / lines bytes, and the newline replaces that
// space. "aaa bbb ccc ddd" in 2 lines has target 15 / 2 = 7 and becomes "aaa bbb" and "ccc ddd". A
// word is never split.
std::string FUtil::BalancedWordWrap(std::string_view input, int lines) {
    if (lines < 2) return std::string(input);
    const int target = static_cast<int>(input.size()) / lines;
    std::string wrapped;
    int sinceBreak = 0;
    for (char c : input) {
        if (c == ' ' && sinceBreak >= target) {
            wrapped.push_back('\n');
            sinceBreak = 0;
            continue;
        }
        wrapped.push_back(c);
        ++sinceBreak;
    }
    return wrapped;
}

// Keys stand at even positions, each followed by its value: {"a", "1", "b", "2"} appends
// "?a=1&b=2". The url itself is copied unencoded and should carry no query yet; with no pairs it
// comes back unchanged.
std::optional<std::string> FUtil::CreateGetUrl(std::string_view url, const std::vector<std::string>& paramPairs) {
    if (paramPairs.size() % 2 != 0) {
        core::FLog::Error("Must pass key/value pairs");
        return std::nullopt;
    }
    std::string result(url);
    for (std::size_t i = 0; i < paramPairs.size(); i += 2) {
        result += i == 0 ? "?" : "&";
        result += core::FStringBuilderExtensions::UrlEncode(paramPairs[i]) + "=" +
                  core::FStringBuilderExtensions::UrlEncode(paramPairs[i + 1]);
    }
    return result;
}

std::string FUtil::ToAnalyticsString(std::chrono::system_clock::time_point time) {
    // Flooring to whole seconds keeps %S from printing a fraction. The time is UTC, though the
    // text carries no zone mark.
    return fmt::format("{:%Y-%m-%dT%H:%M:%S}", std::chrono::floor<std::chrono::seconds>(time));
}

// Packs the UTC date into decimal digits that sort by date: 7 March 2024 gives 2024 * 10000 + 3 *
// 100 + 7 = 20240307.
int FUtil::ToAnalyticsInt(std::chrono::system_clock::time_point time) {
    const std::chrono::year_month_day day{std::chrono::floor<std::chrono::days>(time)};
    return static_cast<int>(day.year()) * cYearFactor +
           static_cast<int>(static_cast<unsigned>(day.month())) * cMonthFactor +
           static_cast<int>(static_cast<unsigned>(day.day()));
}

std::optional<std::string> FUtil::GuessGitHash(std::string gitDir, bool appendRefToHash) {
    if (!std::filesystem::is_directory(gitDir)) return std::nullopt;
    // A trailing backslash is dropped so that the folder ends in exactly one added slash before
    // file names are joined to it.
    if (!gitDir.empty() && gitDir.back() == '\\') gitDir.pop_back();
    if (gitDir.empty() || gitDir.back() != '/') gitDir += '/';
    const std::optional<std::string> head = ReadWhole(gitDir + "HEAD");
    if (!head) return std::nullopt;
    // A HEAD without the prefix holds the hash itself, so there is no ref to follow or append.
    if (!head->starts_with(cRefPrefix)) return Trimmed(*head);
    const std::string ref = Trimmed(std::string_view(*head).substr(cRefPrefix.size()));
    // The ref names a file below the folder; one that climbs out of it is not followed.
    std::string base = std::filesystem::weakly_canonical(gitDir).string();
    // The closing slash makes the prefix test below stop at a folder boundary: without it
    // "/a/.git-b/x" would pass as inside "/a/.git".
    if (base.empty() || base.back() != '/') base += '/';
    const std::filesystem::path refFile = std::filesystem::weakly_canonical(base + ref);
    const bool inside = refFile.string().starts_with(base);
    const std::optional<std::string> hash = inside ? ReadWhole(refFile) : std::nullopt;
    if (!hash) {
        core::FLog::Error("HEAD pointed at ref that we could not read.");
        return std::nullopt;
    }
    // With the ref appended the form is "refs/heads/main -> " and then the hash; trimming drops
    // the file's final newline.
    return Trimmed(appendRefToHash ? ref + " -> " + *hash : *hash);
}

// Rewrites a number in the system culture with "." as decimal mark and no grouping, then parses
// it. With "." for groups and "," for decimals, "1.234,50" becomes "1234.50". A result of 0 can
// also mean that parsing failed.
float FUtil::HackyGetFloatFromCurrency(std::string_view text) {
    const text::FCulture& culture = text::FLoc::SystemCulture();
    std::string invariant = Trimmed(text);
    const std::size_t decimal = invariant.find(culture.decimalSeparator);
    // Without a decimal separator the position is npos, and the whole text is taken.
    std::string whole = invariant.substr(0, decimal);
    // Group separators may stand only in the whole part.
    if (!culture.groupSeparator.empty())
        for (std::size_t at = whole.find(culture.groupSeparator); at != std::string::npos;
             at = whole.find(culture.groupSeparator, at))
            whole.erase(at, culture.groupSeparator.size());
    if (decimal != std::string::npos) whole += "." + invariant.substr(decimal + 1);
    float value = 0.0f;
    return core::FParse::TryParseFloat(whole, value) ? value : 0.0f;
}

}  // namespace ui2d
