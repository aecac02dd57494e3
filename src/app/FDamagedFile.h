#pragma once

#include <string>
#include <string_view>

#include "engine/resources/ResourceKind.h"

namespace game {

/// A packaged file that the game cannot go on without, and what is wrong with it, in the words the player and the
/// log are given: "Prefabs/HUD.json" and "is missing", "is empty" or "cannot be read: " and the parser's message.
struct FDamagedFile {
    std::string file;
    std::string why;

    /// Looks at the resource of that path (without extension) and kind as it lies in the assets folder. For a
    /// file that is there, not empty and parses, `why` says that it cannot be used as that kind. A missing file
    /// is named with `extension`, or with the kind's first one when that is empty.
    static FDamagedFile Describe(std::string_view path, engine::ResourceKind kind, std::string_view extension = {});

    /// "Prefabs/HUD.json is empty".
    std::string Sentence() const { return file + " " + why; }

    /// Tells the log and the player (in a message box over the window, its lines wrapped) that the game cannot go
    /// on without the file, and ends the game with `cExitCode`.
    void EndTheGame() const;
    /// What the program gives the operating system when it ended for a damaged file.
    static constexpr int cExitCode = 1;
    /// The title of that box.
    static constexpr std::string_view cBoxTitle = "Meridian cannot go on";
};

}  // namespace game
