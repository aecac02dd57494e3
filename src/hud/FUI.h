#pragma once

#include <functional>
#include <string>

#include "engine/Math.h"
#include "engine/Object.h"
#include "ui2d/FTouch.h"

namespace ui2d {
class FNode;
class FNodeStack;
class FUIButton;
}  // namespace ui2d

namespace game {

class FUIToggleButton;

/// The shared look of the interface: named colours, the standard button and its metrics, and the letterbox
/// metrics, so that buttons and texts look alike on every page.
struct FUI {
    /// Colours by key from the colour table, read at every call: whatever the table holds now, white (with the
    /// table's warning) for a key it lacks.
    struct Colors {
        static engine::Color Black();
        static engine::Color White();
        static engine::Color Red();
        static engine::Color Green();
        static engine::Color Blue();
        static engine::Color SpindleText();
        static engine::Color UITitle();
        static engine::Color UITitleDark();
        static engine::Color UIEmphasis();
        static engine::Color UIEmphasisDark();
        static engine::Color UINormal();
        static engine::Color UIError();
        static engine::Color UIBetterStat();
        static engine::Color UIWorseStat();
        static engine::Color UIDamage();
        static engine::Color UIHeal();
        static engine::Color UIDisabled();
        static engine::Color UISelf();
        static engine::Color UIAlly();
        static engine::Color UIEnemy();
        static engine::Color MeridianRed();
    };

    struct Buttons {
        using ReleaseHandler = std::function<void(ui2d::FUIButton*, ui2d::FTouch)>;
        using KeyHandler = std::function<void(ui2d::FNode*, std::string)>;
        using TabHandler = std::function<void(ui2d::FNode*, std::string, bool)>;

        static constexpr float cHUDSquareButtonSize = 72.0f;
        static constexpr engine::Vector2 HUDSquareButtonSize{72.0f, 72.0f};
        static constexpr float cHUDSquareButtonOffset = 16.0f;
        static constexpr engine::Vector2 HUDSquareButtonOffset{16.0f, 16.0f};
        static constexpr float cBackButtonSize = 72.0f;
        static constexpr engine::Vector2 BackButtonSize{72.0f, 72.0f};
        static constexpr float cBackButtonOffset = 32.0f;
        /// Right and down from a page's top-left corner.
        static constexpr engine::Vector2 BackButtonOffset{32.0f, -32.0f};
        static constexpr std::string_view cButtonFont = "DefaultStyle";
        static constexpr float cButtonPointSize = 48.0f;
        static constexpr float cButtonTextBorder = 14.0f;
        static constexpr std::string_view cButtonBackgroundTexture = "UIBox001.png";
        static constexpr std::string_view cButtonBackgroundTextureHighlight = "UIBox001.png";

        /// The "UITitle" colour as the table held it when a button first asked for it.
        static engine::Color ButtonForegroundColor();

        /// "Button_" and the id; the label is the id's text, or the id itself when it has none.
        static engine::Ref<ui2d::FUIButton> AllocateStandardButton(const std::string& stringId,
                                                                   ReleaseHandler onRelease);
        static engine::Ref<ui2d::FUIButton> AllocateStandardButton(const std::string& stringId,
                                                                   ReleaseHandler onRelease, TabHandler onTab,
                                                                   KeyHandler onEscape, KeyHandler onEnter,
                                                                   bool wantsFocus);
        /// "Button." and the id, no focus sprites, the "UITitle" colour of now, and a missing release is allowed.
        static engine::Ref<ui2d::FUIButton> AllocateStandardButton2(const std::string& stringId,
                                                                    ReleaseHandler onRelease);
        static engine::Ref<ui2d::FUIButton> AllocateStandardButton2(const std::string& stringId,
                                                                    ReleaseHandler onRelease, TabHandler onTab,
                                                                    KeyHandler onEscape, KeyHandler onEnter,
                                                                    bool wantsFocus);
        static void LayoutAndStackButton(ui2d::FUIButton* button, ui2d::FNodeStack* addToStack);
        /// A check box "Button_" + id showing "ButtonOn.png" while checked and "ButtonOff.png" while not, with the
        /// id's text (or the id) on its left; `handler` hears each release.
        static engine::Ref<FUIToggleButton> AllocateToggleButton(const std::string& stringId, bool initialValue,
                                                                 float textPointSize, float textOffset,
                                                                 ReleaseHandler handler);
    };

    struct Screens {
        static constexpr float cLetterboxHeight = 150.0f;
        /// The screen's width by the letterbox height, in points.
        static engine::Vector2 LetterboxSize();
        static float ScreenHeightMinusLetterboxes();
        /// The screen's size in points; zero without a screen.
        static engine::Vector2 Size();
    };
};

}  // namespace game
