/*
 * Counts a quest reminder down by one per query and restarts it each time it falls due.
 */
#include "data/QuestReminder.h"

#include "core/FXmlElementExtensions.h"

namespace game {

using core::FXmlElementExtensions;

bool QuestReminder::LoadXML(const core::FXmlElement& root) {
    FXmlElementExtensions::TryGetAttrib(root, "WaitTime", mWaitTime);
    mStartWaitTime = mWaitTime;
    mDialogue = FXmlElementExtensions::GetAttrib(root, "Dialogue", mDialogue);
    mMapMarker = FXmlElementExtensions::GetAttrib(root, "MapMarker", mMapMarker);
    return mWaitTime >= 0 && (!mDialogue.empty() || !mMapMarker.empty());
}

// A wait of 3 gives false, false, true and then starts again at 3; a wait of 0 is due at every
// call.
bool QuestReminder::CountDown() {
    --mWaitTime;
    if (mWaitTime > 0) return false;
    mMapMarkerRevealed = true;
    mWaitTime = mStartWaitTime;
    return true;
}

bool QuestReminder::CheckWaitTime() {
    return CountDown();
}

bool QuestReminder::MapMarkerRevealed() {
    // Counted before the test, so the countdown goes on after the marker is revealed.
    const bool due = CountDown();
    return due || mMapMarkerRevealed;
}

}  // namespace game
