#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace game {

/// The player-visible texts of the game data: string ids ("Collectible.Figurine.Name") looked up in the current
/// language's string tables. The application fills the look-up in from the localisation at start-up.
class FDataText {
public:
    /// The text of the id, "" when the tables have none; never warns about a missing id.
    using QuietLookUp = std::function<std::string(std::string_view id)>;
    static inline QuietLookUp LookUpQuietly;

    static std::string Get(std::string_view id) { return LookUpQuietly ? LookUpQuietly(id) : std::string(); }
};

}  // namespace game
