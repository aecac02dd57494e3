#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "text/FLoc.h"

namespace game {

/// The player-visible texts of the game data: string ids ("Collectible.Figurine.Name") looked up in the current
/// language's string tables.
class FDataText {
public:
    /// The text of the id, "" when the tables have none; never warns about a missing id.
    using QuietLookUp = std::function<std::string(std::string_view id)>;
    /// Replaces the localisation's string tables (tests set it); unset, the tables answer.
    static inline QuietLookUp LookUpQuietly;

    static std::string Get(std::string_view id) {
        constexpr bool cQuiet = true;
        return LookUpQuietly ? LookUpQuietly(id) : text::FLoc::GetString(std::string(id), cQuiet);
    }
    /// The same, but the string tables warn about a missing id, as they do for the interface's own texts; for
    /// texts whose id the data must hold (a dialogue line and its speaker). The tests' replacement never warns.
    static std::string GetOrWarn(std::string_view id) {
        constexpr bool cQuiet = false;
        return LookUpQuietly ? LookUpQuietly(id) : text::FLoc::GetString(std::string(id), cQuiet);
    }
};

}  // namespace game
