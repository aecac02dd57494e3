#pragma once

#include <string>
#include <vector>

namespace game {

/// One loading-screen tip: its place in the list, its string id ("Tip.0003") and its text.
struct FTip {
    int ID = 0;
    std::string Name;
    std::string Details;
};

/// The numbered loading-screen tips of the string tables, handed out in rotation or at random. The rotation's
/// position is kept in the player data, so that it carries on across runs.
class FTipManager {
public:
    /// Appends the tips "Tip.0000", "Tip.0001", ... up to the first id without a text, and takes the rotation's
    /// position from the player data. Called again, it appends the tips again.
    static bool Init();
    /// The next tip in rotation, starting again at the first after the last (or after a position outside the
    /// list); null when there are none.
    static const FTip* GetNextTip();
    /// A tip drawn from the shared random source; null when there are none.
    static const FTip* GetRandomTip();
    /// Forgets the tips and the position.
    static void Clear();

    static const std::vector<FTip>& Tips() { return mTips; }

private:
    static inline std::vector<FTip> mTips;
    static inline int mCurrentIndex = 0;
};

}  // namespace game
