/*
 * Supplies colours, ready-made buttons and screen measures to the pages. Colours come from the
 * named colour table, button labels from the localised strings, and sizes from the current screen
 * at the time of the call. The button makers share two helpers, one for the label and one for the
 * handlers, while the toggle button does both steps itself. A new button is returned without a
 * parent; the caller places it, for instance through LayoutAndStackButton. The only state kept
 * between calls is the foreground colour remembered by ButtonForegroundColor.
 */
#include "hud/FUI.h"

#include <optional>

#include "core/FAssert.h"
#include "menus/pages/FPageShell.h"
#include "menus/widgets/FUIToggleButton.h"
#include "text/FLoc.h"
#include "ui2d/FColorNames.h"
#include "ui2d/FNodeStack.h"
#include "ui2d/FScreen.h"
#include "ui2d/FUIButton.h"
#include "ui2d/Tessera.h"

namespace game {

namespace {

using ui2d::FColorNames;

// Handlers are registered with the button as owner and one of these keys. Two std::function
// objects cannot be compared, so the key is what tells a handler apart.
constexpr std::string_view cReleaseKey = "FUI.Release";
constexpr std::string_view cTabKey = "FUI.Tab";
constexpr std::string_view cEscapeKey = "FUI.Escape";
constexpr std::string_view cEnterKey = "FUI.Enter";
constexpr std::string_view cToggleOnTexture = "ButtonOn.png";
constexpr std::string_view cToggleOffTexture = "ButtonOff.png";

// Falls back to the id, so a missing string shows up as readable text instead of a blank button:
// an id "Play" without a text is labelled "Play".
std::string ButtonText(const std::string& stringId) {
    std::string text = text::FLoc::GetString(stringId, true);
    return text.empty() ? stringId : text;
}

// Empty handlers are skipped, so callers pass {} for events they don't need. The handlers are
// taken by value and moved on, which leaves the caller's moved arguments unfit for further use.
void AddHandlers(ui2d::FUIButton& button, FUI::Buttons::ReleaseHandler onRelease, FUI::Buttons::TabHandler onTab,
                 FUI::Buttons::KeyHandler onEscape, FUI::Buttons::KeyHandler onEnter) {
    if (onRelease) button.AddHandleRelease(&button, cReleaseKey, std::move(onRelease));
    if (onTab) button.AddHandleTab(&button, cTabKey, std::move(onTab));
    if (onEscape) button.AddHandleEscape(&button, cEscapeKey, std::move(onEscape));
    if (onEnter) button.AddHandleEnter(&button, cEnterKey, std::move(onEnter));
}

}  // namespace

// In this group the table key is spelled exactly like the method. Renaming a method is harmless to
// the lookup, but changing the string picks another entry.
engine::Color FUI::Colors::Black() {
    return FColorNames::Get("Black");
}
engine::Color FUI::Colors::White() {
    return FColorNames::Get("White");
}
engine::Color FUI::Colors::Red() {
    return FColorNames::Get("Red");
}
engine::Color FUI::Colors::Green() {
    return FColorNames::Get("Green");
}
engine::Color FUI::Colors::Blue() {
    return FColorNames::Get("Blue");
}
engine::Color FUI::Colors::SpindleText() {
    return FColorNames::Get("SpindleText");
}
engine::Color FUI::Colors::UITitle() {
    return FColorNames::Get("UITitle");
}
engine::Color FUI::Colors::UITitleDark() {
    return FColorNames::Get("UITitleDark");
}
engine::Color FUI::Colors::UIEmphasis() {
    return FColorNames::Get("UIEmphasis");
}
engine::Color FUI::Colors::UIEmphasisDark() {
    return FColorNames::Get("UIEmphasisDark");
}
engine::Color FUI::Colors::UINormal() {
    return FColorNames::Get("UINormal");
}
engine::Color FUI::Colors::UIError() {
    return FColorNames::Get("UIError");
}
engine::Color FUI::Colors::UIBetterStat() {
    return FColorNames::Get("UIBetterStat");
}
engine::Color FUI::Colors::UIWorseStat() {
    return FColorNames::Get("UIWorseStat");
}
engine::Color FUI::Colors::UIDamage() {
    return FColorNames::Get("UIDamage");
}
engine::Color FUI::Colors::UIHeal() {
    return FColorNames::Get("UIHeal");
}
engine::Color FUI::Colors::UIDisabled() {
    return FColorNames::Get("UIDisabled");
}
engine::Color FUI::Colors::UISelf() {
    return FColorNames::Get("UISelf");
}
engine::Color FUI::Colors::UIAlly() {
    return FColorNames::Get("UIAlly");
}
engine::Color FUI::Colors::UIEnemy() {
    return FColorNames::Get("UIEnemy");
}
engine::Color FUI::Colors::MeridianRed() {
    return FColorNames::Get("MeridianRed");
}

engine::Color FUI::Buttons::ButtonForegroundColor() {
    // A function-local static is set once, on the first call, and later changes to the colour
    // table don't reach it. The table should therefore be filled before the first standard button
    // is made.
    static const engine::Color firstSeen = Colors::UITitle();
    return firstSeen;
}

engine::Ref<ui2d::FUIButton> FUI::Buttons::AllocateStandardButton(const std::string& stringId,
                                                                  ReleaseHandler onRelease) {
    // Leaves out tab, escape and enter handling and does not ask for focus.
    return AllocateStandardButton(stringId, std::move(onRelease), {}, {}, {}, false);
}

engine::Ref<ui2d::FUIButton> FUI::Buttons::AllocateStandardButton(const std::string& stringId, ReleaseHandler onRelease,
                                                                  TabHandler onTab, KeyHandler onEscape,
                                                                  KeyHandler onEnter, bool wantsFocus) {
    auto button = engine::Make<ui2d::FUIButton>("_" + stringId);
    button->SetBackground(cButtonBackgroundTexture);
    // Both focus states name the same texture as the background, so gaining or losing focus does
    // not change the picture.
    button->FocusBackgroundSprite = std::string(cButtonBackgroundTexture);
    button->NonFocusBackgroundSprite = std::string(cButtonBackgroundTexture);
    button->SetForegroundColor(ButtonForegroundColor());
    // Has to stand before AddHandlers, because onRelease is moved from there and could no longer
    // be tested. Only the release handler is checked; the other three may be empty.
    core::FAssert::That(static_cast<bool>(onRelease),
                        "AllocateStandardButton() called with null onRelease parameter!  Button will have no action!");
    AddHandlers(*button, std::move(onRelease), std::move(onTab), std::move(onEscape), std::move(onEnter));
    button->SetWantsFocus(wantsFocus);
    button->SetText(ButtonText(stringId), std::string(cButtonFont), cButtonPointSize, cButtonTextBorder);
    return button;
}

engine::Ref<ui2d::FUIButton> FUI::Buttons::AllocateStandardButton2(const std::string& stringId,
                                                                   ReleaseHandler onRelease) {
    return AllocateStandardButton2(stringId, std::move(onRelease), {}, {}, {}, false);
}

engine::Ref<ui2d::FUIButton> FUI::Buttons::AllocateStandardButton2(const std::string& stringId,
                                                                   ReleaseHandler onRelease, TabHandler onTab,
                                                                   KeyHandler onEscape, KeyHandler onEnter,
                                                                   bool wantsFocus) {
    auto button = engine::Make<ui2d::FUIButton>("." + stringId);
    button->SetBackground(cButtonBackgroundTexture);
    // With both names empty, this variant names no separate sprite for either focus state.
    button->FocusBackgroundSprite.clear();
    button->NonFocusBackgroundSprite.clear();
    // Reads the table anew, so a button made after a colour change gets the new colour, unlike one
    // from AllocateStandardButton.
    button->SetForegroundColor(Colors::UITitle());
    // There is no check on onRelease here; an empty one just isn't registered.
    AddHandlers(*button, std::move(onRelease), std::move(onTab), std::move(onEscape), std::move(onEnter));
    button->SetWantsFocus(wantsFocus);
    button->SetText(ButtonText(stringId), std::string(cButtonFont), cButtonPointSize, cButtonTextBorder);
    return button;
}

// Both pointers are required. The stack is tested once more after the check, so a null stack adds
// nothing. The size comes from FPageShell, which keeps stacked buttons equal whatever their label.
void FUI::Buttons::LayoutAndStackButton(ui2d::FUIButton* button, ui2d::FNodeStack* addToStack) {
    core::FAssert::That(button != nullptr, "LayoutButtonAndStack called with null button!");
    core::FAssert::That(addToStack != nullptr, "LayoutButtonAndStack called with null addToStack!");
    if (addToStack) addToStack->StackChild(button, FPageShell::cStackButtonSize, {0.0f, 0.0f});
}

engine::Vector2 FUI::Screens::Size() {
    const ui2d::FScreen* screen = ui2d::Tessera::Screen();
    return screen ? screen->Size() : engine::Vector2{0.0f, 0.0f};
}

engine::Ref<FUIToggleButton> FUI::Buttons::AllocateToggleButton(const std::string& stringId, bool initialValue,
                                                                float textPointSize, float textOffset,
                                                                ReleaseHandler handler) {
    auto button = engine::Make<FUIToggleButton>("_" + stringId);
    button->SetForeground(cToggleOnTexture);
    button->SetForegroundUnchecked(std::string(cToggleOffTexture));
    // The release handler is optional here and is registered under the same key as on the standard
    // buttons.
    if (handler) button->AddHandleRelease(button.Get(), cReleaseKey, std::move(handler));
    // Uses the same fallback to the id as ButtonText, but passes a different flag to GetString, so
    // the two are not interchangeable as they stand.
    std::string text = text::FLoc::GetString(stringId, false);
    if (text.empty()) text = stringId;
    button->SetText(text, std::string(cButtonFont), textPointSize, true, textOffset);
    button->SetChecked(initialValue);
    return button;
}

// A screen 1920 wide gives 1920 by 150; without a screen the width is zero and the height stays
// 150.
engine::Vector2 FUI::Screens::LetterboxSize() {
    const ui2d::FScreen* screen = ui2d::Tessera::Screen();
    return {screen ? screen->Width : 0.0f, cLetterboxHeight};
}

// Takes one letterbox off the top and one off the bottom: a height of 1080 leaves 780. FPageLoad
// uses this as the height of its body text, so changing cLetterboxHeight resizes that text area as
// well as the title strip.
float FUI::Screens::ScreenHeightMinusLetterboxes() {
    const ui2d::FScreen* screen = ui2d::Tessera::Screen();
    return (screen ? screen->Height : 0.0f) - 2.0f * cLetterboxHeight;
}

}  // namespace game
