#pragma once

#include <string>

namespace game {

/// How the player enters or re-enters a world: at which map entry, with which chapter title, to which sound.
struct FPlayerStartParams {
    /// The map entry to appear at; "" for the map's start.
    std::string EntryPoint;
    /// 0 or more shows that chapter's title.
    int ShowChapterTitle = -1;
    /// A sound set played on arrival; "" for none.
    std::string PlaySound;
};

}  // namespace game
