#pragma once

#include <string>

namespace game {

/// One entry of the news page: higher IDs are newer, and the newest seen is remembered.
struct FNewsItem {
    int ID = -1;
    std::string Title;
    std::string Description;
    std::string URL;
    bool Popup = false;
};

}  // namespace game
