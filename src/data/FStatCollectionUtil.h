#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace game {

/// Merges statistics gathered in two places, such as the device's and a restored copy.
class FStatCollectionUtil {
public:
    /// Adds the keys `dictionary` lacks; for a key in both, keeps the larger count.
    template <class Map>
    static void ConsolidateStats(Map& dictionary, const Map& newDictionary) {
        for (const auto& [key, value] : newDictionary) {
            const auto [entry, added] = dictionary.try_emplace(key, value);
            if (!added) entry->second = std::max<std::uint64_t>(entry->second, value);
        }
    }

    /// Appends, in order, the elements that `list` does not hold at that moment.
    template <class T>
    static void ConsolidateStats(std::vector<T>& list, const std::vector<T>& newList) {
        for (const T& item : newList)
            if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
    }
};

}  // namespace game
