#pragma once

#include <string>
#include <vector>

#include "anim/audio/FSoundPlaybackInfo.h"
#include "anim/audio/FSoundSetEntry.h"
#include "core/FXmlElement.h"

namespace game {

/// A named group of clips that the game plays by name ("UIButton"): each play picks one clip by the set's rule
/// and draws its volume and pitch from the set's and the clip's ranges.
class FSoundSet {
public:
    /// How the next clip is picked.
    enum class SelectType {
        /// By weight, independently each time.
        Random,
        /// In file order, round and round.
        Cycle,
        /// Each round in a new order whose first clip is never the one that ended the last round.
        ShuffledCycle,
    };

    static constexpr float cDefaultMinTimeBetweenPlays = 0.01f;

    std::string Name;
    /// In file order; a shuffled cycle reorders them at every round.
    std::vector<FSoundSetEntry> Entries;
    FSoundPlaybackInfo PlaybackInfo;
    /// A set plays at most once in this many seconds, so that a crowd hit in one frame takes one player.
    float MinTimeBetweenPlays = cDefaultMinTimeBetweenPlays;

    /// Reads the set and its "Sound" children; entries whose clip does not load are left out. Always true.
    bool LoadXml(const core::FXmlElement& element);

    /// The next clip by the set's rule, advancing a cycle; null when the set has nothing to pick.
    FSoundSetEntry* Select();

    SelectType GetSelectType() const { return mSelectType; }

private:
    FSoundSetEntry* SelectRandom();
    FSoundSetEntry* SelectCycle(bool shuffle);

    SelectType mSelectType = SelectType::Random;
    int mTotalWeight = 0;
    /// Starts at the number of entries, so that the first pick wraps (and a shuffled set shuffles).
    int mCurrentIndex = 0;

    friend class FSoundManager;
    /// Engine time of the last play that got a player; far in the past, so that the first play goes through.
    double mLastTimePlayed = -1.0e30;
};

}  // namespace game
