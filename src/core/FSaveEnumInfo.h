#pragma once

#include <cstdint>
#include <unordered_map>

namespace core {

/// How one remappable enumeration's values in a savegame map to its members now: from each saved value to the
/// current value of the member of the same name.
struct FSaveEnumInfo {
    std::unordered_map<std::int64_t, std::int64_t> ValToEnum;
};

}  // namespace core
