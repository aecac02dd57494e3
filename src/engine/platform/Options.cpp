/*
 * Turns the program's arguments into an `Options` value or one line of error text.
 * `Options::Parse` sets the locale from LANG first, then has a `Parser` walk the arguments and
 * write over the defaults, so the command line wins. Small helpers check sizes, profile names and
 * locale parts, and a bad value ends the walk at once. Parsing does not store its result: until
 * `SetCurrent` is called, `Current` gives the defaults.
 */
#include "engine/platform/Options.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>

namespace engine {
namespace {

constexpr std::string_view cFallbackLocale = "en-US";

// ASCII letters only, whatever the C locale is. Without the check for empty, `all_of` would accept
// an empty text.
bool IsLower(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

bool IsUpper(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// `from_chars` skips no spaces and takes no plus sign, and the whole text must be used up: "720p"
// stops at 'p' and is refused. A number too large for an int sets `code`; "0" and "-5" parse but
// fail the range check.
std::optional<int> ParseSide(std::string_view text) {
    int value = 0;
    const auto [end, code] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (code != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value < 1 || value > Options::cMaxSide) return std::nullopt;
    return value;
}

// Writes both sides or neither. "1280x720" splits at index 4 into 1280 and 720; in "1x2x3" the
// height would be "2x3", which `ParseSide` refuses.
bool ParseSize(std::string_view text, Options& options) {
    const auto cross = text.find('x');
    if (cross == std::string_view::npos) return false;
    const auto width = ParseSide(text.substr(0, cross));
    const auto height = ParseSide(text.substr(cross + 1));
    if (!width || !height) return false;
    options.width = *width;
    options.height = *height;
    return true;
}

// A profile names the player-data file, so it stays a plain name.
bool IsProfileId(std::string_view id) {
    constexpr std::size_t cMaxProfileLength = 64;
    if (id.empty() || id.size() > cMaxProfileLength) return false;
    // `isalnum` is undefined for most negative values, so the bytes are taken as unsigned char.
    return std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; });
}

/// Walks the arguments; each option that takes a value takes it from "--name=value" or from the next argument.
class Parser {
public:
    Parser(std::span<const std::string_view> arguments, Options& options, std::string& error)
        : mArguments(arguments), mOptions(options), mError(error) {}

    bool Run() {
        bool optionsEnded = false;
        for (mIndex = 0; mIndex < mArguments.size(); ++mIndex) {
            const std::string_view argument = mArguments[mIndex];
            // A lone "-", and anything after "--", counts as a link, even when it starts with a
            // dash.
            if (optionsEnded || !argument.starts_with("-") || argument == "-") {
                mOptions.links.emplace_back(argument);
                continue;
            }
            if (argument == "--") {
                optionsEnded = true;
                continue;
            }
            if (!Option(argument)) return false;
        }
        return true;
    }

private:
    bool Option(std::string_view argument) {
        std::string_view name = argument;
        std::optional<std::string_view> inlineValue;
        // The split is at the first '=', so a value may hold more of them: "--data-dir=/a=b" gives
        // "/a=b".
        if (const auto equals = argument.find('='); equals != std::string_view::npos) {
            name = argument.substr(0, equals);
            inlineValue = argument.substr(equals + 1);
        }
        if (name == "--fullscreen") return Flag(name, inlineValue, mOptions.fullscreen);
        if (name == "--debug-tools") return Flag(name, inlineValue, mOptions.debugTools);
        if (name == "--help" || name == "-h") return Flag(name, inlineValue, mOptions.help);
        if (name == "--version") return Flag(name, inlineValue, mOptions.version);

        const bool known =
            name == "--data-dir" || name == "--assets" || name == "--size" || name == "--profile" || name == "--locale";
        if (!known) return Fail(fmt::format("unknown option {}", name));
        const auto value = Value(name, inlineValue);
        if (!value) return false;
        if (name == "--data-dir") return Folder(name, *value, mOptions.dataDir);
        if (name == "--assets") return Folder(name, *value, mOptions.assetsDir);
        if (name == "--size") {
            return ParseSize(*value, mOptions) ||
                   Fail(fmt::format("--size wants WIDTHxHEIGHT from 1 to {}, not '{}'", Options::cMaxSide, *value));
        }
        if (name == "--profile") {
            if (!IsProfileId(*value))
                return Fail(fmt::format("--profile wants letters, digits, '-' or '_' (at most 64), not '{}'", *value));
            mOptions.profile = *value;
            return true;
        }
        if (!Options::IsLocaleName(*value)) return Fail(fmt::format("--locale wants xx or xx-YY, not '{}'", *value));
        mOptions.locale = *value;
        return true;
    }

    bool Flag(std::string_view name, std::optional<std::string_view> inlineValue, bool& flag) {
        if (inlineValue) return Fail(fmt::format("{} takes no value", name));
        flag = true;
        return true;
    }

    // An inline value wins; otherwise the next argument is taken as it stands, a leading dash
    // included. An empty inline value fails here, while an empty next argument is passed on for
    // the caller to judge.
    std::optional<std::string> Value(std::string_view name, std::optional<std::string_view> inlineValue) {
        const bool fromNext = !inlineValue && mIndex + 1 < mArguments.size();
        if (fromNext) return std::string(mArguments[++mIndex]);
        if (inlineValue && !inlineValue->empty()) return std::string(*inlineValue);
        Fail(fmt::format("{} needs a value", name));
        return std::nullopt;
    }

    bool Folder(std::string_view name, const std::string& value, std::filesystem::path& folder) {
        // Catches `--data-dir ""`, whose empty next argument `Value` lets through.
        if (value.empty()) return Fail(fmt::format("{} needs a folder", name));
        folder = value;
        return true;
    }

    bool Fail(std::string message) {
        mError = std::move(message);
        return false;
    }

    std::span<const std::string_view> mArguments;
    Options& mOptions;
    std::string& mError;
    // Shared by `Run` and `Value`: when `Value` steps it forward, `Run` goes on after the value
    // instead of reading it as an argument.
    std::size_t mIndex = 0;
};

// Built on the first call, so it can be read while other globals are still being set up.
Options& CurrentOptions() {
    static Options options;
    return options;
}

}  // namespace

std::optional<Options> Options::Parse(std::span<const std::string_view> arguments,
                                      const std::function<const char*(const char*)>& environment, std::string* error) {
    Options options;
    options.locale = LocaleFromLang(environment("LANG"));
    std::string message;
    // A failed run may leave `options` half filled, so it is dropped and nothing is returned.
    if (!Parser(arguments, options, message).Run()) {
        if (error) *error = message + " (see --help)";
        return std::nullopt;
    }
    return options;
}

std::string Options::LocaleFromLang(const char* lang) {
    if (!lang) return std::string(cFallbackLocale);
    std::string_view value(lang);
    // "language_TERRITORY.codeset@modifier": only the first two parts name a locale.
    value = value.substr(0, value.find_first_of(".@"));
    if (value.empty() || value == "C" || value == "POSIX") return std::string(cFallbackLocale);
    std::string name(value);
    std::replace(name.begin(), name.end(), '_', '-');
    return IsLocaleName(name) ? name : std::string(cFallbackLocale);
}

// Takes a language of two or three lower-case letters, alone or with a dash and two capitals. With
// no dash, `substr` up to `npos` gives the whole name; "en-" has a dash but an empty country, so
// it is refused.
bool Options::IsLocaleName(std::string_view name) {
    constexpr std::size_t cMinLanguage = 2;
    constexpr std::size_t cMaxLanguage = 3;
    constexpr std::size_t cCountryLength = 2;
    const auto dash = name.find('-');
    const std::string_view language = name.substr(0, dash);
    if (language.size() < cMinLanguage || language.size() > cMaxLanguage || !IsLower(language)) return false;
    if (dash == std::string_view::npos) return true;
    const std::string_view country = name.substr(dash + 1);
    return country.size() == cCountryLength && IsUpper(country);
}

const Options& Options::Current() {
    return CurrentOptions();
}

void Options::SetCurrent(Options options) {
    // Assigns in place, so a reference got earlier from `Current` sees the new values.
    CurrentOptions() = std::move(options);
}

std::string Options::HelpText() {
    return fmt::format(
        "Usage: meridian [options] [link...]\n"
        "  --data-dir DIR   where saves, settings and logs go (default $XDG_DATA_HOME/meridian,\n"
        "                   or ~/.local/share/meridian)\n"
        "  --assets DIR     the game's assets (default: the assets folder beside the program)\n"
        "  --size WxH       window size in pixels (default {}x{})\n"
        "  --fullscreen     start in full screen\n"
        "  --profile ID     the signed-in profile (default local)\n"
        "  --locale xx-YY   the profile's locale (default from LANG, else en-US)\n"
        "  --debug-tools    turn on the debug tools\n"
        "  --help           show this and exit\n"
        "  --version        show the version and exit\n"
        "Links (meridian://...) given as arguments are opened as the game starts.\n",
        cDefaultWidth, cDefaultHeight);
}

}  // namespace engine
