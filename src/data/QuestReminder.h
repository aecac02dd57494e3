#pragma once

#include <string>

#include "core/FXmlElement.h"

namespace game {

/// A reminder of a current quest: every so many checks (the world checks when a map has loaded) it replays a
/// dialogue line or reveals a world-map marker. The counters live in the prototype, shared by every save slot for
/// the run.
class QuestReminder {
public:
    /// Reads WaitTime, Dialogue and MapMarker; false when the reminder would never be due or shows nothing.
    bool LoadXML(const core::FXmlElement& root);

    /// One check: true when the reminder is due, which starts the count again.
    bool CheckWaitTime();
    /// One check as well, counting down the same counter: true when due, and true for good once the marker has
    /// been revealed.
    bool MapMarkerRevealed();

    int StartWaitTime() const { return mStartWaitTime; }
    int WaitTime() const { return mWaitTime; }
    /// The unit name of the dialogue set (with no world) shown when due.
    const std::string& Dialogue() const { return mDialogue; }
    const std::string& MapMarker() const { return mMapMarker; }

private:
    /// Counts one check down; true, restarting the count, when the reminder is due.
    bool CountDown();

    int mStartWaitTime = -1;
    int mWaitTime = -1;
    std::string mDialogue;
    std::string mMapMarker;
    bool mMapMarkerRevealed = false;
};

}  // namespace game
