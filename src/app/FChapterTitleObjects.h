#pragma once

#include <string_view>

#include "engine/GameObject.h"

namespace text {
class FFontMesh;
}

namespace game {

/// What the world's chapter title needs of the first scene: its title camera, which draws a chapter's title and
/// subtitle texts while the title plays, and those two texts. Found at each profile change; null without them.
class FChapterTitleObjects {
public:
    static constexpr std::string_view cCameraName = "TitleCamera";
    static constexpr std::string_view cCanvasName = "Canvas";
    static constexpr std::string_view cTitleName = "Title";
    static constexpr std::string_view cSubTitleName = "SubTitle";
    static constexpr std::string_view cFontStyle = "DefaultStyle";
    static constexpr float cPointSize = 24.0f;

    static inline engine::Weak<engine::GameObject> Camera;
    static inline engine::Weak<text::FFontMesh> Title;
    static inline engine::Weak<text::FFontMesh> SubTitle;

    /// Finds the camera (once; it is hidden afterwards) and its texts under "Canvas", gives both texts the title's
    /// font when there is one, and hides the camera until a title plays.
    static void Find();
    static void Reset();
};

}  // namespace game
