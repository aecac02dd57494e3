#pragma once

#include <string>

#include "engine/Math.h"
#include "engine/Signal.h"
#include "text/FLabel.h"
#include "ui2d/FDimNode.h"
#include "ui2d/FSprite.h"
#include "ui2d/Tessera.h"

namespace text {

/// A one-line text field: the bug-report form and the debug console type into it. It shows its text in a label
/// with a blinking cursor after it, takes typed keys while it holds the keyboard focus, opens the game's own
/// keyboard page when pressed, limits the length, drops emoji, can mask what it shows, and reports Enter, Escape,
/// Tab and the back-quote key to whoever listens.
class FTextEntry : public ui2d::FDimNode {
public:
    enum class Modes { None = 0, Alphanumeric = 1, Alpha = 2, Numeric = 3 };

    static constexpr float cSmallScreenCursorWidth = 16.0f;
    static constexpr float cCursorWidth = 3.0f;
    static constexpr float cSmallScreenCursorShift = 6.0f;
    static constexpr float cBlinkSeconds = 0.3f;
    static constexpr const char* cCursorElement = "WhiteSquare.png";
    static constexpr char16_t cBackquote = u'`';
    static constexpr char16_t cMaskCharacter = u'*';

    std::string_view ClassName() const override { return "FTextEntry"; }

    /// The text, XML-escaped when the field was made so.
    std::string Text() const;
    std::string EscapedText() const;
    const std::u16string& PlainText() const { return mTextString; }
    /// Stores a text (unescaping it first when it is escaped), without emoji and cut to the length limit.
    void SetText(const std::string& text, bool escaped);
    void SetSecure(bool secure) { KeyboardOptions.Secure = secure; }
    void SetKeyboardType(int type) { KeyboardOptions.KeyboardType = type; }
    void SetKeyboardMultiLine(bool multiline) { KeyboardOptions.Multiline = multiline; }
    void SetKeyboardAutocorrect(bool autocorrect) { KeyboardOptions.Autocorrect = autocorrect; }
    void SetEditing(bool editing);
    bool Editing() const { return mEditing; }

    // Handlers; each is added once per owner and member (or key).
    engine::Signal<FTextEntry*, std::string>& HandleEnter() { return mHandleEnter; }
    engine::Signal<FTextEntry*, std::string>& HandleEscape() { return mHandleEscape; }
    /// The flag is true for a horizontal tab, false for a vertical one (Shift+Tab).
    engine::Signal<FTextEntry*, std::string, bool>& HandleTab() { return mHandleTab; }
    engine::Signal<FTextEntry*, std::string>& HandleBackquote() { return mHandleBackquote; }
    engine::Signal<FTextEntry*>& HandleWantFocus() { return mHandleWantFocus; }

    bool ProcessAdd(char16_t letter);
    bool ProcessDelete();
    void SyncDisplay();

    bool CanGainFocus() const override { return true; }
    void HandleGainFocus() override;
    void HandleLoseFocus() override;
    void HandleAddedToStage() override;
    void HandleRemovedFromStage() override;
    void HandleUpdate() override;
    void HandleKeyInput(std::u16string input) override;
    /// A press on the field: it asks for focus and opens the game's keyboard page.
    virtual void HandleColliderPress();

    FLabel* TextDisplay() const { return mTextDisplay.Get(); }
    ui2d::FSprite* Cursor() const { return mCursor.Get(); }
    int MaxInputLength() const { return cMaxInputLength; }

    ui2d::FKeyboardOptions KeyboardOptions;

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    FTextEntry(std::string name, std::string font, float fontSize, ui2d::HorizSide justificationX,
               ui2d::VertSide justificationY, int maxInputLength, bool allowWrap, bool needsEscaped);
    void OnMade() override;

private:
    struct Pending {
        std::string font;
        float fontSize = 0.0f;
        ui2d::HorizSide justificationX = ui2d::HorizSide::CenterX;
        ui2d::VertSide justificationY = ui2d::VertSide::CenterY;
        bool allowWrap = false;
    };

    void Blink();
    std::string HandedOutText() const;
    /// Whether the field's own keys reach it: the operating system's keyboard hands whole texts instead.
    static bool ScreenKeyboardVisible();

    Pending mPending;
    Modes mMode = Modes::Alphanumeric;
    engine::Ref<FLabel> mTextDisplay;
    std::u16string mTextString;
    Sides mDefaultJustificationX = Sides::CenterX;
    engine::Color mTextColor = engine::Color::White();
    float mCursorWidth = cSmallScreenCursorWidth;
    engine::Vector2 mCursorOffset{32.0f, 0.0f};
    engine::Ref<ui2d::FSprite> mCursor;
    engine::Signal<FTextEntry*, std::string> mHandleEnter;
    engine::Signal<FTextEntry*, std::string> mHandleEscape;
    engine::Signal<FTextEntry*, std::string, bool> mHandleTab;
    engine::Signal<FTextEntry*, std::string> mHandleBackquote;
    engine::Signal<FTextEntry*> mHandleWantFocus;
    bool mEditing = true;
    int cMaxInputLength = 0;
    bool mNeedsEscaped = true;
};

}  // namespace text
