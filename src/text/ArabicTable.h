#pragma once

#include <vector>

namespace text {

/// One Arabic letter and its isolated presentation form.
struct ArabicMapping {
    char32_t from = 0;
    char32_t to = 0;
};

/// The Arabic letters that the game's fonts draw as presentation forms, each mapped to its isolated form; the
/// initial, medial and final forms follow it at +2, +3 and +1.
class ArabicTable {
public:
    static const ArabicTable& ArabicMapper();
    /// The isolated form of a letter of the table, or the character itself.
    char32_t Convert(char32_t c) const;

private:
    ArabicTable();
    std::vector<ArabicMapping> mMappings;
};

}  // namespace text
