#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/FPlayerState.h"

namespace game {

/// The text form of the save slots inside the player-data file: one "ArrayOfFPlayerState" document with one
/// "FPlayerState" element per slot, whose children are the slot's fields in declaration order.
class FPlayerStateXml {
public:
    static constexpr const char* cRootName = "ArrayOfFPlayerState";
    static constexpr const char* cSlotName = "FPlayerState";

    static std::string Write(const std::vector<FPlayerState>& slots);

    /// What reading a slot text gave: the slots, or why there are none.
    struct ReadResult {
        std::optional<std::vector<FPlayerState>> slots;
        /// Set when there are no slots: the text does not parse, is no slot array, or holds a value that does not
        /// convert.
        std::string error;
    };
    /// Every slot of the text, of any version; fields a slot lacks keep the values of a new slot.
    static ReadResult Read(std::string_view text);
};

}  // namespace game
