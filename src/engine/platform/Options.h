#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// What the command line says in place of the phone the game was made for: where its data lives, the window, the
/// signed-in profile and its locale, and the links it was opened with.
struct Options {
    static constexpr int cDefaultWidth = 1334;
    static constexpr int cDefaultHeight = 750;
    static constexpr int cMaxSide = 16384;

    /// Empty unless given: the data folders then choose their default ($XDG_DATA_HOME/meridian).
    std::filesystem::path dataDir;
    /// Empty unless given: the assets folder beside the program.
    std::filesystem::path assetsDir;
    int width = cDefaultWidth;
    int height = cDefaultHeight;
    bool fullscreen = false;
    std::string profile = "local";
    /// "xx" or "xx-YY".
    std::string locale = "en-US";
    bool debugTools = false;
    /// Custom links given as plain arguments, in order.
    std::vector<std::string> links;
    bool help = false;
    bool version = false;

    /// Reads the arguments after the program name. `environment` answers for variables (null when unset). On a bad
    /// option gives nothing and one line in `error`.
    static std::optional<Options> Parse(std::span<const std::string_view> arguments,
                                        const std::function<const char*(const char*)>& environment, std::string* error);
    /// The locale that a LANG value stands for: "de_DE.UTF-8" gives "de-DE"; unset, empty, C and POSIX give en-US.
    static std::string LocaleFromLang(const char* lang);
    static bool IsLocaleName(std::string_view name);
    static std::string HelpText();

    /// The options the program started with, for the parts of the engine and game that read them later.
    static const Options& Current();
    static void SetCurrent(Options options);
};

}  // namespace engine
