#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game {

/// The short texts of the about, legal and credits pages, read from "Data/TextNuggets": every element under the
/// root is one entry of a category, with a title and a text given as written or as string ids.
class FTextNuggets {
public:
    static constexpr std::string_view cFileName = "Data/TextNuggets";

    struct Entry {
        std::string title;
        std::string text;
    };

    /// The entries whose category matches ignoring case, in file order; none when the file cannot be read.
    static std::vector<Entry> Read(std::string_view category);
    /// Backslash escapes replaced by what they stand for (\n, \t, \\, \uXXXX, ...); a backslash before any other
    /// character stands for that character, and one at the very end stays.
    static std::string Unescape(std::string_view text);
};

}  // namespace game
