#pragma once

#include <string>

#include "engine/Math.h"
#include "engine/Signal.h"
#include "text/FLabel.h"
#include "text/FTextEntry.h"
#include "ui2d/FNode.h"
#include "ui2d/FSlicedSprite.h"
#include "ui2d/FTouch.h"
#include "ui2d/FUIButton.h"
#include "ui2d/Resubscribe.h"

namespace game {

/// A framed box that asks for one short line of text: a title, a field filled with a default, an instruction
/// under it, OK and close buttons and, when asked for, a randomise button. It tells its done handlers the text and
/// whether it was dismissed, and never closes itself: its owner lays it out after attaching it and closes it.
class FPanelTextEntry final : public ui2d::FNode {
public:
    using DoneSignal = engine::Signal<std::string, bool>;

    static constexpr engine::Vector2 cSize{768.0f, 512.0f};
    static constexpr float cMargin = 16.0f;
    static constexpr float cCornerButtonSize = 72.0f;
    static constexpr float cTitlePointSize = 72.0f;
    static constexpr float cFieldPointSize = 72.0f;
    static constexpr float cInstructionPointSize = 36.0f;
    static constexpr float cOkPointSize = 48.0f;
    static constexpr float cOkTextBorder = 14.0f;
    static constexpr int cMaxTextLength = 24;
    static constexpr const char* cNodeName = "FPanelTextEntry";

    std::string_view ClassName() const override { return "FPanelTextEntry"; }

    /// Docks the parts; the first time, it also puts the default text into the field.
    void Layout();
    /// Puts plain (not escaped) text into the field.
    void SetText(const std::string& text);
    /// The handler hears each outcome once, however often it is added.
    template <class... H>
    void AddHandleDone(H&&... handler) {
        ui2d::Resubscribe(mHandleDone, std::forward<H>(handler)...);
    }
    template <class... H>
    void RemoveHandleDone(H&&... handler) {
        mHandleDone.Remove(std::forward<H>(handler)...);
    }
    void Close();
    engine::Vector2 Size() const { return mSize; }
    /// Unless docked, the panel is its own size around its position, so that its parts dock to it.
    void SelfResizeExtents() override;

    void HandleButtonOk(ui2d::FUIButton* button, ui2d::FTouch touch);
    void HandleCloseButton(ui2d::FUIButton* button, ui2d::FTouch touch);
    void HandleRandomizeButton(ui2d::FUIButton* button, ui2d::FTouch touch);
    void HandleTextEnter(text::FTextEntry* node, std::string text);
    void HandleTextEscape(text::FTextEntry* node, std::string text);

    text::FLabel* Title() const { return mTitle.Get(); }
    text::FLabel* Instruction() const { return mInstruction.Get(); }
    text::FTextEntry* Field() const { return mText.Get(); }
    ui2d::FUIButton* OkButton() const { return mOkButton.Get(); }
    ui2d::FUIButton* CloseButton() const { return mCloseButton.Get(); }
    ui2d::FUIButton* RandomizeButton() const { return mRandomizeButton.Get(); }

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    FPanelTextEntry(std::string titleString, std::string defaultTextString, std::string instructionString,
                    bool showRandomButton);
    void OnMade() override;

private:
    engine::Ref<ui2d::FUIButton> MakeCornerButton(std::string_view suffix, std::string_view element,
                                                  ui2d::InnerDock corner, float xOffset);
    void Done(const std::string& text, bool dismissed);

    engine::Vector2 mSize{0.0f, 0.0f};
    engine::Ref<ui2d::FSlicedSprite> mBackground;
    engine::Ref<ui2d::FSlicedSprite> mBackgroundBorder;
    engine::Ref<text::FLabel> mTitle;
    std::string mTitleString;
    engine::Ref<ui2d::FSlicedSprite> mTextBackground;
    engine::Ref<text::FTextEntry> mText;
    std::string mDefaultTextString;
    bool mNeedToSetDefaultText = true;
    engine::Ref<text::FLabel> mInstruction;
    std::string mInstructionString;
    bool mShowRandomButton;
    engine::Ref<ui2d::FUIButton> mCloseButton;
    engine::Ref<ui2d::FUIButton> mRandomizeButton;
    engine::Ref<ui2d::FUIButton> mOkButton;
    DoneSignal mHandleDone;
};

}  // namespace game
