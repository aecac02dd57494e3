#include "app/SavedUnitInfoDesc.h"

#include <algorithm>

namespace game {

void SavedUnitInfoDesc::Set(std::string_view keyLookup, std::string value) {
    const auto key = std::find(Keys.begin(), Keys.end(), keyLookup);
    const auto index = static_cast<std::size_t>(key - Keys.begin());
    if (key != Keys.end() && index < Values.size()) {
        Values[index] = std::move(value);
        return;
    }
    // A text read from a damaged slot may hold fewer values than keys; the pair then goes to the end, whole.
    Keys.resize(std::min(Keys.size(), Values.size()));
    Values.resize(Keys.size());
    Keys.emplace_back(keyLookup);
    Values.push_back(std::move(value));
}

std::optional<std::string> SavedUnitInfoDesc::GetValue(std::string_view keyLookup) const {
    const auto key = std::find(Keys.begin(), Keys.end(), keyLookup);
    const auto index = static_cast<std::size_t>(key - Keys.begin());
    if (key == Keys.end() || index >= Values.size()) return std::nullopt;
    return Values[index];
}

}  // namespace game
