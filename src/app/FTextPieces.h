#pragma once

#include <string_view>
#include <vector>

namespace game {

/// Splitting of the bar- and tilde-separated texts that saves keep (permanent unlocks, outfits).
class FTextPieces {
public:
    /// The pieces between separators, empty ones included: "a||b" gives "a", "" and "b"; "" gives one empty piece.
    static std::vector<std::string_view> Split(std::string_view text, char separator) {
        std::vector<std::string_view> pieces;
        std::size_t start = 0;
        while (true) {
            const std::size_t end = text.find(separator, start);
            pieces.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
            if (end == std::string_view::npos) return pieces;
            start = end + 1;
        }
    }
};

}  // namespace game
